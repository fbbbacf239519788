/*
 * Keeps a list of particle systems and draws them with one shared quad mesh, in two sweeps per
 * frame. create must succeed first, since addParticleSystem hands the stored mesh, effect, timer
 * and owner on to each new system. update then steps the systems in list order, and render sets a
 * pass and draws the systems whose blend mode matches it. The mesh belongs to the render system
 * and is only borrowed here, while the particle systems themselves are owned by the list.
 */
#include "graphics/g_particleSystemManager.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_particleSystem.h"
#include "graphics/g_renderSystem.h"

namespace
{
const c_factoryTexts systemTexts = {"Allocating memory for new particle system.",
                                    "Failed to allocate memory for new particle system.",
                                    "Creating new particle system.", "Failed to create new particle system."};
}

g_particleSystemManager::g_particleSystemManager()
    : m_quadMesh(nullptr), m_passNormal0(0), m_passAdditive0(0), m_passNormal1(0), m_passAdditive1(0),
      m_renderSystem(nullptr), m_timer(nullptr), m_effect(nullptr), m_owner(nullptr)
{
}

g_particleSystemManager::~g_particleSystemManager()
{
    LOG_DEBUG("Destroying particle system manager in deconstructor.");
    destroy();
}

// Needs a non-null render system, which is used at once. The members are filled in only after the
// mesh exists, so after a failed first call destroy finds no mesh and never touches the null
// render system.
bool g_particleSystemManager::create(int passNormal0, int passAdditive0, int passNormal1, int passAdditive1,
                                     g_renderSystem* renderSystem, c_timer* timer, g_effect* effect,
                                     l_effectSystem* owner)
{
    LOG_DEBUG("Creating particle mesh for particle system manager.");
    m_quadMesh = renderSystem->createMesh(4, 2, 0);
    if (!m_quadMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    // A unit quad around the origin; the particle passes place, scale and turn it.
    const unsigned white = 0xFFFFFFFF;
    m_quadMesh->setVertex(0, vector2(-1.0f, -1.0f), white, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    m_quadMesh->setVertex(1, vector2(1.0f, -1.0f), white, vector2(1.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    m_quadMesh->setVertex(2, vector2(1.0f, 1.0f), white, vector2(1.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    m_quadMesh->setVertex(3, vector2(-1.0f, 1.0f), white, vector2(0.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    // Both triangles share the diagonal from corner 0 to corner 2, so four vertices are enough for
    // the quad.
    m_quadMesh->setTriangle(0, 0, 1, 2, 0);
    m_quadMesh->setTriangle(1, 0, 2, 3, 0);

    m_passNormal0 = passNormal0;
    m_passAdditive0 = passAdditive0;
    m_passNormal1 = passNormal1;
    m_passAdditive1 = passAdditive1;
    m_renderSystem = renderSystem;
    m_timer = timer;
    m_effect = effect;
    m_owner = owner;
    m_systems.clear();
    return true;
}

g_particleSystem* g_particleSystemManager::addParticleSystem(int groupCount, int particlesPerGroup, bool additive,
                                                             const char* surfaceFileName)
{
    // A failed system's destroy gives back the surface reference it may already hold.
    return c_keepOwned(m_systems, c_makeOwned<g_particleSystem>(systemTexts, C_LOG_SITE, [&](g_particleSystem& made) {
                           // The lambda captures by reference and reads the members when it runs,
                           // so a call before create would pass null pointers on.
                           return made.create(groupCount, particlesPerGroup, additive, surfaceFileName, m_quadMesh,
                                              m_effect, m_renderSystem, m_timer, m_owner);
                       }));
}

void g_particleSystemManager::update()
{
    for (const std::unique_ptr<g_particleSystem>& system : m_systems)
        system->update();
}

void g_particleSystemManager::render(const rect& view, bool variant)
{
    // Each sweep walks the whole list, so a normal system added after an additive one is still
    // drawn before it.
    renderSystems(view, false, variant ? m_passNormal1 : m_passNormal0);
    renderSystems(view, true, variant ? m_passAdditive1 : m_passAdditive0);
}

void g_particleSystemManager::renderSystems(const rect& view, bool additive, int pass)
{
    // Set once for the whole sweep, and also when no system of this blend mode exists.
    m_renderSystem->setPass(pass);
    for (const std::unique_ptr<g_particleSystem>& system : m_systems)
    {
        if (system->isAdditive() == additive)
            system->render(view);
    }
}

void g_particleSystemManager::destroy()
{
    // The mesh goes back through the render system, so this must run before that pointer is
    // cleared and while the render system still holds the mesh. A second call finds null and skips
    // it.
    if (m_quadMesh)
    {
        LOG_DEBUG("Destroying particle system manager particle mesh.");
        m_renderSystem->destroyMesh(m_quadMesh);
        m_quadMesh = nullptr;
    }
    // Deletes the systems, so pointers returned by addParticleSystem or getSystem end here.
    m_systems.clear();
    m_passNormal0 = 0;
    m_passAdditive0 = 0;
    m_passNormal1 = 0;
    m_passAdditive1 = 0;
    m_renderSystem = nullptr;
    m_timer = nullptr;
    m_effect = nullptr;
    m_owner = nullptr;
}
