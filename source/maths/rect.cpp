#include "maths/rect.h"

#include <algorithm>

rect::rect() : minX(0.0f), maxX(0.0f), minY(0.0f), maxY(0.0f) {}
rect::rect(const rect& o) : minX(o.minX), maxX(o.maxX), minY(o.minY), maxY(o.maxY) {}
rect::rect(float minX_, float minY_, float maxX_, float maxY_)
    : minX(minX_), maxX(maxX_), minY(minY_), maxY(maxY_)
{
}
rect::~rect()
{
    minX = maxX = minY = maxY = 0.0f;
}

void rect::operator=(const rect& o)
{
    minX = o.minX;
    maxX = o.maxX;
    minY = o.minY;
    maxY = o.maxY;
}

bool rect::overlaps(const rect& o) const
{
    return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY;
}

bool rect::containsPoint(const vector2& p) const
{
    return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
}

bool rect::containsRect(const rect& o) const
{
    return minX <= o.minX && maxX >= o.maxX && minY <= o.minY && maxY >= o.maxY;
}

void rect::setFromPoints(const vector2& a, const vector2& b)
{
    minX = std::min(a.x, b.x);
    maxX = std::max(a.x, b.x);
    minY = std::min(a.y, b.y);
    maxY = std::max(a.y, b.y);
}

rect rect::expanded(float margin) const
{
    return rect(minX - margin, minY - margin, maxX + margin, maxY + margin);
}

vector2 rect::getCenter() const { return vector2((minX + maxX) * 0.5f, (minY + maxY) * 0.5f); }

rect rect::merged(rect o) const
{
    return rect(std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY));
}
