#include "physics/p_body.h"

#include <algorithm>
#include <limits>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "physics/p_barrier.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"

// Without a scene the body starts inactive, and addParticle and addJoint return null until create
// is called.
p_body::p_body()
    : m_scene(nullptr), m_active(false), m_passLimit(-1), m_passCounter(0), m_group(groupNone)
{
}

p_body::~p_body()
{
    LOG_DEBUG("Destroying body in deconstructor.");
    destroy();
}

bool p_body::create(p_scene* scene)
{
    m_scene = scene;
    m_particles.clear();
    m_joints.clear();
    m_passCounter = 0;
    m_group = groupNone;
    m_active = true;
    // -1 means no limit. With a limit of 3, isActive holds at pass counts 0, 1 and 2 and fails
    // from 3 until resetIterations.
    m_passLimit = -1;
    return true;
}

// Joints go before particles because a joint is made from two of them. The scene pointer is
// cleared only after both loops, which need it. A second call, such as the destructor's after an
// explicit destroy, finds empty lists and no scene and destroys nothing.
void p_body::destroy()
{
    LOG_DEBUG("Destroying body joints.");
    if (m_scene)
        for (p_joint* joint : m_joints)
            m_scene->destroyJoint(joint);
    m_joints.clear();
    LOG_DEBUG("Destroying body particles.");
    if (m_scene)
        for (p_particle* particle : m_particles)
            m_scene->destroyParticle(particle);
    m_particles.clear();
    m_bounds = rect();
    m_passLimit = -1;
    m_scene = nullptr;
    m_passCounter = 0;
    m_group = groupNone;
    m_active = true;
}

p_particle* p_body::addParticle(const vector2& position, float radius, float inverseMass, bool damaging,
                                bool flesh)
{
    return addParticle(position, vector2(radius, radius), inverseMass, damaging, flesh);
}

p_particle* p_body::addParticle(const vector2& position, const vector2& halfSize, float inverseMass,
                                bool damaging, bool flesh)
{
    LOG_DEBUG("Creating particle for body.");
    if (!m_scene)
        return nullptr;
    // Equal half sizes take the single-radius overload, so (5, 5) is created just as radius 5 is,
    // while (5, 8) keeps both numbers. The comparison is exact.
    p_particle* particle = halfSize.x == halfSize.y
                               ? m_scene->createParticle(position, halfSize.x, inverseMass, damaging, flesh)
                               : m_scene->createParticle(position, halfSize, inverseMass, damaging, flesh);
    if (!particle)
    {
        LOG_DEBUG("Invalid particle returned from scene.");
        return nullptr;
    }
    // Only non-null particles get in, which the loops here rely on as they don't check. New ones
    // go to the end, so indices passed to addJointByIndex stay valid as the body grows.
    m_particles.push_back(particle);
    // Callers read the bounds before the first step.
    updateBounds();
    return particle;
}

p_joint* p_body::addJoint(p_particle* a, p_particle* b, float length, float stiffness, int type)
{
    LOG_DEBUG("Creating joint for body.");
    if (!m_scene)
        return nullptr;
    p_joint* joint = m_scene->createJoint(a, b, length, stiffness, type);
    if (!joint)
    {
        LOG_DEBUG("Invalid joint returned from scene.");
        return nullptr;
    }
    m_joints.push_back(joint);
    return joint;
}

p_joint* p_body::addJointByIndex(int i, int j, float length, float stiffness, int type)
{
    int count = static_cast<int>(m_particles.size());
    if (i < 0 || j < 0 || i >= count || j >= count)
        return nullptr;
    return addJoint(m_particles[i], m_particles[j], length, stiffness, type);
}

// Particles are touched only when the flag changes, so repeating the current value leaves states
// set on single particles alone. The comparison uses the flag itself, not isActive, so a spent
// pass limit plays no part.
void p_body::setActive(bool active)
{
    if (active != m_active)
        for (p_particle* particle : m_particles)
            particle->setActive(active);
    m_active = active;
}

void p_body::translate(const vector2& offset)
{
    // Previous positions move too, so no velocity is added.
    for (p_particle* particle : m_particles)
    {
        vector2 velocity = particle->getVelocity();
        particle->translate(offset);
        particle->setVelocity(velocity);
    }
    // Shifting the box keeps it in step with the particles without another walk over them.
    m_bounds = rect(m_bounds.minX + offset.x, m_bounds.minY + offset.y, m_bounds.maxX + offset.x,
                    m_bounds.maxY + offset.y);
}

namespace
{
// An animated skeleton's particles are inactive and meet only damaging ones;
// a shot must still find them where they stand. A particle switched off that
// meets nothing (a held weapon's ends, a projectile's parked particle) takes
// no part, wherever it waits.
bool takesPart(const p_particle* p)
{
    return p->isActive() || p->collidesWithBarriers() || p->collidesWithParticles() || p->collidesWithDamaging();
}
}

void p_body::updateBounds()
{
    if (m_particles.empty())
        return;
    bool any = false;
    rect bounds;
    for (const p_particle* p : m_particles)
    {
        if (!takesPart(p))
            continue;
        const vector2& size = p->getSize();
        const vector2& pos = p->getPosition();
        const vector2& prev = p->getPreviousPosition();
        rect box = rect(pos.x - size.x, pos.y - size.y, pos.x + size.x, pos.y + size.y)
                       .merged(rect(prev.x - size.x, prev.y - size.y, prev.x + size.x, prev.y + size.y));
        bounds = any ? bounds.merged(box) : box;
        any = true;
    }
    if (!any)
    {
        // Nothing takes part: a point where the first particle waits.
        const vector2& first = m_particles[0]->getPosition();
        bounds = rect(first.x, first.y, first.x, first.y);
    }
    m_bounds = bounds;
}

