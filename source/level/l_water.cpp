#include "level/l_water.h"

#include <cmath>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_quad.h"

namespace
{
// The view's height: the water line is a screen row counted from its top.
const float viewHeight = 600.0f;
// The drift restarts every 10 seconds, so the texture shift stays small.
const unsigned driftPeriodMs = 10000;
// One full turn of the ripple phase.
const double distortPeriod = 6.283185307179586;
}

l_water::l_water()
    : m_plane(nullptr), m_waterMap(nullptr), m_renderSystem(nullptr), m_effect(nullptr), m_timer(nullptr),
      m_effectSystem(nullptr)
{
}

l_water::~l_water()
{
    LOG_DEBUG("Destroying water in deconstructor.");
    destroy();
}

bool l_water::create(const char* waterMapFile, g_renderSystem* renderSystem, g_effect* effect, c_timer* timer,
                     l_effectSystem* effectSystem)
{
    LOG_DEBUG("Creating water plane.");
    m_plane = renderSystem ? renderSystem->createMesh(4, 2, 0) : nullptr;
    if (!m_plane)
    {
        LOG_ERROR("Failed to create water plane.");
        return false;
    }
    // Set as soon as there is a plane, so that destroy can still release it if the surface map
    // below fails to load.
    m_renderSystem = renderSystem;
    // The texture repeats four times across the plane.
    l_setQuad(m_plane, vector2(1.0f, 1.0f), 4.0f, 0, 0.0f);

    LOG_DEBUG("Creating water surface map.");
    m_waterMap = renderSystem->createSurfaceFromFile(waterMapFile, 0);
    if (!m_waterMap)
    {
        LOG_ERROR("Failed to create water surface map.");
        return false;
    }
    m_effect = effect;
    m_timer = timer;
    m_effectSystem = effectSystem;
    return true;
}

bool l_water::computeParameters(const rect& view, const rect& levelBounds, unsigned timeMs, l_waterParameters& out)
{
    if (!(levelBounds.maxY < view.maxY))
        return false;
    out.shiftVert = viewHeight - (view.maxY - levelBounds.maxY);
    out.color[0] = getConfigFloat("waterColorR");
    out.color[1] = getConfigFloat("waterColorG");
    out.color[2] = getConfigFloat("waterColorB");
    out.color[3] = 1.0f;
    // 0.005 of the view's x makes the water move with the camera; the drift
    // grows by waterMoveSpeed / 10000 per millisecond.
    out.shiftHoriz = view.minX * 0.005f + getConfigFloat("waterMoveSpeed") * (float)(timeMs % driftPeriodMs) * 0.0001f;
    // The ripples take whole multiples of this phase, so it wraps at a full
    // turn; worked out in double, it keeps its steps after hours of play.
    out.distortTime = static_cast<float>(
        std::fmod(static_cast<double>(getConfigFloat("waterDistortSpeed")) * timeMs * 0.001, distortPeriod));
    out.ambience = getConfigFloat("waterAmbience");
    return true;
}

void l_water::render(const rect& view, const rect& levelBounds)
{
    // The render system needs no test of its own: it is set whenever the plane is, and destroy
    // clears both.
    if (!m_plane || !m_waterMap || !m_effect || !m_timer)
        return;
    l_waterParameters p;
    if (!computeParameters(view, levelBounds, m_timer->getTime(false, false), p))
        return;
    m_effect->setFloat("waterShiftVert", p.shiftVert);
    m_effect->setFloatArray("waterColor", p.color, 4);
    m_effect->setFloat("waterShiftHoriz", p.shiftHoriz);
    m_effect->setFloat("waterDistortTime", p.distortTime);
    m_effect->setFloat("waterAmbience", p.ambience);
    m_renderSystem->setTexture(m_waterMap, "texture0");
    m_renderSystem->renderMesh(m_plane, false, 0);
}

// Both releases need m_renderSystem, so it is cleared only after them. A second call finds null
// pointers and releases nothing.
void l_water::destroy()
{
    LOG_DEBUG("Destroying water surface map");
    if (m_waterMap && m_renderSystem)
        m_renderSystem->destroySurface(m_waterMap);
    m_waterMap = nullptr;
    LOG_DEBUG("Destroying water plane.");
    if (m_plane && m_renderSystem)
        m_renderSystem->destroyMesh(m_plane);
    m_plane = nullptr;
    m_renderSystem = nullptr;
    m_effect = nullptr;
    m_timer = nullptr;
    m_effectSystem = nullptr;
}
