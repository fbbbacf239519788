#include "level/l_distortionManager.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_shockwave.h"

#include <cmath>

namespace
{
const c_factoryTexts shockwavesTexts = {"Allocating memory for shockwaves.",
                                        "Failed to allocate shockwave memory.", nullptr, nullptr};
}

l_distortionManager::l_distortionManager()
    : m_count(0), m_shockwaves(nullptr), m_ringMesh(nullptr), m_scale(0.0f), m_timer(nullptr), m_effect(nullptr),
      m_renderSystem(nullptr)
{
}

l_distortionManager::~l_distortionManager()
{
    LOG_DEBUG("Destroying distortion manager in deconstructor.");
    destroy();
}

bool l_distortionManager::buildRing(g_mesh* mesh, int segments)
{
    // The angle below is divided by segments - 1, so a single segment would divide by zero. With 5
    // segments the vertices sit at 0, 90, 180, 270 and 360 degrees.
    if (!mesh || segments < 2)
        return false;
    const int s = segments;
    const uint32_t white = 0xFFFFFFFFu;
    const uint32_t transparent = 0x00000000u;
    for (int i = 0; i < s; ++i)
    {
        // The first and last vertex of each ring coincide, closing it.
        const float a = float(i) / float(s - 1) * 6.2831855f;
        const vector2 point(std::cos(a), std::sin(a));
        mesh->setVertex(i, point, white, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
        mesh->setVertex(s + i, point, transparent, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    }
    for (int k = 1; k <= s; ++k)
    {
        // Two triangles fill the band between neighbours k - 1 and k. With 5 segments, k = 1 gives
        // (0, 5, 1) and (5, 6, 1). At k = 5 the modulo wraps to vertex 0 and gives (4, 9, 0) and
        // (9, 5, 0), which join coinciding vertices and so add no visible area.
        mesh->setTriangle(2 * (k - 1), k - 1, s + k - 1, k % s, 0);
        mesh->setTriangle(2 * (k - 1) + 1, s + k - 1, s + (k % s), k % s, 0);
    }
    return true;
}

bool l_distortionManager::create(int count, int segments, float scale, c_timer* timer, g_effect* effect,
                                 g_renderSystem* renderSystem)
{
    LOG_DEBUG("Creating shockwave mesh.");
    m_ringMesh = renderSystem && segments >= 2 ? renderSystem->createMesh(2 * segments, 2 * segments, 0) : nullptr;
    if (!m_ringMesh)
    {
        LOG_ERROR("Failed to create shockwave mesh.");
        return false;
    }
    buildRing(m_ringMesh, segments);
    m_renderSystem = renderSystem;

    m_shockwaves = c_makeOwnedArray<l_shockwave>(count > 0 ? count : 0, shockwavesTexts, C_LOG_SITE);
    if (!m_shockwaves)
        return false;
    m_count = count > 0 ? count : 0;

    LOG_DEBUG("Creating shockwaves.");
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_shockwaves[i].create(m_ringMesh, timer, effect, renderSystem))
        {
            LOG_ERROR("Failed to create shockwave.");
            return false;
        }
    }
    m_scale = scale;
    m_timer = timer;
    m_effect = effect;
    return true;
}

l_shockwave* l_distortionManager::addShockwave(const vector2& position, float innerRadius, float outerRadius,
                                               float innerGrowth, float outerGrowth, unsigned int fadeIn,
                                               unsigned int fadeOut, unsigned int lifetime, p_particle* followed,
                                               float fadePercentage, float radiusScale)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_shockwaves[i].isActive())
        {
            m_shockwaves[i].start(position, innerRadius, outerRadius, innerGrowth, outerGrowth, fadeIn, fadeOut,
                                  lifetime, followed, fadePercentage, radiusScale);
            // The pointer leads into the pool: the same entry may be started again for another
            // shockwave once it goes inactive, and destroy frees it.
            return &m_shockwaves[i];
        }
    }
    return nullptr;
}

void l_distortionManager::update()
{
    for (int i = 0; i < m_count; ++i)
        m_shockwaves[i].update();
    if (m_effect)
        m_effect->setFloat("distortionScale", m_scale);
}

void l_distortionManager::render(const rect& view)
{
    for (int i = 0; i < m_count; ++i)
        m_shockwaves[i].render(view);
}

l_shockwave* l_distortionManager::getShockwave(int index)
{
    return index >= 0 && index < m_count ? &m_shockwaves[index] : nullptr;
}

void l_distortionManager::destroy()
{
    LOG_DEBUG("Destroying shockwaves.");
    for (int i = 0; i < m_count; ++i)
        m_shockwaves[i].clear();
    m_shockwaves.reset();
    LOG_DEBUG("Destroying shockwave mesh.");
    if (m_ringMesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_ringMesh);
    m_ringMesh = nullptr;
    m_count = 0;
    m_scale = 0.0f;
    m_timer = nullptr;
    m_effect = nullptr;
    m_renderSystem = nullptr;
}
