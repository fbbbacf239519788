#include <gtest/gtest.h>

#include <cmath>

#include "physics/p_collision.h"

namespace
{
void expectVector(const vector2& v, float x, float y, float tolerance = 1e-4f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
}
}

TEST(collision, DistanceConstraintMeetsTheRestLengthSharedByInverseMass)
{
    vector2 a(0.0f, 0.0f), b(10.0f, 0.0f), corrA, corrB;
    ASSERT_TRUE(solveDistanceConstraint(a, b, 6.0f, 1.0f, 3.0f, corrA, corrB));
    // The constraint measures to b + (0.001, 0.001).
    vector2 bias(0.001f, 0.001f);
    EXPECT_NEAR(((b + corrB + bias) - (a + corrA)).length(), 6.0f, 1e-4f);
    EXPECT_NEAR(corrB.length(), 3.0f * corrA.length(), 1e-4f);
    EXPECT_GT(corrA.x, 0.0f);
    EXPECT_LT(corrB.x, 0.0f);

    corrA = vector2(5.0f, 5.0f);
    corrB = vector2(5.0f, 5.0f);
    EXPECT_FALSE(solveDistanceConstraint(a, b, 6.0f, 0.0f, 0.0f, corrA, corrB));
    expectVector(corrA, 0.0f, 0.0f);
    expectVector(corrB, 0.0f, 0.0f);
}

TEST(collision, CircleOverlapOnlyWhenStrictlyCloserThanTheRadii)
{
    vector2 corrA, corrB;
    EXPECT_FALSE(resolveCircleCircle(vector2(0, 0), vector2(10, 0), 5.0f, 5.0f, 1.0f, 1.0f, corrA, corrB));
    ASSERT_TRUE(resolveCircleCircle(vector2(0, 0), vector2(8, 0), 5.0f, 5.0f, 1.0f, 1.0f, corrA, corrB));
    EXPECT_NEAR(corrA.x, -1.0f, 2e-3f);
    EXPECT_NEAR(corrB.x, 1.0f, 2e-3f);
}

TEST(collision, CircleSweepHeadOnExchangesVelocities)
{
    vector2 moveA, moveB, velA(10, 0), velB(0, 0), newVelA = velA, newVelB = velB;
    ASSERT_TRUE(sweepCircleCircle(vector2(0, 0), vector2(14, 0), 2.5f, 2.5f, 1.0f, 1.0f, velA, velB, moveA, moveB,
                                  newVelA, newVelB));
    // Contact when the centres are 5 apart: t = (14 - 5) / 10.
    expectVector(moveA, 9.0f, 0.0f);
    expectVector(moveB, 0.0f, 0.0f);
    expectVector(newVelA, 0.0f, 0.0f);
    expectVector(newVelB, 10.0f, 0.0f);
}

TEST(collision, CircleSweepOnlyHitsWithinTheStep)
{
    struct sweepCase
    {
        const char* what;
        vector2 prevB;
        vector2 velA;
        bool hit;
    };
    const sweepCase cases[] = {
        {"gap closed this step", vector2(14, 0), vector2(10, 0), true},
        {"gap not closed", vector2(16, 0), vector2(10, 0), false},
        {"moving apart", vector2(14, 0), vector2(-10, 0), false},
        {"passing beside", vector2(10, 6), vector2(10, 0), false},
        // Oblique: the line of travel is within reach, but the contact lies
        // 1.29 steps ahead.
        {"oblique contact after the step", vector2(10, 4.9f), vector2(7, 0), false},
        // Already overlapping: the contact time would be negative.
        {"overlapping pair", vector2(4, 0), vector2(7, 0), false},
        {"overlapping more than the move", vector2(2, 0), vector2(1, 0), false},
    };
    for (const sweepCase& c : cases)
    {
        vector2 moveA(-1, -1), moveB(-1, -1), newVelA = c.velA, newVelB;
        bool hit = sweepCircleCircle(vector2(0, 0), c.prevB, 2.5f, 2.5f, 1.0f, 1.0f, c.velA, vector2(0, 0), moveA,
                                     moveB, newVelA, newVelB);
        EXPECT_EQ(hit, c.hit) << c.what;
        if (!c.hit)
            expectVector(moveA, -1.0f, -1.0f);
    }
}

