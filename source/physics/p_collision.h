#pragma once

#include "maths/rect.h"
#include "maths/vector2.h"

// Collision geometry of the physics scene. Results come back through output
// vectors; a false result leaves them as the caller set them.

// The ends of a segment that continue into a neighbour along its line. A
// contact past such an end belongs to the neighbour, so a chain of segments
// meets a particle as one surface and its joints are no corners.
struct segmentJoins
{
    bool atA = false;
    bool atB = false;
};

// A box with a NaN edge overlaps nothing (every comparison with NaN fails).
bool hasNaNEdge(const rect& box);

// Moves two points towards the rest distance, shared by inverse mass.
bool solveDistanceConstraint(const vector2& posA, const vector2& posB, float rest, float invMassA, float invMassB,
                             vector2& corrA, vector2& corrB);

bool resolveCircleCircle(const vector2& posA, const vector2& posB, float radiusA, float radiusB, float invMassA,
                         float invMassB, vector2& corrA, vector2& corrB);

// Times are in steps: 1 is the whole step's velocity.
bool sweepCircleCircle(const vector2& prevA, const vector2& prevB, float radiusA, float radiusB, float invMassA,
                       float invMassB, const vector2& velA, const vector2& velB, vector2& moveA, vector2& moveB,
                       vector2& newVelA, vector2& newVelB);

bool resolveBoxBox(const vector2& posA, const vector2& posB, const vector2& halfSizeA, const vector2& halfSizeB,
                   float invMassA, float invMassB, vector2& corrA, vector2& corrB);

bool sweepBoxBox(const vector2& prevA, const vector2& prevB, const vector2& halfSizeA, const vector2& halfSizeB,
                 float invMassA, float invMassB, const vector2& velA, const vector2& velB, vector2& moveA,
                 vector2& moveB, vector2& newVelA, vector2& newVelB);

vector2 closestPointOnSegment(const vector2& a, const vector2& b, const vector2& p);

// -1 when the ray is parallel to the line.
float rayLineDistance(const vector2& origin, const vector2& direction, const vector2& pointOnLine,
                      const vector2& lineNormal);

// -1 when the ray misses the circle.
float rayCircleDistance(const vector2& origin, const vector2& unitDirection, const vector2& centre, float radius);

// Ends included; parallel (and zero-length) segments never intersect.
bool segmentsIntersect(const vector2& p1, const vector2& p2, const vector2& q1, const vector2& q2);

bool resolveCircleSegment(const vector2& centre, float radius, const vector2& a, const vector2& b,
                          vector2& newCentre, const segmentJoins& joins = segmentJoins());

bool sweepCircleSegment(const vector2& start, float radius, const vector2& velocity, const vector2& a,
                        const vector2& b, float friction, float bounciness, vector2& position,
                        vector2& velocityOut, vector2& normal, const segmentJoins& joins = segmentJoins());

// A box meets a segment as the ellipse inscribed in it. Half sizes need both
// components above 0 (particles guarantee it); others report no contact.
bool resolveBoxSegment(const vector2& centre, const vector2& halfSize, const vector2& a, const vector2& b,
                       vector2& newCentre, const segmentJoins& joins = segmentJoins());

// A centre that crossed the segment on its way from `from` is put back on
// from's side, resting against the segment as the overlap tests leave it;
// false when it did not cross. (Pushing it out along the closest point would
// send it on through to the far side.)
bool returnCircleToSide(const vector2& from, const vector2& centre, float radius, const vector2& a, const vector2& b,
                        vector2& newCentre);
bool returnBoxToSide(const vector2& from, const vector2& centre, const vector2& halfSize, const vector2& a,
                     const vector2& b, vector2& newCentre);

bool sweepBoxSegment(const vector2& start, const vector2& halfSize, const vector2& velocity, const vector2& a,
                     const vector2& b, float friction, float bounciness, vector2& position, vector2& velocityOut,
                     vector2& normal, const segmentJoins& joins = segmentJoins());
