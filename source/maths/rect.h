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

    rect();
    rect(const rect& o);
    rect(float minX, float minY, float maxX, float maxY);
    ~rect();

    void operator=(const rect& o);

    float getMinX() const { return minX; }
    float getMaxX() const { return maxX; }
    float getMinY() const { return minY; }
    float getMaxY() const { return maxY; }

    bool overlaps(const rect& o) const;
    bool containsPoint(const vector2& p) const;
    bool containsRect(const rect& o) const;
    void setFromPoints(const vector2& a, const vector2& b);
    rect expanded(float margin) const;
    vector2 getCenter() const;
    rect merged(rect o) const;
};
