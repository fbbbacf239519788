/*
 * Builds and drives the level's lights, particles and shockwaves, and keeps the bloom values that
 * a hit changes. create sets up the three managers and takes the five particle systems from the
 * particle manager. update first moves the bloom back toward its default and then advances the
 * managers. The bloom reaches the effect only through setBloomParams, so that call has to come
 * between update and the drawing that uses it. The render methods each pass on to one manager,
 * which lets the caller draw the kinds in separate passes.
 */
#include "level/l_effectSystem.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_particleSystem.h"

#include <cmath>
#include <string>

namespace
{
// The cartridge shells share the blood system's counts; their sprite is fixed.
const char* shellSurfaceFile = "base/surfaces/particles/shell.bmp";
}

l_effectSystem::l_effectSystem()
    : m_rocketFireSystem(nullptr), m_smokeSystem(nullptr), m_bloodSystem(nullptr), m_waterSystem(nullptr),
      m_shellSystem(nullptr), m_defaultLimit(0.0f), m_defaultHighlights(0.0f), m_hitLimit(0.0f),
      m_hitHighlights(0.0f), m_returnTime(0.0f), m_currentLimit(0.0f), m_currentHighlights(0.0f),
      m_renderSystem(nullptr), m_effect(nullptr), m_timer(nullptr), m_level(nullptr)
{
}

l_effectSystem::~l_effectSystem()
{
    LOG_DEBUG("Destroying effect system in deconstructor.");
    destroy();
}

// Builds the setting names from the prefix: "rocket" reads "ps_rocket_numParticleGroups",
// "ps_rocket_numParticlesPerGroup", "ps_rocket_additiveBlend" and "ps_rocket_surface". The result
// is null when the manager cannot add the system, and create stops on that.
g_particleSystem* l_effectSystem::addConfiguredSystem(const char* prefix)
{
    const std::string key = std::string("ps_") + prefix + "_";
    return m_particleSystemManager.addParticleSystem(getConfigInt((key + "numParticleGroups").c_str()),
                                                     getConfigInt((key + "numParticlesPerGroup").c_str()),
                                                     getConfigBool((key + "additiveBlend").c_str()),
                                                     getConfigString((key + "surface").c_str()).c_str());
}

bool l_effectSystem::create(g_renderSystem* renderSystem, g_effect* effect, c_timer* timer, l_level* level)
{
    LOG_DEBUG("Creating light manager for effect system.");
    if (!m_lightManager.create(getConfigInt("numLights"), getConfigFloat("lightAmbience"), effect, timer, level,
                               renderSystem))
    {
        LOG_ERROR("Failed to create light manager.");
        return false;
    }

    LOG_DEBUG("Creating particle system manager for effect system.");
    // The second variant draws into the light buffer: with normal maps or without.
    const bool normalMaps = getConfigBool("normalMaps");
    // The particle systems below are added through this manager, so it has to be created before
    // them.
    if (!m_particleSystemManager.create(15, 16, normalMaps ? 17 : 25, normalMaps ? 18 : 26, renderSystem, timer,
                                        effect, this))
    {
        LOG_ERROR("Failed to create particle system manager.");
        return false;
    }

    LOG_DEBUG("Creating rocket fire particle system for effect system.");
    if (!(m_rocketFireSystem = addConfiguredSystem("rocket")))
    {
        LOG_ERROR("Failed to create rocket fire particle system.");
        return false;
    }
    LOG_DEBUG("Creating smoke particle system for effect system.");
    if (!(m_smokeSystem = addConfiguredSystem("smoke")))
    {
        LOG_ERROR("Failed to create smoke particle system.");
        return false;
    }
    LOG_DEBUG("Creating blood particle system for effect system.");
    if (!(m_bloodSystem = addConfiguredSystem("blood")))
    {
        LOG_ERROR("Failed to create blood particle system.");
        return false;
    }
    LOG_DEBUG("Creating water particle system for effect system.");
    if (!(m_waterSystem = addConfiguredSystem("water")))
    {
        LOG_ERROR("Failed to create water particle system.");
        return false;
    }
    LOG_DEBUG("Creating shell particle system for effect system.");
    // Added directly, not through addConfiguredSystem, because additive blending is fixed to off
    // and there are no shell settings to read. A change to the blood counts changes the shells as
    // well.
    m_shellSystem = m_particleSystemManager.addParticleSystem(
        getConfigInt("ps_blood_numParticleGroups"), getConfigInt("ps_blood_numParticlesPerGroup"), false,
        shellSurfaceFile);
    if (!m_shellSystem)
    {
        LOG_ERROR("Failed to create shell particle system.");
        return false;
    }

    LOG_DEBUG("Creating distortion manager for effect system.");
    // Twenty shockwaves can run at once; while all are busy, a further addShockwave gets null.
    // Each ring has 20 segments, hence 40 vertices and 40 triangles.
    if (!m_distortionManager.create(20, 20, 100.0f, timer, effect, renderSystem))
    {
        LOG_ERROR("Failed to create distortion manager.");
        return false;
    }

    m_defaultLimit = getConfigFloat("defaultBloom");
    m_defaultHighlights = getConfigFloat("bloomHighlights");
    m_hitLimit = getConfigFloat("hitBloomLimit");
    m_hitHighlights = getConfigFloat("hitBloomHighlights");
    // The setting is in milliseconds and frame times are in seconds, so 500 becomes 0.5.
    m_returnTime = getConfigFloat("bloomReturnTime") * 0.001f;
    // Starting at the defaults means no fade runs until the first triggerHitBloom.
    m_currentLimit = m_defaultLimit;
    m_currentHighlights = m_defaultHighlights;

    m_renderSystem = renderSystem;
    m_effect = effect;
    m_timer = timer;
    m_level = level;
    return true;
}

