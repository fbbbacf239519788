#include "physics/p_collision.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keeps a zero separation from dividing by zero; it also biases every
// correction slightly towards +x +y, which stored content has been tuned with.
const float constraintBias = 0.001f;
// Swept barrier tests ignore particles slower than this (world units per step).
const float minimumSweepSpeed = 0.001f;
// Gap kept between a circle and a barrier, so a resting particle is found
// touching again in the next step rather than overlapping.
const float barrierSkin = 0.000797f;
// A box sweep reports a hit only when it enters before this fraction of the step.
const float boxSweepLimit = 0.999203f;
const float noPenetration = 1e10f;
const float elasticFactor = 2.0f;

// C = |posB - posA| - rest, shared by inverse mass.
bool distanceConstraint(const vector2& posA, const vector2& posB, float rest, float invMassA, float invMassB,
                        float bias, vector2& corrA, vector2& corrB)
{
    float s = invMassA + invMassB;
    if (s == 0.0f)
    {
        corrA = vector2(0.0f, 0.0f);
        corrB = vector2(0.0f, 0.0f);
        return false;
    }
    vector2 delta = posB - posA + vector2(bias, bias);
    float len = delta.length();
    if (len == 0.0f)
        len = constraintBias;
    float k = (len - rest) / (len * s);
    corrA = delta * (k * invMassA);
    corrB = -delta * (k * invMassB);
    return true;
}

// The elastic exchange along n: P = n * 2 (vA.n - vB.n) / (mA^-1 + mB^-1).
void elasticExchange(const vector2& n, float invMassA, float invMassB, const vector2& velA, const vector2& velB,
                     vector2& newVelA, vector2& newVelB)
{
    float m = invMassA + invMassB;
    if (m == 0.0f)
        return;
    float a1 = velA.dot(n);
    float a2 = velB.dot(n);
    vector2 p = n * (elasticFactor * (a1 - a2) / m);
    newVelA = velA - p * invMassA;
    newVelB = velB + p * invMassB;
}

rect boxAround(const vector2& centre, const vector2& halfSize)
{
    return rect(centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x, centre.y + halfSize.y);
}

// Edges touching count as overlapping. (A NaN edge reads as overlapping.)
bool boxesApart(const rect& a, const rect& b)
{
    return a.minX > b.maxX || a.maxX < b.minX || a.minY > b.maxY || a.maxY < b.minY;
}

// One axis of the box sweep: narrows the entry and exit times to this axis's
// (a time outside the step leaves them); false when the boxes cannot meet
// along it within the step.
bool slabAxis(float rel, float aMin, float aMax, float bMin, float bMax, float& tEnter, float& tExit)
{
    if (rel == 0.0f)
        return bMax >= aMin && bMin <= aMax;
    float e1 = bMin - aMax;
    float e2 = bMax - aMin;
    float entry, exit;
    if (rel > 0.0f)
    {
        if (e1 > rel || e2 < 0.0f)
            return false;
        entry = e1 / rel;
        exit = e2 / rel;
    }
    else
    {
        if (e2 < rel || e1 > 0.0f)
            return false;
        entry = e2 / rel;
        exit = e1 / rel;
    }
    if (entry > tEnter)
        tEnter = entry;
    if (exit < tExit)
        tExit = exit;
    return true;
}

// Whether a point of the segment's line lies past an end that continues into
// a neighbour. A point just at the joint is no corner, so both segments keep it.
bool pastJoinedEnd(const vector2& a, const vector2& b, const vector2& point, const segmentJoins& joins)
{
    if (!joins.atA && !joins.atB)
        return false;
    vector2 ab = b - a;
    float length = ab.length();
    float along = ab.dot(point - a);
    const float margin = 1e-4f;
    return (joins.atA && along < -margin * length) || (joins.atB && along > length * (length + margin));
}