namespace
{
// A comparison with NaN is false, so a NaN edge never widens the box.
void grow(rect& reach, const rect& box)
{
    if (box.minX < reach.minX)
        reach.minX = box.minX;
    if (box.minY < reach.minY)
        reach.minY = box.minY;
    if (box.maxX > reach.maxX)
        reach.maxX = box.maxX;
    if (box.maxY > reach.maxY)
        reach.maxY = box.maxY;
}
}

void p_body::getReach(rect& barrierReach, rect& particleReach) const
{
    const float inf = std::numeric_limits<float>::infinity();
    barrierReach = rect(inf, inf, -inf, -inf);
    grow(barrierReach, m_bounds);
    particleReach = barrierReach;
    for (const p_particle* p : m_particles)
    {
        if (!takesPart(p))
            continue;
        rect box = p->getBounds();
        grow(particleReach, box);
        if (p->collidesWithBarriers())
            grow(barrierReach, box);
    }
}

bool p_body::overlapsBody(const p_body* other) const { return m_bounds.overlaps(other->m_bounds); }

bool p_body::overlapsBarrier(const p_barrier* barrier) const { return m_bounds.overlaps(barrier->getBounds()); }

// The pairs must stay mirrored. groupsCollide looks up only its first argument, so a one-sided
// entry would make the result depend on which body asks.
int p_body::partnerGroup(int group)
{
    switch (group)
    {
    case groupPlayerProjectiles:
        return groupZombieSkeletons;
    case groupZombieSkeletons:
        return groupPlayerProjectiles;
    case groupPlayerSkeleton:
        return groupEnemyProjectiles;
    case groupEnemyProjectiles:
        return groupPlayerSkeleton;
    default:
        return -1;
    }
}

bool p_body::groupsCollide(int groupA, int groupB)
{
    // The -1 check keeps a group without a partner from matching a second argument of -1.
    return partnerGroup(groupA) != -1 && partnerGroup(groupA) == groupB;
}

// p of this body and q of the other must both accept each other.
bool p_body::accepts(const p_particle* p, const p_particle* q, const p_body* other) const
{
    // An owned particle passes through its owner, whichever side of the pair it is on.
    if (p->getOwner() == other || q->getOwner() == this)
        return false;
    // A particle that accepts only damaging ones takes q if q is damaging, but the pair still
    // needs q to accept p by the same rule.
    bool pTakes = p->collidesWithParticles() || (p->collidesWithDamaging() && q->isDamaging());
    bool qTakes = q->collidesWithParticles() || (q->collidesWithDamaging() && p->isDamaging());
    return pTakes && qTakes;
}

namespace
{
// Whether any of the particles' boxes (swept over the step, or where they
// stand) reaches the box. A pair does nothing unless one of the other body's
// particles does, so testing the smaller body first skips most far-apart
// pairs at the cost of a few tests.
bool anyReaches(const std::vector<p_particle*>& particles, const rect& box, bool swept)
{
    for (const p_particle* p : particles)
        if ((swept ? p->getSweptBounds() : p->getBounds()).overlaps(box))
            return true;
    return false;
}
}

void p_body::collideBody(p_body* other)
{
    if (!groupsCollide(m_group, other->m_group))
        return;
    // With 12 particles here and 1 in the other body, one box test can spare 12. When the other
    // body isn't smaller, the loop below does this test anyway.
    if (other->m_particles.size() < m_particles.size() && !anyReaches(other->m_particles, m_bounds, true))
        return;
    if (!getConfigBool("collidePhysicsParticles"))
        return;
    // The sweep looks along the whole step, so the pair test takes the boxes
    // swept from the previous position: a fast shot ends the step past a
    // narrow body it went through.
    for (p_particle* p : m_particles)
    {
        if (p->getOwner() == other || !p->getSweptBounds().overlaps(other->m_bounds))
            continue;
        for (p_particle* q : other->m_particles)
        {
            if (!accepts(p, q, other) || !q->getSweptBounds().overlaps(m_bounds))
                continue;
            // After a hit, p meets no more particles in this call, though the next p may still hit
            // the same q.
            if (p->collideParticle(q))
                break;
        }
    }
}

bool p_body::resolveBody(p_body* other)
{
    if (!groupsCollide(m_group, other->m_group))
        return false;
    if (other->m_particles.size() < m_particles.size() && !anyReaches(other->m_particles, m_bounds, false))
        return false;
    bool resolved = false;
    for (p_particle* p : m_particles)
    {
        if (p->getOwner() == other || !p->getBounds().overlaps(other->m_bounds))
            continue;
        // The order matters: resolveParticle moves particles, so it runs last, only for pairs that
        // passed the other tests. Unlike collideBody there is no break, so p is separated from
        // each q it overlaps.
        for (p_particle* q : other->m_particles)
            if (accepts(p, q, other) && q->getBounds().overlaps(m_bounds) && p->resolveParticle(q))
                resolved = true;
    }
    return resolved;
}

// The flag is checked per particle, so one body can mix particles that meet barriers with ones
// that don't. No box is tested here; overlapsBarrier or getReach lets a caller choose the barriers
// first.
void p_body::collideBarrier(p_barrier* barrier)
{
    for (p_particle* p : m_particles)
        if (p->collidesWithBarriers())
            p->collideBarrier(barrier);
}

void p_body::resolveBarrier(p_barrier* barrier)
{
    for (p_particle* p : m_particles)
        if (p->collidesWithBarriers())
            p->resolveBarrier(barrier);
}
