/*
 * Holds a box as four public edges that nothing keeps in order: the tests expect each min to be at
 * most its max, and setFromPoints is the member that sorts its input.
 */
#pragma once

#include "maths/vector2.h"

// Axis-aligned float rectangle. Stored as minX, maxX, minY, maxY; the
// four-number constructor takes (minX, minY, maxX, maxY). Every test
// includes the edges.
class rect
{
public:
    float minX;
    float maxX;
    float minY;
    float maxY;

    rect() : minX(0.0f), maxX(0.0f), minY(0.0f), maxY(0.0f) {}
    rect(const rect& o) : minX(o.minX), maxX(o.maxX), minY(o.minY), maxY(o.maxY) {}
    rect(float minX_, float minY_, float maxX_, float maxY_) : minX(minX_), maxX(maxX_), minY(minY_), maxY(maxY_) {}
    ~rect() { minX = maxX = minY = maxY = 0.0f; }

    void operator=(const rect& o)
    {
        minX = o.minX;
        maxX = o.maxX;
        minY = o.minY;
        maxY = o.maxY;
    }

    float getMinX() const { return minX; }
    float getMaxX() const { return maxX; }
    float getMinY() const { return minY; }
    float getMaxY() const { return maxY; }

    // Boxes that merely touch overlap: x 0 to 10 meets x 10 to 20. A NaN edge in either box makes
    // one comparison false, so such a box overlaps nothing.
    bool overlaps(const rect& o) const
    {
        return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY;
    }
    bool containsPoint(const vector2& p) const;
    bool containsRect(const rect& o) const;
    void setFromPoints(const vector2& a, const vector2& b);
    rect expanded(float margin) const;
    vector2 getCenter() const { return vector2((minX + maxX) * 0.5f, (minY + maxY) * 0.5f); }
    rect merged(rect o) const;
};