bool circleSegmentOverlap(const vector2& centre, float radius, const vector2& a, const vector2& b, float skin,
                          float bias, const segmentJoins& joins, vector2& newCentre)
{
    if (pastJoinedEnd(a, b, centre, joins))
        return false;
    vector2 c = closestPointOnSegment(a, b, centre);
    float rA = radius + skin;
    float rB = skin;
    if ((c - centre).lengthSquared() >= (rA + rB) * (rA + rB))
        return false;
    vector2 corrA, corrB;
    if (!distanceConstraint(centre, c, rA + rB, 1.0f, 0.0f, bias, corrA, corrB))
        return false;
    newCentre = centre + corrA;
    return true;
}

// Where a moving circle first touches a segment, within this step: the
// circle's centre there (a skin short of touching), the unit normal from the
// touched point to it and the part of the step left after it.
struct segmentContact
{
    vector2 position;
    vector2 normal;
    float restOfStep;
};

bool circleSegmentContact(const vector2& start, float radius, const vector2& velocity, const vector2& a,
                          const vector2& b, float minSpeed, float skin, const segmentJoins& joins,
                          segmentContact& contactOut)
{
    float speed = velocity.length();
    if (speed < minSpeed || speed == 0.0f)
        return false;
    vector2 dir = velocity.normalized();

    vector2 e = (b - a).normalized();
    vector2 n(e.y, -e.x);
    float dist = n.dot(start - a);
    if (dist < 0.0f)
    {
        n = -n;
        dist = -dist;
    }

    vector2 contact;
    if (dist <= radius)
        contact = start - n * dist;
    else
    {
        vector2 p = start - n * radius;
        float t = rayLineDistance(p, dir, a, n);
        if (t < 0.0f)
            return false;
        contact = p + dir * t;
    }
    if (pastJoinedEnd(a, b, contact, joins))
        return false;

    vector2 c = closestPointOnSegment(a, b, contact);
    float d = rayCircleDistance(c, -dir, start, radius);
    if (d < 0.0f || d > speed)
        return false;

    d = d - skin;
    contactOut.position = start + dir * d;
    contactOut.normal = (contactOut.position - c).normalized();
    contactOut.restOfStep = (speed - d) / speed;
    return true;
}

// v' = vt * friction - vn * bounciness, then the rest of the step at v'.
// (Going the whole remaining distance along the new direction, whatever the
// new speed, turns a head-on stop against a wall into a slide along it in
// the direction of a rounding error.)
void respondToSegment(const segmentContact& contact, const vector2& unitNormal, const vector2& velocity,
                      float friction, float bounciness, vector2& position, vector2& velocityOut)
{
    vector2 vn = unitNormal * unitNormal.dot(velocity);
    vector2 vt = velocity - vn;
    velocityOut = vt * friction - vn * bounciness;
    position += velocityOut * contact.restOfStep;
}

bool circleSegmentSweep(const vector2& start, float radius, const vector2& velocity, const vector2& a,
                        const vector2& b, float friction, float bounciness, float minSpeed, float skin,
                        const segmentJoins& joins, vector2& position, vector2& velocityOut, vector2& normal)
{
    segmentContact contact;
    if (!circleSegmentContact(start, radius, velocity, a, b, minSpeed, skin, joins, contact))
        return false;
    position = contact.position;
    respondToSegment(contact, contact.normal, velocity, friction, bounciness, position, velocityOut);
    normal = contact.normal;
    return true;
}

bool circleSideReturn(const vector2& from, const vector2& centre, float radius, const vector2& a, const vector2& b,
                      float skin, vector2& newCentre)
{
    // Cheap test first: the two points must lie on opposite sides of the line
    // (or the centre on it).
    vector2 e = b - a;
    float fromSide = e.x * (from.y - a.y) - e.y * (from.x - a.x);
    float centreSide = e.x * (centre.y - a.y) - e.y * (centre.x - a.x);
    if (fromSide == 0.0f || fromSide * centreSide > 0.0f)
        return false;
    if (!segmentsIntersect(from, centre, a, b))
        return false;
    e = e.normalized();
    vector2 n(e.y, -e.x);
    if (n.dot(from - a) < 0.0f)
        n = -n;
    vector2 foot = centre - n * n.dot(centre - a);
    // The distance the overlap test keeps: the radius and both skins.
    newCentre = foot + n * (radius + 2.0f * skin);
    return true;
}

