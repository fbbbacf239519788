#include "maths/vector2.h"

#include <cmath>

vector2::vector2() : x(0.0f), y(0.0f) {}
vector2::vector2(const vector2& o) : x(o.x), y(o.y) {}
vector2::vector2(float x_, float y_) : x(x_), y(y_) {}
vector2::~vector2()
{
    x = 0.0f;
    y = 0.0f;
}

void vector2::operator=(const vector2& o)
{
    x = o.x;
    y = o.y;
}

// Exact comparison: a NaN component always counts as different.
bool vector2::operator!=(const vector2& o) const { return !(x == o.x) || !(y == o.y); }
vector2 vector2::operator-() const { return vector2(-x, -y); }
vector2 vector2::operator+(const vector2& o) const { return vector2(x + o.x, y + o.y); }
vector2 vector2::operator-(const vector2& o) const { return vector2(x - o.x, y - o.y); }
void vector2::operator+=(const vector2& o)
{
    x += o.x;
    y += o.y;
}
vector2 vector2::operator*(const vector2& o) const { return vector2(x * o.x, y * o.y); }
vector2 vector2::operator*(float s) const { return vector2(x * s, y * s); }
vector2 vector2::operator/(const vector2& o) const { return vector2(x / o.x, y / o.y); }
vector2 vector2::operator/(float s) const
{
    float k = 1.0f / s;
    return vector2(x * k, y * k);
}

float vector2::length() const { return std::sqrt(x * x + y * y); }
float vector2::lengthSquared() const { return x * x + y * y; }
float vector2::dot(const vector2& o) const { return x * o.x + y * o.y; }

vector2 vector2::normalized() const
{
    float len = length();
    if (len == 0.0f)
        return vector2(0.0f, 0.0f);
    float k = 1.0f / len;
    return vector2(x * k, y * k);
}

vector2 vector2::rotatedMinus90() const { return vector2(y, -x); }
vector2 vector2::rotatedPlus90() const { return vector2(-y, x); }

float vector2::projectionFactor(const vector2& onto) const
{
    float lengthSq = onto.lengthSquared();
    if (lengthSq == 0.0f)
        return 0.0f;
    return dot(onto) / lengthSq;
}
