/*
 * Containment tests and box building for rect, where a point or a line is a valid box without
 * area.
 */
#include "maths/rect.h"

#include <algorithm>

bool rect::containsPoint(const vector2& p) const
{
    return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
}

bool rect::containsRect(const rect& o) const
{
    return minX <= o.minX && maxX >= o.maxX && minY <= o.minY && maxY >= o.maxY;
}

// Takes the corners in either order: (5, 1) and (2, 8) give x 2 to 5, y 1 to 8.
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

// A default rect counts as the point (0, 0), not as empty, so merging one stretches the result to
// the origin.
rect rect::merged(rect o) const
{
    return rect(std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY));
}