bool usableHalfSize(const vector2& halfSize) { return halfSize.x > 0.0f && halfSize.y > 0.0f; }

// Skins and bias scaled into the box's unit-circle space, so that in world
// units the box keeps no more gap to a barrier than a circle does; otherwise
// a tall box rests too far off the floor to touch it again at high frame rates.
float boxSpaceFactor(const vector2& halfSize) { return 1.0f / std::max(halfSize.x, halfSize.y); }
}

bool hasNaNEdge(const rect& box)
{
    return std::isnan(box.minX) || std::isnan(box.maxX) || std::isnan(box.minY) || std::isnan(box.maxY);
}

bool solveDistanceConstraint(const vector2& posA, const vector2& posB, float rest, float invMassA, float invMassB,
                             vector2& corrA, vector2& corrB)
{
    return distanceConstraint(posA, posB, rest, invMassA, invMassB, constraintBias, corrA, corrB);
}

bool resolveCircleCircle(const vector2& posA, const vector2& posB, float radiusA, float radiusB, float invMassA,
                         float invMassB, vector2& corrA, vector2& corrB)
{
    float r = radiusA + radiusB;
    if ((posB - posA).lengthSquared() >= r * r)
        return false;
    return solveDistanceConstraint(posA, posB, r, invMassA, invMassB, corrA, corrB);
}

bool sweepCircleCircle(const vector2& prevA, const vector2& prevB, float radiusA, float radiusB, float invMassA,
                       float invMassB, const vector2& velA, const vector2& velB, vector2& moveA, vector2& moveB,
                       vector2& newVelA, vector2& newVelB)
{
    vector2 rel = velA - velB;
    vector2 d = prevB - prevA;
    if (rel.dot(d) < 0.0f)
        return false;

    float dist = d.length();
    float gap = dist - radiusA - radiusB;
    if (rel.lengthSquared() <= gap * gap)
        return false;

    float len = rel.length();
    vector2 u = len == 0.0f ? vector2(0.0f, 0.0f) : rel / len;
    float along = d.dot(u);
    float offSquared = dist * dist - along * along;
    float r = radiusA + radiusB;
    if (offSquared >= r * r)
        return false;
    float t2 = r * r - offSquared;
    if (t2 < 0.0f)
        return false;
    float t = len == 0.0f ? 0.0f : (along - std::sqrt(t2)) / len;
    // Only a contact within this step counts: later ones belong to later
    // steps, earlier ones (already overlapping) to the overlap passes.
    if (t < 0.0f || t > 1.0f)
        return false;

    moveA = velA * t;
    moveB = velB * t;
    vector2 n = ((prevA + moveA) - (prevB + moveB)).normalized();
    elasticExchange(n, invMassA, invMassB, velA, velB, newVelA, newVelB);
    return true;
}

bool resolveBoxBox(const vector2& posA, const vector2& posB, const vector2& halfSizeA, const vector2& halfSizeB,
                   float invMassA, float invMassB, vector2& corrA, vector2& corrB)
{
    rect boxA = boxAround(posA, halfSizeA);
    rect boxB = boxAround(posB, halfSizeB);
    if (boxesApart(boxA, boxB))
        return false;

    // The smallest positive penetration wins; on a tie the earlier axis stays.
    float best = noPenetration;
    vector2 push(0.0f, 0.0f);
    float d = boxA.maxX - boxB.minX;
    if (d > 0.0f && d < best)
    {
        best = d;
        push = vector2(-d, 0.0f);
    }
    d = boxB.maxX - boxA.minX;
    if (d > 0.0f && d < best)
    {
        best = d;
        push = vector2(d, 0.0f);
    }
    d = boxA.maxY - boxB.minY;
    if (d > 0.0f && d < best)
    {
        best = d;
        push = vector2(0.0f, -d);
    }
    d = boxB.maxY - boxA.minY;
    if (d > 0.0f && d < best)
    {
        best = d;
        push = vector2(0.0f, d);
    }

    float s = invMassA + invMassB;
    if (s == 0.0f)
    {
        corrA = vector2(0.0f, 0.0f);
        corrB = vector2(0.0f, 0.0f);
        return true;
    }
    corrA = push * (invMassA / s);
    corrB = -push * (invMassB / s);
    return true;
}