// Moves in a straight line at a speed set by the whole distance from hit to target, so a full
// return takes m_returnTime however the frames fall. With target 0.5, hit 0.1, a return time of
// 0.5 s and a frame of 0.1 s, the step is 0.1 * (0.1 - 0.5) / 0.5 = -0.08, and 0.1 rises to 0.18.
float l_effectSystem::returnBloom(float current, float target, float hit) const
{
    if (current == target)
        return current;
    // A return time of 0 or less would divide by zero: the bloom is back at once.
    if (!(m_returnTime > 0.0f) || !m_timer)
        return target;
    const float step = float(m_timer->getFrameTime()) * (hit - target) / m_returnTime;
    // The step carries the sign of hit - target, so subtracting it works whether a hit raises or
    // lowers the value. A step longer than the remaining distance falls through to the target,
    // which prevents swinging around it.
    if (std::fabs(step) <= std::fabs(current - target))
        return current - step;
    return target;
}

void l_effectSystem::update()
{
    m_currentLimit = returnBloom(m_currentLimit, m_defaultLimit, m_hitLimit);
    m_currentHighlights = returnBloom(m_currentHighlights, m_defaultHighlights, m_hitHighlights);
    m_lightManager.update();
    m_particleSystemManager.update();
    m_distortionManager.update();
}

void l_effectSystem::startWaterSplash(const vector2& at)
{
    // The settings are read on each call, so a change shows with the next splash.
    if (!m_waterSystem || !getConfigBool("ps_water"))
        return;
    // The casts keep the low byte only: colour settings should stay within 0 to 255, as 256 would
    // turn into 0.
    unsigned char r = (unsigned char)getConfigInt("waterSplashColorR");
    unsigned char g = (unsigned char)getConfigInt("waterSplashColorG");
    unsigned char b = (unsigned char)getConfigInt("waterSplashColorB");
    // The start area is a rectangle of no size, with both corners on the entry point.
    m_waterSystem->startParticleGroup(false, nullptr, rect(at.x, at.y, at.x, at.y), false, false, 0.0f,
                                      vector2(400.0f, 300.0f), vector2(0.0f, -1.0f), vector2(0.1f, 0.1f), 100.0f,
                                      250.0f, r, g, b, 255, r, g, b, 255, 200, 200, 700, 900, 0.0f, 6.0f, -3.0f, 3.0f,
                                      10.0f, 15.0f, 20.0f, 25.0f, 0, false, 150.0f);
}

void l_effectSystem::triggerHitBloom()
{
    // The values are set, not added, so a second hit during the return starts it afresh and hits
    // do not pile up.
    m_currentLimit = m_hitLimit;
    m_currentHighlights = m_hitHighlights;
}

void l_effectSystem::setBloomParams()
{
    if (!m_effect)
        return;
    m_effect->setFloat("bloomLimit", m_currentLimit);
    m_effect->setFloat("bloomHighlights", m_currentHighlights);
}

void l_effectSystem::renderParticles(const rect& view, bool variant) { m_particleSystemManager.render(view, variant); }

// The view is ignored here: the light manager's render takes no area.
void l_effectSystem::renderLights(const rect&) { m_lightManager.render(); }

void l_effectSystem::renderDistortion(const rect& view) { m_distortionManager.render(view); }

void l_effectSystem::destroy()
{
    LOG_DEBUG("Destroying light manager in effect manager.");
    m_lightManager.destroy();
    LOG_DEBUG("Destroying particle system manager in effect manager.");
    m_particleSystemManager.destroy();
    LOG_DEBUG("Destroying distortion manager in effect manager.");
    m_distortionManager.destroy();
    // These systems came from the particle manager and are not deleted here. The pointers are
    // cleared so that the getters return null after the manager is destroyed.
    m_rocketFireSystem = m_smokeSystem = m_bloodSystem = m_waterSystem = m_shellSystem = nullptr;
    m_renderSystem = nullptr;
    m_effect = nullptr;
    m_timer = nullptr;
    m_level = nullptr;
    m_defaultLimit = m_defaultHighlights = m_hitLimit = m_hitHighlights = 0.0f;
    m_returnTime = m_currentLimit = m_currentHighlights = 0.0f;
}
