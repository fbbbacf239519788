/*
 * Keeps a fixed pool of particle groups that share one surface, quad mesh and effect. create fills
 * the pool, startParticleGroup hands out idle groups, and update lets finished bursts fall idle
 * again. render binds the shared texture and then lets each group draw itself. create has to
 * succeed before render, which uses the stored render system unchecked.
 */
#include "graphics/g_particleSystem.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "graphics/g_renderSystem.h"

namespace
{
const c_factoryTexts groupsTexts = {"Allocating memory for particle system particle groups.",
                                    "Failed to create memory for particle system particle groups.", nullptr, nullptr};
}

g_particleSystem::g_particleSystem()
    : m_groupCount(0), m_groups(nullptr), m_additive(false), m_surface(nullptr), m_particlesPerGroup(0),
      m_quadMesh(nullptr), m_effect(nullptr), m_renderSystem(nullptr), m_timer(nullptr), m_owner(nullptr)
{
}

g_particleSystem::~g_particleSystem()
{
    LOG_DEBUG("Destroying particle system in deconstructor.");
    destroy();
}

bool g_particleSystem::create(int groupCount, int particlesPerGroup, bool additive, const char* surfaceFileName,
                              g_mesh* quadMesh, g_effect* effect, g_renderSystem* renderSystem, c_timer* timer,
                              l_effectSystem* owner)
{
    m_additive = additive;
    m_particlesPerGroup = particlesPerGroup;
    m_quadMesh = quadMesh;
    m_effect = effect;
    m_renderSystem = renderSystem;
    m_timer = timer;
    m_owner = owner;

    // A negative count (a bad pool size in the configuration) cannot be allocated.
    m_groups = c_makeOwnedArray<g_particleGroup>(groupCount, groupsTexts, C_LOG_SITE);
    if (!m_groups)
        return false;
    // Raised only after the array exists, so a failed allocation in a new system leaves the loops
    // over groups with nothing to index.
    m_groupCount = groupCount;

    LOG_DEBUG("Creating particle surface for particle system.");
    // Key 0 keys nothing: the sprites carry their own alpha.
    m_surface = m_renderSystem->createSurfaceFromFile(surfaceFileName, 0);
    if (!m_surface)
    {
        LOG_ERROR("Invalid surface returned from render system.");
        return false;
    }

    LOG_DEBUG("Creating each particle group for particle system.");
    for (int i = 0; i < m_groupCount; ++i)
    {
        // Each group borrows the surface, which is why it is loaded first. On failure the groups
        // already made stay in place until destroy or the destructor releases them.
        if (!m_groups[i].create(particlesPerGroup, renderSystem, timer, quadMesh, m_surface, this, effect, owner))
        {
            LOG_ERROR("Failed to create particle group.");
            return false;
        }
    }
    return true;
}

// Takes the first idle group in the pool. The returned pointer still belongs to the system, and
// once the group falls idle a later call may restart the same object for another effect, so a
// caller must not take a kept pointer as proof that its own effect is still running.
g_particleGroup* g_particleSystem::startParticleGroup(
    bool attached, p_particle* followedParticle, const rect& emissionRect, bool grouped,
    bool centerFollowsParticle, float groupRadius, const vector2& groupCenter, const vector2& direction,
    const vector2& spread, float speedMin, float speedMax, unsigned char startR, unsigned char startG,
    unsigned char startB, unsigned char startA, unsigned char endR, unsigned char endG, unsigned char endB,
    unsigned char endA, unsigned fadeInTime, unsigned fadeOutTime, int lifetimeMin, int lifetimeMax,
    float rotationMin, float rotationMax, float rotationSpeedMin, float rotationSpeedMax, float startRadiusMin,
    float startRadiusMax, float endRadiusMin, float endRadiusMax, unsigned emissionInterval, bool continuous,
    float gravity)
{
    for (int i = 0; i < m_groupCount; ++i)
    {
        g_particleGroup& group = m_groups[i];
        if (group.isActive())
            continue;
        // The result needs no test, as start returns true on both its paths. A burst has already
        // emitted by the time the group is returned.
        group.start(attached, followedParticle, emissionRect, grouped, centerFollowsParticle, groupRadius,
                    groupCenter, direction, spread, speedMin, speedMax, startR, startG, startB, startA, endR, endG,
                    endB, endA, fadeInTime, fadeOutTime, lifetimeMin, lifetimeMax, rotationMin, rotationMax,
                    rotationSpeedMin, rotationSpeedMax, startRadiusMin, startRadiusMax, endRadiusMin,
                    endRadiusMax, emissionInterval, continuous, gravity);
        return &group;
    }
    // With every group busy the request is dropped; no running group is cut short to make room.
    return nullptr;
}

void g_particleSystem::update()
{
    for (int i = 0; i < m_groupCount; ++i)
        m_groups[i].update();
}

void g_particleSystem::render(const rect& view)
{
    // Bound once for all groups, whose own render sets effect values but no texture.
    m_renderSystem->setTexture(m_surface, "texture0");
    for (int i = 0; i < m_groupCount; ++i)
        m_groups[i].render(view);
}

void g_particleSystem::destroy()
{
    // Safe on a half-made system: only what was taken is given back.
    if (m_surface)
    {
        LOG_DEBUG("Destroying particle system particle surface.");
        // Has to happen while m_renderSystem is still set, so before the pointers are cleared
        // below.
        m_renderSystem->destroySurface(m_surface);
        m_surface = nullptr;
    }
    if (m_groups)
    {
        LOG_DEBUG("Destroying each particle group.");
        m_groups.reset();
    }
    m_groupCount = 0;
    m_additive = false;
    m_particlesPerGroup = 0;
    m_quadMesh = nullptr;
    m_effect = nullptr;
    m_renderSystem = nullptr;
    m_timer = nullptr;
    m_owner = nullptr;
}
