#pragma once

// A plain 2-D float vector. Copied freely; never allocates.
class vector2
{
public:
    float x;
    float y;

    vector2();
    vector2(const vector2& o);
    vector2(float x, float y);
    ~vector2();

    void operator=(const vector2& o);
    bool operator!=(const vector2& o) const;
    vector2 operator-() const;
    vector2 operator+(const vector2& o) const;
    vector2 operator-(const vector2& o) const;
    void operator+=(const vector2& o);
    vector2 operator*(const vector2& o) const;
    vector2 operator*(float s) const;
    vector2 operator/(const vector2& o) const;
    vector2 operator/(float s) const;

    float length() const;
    float lengthSquared() const;
    float dot(const vector2& o) const;
    vector2 normalized() const;
    vector2 rotatedMinus90() const;
    vector2 rotatedPlus90() const;
    float projectionFactor(const vector2& onto) const;
};
