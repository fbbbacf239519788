/*
 * Pins down the arithmetic of the 2D vector and the axis-aligned rectangle with small hand-checked
 * values. The edge cases are the point of many checks: zero vectors, touching edges and NaN must
 * all give a defined answer. Two helpers compare results by component, with the small tolerance of
 * a float comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "maths/rect.h"
#include "maths/vector2.h"

namespace
{
void expectVector(const vector2& v, float x, float y)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
}

// The limits are given axis by axis here, while the rect constructor takes both minimums before
// both maximums: rect(0, 10, 20, 30) is checked as 0, 20, 10, 30.
void expectRect(const rect& r, float minX, float maxX, float minY, float maxY)
{
    EXPECT_FLOAT_EQ(r.getMinX(), minX);
    EXPECT_FLOAT_EQ(r.getMaxX(), maxX);
    EXPECT_FLOAT_EQ(r.getMinY(), minY);
    EXPECT_FLOAT_EQ(r.getMaxY(), maxY);
}
}

TEST(vector2, ArithmeticAndLengths)
{
    vector2 a(3, 4), b(1, 2);
    expectVector(a + b, 4, 6);
    expectVector(a - b, 2, 2);
    expectVector(-a, -3, -4);
    expectVector(a * b, 3, 8);
    expectVector(a * 2.0f, 6, 8);
    expectVector(a / b, 3, 2);
    expectVector(a / 2.0f, 1.5f, 2);
    vector2 c;
    expectVector(c, 0, 0);
    c += a;
    c += b;
    expectVector(c, 4, 6);
    c = b;
    expectVector(c, 1, 2);
    EXPECT_FLOAT_EQ(a.length(), 5);
    EXPECT_FLOAT_EQ(a.lengthSquared(), 25);
    EXPECT_FLOAT_EQ(a.dot(b), 11);
    expectVector(a.normalized(), 0.6f, 0.8f);
    // A zero vector has no direction; it stays zero instead of becoming NaN through a division by
    // its length.
    expectVector(vector2(0, 0).normalized(), 0, 0);
    expectVector(b.rotatedMinus90(), 2, -1);
    expectVector(b.rotatedPlus90(), -2, 1);
    // The dot product is divided by the argument's squared length: 8 / 16 = 0.5. A zero argument
    // gives 0.
    EXPECT_FLOAT_EQ(vector2(2, 0).projectionFactor(vector2(4, 0)), 0.5f);
    EXPECT_FLOAT_EQ(vector2(2, 0).projectionFactor(vector2(0, 0)), 0.0f);

    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a != vector2(3, 4));
    EXPECT_TRUE(a != vector2(3, 5));
    // NaN differs even from itself, so these two count as unequal.
    EXPECT_TRUE(vector2(nan, 0) != vector2(nan, 0));
}

TEST(rect, ConstructionOrderAndEdgeInclusiveTests)
{
    rect r(0, 10, 20, 30);
    expectRect(r, 0, 20, 10, 30);
    rect copy(r);
    expectRect(copy, 0, 20, 10, 30);
    expectRect(rect(), 0, 0, 0, 0);

    rect box(0, 0, 10, 10);
    struct overlapCase
    {
        rect other;
        bool overlaps;
        bool contains;
    };
    const overlapCase cases[] = {
        {rect(10, 10, 20, 20), true, false}, // touching corners overlap
        {rect(10.01f, 0, 20, 10), false, false},
        {rect(2, 2, 8, 8), true, true},
        {rect(0, 0, 10, 10), true, true}, // contains itself
        {rect(-5, -5, 15, 15), true, false},
        {rect(0, -1, 10, 9), true, false},
    };
    for (const overlapCase& c : cases)
    {
        EXPECT_EQ(box.overlaps(c.other), c.overlaps) << c.other.minX << "," << c.other.minY;
        EXPECT_EQ(box.containsRect(c.other), c.contains) << c.other.minX << "," << c.other.minY;
    }
    EXPECT_TRUE(box.containsPoint(vector2(10, 5)));
    EXPECT_TRUE(box.containsPoint(vector2(0, 0)));
    EXPECT_FALSE(box.containsPoint(vector2(10.5f, 5)));
    // Comparisons with NaN are false, so such a point or rectangle is neither inside nor
    // overlapping.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(box.containsPoint(vector2(nan, 5)));
    EXPECT_FALSE(box.overlaps(rect(nan, 0, 5, 5)));
}

TEST(rect, DerivedRectangles)
{
    rect r;
    // The points may be any two opposite corners; each axis is sorted, so x 5 and 2 become 2 to 5.
    r.setFromPoints(vector2(5, -1), vector2(2, 3));
    expectRect(r, 2, 5, -1, 3);
    expectRect(r.expanded(1), 1, 6, -2, 4);
    expectRect(r.expanded(-0.5f), 2.5f, 4.5f, -0.5f, 2.5f);
    expectVector(r.getCenter(), 3.5f, 1);
    rect a(0, 0, 1, 1);
    expectRect(a.merged(rect(-1, 2, 0.5f, 3)), -1, 1, 0, 3);
    // merged returns a new rectangle and leaves its source as it was.
    expectRect(a, 0, 1, 0, 1);
}
