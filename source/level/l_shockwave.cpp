/*
 * Animates one distortion ring and feeds its state to a shader effect. create() connects the mesh,
 * timer, effect and render system, start() sets the ring going, and update() must run each frame
 * to grow it, follow a particle and switch it off when its time is up. render() only reads that
 * state, so a ring that has been switched off draws nothing. clear() also drops the connections,
 * after which create() is needed again.
 */
#include "level/l_shockwave.h"

#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"
#include "physics/p_particle.h"

l_shockwave::l_shockwave()
    : m_innerRadius(0.0f), m_outerRadius(0.0f), m_innerGrowth(0.0f), m_outerGrowth(0.0f), m_fadeIn(0),
      m_fadeOut(0), m_lifetime(0), m_followed(nullptr), m_active(false), m_startTime(0), m_fadePercentage(0.0f),
      m_radiusScale(0.0f), m_ringMesh(nullptr), m_timer(nullptr), m_effect(nullptr), m_renderSystem(nullptr)
{
}

l_shockwave::~l_shockwave()
{
    LOG_DEBUG("Destroying shockwave in deconstructor.");
    clear();
}

bool l_shockwave::create(g_mesh* ringMesh, c_timer* timer, g_effect* effect, g_renderSystem* renderSystem)
{
    // Has to come first, since it nulls the four pointers set below.
    clear();
    m_ringMesh = ringMesh;
    m_timer = timer;
    m_effect = effect;
    m_renderSystem = renderSystem;
    return true;
}

bool l_shockwave::start(const vector2& position, float innerRadius, float outerRadius, float innerGrowth,
                        float outerGrowth, unsigned int fadeIn, unsigned int fadeOut, unsigned int lifetime,
                        p_particle* followed, float fadePercentage, float radiusScale)
{
    m_position = position;
    m_innerRadius = innerRadius;
    m_outerRadius = outerRadius;
    m_innerGrowth = innerGrowth;
    m_outerGrowth = outerGrowth;
    m_fadeIn = fadeIn;
    m_fadeOut = fadeOut;
    m_lifetime = lifetime;
    m_followed = followed;
    m_fadePercentage = fadePercentage;
    m_radiusScale = radiusScale;
    m_startTime = m_timer ? m_timer->getTime(false, false) : 0;
    m_active = true;
    return true;
}

void l_shockwave::update()
{
    if (!m_active || !m_timer)
        return;
    // At exactly m_lifetime the ring is still active, with an alpha of 0 if it has a fade-out and
    // the fade-in is over.
    if (m_timer->getTime(false, false) - m_startTime > m_lifetime)
    {
        m_active = false;
        return;
    }
    const float dt = float(m_timer->getFrameTime());
    m_innerRadius += dt * m_innerGrowth;
    m_outerRadius += dt * m_outerGrowth;
    // The particle isn't owned and is read at each update, so it must exist for as long as the
    // ring is active.
    if (m_followed)
        m_position = m_followed->getPosition();
}

float l_shockwave::getAlpha()
{
    if (!m_timer)
        return 0.0f;
    const uint32_t now = m_timer->getTime(false, false);
    const uint32_t elapsed = now - m_startTime;
    // A fade of 0 never passes its test, so neither division can be by zero. With fades of 100 and
    // 200 in a lifetime of 1000, alpha is 0.5 at 50, 1 at 500 and 0.5 again at 900.
    if (elapsed < m_fadeIn)
        return float(elapsed) / float(m_fadeIn);
    const uint32_t remaining = m_startTime + m_lifetime - now;
    if (remaining < m_fadeOut)
        return float(remaining) / float(m_fadeOut);
    return 1.0f;
}

void l_shockwave::render(const rect& view)
{
    if (!m_active || !m_effect || !m_renderSystem || !m_ringMesh)
        return;
    const rect ring(m_position.x - m_outerRadius, m_position.y - m_outerRadius, m_position.x + m_outerRadius,
                    m_position.y + m_outerRadius);
    if (!ring.overlaps(view))
        return;
    // The shader gets the centre relative to the view: x 500 in a view starting at 300 becomes
    // 200.
    const float screen[2] = {m_position.x - view.minX, m_position.y - view.minY};
    m_effect->setFloatArray("shockwavePosition", screen, 2);
    m_effect->setFloat("shockwaveInnerRadius", m_innerRadius);
    m_effect->setFloat("shockwaveOuterRadius", m_outerRadius);
    m_effect->setFloat("shockwaveAlpha", getAlpha());
    m_effect->setFloat("shockwaveDistortionFadePercentage", m_fadePercentage);
    m_effect->setFloat("shockwaveUseRadiusScale", m_radiusScale);
    m_renderSystem->renderMesh(m_ringMesh, false, 0);
}

void l_shockwave::clear()
{
    m_position = vector2(0.0f, 0.0f);
    m_innerRadius = m_outerRadius = 0.0f;
    m_innerGrowth = m_outerGrowth = 0.0f;
    m_fadeIn = m_fadeOut = m_lifetime = 0;
    m_followed = nullptr;
    m_active = false;
    m_startTime = 0;
    m_fadePercentage = 0.0f;
    m_radiusScale = 0.0f;
    m_ringMesh = nullptr;
    m_timer = nullptr;
    m_effect = nullptr;
    m_renderSystem = nullptr;
}