TEST(collision, BoxOverlapPushesAlongTheSmallestPenetration)
{
    struct boxCase
    {
        vector2 posB;
        vector2 corrA;
    };
    const boxCase cases[] = {
        {vector2(15, 2), vector2(-2.5f, 0)},  // smaller horizontal penetration
        {vector2(2, 15), vector2(0, -2.5f)},  // smaller vertical penetration
        {vector2(15, 15), vector2(-2.5f, 0)}, // equal: the horizontal push wins
        {vector2(-15, -2), vector2(2.5f, 0)},
    };
    for (const boxCase& c : cases)
    {
        vector2 corrA, corrB;
        ASSERT_TRUE(resolveBoxBox(vector2(0, 0), c.posB, vector2(10, 10), vector2(10, 10), 1.0f, 1.0f, corrA, corrB));
        expectVector(corrA, c.corrA.x, c.corrA.y);
        expectVector(corrB, -c.corrA.x, -c.corrA.y);
    }
    vector2 corrA, corrB;
    EXPECT_FALSE(resolveBoxBox(vector2(0, 0), vector2(21, 0), vector2(10, 10), vector2(10, 10), 1, 1, corrA, corrB));
    ASSERT_TRUE(resolveBoxBox(vector2(0, 0), vector2(15, 0), vector2(10, 10), vector2(10, 10), 0, 0, corrA, corrB));
    expectVector(corrA, 0.0f, 0.0f);
}

TEST(collision, BoxSweepEntryTimeLimit)
{
    struct boxSweepCase
    {
        float bx;
        bool hit;
    };
    // Entry time = (bx - 10) / 10 for a box moving 10 units.
    const boxSweepCase cases[] = {{15.0f, true}, {19.991f, true}, {19.993f, false}, {20.0f, false}, {25.0f, false},
                                  {5.0f, false}};
    for (const boxSweepCase& c : cases)
    {
        vector2 moveA(-1, -1), moveB(-1, -1), newVelA(10, 0), newVelB(0, 0);
        bool hit = sweepBoxBox(vector2(0, 0), vector2(c.bx, 0), vector2(5, 5), vector2(5, 5), 1.0f, 1.0f,
                               vector2(10, 0), vector2(0, 0), moveA, moveB, newVelA, newVelB);
        EXPECT_EQ(hit, c.hit) << c.bx;
        if (hit)
        {
            expectVector(moveA, 0.0f, 0.0f);
            expectVector(moveB, 0.0f, 0.0f);
            expectVector(newVelA, 0.0f, 0.0f);
            expectVector(newVelB, 10.0f, 0.0f);
        }
    }
}

TEST(collision, SegmentsAndClosestPoints)
{
    EXPECT_TRUE(segmentsIntersect(vector2(0, 0), vector2(10, 10), vector2(0, 10), vector2(10, 0)));
    EXPECT_TRUE(segmentsIntersect(vector2(0, 0), vector2(5, 5), vector2(5, 5), vector2(10, 0))); // ends touch
    EXPECT_FALSE(segmentsIntersect(vector2(0, 0), vector2(4, 4), vector2(5, 5), vector2(10, 0)));
    EXPECT_FALSE(segmentsIntersect(vector2(0, 0), vector2(10, 0), vector2(0, 0), vector2(10, 0))); // parallel
    EXPECT_FALSE(segmentsIntersect(vector2(3, 3), vector2(3, 3), vector2(0, 10), vector2(10, 0))); // zero length

    expectVector(closestPointOnSegment(vector2(0, 0), vector2(10, 0), vector2(-5, 3)), 0, 0);
    expectVector(closestPointOnSegment(vector2(0, 0), vector2(10, 0), vector2(4, 3)), 4, 0);
    expectVector(closestPointOnSegment(vector2(0, 0), vector2(10, 0), vector2(15, -3)), 10, 0);
    expectVector(closestPointOnSegment(vector2(2, 2), vector2(2, 2), vector2(15, -3)), 2, 2);

    EXPECT_FLOAT_EQ(rayLineDistance(vector2(0, -5), vector2(0, 1), vector2(0, 0), vector2(0, -1)), 5.0f);
    EXPECT_FLOAT_EQ(rayLineDistance(vector2(0, -5), vector2(1, 0), vector2(0, 0), vector2(0, -1)), -1.0f);
    EXPECT_FLOAT_EQ(rayCircleDistance(vector2(0, 0), vector2(1, 0), vector2(10, 0), 2.0f), 8.0f);
    EXPECT_FLOAT_EQ(rayCircleDistance(vector2(0, 0), vector2(1, 0), vector2(10, 3), 2.0f), -1.0f);
}

