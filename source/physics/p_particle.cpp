/*
 * Holds a particle's life cycle and its Verlet integration step. Velocity is not stored but
 * follows from the current and previous positions, so whatever writes one of them also sets the
 * speed. Forces gather in the acceleration, which each integration uses up. Contact results last
 * one step, while damage taken adds up until it is collected.
 */
#include "physics/p_particle.h"

#include "core/c_logger.h"

p_particle::p_particle()
    : m_inverseMass(1.0f), m_active(false), m_barrierCollision(false), m_particleCollision(false),
      m_damagingCollision(false), m_bounciness(1.0f), m_friction(1.0f), m_affectedByGravity(true),
      m_affectedByDrag(true), m_owner(nullptr), m_damaging(false), m_flesh(false), m_contactCounter(0),
      m_hitByDamaging(false), m_collided(false), m_collidedWithParticle(false), m_hitFlesh(false),
      m_damageTaken(0), m_damage(0)
{
}

p_particle::~p_particle()
{
    LOG_DEBUG("Destroying particle in deconstructor.");
    destroy();
}

bool p_particle::create(const vector2& position, float radius, float inverseMass, bool damaging, bool flesh)
{
    // Equal components are what make isCircle true.
    return create(position, vector2(radius, radius), inverseMass, damaging, flesh);
}

bool p_particle::create(const vector2& position, const vector2& halfSize, float inverseMass, bool damaging,
                        bool flesh)
{
    // Equal components skip the size test, so a circle of radius 0 is accepted while a box of 2 by
    // 0 is refused. A refusal comes before any write and leaves the particle as it was.
    if (halfSize.x != halfSize.y && !(halfSize.x > 0.0f && halfSize.y > 0.0f))
    {
        LOG_WARNING("Box particle needs a half size above 0 in both components.");
        return false;
    }
    m_position = position;
    // Both positions match, so the particle starts at rest.
    m_previousPosition = position;
    m_stepStart = position;
    m_size = halfSize;
    m_acceleration = vector2(0.0f, 0.0f);
    m_inverseMass = inverseMass;
    m_damaging = damaging;
    m_flesh = flesh;
    // At 0 the particle counts as on the ground; without contacts, the fifth integration ends
    // that.
    m_contactCounter = 0;
    m_owner = nullptr;
    resetFrameFlags();
    m_damageTaken = 0;
    m_damage = 0;
    m_active = true;
    m_barrierCollision = true;
    m_particleCollision = true;
    m_damagingCollision = true;
    m_affectedByGravity = true;
    m_affectedByDrag = true;
    return true;
}

void p_particle::destroy()
{
    m_position = vector2(0.0f, 0.0f);
    m_previousPosition = vector2(0.0f, 0.0f);
    m_stepStart = vector2(0.0f, 0.0f);
    m_acceleration = vector2(0.0f, 0.0f);
    m_size = vector2(0.0f, 0.0f);
    m_inverseMass = 1.0f;
    m_active = false;
    m_barrierCollision = false;
    m_particleCollision = false;
    m_damagingCollision = false;
    m_affectedByGravity = true;
    m_affectedByDrag = true;
    // The owner is only forgotten here, not deleted.
    m_owner = nullptr;
    m_damaging = false;
    m_flesh = false;
    m_contactCounter = 0;
    resetFrameFlags();
    m_damageTaken = 0;
    m_damage = 0;
}

int p_particle::takeDamage()
{
    // Reading clears the total, so a second call in a row returns 0.
    int damage = m_damageTaken;
    m_damageTaken = 0;
    return damage;
}

// Time-corrected Verlet: x' = x + (x - x_prev) * ratio + a * dt^2.
void p_particle::integrate(float ratio, float dtSquared)
{
    if (m_inverseMass != 0.0f)
    {
        // The old position must be kept before the move, as it becomes the previous one. From 8 to
        // 10 with ratio 0.5 and no acceleration, the particle goes to 11 and its velocity becomes
        // 1.
        vector2 old = m_position;
        m_position = m_position + (m_position - m_previousPosition) * ratio + m_acceleration * dtSquared;
        m_previousPosition = old;
    }
    // An immovable particle drops what it was given as well, or it would be
    // released all at once when it becomes movable.
    m_acceleration = vector2(0.0f, 0.0f);
    if (m_contactCounter < maximumContactCounter)
        ++m_contactCounter;
}

void p_particle::resetFrameFlags()
{
    // Damage taken and the contact counter are left alone, since both carry over between steps.
    m_hitByDamaging = false;
    m_collided = false;
    m_collidedWithParticle = false;
    m_hitFlesh = false;
    m_hitFloor = false;
    m_stepRise = 0;
}
