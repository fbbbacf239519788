// The collision operations of p_particle: particle pairs and barriers, with
// the per-step hit flags, damage transfer and the ground contact counter.
#include <algorithm>
#include <cmath>

#include "physics/p_barrier.h"
#include "physics/p_collision.h"
#include "physics/p_particle.h"

namespace
{
// integrate adds 1 per step, so one floor contact per step lowers the counter by 2 overall. From
// 10 it goes 7, 5, 3, and the particle counts as on the ground at the third contact.
const int floorContactDrop = 3;
const int otherContactRise = 2;

float largerComponent(const vector2& v) { return std::max(v.x, v.y); }

segmentJoins joinsOf(const p_barrier* barrier)
{
    segmentJoins joins;
    joins.atA = barrier->isJoinedAtA();
    joins.atB = barrier->isJoinedAtB();
    return joins;
}
}

// Updates both particles, so a pair needs one call, made from either side.
void p_particle::recordHit(p_particle* q)
{
    // Both damage tests read the flags from before this hit, so a damaging
    // particle deals damage only in its first collision of a step.
    bool pFirst = !m_collided;
    bool qFirst = !q->m_collided;
    // With damage 10, a damaging q that meets two particles in one step costs the first 10 and the
    // second nothing, though both get m_hitByDamaging. Barrier contacts set m_collided too, so one
    // that comes earlier in the step also uses up the damage.
    if (q->m_damaging && qFirst)
        m_damageTaken += q->m_damage;
    if (m_damaging && pFirst)
        q->m_damageTaken += m_damage;

    m_collided = true;
    m_collidedWithParticle = true;
    if (q->m_damaging)
        m_hitByDamaging = true;
    if (q->m_flesh)
        m_hitFlesh = true;

    q->m_collided = true;
    q->m_collidedWithParticle = true;
    if (m_damaging)
        q->m_hitByDamaging = true;
    if (m_flesh)
        q->m_hitFlesh = true;
}

// Sweeps both particles from their previous positions along their velocities, so it catches a pair
// that would pass through each other within the step. A miss changes neither particle.
bool p_particle::collideParticle(p_particle* q)
{
    vector2 moveA, moveB;
    vector2 velA = getVelocity();
    vector2 velB = q->getVelocity();
    vector2 newVelA = velA;
    vector2 newVelB = velB;
    bool hit;
    // A circle paired with a box is treated as a box with equal half sizes.
    if (isCircle() && q->isCircle())
        hit = sweepCircleCircle(m_previousPosition, q->m_previousPosition, largerComponent(m_size),
                                largerComponent(q->m_size), m_inverseMass, q->m_inverseMass, velA, velB, moveA,
                                moveB, newVelA, newVelB);
    else
        hit = sweepBoxBox(m_previousPosition, q->m_previousPosition, m_size, q->m_size, m_inverseMass,
                          q->m_inverseMass, velA, velB, moveA, moveB, newVelA, newVelB);
    if (!hit)
        return false;

    recordHit(q);
    // The moves are offsets from the previous positions, so these must be read before setVelocity
    // rewrites them.
    m_position = m_previousPosition + moveA;
    q->m_position = q->m_previousPosition + moveB;
    // setVelocity derives the previous position from the current one, so it has to follow the
    // move: position 5 with velocity -2 gives previous position 7.
    setVelocity(newVelA);
    q->setVelocity(newVelB);
    return true;
}

// Tests the present overlap only, without a sweep.
bool p_particle::resolveParticle(p_particle* q)
{
    vector2 corrA, corrB;
    bool hit;
    if (isCircle() && q->isCircle())
        hit = resolveCircleCircle(m_position, q->m_position, largerComponent(m_size), largerComponent(q->m_size),
                                  m_inverseMass, q->m_inverseMass, corrA, corrB);
    else
        hit = resolveBoxBox(m_position, q->m_position, m_size, q->m_size, m_inverseMass, q->m_inverseMass, corrA,
                            corrB);
    if (!hit)
        return false;
    recordHit(q);
    // The previous position stays, so the push also becomes velocity.
    m_position += corrA;
    q->m_position += corrB;
    return true;
}

bool p_particle::collideBarrier(p_barrier* barrier)
{
    float friction = barrier->getFriction() * m_friction;
    float bounciness = barrier->getBounciness() * m_bounciness;
    vector2 velocity = getVelocity();
    vector2 position, newVelocity, normal;
    bool hit;
    if (isCircle())
        hit = sweepCircleSegment(m_previousPosition, largerComponent(m_size), velocity, barrier->getPointA(),
                                 barrier->getPointB(), friction, bounciness, position, newVelocity, normal,
                                 joinsOf(barrier));
    else
        hit = sweepBoxSegment(m_previousPosition, m_size, velocity, barrier->getPointA(), barrier->getPointB(),
                              friction, bounciness, position, newVelocity, normal, joinsOf(barrier));
    if (!hit)
        return false;

    m_collided = true;
    m_position = position;
    setVelocity(newVelocity);
    // A floor is under the particle when the normal points mostly up (y grows down).
    // A step with a floor hit counts as on the floor whatever else it met, in
    // whichever order: a body standing on a floor and pressed against a wall
    // stays on the ground (the wall's rises would cancel the floor's drop).
    bool floor = std::abs(normal.y) > std::abs(normal.x) && normal.y < 0.0f;
    if (floor)
    {
        m_contactCounter = std::max(0, m_contactCounter - m_stepRise - floorContactDrop);
        m_stepRise = 0;
        m_hitFloor = true;
    }
    else if (!m_hitFloor)
    {
        int before = m_contactCounter;
        m_contactCounter = std::min(maximumContactCounter, m_contactCounter + otherContactRise);
        m_stepRise += m_contactCounter - before;
    }
    return true;
}

void p_particle::resolveBarrier(p_barrier* barrier)
{
    vector2 newCentre;
    // The order of the two tests below matters: || runs the overlap test only when the centre did
    // not cross, so it cannot overwrite the position that puts a crossed particle back.
    bool hit;
    // Joints can pull a landed particle across the barrier within a step; it
    // goes back to the side it came from, not on through.
    if (isCircle())
        hit = returnCircleToSide(m_stepStart, m_position, largerComponent(m_size), barrier->getPointA(),
                                 barrier->getPointB(), newCentre) ||
              resolveCircleSegment(m_position, largerComponent(m_size), barrier->getPointA(), barrier->getPointB(),
                                   newCentre, joinsOf(barrier));
    else
        hit = returnBoxToSide(m_stepStart, m_position, m_size, barrier->getPointA(), barrier->getPointB(),
                              newCentre) ||
              resolveBoxSegment(m_position, m_size, barrier->getPointA(), barrier->getPointB(), newCentre,
                                joinsOf(barrier));
    if (!hit)
        return;
    // The contact counter is left alone here, so only swept contacts decide whether the particle
    // is on the ground.
    m_collided = true;
    m_position = newCentre;
}
