/*
 * Keeps one main light and a fixed pool of lights allocated once in create. addLight lends out an
 * idle pool slot, update steps the pool and sends the main light to the shaders, and render draws
 * a shared quad once per active pool light. A slot returns to use as soon as its light is
 * inactive; nothing is allocated or freed in between.
 */
#include "level/l_lightManager.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"

namespace
{
const c_factoryTexts lightsTexts = {"Allocating memory for lights in light manager.",
                                    "Failed to allocate light memory.", nullptr, nullptr};
// The main light's colour is kept from 0 to 255, as its owners set it; the
// shaders take every light from 0 to 1.
const float mainLightColorScale = 1.0f / 255.0f;
}

l_lightManager::l_lightManager()
    : m_lights(nullptr), m_numLights(0), m_ambience(0.0f), m_effect(nullptr), m_timer(nullptr), m_level(nullptr),
      m_lightMesh(nullptr), m_renderSystem(nullptr)
{
}

l_lightManager::~l_lightManager()
{
    LOG_DEBUG("Destroying light manager in deconstructor.");
    destroy();
}

bool l_lightManager::create(int numLights, float ambience, g_effect* effect, c_timer* timer, l_level* level,
                            g_renderSystem* renderSystem)
{
    // The effect may be null here; the ambience is then only stored.
    if (effect)
        effect->setFloat("ambience", ambience);
    m_ambience = ambience;

    m_mainLight.create(effect, level, 0, timer);
    m_mainLight.activate(nullptr, 255.0f, 255.0f, 255.0f, 0.0f, 0.0f, 500.0f);

    // A negative count asks for an empty array: with -2 the size is 0 and the loop below never
    // runs.
    m_lights = c_makeOwnedArray<l_light>(numLights > 0 ? numLights : 0, lightsTexts, C_LOG_SITE);
    if (!m_lights)
        return false;
    LOG_DEBUG("Creating lights for light manager.");
    for (int i = 0; i < numLights; ++i)
    {
        if (!m_lights[i].create(effect, level, i, timer))
        {
            LOG_ERROR("Failed to create light.");
            return false;
        }
    }
    // Set only once every light is made, so on a fresh manager a failure above leaves 0 and the
    // loops over the pool touch nothing.
    m_numLights = numLights > 0 ? numLights : 0;

    LOG_DEBUG("Creating light mesh for light manager.");
    // A quad from (-1, -1) to (1, 1); the effect scales and places it.
    m_lightMesh = g_createRectangleMesh(renderSystem, rect(-1.0f, -1.0f, 1.0f, 1.0f), 0xFFFFFFFFu);
    if (!m_lightMesh)
        return false;

    m_renderSystem = renderSystem;
    m_effect = effect;
    m_timer = timer;
    m_level = level;
    return true;
}

l_light* l_lightManager::addLight(p_particle* followed, float r, float g, float b, float x, float y, float range)
{
    // With slots 0 and 1 active and 2 idle, slot 2 is taken. The pointer leads into the pool, so
    // one kept after its light went out may later show another borrower's light.
    for (int i = 0; i < m_numLights; ++i)
    {
        if (!m_lights[i].isActive())
        {
            m_lights[i].activate(followed, r, g, b, x, y, range);
            return &m_lights[i];
        }
    }
    return nullptr;
}

void l_lightManager::deactivateLightsLike(l_light* light)
{
    if (!light)
        return;
    const int id = light->getId();
    // Ids are the pool indices given in create, so id 3 switches off m_lights[3] alone.
    for (int i = 0; i < m_numLights; ++i)
        if (m_lights[i].getId() == id)
            m_lights[i].setActive(false);
}

void l_lightManager::update()
{
    for (int i = 0; i < m_numLights; ++i)
        m_lights[i].update();
    m_mainLight.setShaderParams(false, mainLightColorScale);
}

void l_lightManager::render()
{
    if (!m_renderSystem || !m_lightMesh)
        return;
    for (int i = 0; i < m_numLights; ++i)
    {
        if (!m_lights[i].isActive())
            continue;
        // All lights share one set of "lightMesh" parameters, so they must be written before each
        // draw or the quad would repeat the previous light.
        m_lights[i].setShaderParams(true);
        m_renderSystem->renderMesh(m_lightMesh, false, 0);
    }
}

void l_lightManager::destroy()
{
    LOG_DEBUG("Destroying light mesh.");
    // The mesh goes back through the render system, so this must come before that pointer is
    // cleared.
    if (m_lightMesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_lightMesh);
    m_lightMesh = nullptr;
    LOG_DEBUG("Destroying lights.");
    for (int i = 0; i < m_numLights; ++i)
        m_lights[i].destroy();
    m_lights.reset();
    m_mainLight.destroy();
    m_numLights = 0;
    m_ambience = 0.0f;
    m_effect = nullptr;
    m_timer = nullptr;
    m_level = nullptr;
    m_renderSystem = nullptr;
}
