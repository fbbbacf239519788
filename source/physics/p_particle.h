#pragma once

#include "maths/rect.h"
#include "maths/vector2.h"

class p_barrier;
class p_body;

// A Verlet point mass: a circle when both size components are equal, else an
// axis-aligned box of that half size. Velocity is position minus previous
// position, in world units per step. Created only through a p_scene.
class p_particle
{
public:
    p_particle();
    ~p_particle();

    bool create(const vector2& position, float radius, float inverseMass, bool damaging, bool flesh);
    // Refuses (with a Warning) a box whose half size is not above 0 in both
    // components: the box-barrier tests divide by it.
    bool create(const vector2& position, const vector2& halfSize, float inverseMass, bool damaging, bool flesh);
    void destroy();

    // Movement. setPosition and translate leave the previous position, so they change the velocity.
    void setPosition(const vector2& position) { m_position = position; }
    void translate(const vector2& offset) { m_position += offset; }
    void setVelocity(const vector2& velocity) { m_previousPosition = m_position - velocity; }
    const vector2& getPosition() const { return m_position; }
    const vector2& getPreviousPosition() const { return m_previousPosition; }
    vector2 getVelocity() const { return m_position - m_previousPosition; }

    void addForce(const vector2& force) { m_acceleration += force * m_inverseMass; }
    void addAcceleration(const vector2& acceleration) { m_acceleration += acceleration; }
    const vector2& getAcceleration() const { return m_acceleration; }

    // Shape and material.
    void setRadius(float radius) { m_size = vector2(radius, radius); }
    const vector2& getSize() const { return m_size; }
    bool isCircle() const { return m_size.x == m_size.y; }
    void setInverseMass(float inverseMass) { m_inverseMass = inverseMass; }
    float getInverseMass() const { return m_inverseMass; }
    void setBounciness(float bounciness) { m_bounciness = bounciness; }
    float getBounciness() const { return m_bounciness; }
    void setFriction(float friction) { m_friction = friction; }
    float getFriction() const { return m_friction; }
    rect getBounds() const
    {
        return rect(m_position.x - m_size.x, m_position.y - m_size.y, m_position.x + m_size.x,
                    m_position.y + m_size.y);
    }
    // The box covering the particle from its previous position to its
    // position: what it passed through in the last step.
    rect getSweptBounds() const
    {
        return getBounds().merged(rect(m_previousPosition.x - m_size.x, m_previousPosition.y - m_size.y,
                                       m_previousPosition.x + m_size.x, m_previousPosition.y + m_size.y));
    }

    // Switches.
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    void setBarrierCollision(bool on) { m_barrierCollision = on; }
    bool collidesWithBarriers() const { return m_barrierCollision; }
    // Sets both the collision with every particle and with damaging ones.
    void setParticleCollision(bool on)
    {
        m_particleCollision = on;
        m_damagingCollision = on;
    }
    bool collidesWithParticles() const { return m_particleCollision; }
    void setDamagingCollision(bool on) { m_damagingCollision = on; }
    bool collidesWithDamaging() const { return m_damagingCollision; }
    void setAffectedByGravity(bool on) { m_affectedByGravity = on; }
    bool isAffectedByGravity() const { return m_affectedByGravity; }
    void setAffectedByDrag(bool on) { m_affectedByDrag = on; }
    bool isAffectedByDrag() const { return m_affectedByDrag; }
    void setDamaging(bool on) { m_damaging = on; }
    bool isDamaging() const { return m_damaging; }
    bool isFlesh() const { return m_flesh; }
    void setOwner(p_body* owner) { m_owner = owner; }
    p_body* getOwner() const { return m_owner; }
    void setDamage(int damage) { m_damage = damage; }
    int getDamage() const { return m_damage; }

    // What the last step left, read by the level world between steps.
    bool hasCollided() const { return m_collided; }
    bool hasCollidedWithParticle() const { return m_collidedWithParticle; }
    bool hasHitFlesh() const { return m_hitFlesh; }
    bool wasHitByDamaging() const { return m_hitByDamaging; }
    // The damage taken since the last call.
    int takeDamage();
    // Below 5 the particle counts as on the ground.
    bool isOnGround() const { return m_contactCounter < 5; }
    int getContactCounter() const { return m_contactCounter; }
    void setContactCounter(int counter) { m_contactCounter = counter; }

    // Used by the scene's step.
    void integrate(float ratio, float dtSquared);
    void resetFrameFlags();
    // Where the particle stood when the step began: the side of a barrier it
    // came from.
    void markStepStart() { m_stepStart = m_position; }
    bool collideParticle(p_particle* q);
    // True when the two overlapped and were pushed apart.
    bool resolveParticle(p_particle* q);
    bool collideBarrier(p_barrier* barrier);
    void resolveBarrier(p_barrier* barrier);

private:
    // Integration and wall contacts raise the contact counter up to this; floors lower it.
    static constexpr int maximumContactCounter = 10;

    void recordHit(p_particle* q);

    vector2 m_position;
    vector2 m_previousPosition;
    vector2 m_acceleration;
    vector2 m_size;
    float m_inverseMass;
    bool m_active;
    bool m_barrierCollision;
    bool m_particleCollision;
    bool m_damagingCollision;
    float m_bounciness;
    float m_friction;
    bool m_affectedByGravity;
    bool m_affectedByDrag;
    p_body* m_owner;
    bool m_damaging;
    bool m_flesh;
    int m_contactCounter;
    // Whether a floor was hit in this step, and how much other hits raised
    // the contact counter before it.
    bool m_hitFloor = false;
    int m_stepRise = 0;
    bool m_hitByDamaging;
    bool m_collided;
    bool m_collidedWithParticle;
    bool m_hitFlesh;
    int m_damageTaken;
    int m_damage;
    vector2 m_stepStart;
};
