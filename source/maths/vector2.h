/*
 * Arithmetic on x and y where operators return new vectors, and only the assignments = and +=
 * change the left side. Division does not check for zero, while normalized does.
 */
#pragma once

#include <cmath>

// A plain 2-D float vector. Copied freely; never allocates. The small
// operations are inline: the physics step runs them in its inner loops.
class vector2
{
public:
    float x;
    float y;

    vector2() : x(0.0f), y(0.0f) {}
    vector2(const vector2& o) : x(o.x), y(o.y) {}
    vector2(float x_, float y_) : x(x_), y(y_) {}
    ~vector2()
    {
        x = 0.0f;
        y = 0.0f;
    }

    void operator=(const vector2& o)
    {
        x = o.x;
        y = o.y;
    }
    // Exact comparison: a NaN component always counts as different.
    bool operator!=(const vector2& o) const { return !(x == o.x) || !(y == o.y); }
    vector2 operator-() const { return vector2(-x, -y); }
    vector2 operator+(const vector2& o) const { return vector2(x + o.x, y + o.y); }
    vector2 operator-(const vector2& o) const { return vector2(x - o.x, y - o.y); }
    void operator+=(const vector2& o)
    {
        x += o.x;
        y += o.y;
    }
    // Component by component, unlike dot: (2, 3) * (4, 5) is (8, 15), while their dot is 23.
    vector2 operator*(const vector2& o) const { return vector2(x * o.x, y * o.y); }
    vector2 operator*(float s) const { return vector2(x * s, y * s); }
    vector2 operator/(const vector2& o) const { return vector2(x / o.x, y / o.y); }
    vector2 operator/(float s) const
    {
        // One division serves both components, so the last bit can differ from x / s. A zero s
        // gives infinities or NaN.
        float k = 1.0f / s;
        return vector2(x * k, y * k);
    }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float dot(const vector2& o) const { return x * o.x + y * o.y; }
    // (3, 4) has length 5 and becomes (0.6, 0.8). The zero vector has no direction and comes back
    // as zero, so callers that need one must test for it.
    vector2 normalized() const
    {
        float len = length();
        if (len == 0.0f)
            return vector2(0.0f, 0.0f);
        float k = 1.0f / len;
        return vector2(x * k, y * k);
    }

    vector2 rotatedMinus90() const;
    vector2 rotatedPlus90() const;
    float projectionFactor(const vector2& onto) const;
};
