/*
 * Declares the reusable projectile that l_projectileManager pools. The manager calls create() on
 * each element, handing over both bodies, then looks for one whose isActive() is false when
 * something fires, and passes update() and render() on to the whole pool. Either of two particles
 * can carry a flight, and m_usesOurParticle tells getParticle() which.
 */
#pragma once

#include <cstdint>

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_particleGroup;
class l_effectSystem;
class l_light;
class l_projectileType;
class l_soundManager;
class p_body;
class p_particle;

// One pooled shot: a particle in the player-shots body or in the
// enemy-shots body, with its trails, glow and flight sound, from launch
// until impact or the end of its lifespan.
class l_projectileInstance
{
public:
    // The pool is built with new[], which needs a constructor without arguments; create() supplies
    // the rest.
    l_projectileInstance();
    ~l_projectileInstance();

    bool create(c_timer* timer, p_body* ourBody, p_body* theirBody, l_effectSystem* effectSystem,
                l_soundManager* soundManager);
    void fire(const vector2& position, l_projectileType* type, const vector2& direction, p_body* shooter,
              float damageFactor);
    void update();
    void render(const rect& view);
    // While this is true the manager's search passes the projectile over, so a running flight
    // isn't relaunched.
    bool isActive() const { return m_active; }
    // The particle of the current flight.
    p_particle* getParticle() const { return m_usesOurParticle ? m_ourParticle : m_theirParticle; }
    void clear();

    l_light* getLight() const { return m_light; }
    int getSoundSlot() const { return m_soundSlot; }
    g_particleGroup* getTrailGroup() const { return m_trailGroup; }
    g_particleGroup* getSmokeGroup() const { return m_smokeGroup; }

private:
    l_projectileInstance(const l_projectileInstance&) = delete;
    l_projectileInstance& operator=(const l_projectileInstance&) = delete;

    void startShellEffects(p_particle* q, const vector2& position, const vector2& direction);
    void startRocketEffects(p_particle* q, const vector2& position, const vector2& direction);
    void splashWhenEnteringWater(p_particle* q);
    void end(p_particle* q);

    p_particle* m_ourParticle;
    p_particle* m_theirParticle;
    uint32_t m_fireTime;
    l_projectileType* m_type;
    bool m_active;
    p_body* m_ourBody;
    p_body* m_theirBody;
    c_timer* m_timer;
    g_particleGroup* m_trailGroup;
    g_particleGroup* m_smokeGroup;
    l_effectSystem* m_effectSystem;
    l_light* m_light;
    l_soundManager* m_soundManager;
    int m_soundSlot;
    // Must match the current flight, or getParticle() gives the sound manager the other body's
    // particle.
    bool m_usesOurParticle;
};