bool sweepBoxBox(const vector2& prevA, const vector2& prevB, const vector2& halfSizeA, const vector2& halfSizeB,
                 float invMassA, float invMassB, const vector2& velA, const vector2& velB, vector2& moveA,
                 vector2& moveB, vector2& newVelA, vector2& newVelB)
{
    vector2 rel = velA - velB;
    rect boxA = boxAround(prevA, halfSizeA);
    rect boxB = boxAround(prevB, halfSizeB);
    // Boxes that already overlap are left to the overlap passes.
    if (!boxesApart(boxA, boxB))
        return false;

    // Slab method on the relative velocity: entry and exit times per axis.
    float tEnter = 0.0f;
    float tExit = 1.0f;
    if (!slabAxis(rel.x, boxA.minX, boxA.maxX, boxB.minX, boxB.maxX, tEnter, tExit) ||
        !slabAxis(rel.y, boxA.minY, boxA.maxY, boxB.minY, boxB.maxY, tEnter, tExit))
        return false;
    if (tEnter > tExit)
        return false;
    if (tEnter >= boxSweepLimit)
        return false;

    // Both boxes stay where they were; only their velocities change.
    moveA = vector2(0.0f, 0.0f);
    moveB = vector2(0.0f, 0.0f);
    elasticExchange((prevA - prevB).normalized(), invMassA, invMassB, velA, velB, newVelA, newVelB);
    return true;
}

vector2 closestPointOnSegment(const vector2& a, const vector2& b, const vector2& p)
{
    vector2 dir = (b - a).normalized();
    float len = (b - a).length();
    float t = dir.dot(p - a);
    if (t < 0.0f)
        return a;
    if (t <= len)
        return a + dir * t;
    return b;
}

float rayLineDistance(const vector2& origin, const vector2& direction, const vector2& pointOnLine,
                      const vector2& lineNormal)
{
    float den = lineNormal.dot(direction);
    if (den == 0.0f)
        return -1.0f;
    return -lineNormal.dot(origin - pointOnLine) / den;
}

float rayCircleDistance(const vector2& origin, const vector2& unitDirection, const vector2& centre, float radius)
{
    vector2 oc = centre - origin;
    float proj = oc.dot(unitDirection);
    float ocSquared = oc.lengthSquared();
    float disc = radius * radius - (ocSquared - proj * proj);
    if (disc < 0.0f)
    {
        // |oc|^2 - proj^2 cancels: a ray through the centre of a radius-0
        // circle comes out slightly negative about half the time.
        float tolerance = 1e-5f * ocSquared + 1e-9f;
        if (disc < -tolerance)
            return -1.0f;
        disc = 0.0f;
    }
    return proj - std::sqrt(disc);
}

