/*
 * Keeps one light's position, colour and fade, and passes them to an effect for drawing. A light
 * is created once with its effect, level and timer, then activated, after which update must run
 * regularly to follow a particle and advance a fade. setShaderParams reads the result of the
 * latest update. The particle, effect, level and timer are borrowed pointers, never deleted here.
 */
#include "level/l_light.h"

#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "level/l_level.h"
#include "physics/p_particle.h"

l_light::l_light()
    : m_followed(nullptr), m_red(0.0f), m_green(0.0f), m_blue(0.0f), m_intensity(0.0f), m_x(0.0f), m_y(0.0f),
      m_range(0.0f), m_active(false), m_effect(nullptr), m_level(nullptr), m_timer(nullptr), m_id(0),
      m_fadeStart(0), m_fadeDuration(0)
{
}

l_light::~l_light()
{
    LOG_DEBUG("Destroying light in deconstructor");
    destroy();
}

bool l_light::create(g_effect* effect, l_level* level, int id, c_timer* timer)
{
    // Lets a light be created again without keeping its old state. The new light stays inactive
    // until activated.
    destroy();
    m_effect = effect;
    m_level = level;
    m_id = id;
    m_timer = timer;
    m_intensity = 1.0f;
    return true;
}

bool l_light::activate(p_particle* followed, float r, float g, float b, float x, float y, float range)
{
    m_followed = followed;
    m_red = r;
    m_green = g;
    m_blue = b;
    m_intensity = 1.0f;
    m_x = x;
    m_y = y;
    m_range = range;
    // Cancels a fade left from an earlier use, which would otherwise dim or end the new light.
    m_fadeStart = 0;
    m_fadeDuration = 0;
    m_active = true;
    return true;
}

void l_light::setColor(float r, float g, float b)
{
    m_red = r;
    m_green = g;
    m_blue = b;
    m_intensity = 1.0f;
}

void l_light::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void l_light::setRange(float range) { m_range = range; }

void l_light::attachToParticle(p_particle* particle) { m_followed = particle; }

void l_light::setActive(bool active) { m_active = active; }

void l_light::fadeOut(unsigned int milliseconds)
{
    // A duration of zero means no fade is running, so fading over zero milliseconds leaves the
    // light on.
    m_fadeStart = m_timer ? m_timer->getTime(false, false) : 0;
    m_fadeDuration = milliseconds;
}

void l_light::update()
{
    if (!m_active)
        return;
    // Overrides any position set by hand, and the particle must stay alive for as long as it is
    // followed.
    if (m_followed)
    {
        m_x = m_followed->getPosition().x;
        m_y = m_followed->getPosition().y;
    }
    if (m_fadeDuration != 0)
    {
        // Elapsed time as an unsigned difference, so a clock wrap does not matter.
        uint32_t elapsed = (m_timer ? m_timer->getTime(false, false) : m_fadeStart) - m_fadeStart;
        // With a fade of 500 ms, 125 ms elapsed gives 0.75. At exactly 500 the light is at 0 but
        // still active; the first update after that turns it off.
        float f = 1.0f - float(elapsed) / float(m_fadeDuration);
        if (f >= 0.0f)
        {
            m_intensity = f;
            return;
        }
        m_active = false;
        m_fadeStart = 0;
        m_fadeDuration = 0;
    }
    m_intensity = 1.0f;
}

void l_light::setShaderParams(bool asMesh, float colorScale)
{
    if (!m_active || !m_effect)
        return;
    vector2 screen(m_x, m_y);
    // Converted at each call, since the camera may have moved. Without a level the stored position
    // is used as it is.
    if (m_level)
        screen = m_level->worldToScreen(screen);
    const float position[2] = {screen.x, screen.y};
    // A red of 255 with a colorScale of 1/255 and a fade at 0.5 reaches the shader as 0.5. The
    // fourth component stays 1 and does not fade.
    const float scale = m_intensity * colorScale;
    const float colour[4] = {m_red * scale, m_green * scale, m_blue * scale, 1.0f};
    m_effect->setFloatArray(asMesh ? "lightMeshPos" : "lightPos", position, 2);
    m_effect->setFloatArray(asMesh ? "lightMeshColor" : "lightColor", colour, 4);
    m_effect->setFloat(asMesh ? "lightMeshRange" : "lightRange", m_range);
}

void l_light::destroy()
{
    m_followed = nullptr;
    m_red = m_green = m_blue = 0.0f;
    m_intensity = 0.0f;
    m_x = m_y = 0.0f;
    m_range = 0.0f;
    m_active = false;
    m_effect = nullptr;
    m_level = nullptr;
    m_timer = nullptr;
    m_id = 0;
    m_fadeStart = 0;
    m_fadeDuration = 0;
}