TEST(collision, RayThroughTheCentreOfARadiusZeroCircleAlwaysHits)
{
    // Projectiles are radius-0 circles: their barrier hits come down to this
    // test, which loses to float cancellation without a tolerance.
    int misses = 0;
    for (int i = 0; i < 2000; ++i)
    {
        float angle = 0.0031f * static_cast<float>(i * 7 % 2000);
        vector2 dir(std::cos(angle), std::sin(angle));
        vector2 origin(1234.5f + static_cast<float>(i % 37) * 91.3f, 870.25f - static_cast<float>(i % 23) * 57.7f);
        float distance = 3.0f + static_cast<float>(i % 50) * 1.7f;
        float d = rayCircleDistance(origin, dir, origin + dir * distance, 0.0f);
        if (d < 0.0f)
            ++misses;
        else
            EXPECT_NEAR(d, distance, 0.05f);
    }
    EXPECT_EQ(misses, 0);
    EXPECT_LT(rayCircleDistance(vector2(0, 0), vector2(1, 0), vector2(10, 0.5f), 0.0f), 0.0f);
}

TEST(collision, CircleSweepAgainstAFloor)
{
    vector2 a(-100, 0), b(100, 0), position, velocity, normal;
    // Straight down at 10 units a step, radius 5, from 10 above the floor.
    ASSERT_TRUE(sweepCircleSegment(vector2(0, -10), 5.0f, vector2(0, 10), a, b, 1.0f, 0.5f, position, velocity, normal));
    // Touches after 5, stops 0.000797 short, then spends the rest of the step
    // (5.000797 of the 10) going back up at half speed.
    expectVector(position, 0.0f, -7.5011955f);
    expectVector(velocity, 0.0f, -5.0f);
    expectVector(normal, 0.0f, -1.0f);

    // Diagonal, friction 0.5 and no bounce: slides on along the floor for the
    // half of the step left, at its new speed.
    ASSERT_TRUE(sweepCircleSegment(vector2(0, -10), 5.0f, vector2(10, 10), a, b, 0.5f, 0.0f, position, velocity, normal));
    expectVector(position, 7.5f, -5.0f, 2e-3f);
    expectVector(velocity, 5.0f, 0.0f, 2e-3f);
    expectVector(normal, 0.0f, -1.0f, 1e-3f);

    EXPECT_FALSE(sweepCircleSegment(vector2(0, -10), 5.0f, vector2(10, 0), a, b, 1, 1, position, velocity, normal));
    EXPECT_FALSE(sweepCircleSegment(vector2(0, -10), 5.0f, vector2(0, -10), a, b, 1, 1, position, velocity, normal));
    EXPECT_FALSE(sweepCircleSegment(vector2(0, -5.0005f), 5.0f, vector2(0, 0.0009f), a, b, 1, 1, position, velocity,
                                    normal));
    EXPECT_FALSE(sweepCircleSegment(vector2(0, -10), 5.0f, vector2(0, 4), a, b, 1, 1, position, velocity, normal));
    // Past the end of the segment.
    EXPECT_FALSE(sweepCircleSegment(vector2(200, -10), 5.0f, vector2(0, 10), a, b, 1, 1, position, velocity, normal));
}

TEST(collision, AContactPastAJoinedEndBelongsToTheNeighbour)
{
    // Resting on a floor just before the segment that continues it, moving on:
    // a lone segment turns the particle up along its rounded end, a joined one
    // leaves the contact to the floor it rests on.
    vector2 a(0, 0), b(100, 0), position, velocity, normal, centre;
    segmentJoins joinedAtA;
    joinedAtA.atA = true;
    struct shape
    {
        vector2 start;
        vector2 halfSize;
    };
    const shape shapes[] = {{vector2(-3.0f, -5.0005f), vector2(5, 5)}, {vector2(-3.0f, -100.0005f), vector2(18.525f, 100)}};
    for (const shape& s : shapes)
    {
        bool circle = s.halfSize.x == s.halfSize.y;
        vector2 move(4.0f, 0.1f);
        bool lone = circle ? sweepCircleSegment(s.start, s.halfSize.x, move, a, b, 1, 0, position, velocity, normal)
                           : sweepBoxSegment(s.start, s.halfSize, move, a, b, 1, 0, position, velocity, normal);
        ASSERT_TRUE(lone);
        EXPECT_LT(normal.x, -0.01f * normal.length()) << "the end point tilts the normal";
        bool joined = circle ? sweepCircleSegment(s.start, s.halfSize.x, move, a, b, 1, 0, position, velocity, normal,
                                                  joinedAtA)
                             : sweepBoxSegment(s.start, s.halfSize, move, a, b, 1, 0, position, velocity, normal,
                                               joinedAtA);
        EXPECT_FALSE(joined);

        // Sunk into the line just past the joined end: no push off the corner either.
        vector2 sunk(-1.0f, -0.9f * s.halfSize.y);
        EXPECT_TRUE(circle ? resolveCircleSegment(sunk, s.halfSize.x, a, b, centre)
                           : resolveBoxSegment(sunk, s.halfSize, a, b, centre));
        EXPECT_FALSE(circle ? resolveCircleSegment(sunk, s.halfSize.x, a, b, centre, joinedAtA)
                            : resolveBoxSegment(sunk, s.halfSize, a, b, centre, joinedAtA));
    }
    // Over the segment itself the joins change nothing.
    segmentJoins both;
    both.atA = true;
    both.atB = true;
    ASSERT_TRUE(sweepCircleSegment(vector2(50, -10), 5.0f, vector2(0, 10), a, b, 1, 0, position, velocity, normal, both));
    expectVector(normal, 0.0f, -1.0f);
}

