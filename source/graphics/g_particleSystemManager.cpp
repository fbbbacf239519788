/*
 * Owns the particle systems and the one quad mesh they draw with. create builds the mesh and
 * stores the passes and shared pointers, addParticleSystem hands these on to each new system, and
 * update and render walk the list. Rendering goes over the list twice, once for each blend mode,
 * so the pass changes only between the two walks. create must succeed before systems are added,
 * and destroy must run before the render system shuts down.
 */
#include "graphics/g_particleSystemManager.h"

#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_particleSystem.h"
#include "graphics/g_renderSystem.h"

#include <new>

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

bool g_particleSystemManager::create(int passNormal0, int passAdditive0, int passNormal1, int passAdditive1,
                                     g_renderSystem* renderSystem, c_timer* timer, g_effect* effect,
                                     l_effectSystem* owner)
{
    LOG_DEBUG("Creating particle mesh for particle system manager.");
    // Four corners, two triangles and no bones. m_renderSystem is still unset if this fails, which
    // is fine for destroy because it uses that pointer only when there is a mesh.
    m_quadMesh = renderSystem->createMesh(4, 2, 0);
    if (!m_quadMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    // A unit quad around the origin; the particle passes place, scale and turn it.
    const unsigned white = 0xFFFFFFFF;
    // Corners run from -1 to 1, so the quad is 2 wide and a scale of 5 makes it 10 wide. Texture
    // coordinates run from 0 to 1 over the same span, putting the whole image on the quad.
    m_quadMesh->setVertex(0, vector2(-1.0f, -1.0f), white, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    m_quadMesh->setVertex(1, vector2(1.0f, -1.0f), white, vector2(1.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    m_quadMesh->setVertex(2, vector2(1.0f, 1.0f), white, vector2(1.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    m_quadMesh->setVertex(3, vector2(-1.0f, 1.0f), white, vector2(0.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    // Both triangles share the diagonal from corner 0 to corner 2 and list their corners in the
    // same turning direction.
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
    LOG_DEBUG("Allocating memory for new particle system.");
    g_particleSystem* system = new (std::nothrow) g_particleSystem;
    if (!system)
    {
        LOG_ERROR("Failed to allocate memory for new particle system.");
        return nullptr;
    }

    LOG_DEBUG("Creating new particle system.");
    if (!system->create(groupCount, particlesPerGroup, additive, surfaceFileName, m_quadMesh, m_effect,
                        m_renderSystem, m_timer, m_owner))
    {
        LOG_ERROR("Failed to create new particle system.");
        // Its destroy gives back the surface reference it may already hold.
        delete system;
        return nullptr;
    }
    // The list owns the system from here on; the caller's pointer is valid until destroy. The
    // order of adding is also the drawing order within a blend mode.
    m_systems.push_back(system);
    return system;
}

void g_particleSystemManager::update()
{
    for (g_particleSystem* system : m_systems)
        system->update();
}

void g_particleSystemManager::render(const rect& view, bool variant)
{
    // With variant true the walks use m_passNormal1 and then m_passAdditive1; with false, the two
    // passes ending in 0.
    renderSystems(view, false, variant ? m_passNormal1 : m_passNormal0);
    renderSystems(view, true, variant ? m_passAdditive1 : m_passAdditive0);
}

void g_particleSystemManager::renderSystems(const rect& view, bool additive, int pass)
{
    // The pass is set before the walk, even if no system matches. Outside an active scene the
    // render system ignores it.
    m_renderSystem->setPass(pass);
    for (g_particleSystem* system : m_systems)
    {
        if (system->isAdditive() == additive)
            system->render(view);
    }
}

void g_particleSystemManager::destroy()
{
    if (m_quadMesh)
    {
        LOG_DEBUG("Destroying particle system manager particle mesh.");
        m_renderSystem->destroyMesh(m_quadMesh);
        m_quadMesh = nullptr;
    }
    for (g_particleSystem* system : m_systems)
        delete system;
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
