#pragma once

#include <memory>

#include "graphics/g_particle.h"
#include "maths/rect.h"
#include "maths/vector2.h"

class p_particle;
struct pf_vertex;

// An emitter: a fixed array of particles whose start values are drawn from
// ranges, spawned in one burst or continuously, optionally following a
// physics particle. Inactive groups wait in their system's pool.
class g_particleGroup
{
public:
    g_particleGroup();
    ~g_particleGroup();

    bool create(int particleCount, g_renderSystem* renderSystem, c_timer* timer, g_mesh* quadMesh,
                g_surface* surface, g_particleSystem* system, g_effect* effect, l_effectSystem* owner);
    bool start(bool attached, p_particle* followedParticle, const rect& emissionRect, bool grouped,
               bool centerFollowsParticle, float groupRadius, const vector2& groupCenter,
               const vector2& direction, const vector2& spread, float speedMin, float speedMax,
               unsigned char startR, unsigned char startG, unsigned char startB, unsigned char startA,
               unsigned char endR, unsigned char endG, unsigned char endB, unsigned char endA,
               unsigned fadeInTime, unsigned fadeOutTime, int lifetimeMin, int lifetimeMax,
               float rotationMin, float rotationMax, float rotationSpeedMin, float rotationSpeedMax,
               float startRadiusMin, float startRadiusMax, float endRadiusMin, float endRadiusMax,
               unsigned emissionInterval, bool continuous, float gravity);
    void setContinuous(bool continuous) { m_continuous = continuous; }
    void update();
    void render(const rect& view);
    void destroy();

    bool isActive() const { return m_active; }
    bool isContinuous() const { return m_continuous; }
    bool isGrouped() const { return m_grouped; }
    const vector2& getGroupCenter() const { return m_groupCenter; }
    float getGroupRadius() const { return m_groupRadius; }
    const rect& getEmissionRect() const { return m_emissionRect; }
    const vector2& getDirection() const { return m_direction; }
    const unsigned char* getStartColor() const { return m_startColor; }
    const unsigned char* getEndColor() const { return m_endColor; }
    unsigned getFadeInTime() const { return m_fadeInTime; }
    unsigned getFadeOutTime() const { return m_fadeOutTime; }
    int getParticleCount() const { return m_particleCount; }
    g_particle* getParticle(int index) { return m_particles.get() + index; }
    int countActiveParticles() const;

private:
    void clearEmitter();
    // The followed particle's position becomes the point to emit from, its motion the direction.
    void followParticle();
    // Spawns the particle once the emission interval has passed since the last emission.
    void emitWhenDue(g_particle& particle, unsigned now);
    void spawnParticle(g_particle& particle);
    // The quad mesh's two triangles for one particle, placed as the
    // particle passes place the quad for a single particle.
    void writeQuad(const g_particleLook& look, pf_vertex* out) const;

    bool m_attached;
    p_particle* m_followedParticle;
    rect m_emissionRect;
    bool m_grouped;
    bool m_centerFollowsParticle;
    float m_groupRadius;
    vector2 m_groupCenter;
    int m_particleCount;
    std::unique_ptr<g_particle[]> m_particles;
    // Six vertices per particle: the whole group goes to the device in one draw.
    std::unique_ptr<pf_vertex[]> m_vertices;
    bool m_active;
    vector2 m_direction;
    vector2 m_spread;
    float m_speedMax;
    float m_speedMin;
    unsigned char m_startColor[4];
    unsigned char m_endColor[4];
    unsigned m_fadeInTime;
    unsigned m_fadeOutTime;
    int m_lifetimeMin;
    int m_lifetimeMax;
    float m_rotationMin;
    float m_rotationMax;
    float m_rotationSpeedMin;
    float m_rotationSpeedMax;
    float m_startRadiusMin;
    float m_startRadiusMax;
    float m_endRadiusMin;
    float m_endRadiusMax;
    unsigned m_emissionInterval;
    unsigned m_lastEmission;
    bool m_continuous;
    float m_gravity;
    g_renderSystem* m_renderSystem;
    c_timer* m_timer;
    g_mesh* m_quadMesh;
    g_surface* m_surface;
    g_particleSystem* m_system;
    g_effect* m_effect;
    l_effectSystem* m_owner;
};