bool segmentsIntersect(const vector2& p1, const vector2& p2, const vector2& q1, const vector2& q2)
{
    vector2 r = p2 - p1;
    vector2 s = q2 - q1;
    float den = r.x * s.y - r.y * s.x;
    if (den == 0.0f)
        return false;
    float t = ((p1.y - q1.y) * s.x - (p1.x - q1.x) * s.y) / den;
    float u = ((p1.y - q1.y) * r.x - (p1.x - q1.x) * r.y) / den;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// The particle-barrier tests below work in coordinates taken from the
// barrier's first end. Far from the origin a float position rounds by more
// than the skin a resting particle keeps; worked out there, a particle
// running up a slope beyond x 16,384 read as a hair inside it or moving away
// from it, and never met it as a floor.
bool resolveCircleSegment(const vector2& centre, float radius, const vector2& a, const vector2& b,
                          vector2& newCentre, const segmentJoins& joins)
{
    if (!circleSegmentOverlap(centre - a, radius, vector2(0.0f, 0.0f), b - a, barrierSkin, constraintBias, joins,
                              newCentre))
        return false;
    newCentre += a;
    return true;
}

bool sweepCircleSegment(const vector2& start, float radius, const vector2& velocity, const vector2& a,
                        const vector2& b, float friction, float bounciness, vector2& position,
                        vector2& velocityOut, vector2& normal, const segmentJoins& joins)
{
    if (!circleSegmentSweep(start - a, radius, velocity, vector2(0.0f, 0.0f), b - a, friction, bounciness,
                            minimumSweepSpeed, barrierSkin, joins, position, velocityOut, normal))
        return false;
    position += a;
    return true;
}

bool resolveBoxSegment(const vector2& centre, const vector2& halfSize, const vector2& a, const vector2& b,
                       vector2& newCentre, const segmentJoins& joins)
{
    if (!usableHalfSize(halfSize))
        return false;
    float k = boxSpaceFactor(halfSize);
    vector2 scaled;
    if (!circleSegmentOverlap((centre - a) / halfSize, 1.0f, vector2(0.0f, 0.0f), (b - a) / halfSize,
                              barrierSkin * k, constraintBias * k, joins, scaled))
        return false;
    newCentre = scaled * halfSize + a;
    return true;
}

bool returnCircleToSide(const vector2& from, const vector2& centre, float radius, const vector2& a, const vector2& b,
                        vector2& newCentre)
{
    if (!circleSideReturn(from - a, centre - a, radius, vector2(0.0f, 0.0f), b - a, barrierSkin, newCentre))
        return false;
    newCentre += a;
    return true;
}

bool returnBoxToSide(const vector2& from, const vector2& centre, const vector2& halfSize, const vector2& a,
                     const vector2& b, vector2& newCentre)
{
    if (!usableHalfSize(halfSize))
        return false;
    vector2 scaled;
    if (!circleSideReturn((from - a) / halfSize, (centre - a) / halfSize, 1.0f, vector2(0.0f, 0.0f),
                          (b - a) / halfSize, barrierSkin * boxSpaceFactor(halfSize), scaled))
        return false;
    newCentre = scaled * halfSize + a;
    return true;
}

bool sweepBoxSegment(const vector2& start, const vector2& halfSize, const vector2& velocity, const vector2& a,
                     const vector2& b, float friction, float bounciness, vector2& position, vector2& velocityOut,
                     vector2& normal, const segmentJoins& joins)
{
    if (!usableHalfSize(halfSize))
        return false;
    // The least speed holds in world units, whatever the box's size.
    if (velocity.length() < minimumSweepSpeed)
        return false;
    // Where the box touches is found in space divided by the half size, where
    // it is a unit circle; the response is worked out in world space along
    // the real normal. (Done in the divided space, it would stretch the
    // velocity by the box's aspect: a tall box meeting the corner of a step
    // would leave it several times faster than it came, upwards.)
    segmentContact contact;
    if (!circleSegmentContact((start - a) / halfSize, 1.0f, velocity / halfSize, vector2(0.0f, 0.0f),
                              (b - a) / halfSize, 0.0f, barrierSkin * boxSpaceFactor(halfSize), joins, contact))
        return false;
    vector2 n = contact.normal;
    position = contact.position * halfSize + a;
    respondToSegment(contact, (n * vector2(halfSize.y, halfSize.x)).normalized(), velocity, friction, bounciness,
                     position, velocityOut);
    normal = n * vector2(halfSize.y, halfSize.x);
    return true;
}