TEST(collision, BoxAgainstSegmentsAsTheInscribedEllipse)
{
    vector2 a(-100, 0), b(100, 0), position, velocity, normal;
    ASSERT_TRUE(sweepBoxSegment(vector2(0, -30), vector2(10, 20), vector2(0, 20), a, b, 1.0f, 0.0f, position, velocity,
                                normal));
    // The box's half height reaches the floor and keeps a world skin of 0.000797.
    expectVector(position, 0.0f, -20.000797f);
    expectVector(velocity, 0.0f, 0.0f);
    // The normal of the real segment, not of unit length.
    expectVector(normal, 0.0f, -10.0f);

    vector2 centre;
    ASSERT_TRUE(resolveBoxSegment(vector2(0, -19), vector2(10, 20), a, b, centre));
    EXPECT_NEAR(centre.y, -20.0f, 1e-3f);
    EXPECT_FALSE(resolveBoxSegment(vector2(0, -21), vector2(10, 20), a, b, centre));

    // A half size with a zero component reports no contact instead of dividing by zero.
    EXPECT_FALSE(resolveBoxSegment(vector2(0, -1), vector2(10, 0), a, b, centre));
    EXPECT_FALSE(sweepBoxSegment(vector2(0, -30), vector2(0, 20), vector2(0, 40), a, b, 1, 0, position, velocity,
                                 normal));
}

TEST(collision, CircleSegmentOverlapKeepsTheSkin)
{
    vector2 centre;
    ASSERT_TRUE(resolveCircleSegment(vector2(0, -4), 5.0f, vector2(-100, 0), vector2(100, 0), centre));
    EXPECT_NEAR(centre.y, -5.0f, 2e-3f);
    EXPECT_LT(centre.y, -5.0f);
    EXPECT_FALSE(resolveCircleSegment(vector2(0, -6), 5.0f, vector2(-100, 0), vector2(100, 0), centre));
}

TEST(collision, CentreThatCrossedASegmentGoesBackToItsSide)
{
    const float skin = 0.000797f;
    vector2 a(-100, 0), b(100, 0), centre;
    struct crossing
    {
        vector2 from, to;
        bool returned;
        float y;
    };
    // Radius 5: the centre comes back above the floor whether it ended inside
    // the radius below it (the closest-point push would send it on down) or
    // farther than the radius (no overlap at all).
    const crossing circles[] = {
        {vector2(0, -5), vector2(3, 2), true, -5.0f - 2.0f * skin},
        {vector2(0, -5), vector2(0, 40), true, -5.0f - 2.0f * skin},
        {vector2(0, 8), vector2(0, -1), true, 5.0f + 2.0f * skin},  // from below goes back below
        {vector2(0, -5), vector2(0, -1), false, 0.0f},              // same side: the ordinary overlap
        {vector2(150, -5), vector2(150, 2), false, 0.0f},           // past the end of the segment
        {vector2(-50, 0), vector2(0, 3), false, 0.0f},              // started on the line: no side to go back to
    };
    for (const crossing& c : circles)
    {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ")");
        ASSERT_EQ(returnCircleToSide(c.from, c.to, 5.0f, a, b, centre), c.returned);
        if (c.returned)
            expectVector(centre, c.to.x, c.y);
    }

    // A box (half size 10 by 20) comes back resting on its half height, with the circle's skins.
    ASSERT_TRUE(returnBoxToSide(vector2(0, -21), vector2(0, 4), vector2(10, 20), a, b, centre));
    expectVector(centre, 0.0f, -20.0f - 2.0f * skin);
    EXPECT_FALSE(returnBoxToSide(vector2(0, -21), vector2(0, 4), vector2(10, 0), a, b, centre));
}
