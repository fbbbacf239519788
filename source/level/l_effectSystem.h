#pragma once

#include "graphics/g_particleSystemManager.h"
#include "level/l_distortionManager.h"
#include "level/l_lightManager.h"
#include "maths/rect.h"

class c_timer;
class g_effect;
class g_particleSystem;
class g_renderSystem;
class l_level;

// The level's special effects behind one member: lights, the five particle
// systems, shockwave distortion and the bloom that a hit raises and that
// returns to its default.
class l_effectSystem
{
public:
    l_effectSystem();
    ~l_effectSystem();

    bool create(g_renderSystem* renderSystem, g_effect* effect, c_timer* timer, l_level* level);

    g_particleSystem* getRocketFireSystem() const { return m_rocketFireSystem; }
    g_particleSystem* getSmokeSystem() const { return m_smokeSystem; }
    g_particleSystem* getBloodSystem() const { return m_bloodSystem; }
    g_particleSystem* getWaterSystem() const { return m_waterSystem; }
    g_particleSystem* getShellSystem() const { return m_shellSystem; }
    l_lightManager* getLightManager() { return &m_lightManager; }
    l_distortionManager* getDistortionManager() { return &m_distortionManager; }
    l_level* getLevel() const { return m_level; }
    g_particleSystemManager* getParticleSystemManager() { return &m_particleSystemManager; }

    // Bloom return, then lights, particle systems and shockwaves.
    void update();
    void triggerHitBloom();
    // The splash of something entering the water at a point: players'
    // particles and projectiles make the same one. Only with "ps_water".
    void startWaterSplash(const vector2& at);
    // "bloomLimit" and "bloomHighlights" from the current bloom.
    void setBloomParams();
    float getBloomLimit() const { return m_currentLimit; }
    float getBloomHighlights() const { return m_currentHighlights; }

    void renderParticles(const rect& view, bool variant);
    void renderLights(const rect& view);
    void renderDistortion(const rect& view);
    void destroy();

private:
    l_effectSystem(const l_effectSystem&) = delete;
    l_effectSystem& operator=(const l_effectSystem&) = delete;

    // Adds one of the four configured systems ("ps_<prefix>_..." keys).
    g_particleSystem* addConfiguredSystem(const char* prefix);
    // Moves current toward target by one frame's share of the return time.
    float returnBloom(float current, float target, float hit) const;

    l_lightManager m_lightManager;
    g_particleSystemManager m_particleSystemManager;
    g_particleSystem* m_rocketFireSystem;
    g_particleSystem* m_smokeSystem;
    g_particleSystem* m_bloodSystem;
    g_particleSystem* m_waterSystem;
    g_particleSystem* m_shellSystem;
    float m_defaultLimit;
    float m_defaultHighlights;
    float m_hitLimit;
    float m_hitHighlights;
    float m_returnTime;
    float m_currentLimit;
    float m_currentHighlights;
    l_distortionManager m_distortionManager;
    g_renderSystem* m_renderSystem;
    g_effect* m_effect;
    c_timer* m_timer;
    l_level* m_level;
};
