#pragma once

#include <memory>

#include "graphics/g_particleGroup.h"

// A fixed pool of particle groups sharing one surface and one blend mode.
class g_particleSystem
{
public:
    g_particleSystem();
    ~g_particleSystem();

    bool create(int groupCount, int particlesPerGroup, bool additive, const char* surfaceFileName,
                g_mesh* quadMesh, g_effect* effect, g_renderSystem* renderSystem, c_timer* timer,
                l_effectSystem* owner);
    // Starts the first free group with these emitter values (see
    // g_particleGroup::start); null when every group is busy, and the effect
    // is then simply skipped.
    g_particleGroup* startParticleGroup(
        bool attached, p_particle* followedParticle, const rect& emissionRect, bool grouped,
        bool centerFollowsParticle, float groupRadius, const vector2& groupCenter, const vector2& direction,
        const vector2& spread, float speedMin, float speedMax, unsigned char startR, unsigned char startG,
        unsigned char startB, unsigned char startA, unsigned char endR, unsigned char endG, unsigned char endB,
        unsigned char endA, unsigned fadeInTime, unsigned fadeOutTime, int lifetimeMin, int lifetimeMax,
        float rotationMin, float rotationMax, float rotationSpeedMin, float rotationSpeedMax,
        float startRadiusMin, float startRadiusMax, float endRadiusMin, float endRadiusMax,
        unsigned emissionInterval, bool continuous, float gravity);
    void update();
    void render(const rect& view);
    void destroy();

    bool isAdditive() const { return m_additive; }
    g_surface* getSurface() const { return m_surface; }
    int getGroupCount() const { return m_groupCount; }
    g_particleGroup* getGroup(int index) { return m_groups.get() + index; }

private:
    int m_groupCount;
    std::unique_ptr<g_particleGroup[]> m_groups;
    bool m_additive;
    g_surface* m_surface;
    int m_particlesPerGroup;
    g_mesh* m_quadMesh;
    g_effect* m_effect;
    g_renderSystem* m_renderSystem;
    c_timer* m_timer;
    l_effectSystem* m_owner;
};
