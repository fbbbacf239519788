#pragma once

#include <memory>

#include "level/l_light.h"

class c_timer;
class g_effect;
class g_mesh;
class g_renderSystem;
class l_level;
class p_particle;

// The main light, which lights the whole scene, and a pool of lights that
// projectiles and powerups borrow and let fade. Pool lights are drawn as
// quads through the "lightMesh" parameters.
class l_lightManager
{
public:
    l_lightManager();
    ~l_lightManager();

    bool create(int numLights, float ambience, g_effect* effect, c_timer* timer, l_level* level,
                g_renderSystem* renderSystem);
    l_light* getMainLight() { return &m_mainLight; }
    // The first inactive pool light, activated with these values; null when the pool is full or empty.
    l_light* addLight(p_particle* followed, float r, float g, float b, float x, float y, float range);
    // Switches off every pool light with the given light's id.
    void deactivateLightsLike(l_light* light);
    void update();
    // Inside a scene, with the pass the caller selected: one quad per active pool light.
    void render();
    void destroy();

    int getNumLights() const { return m_numLights; }
    l_light* getLight(int index) { return m_lights.get() + index; }
    float getAmbience() const { return m_ambience; }

private:
    l_lightManager(const l_lightManager&) = delete;
    l_lightManager& operator=(const l_lightManager&) = delete;

    std::unique_ptr<l_light[]> m_lights;
    l_light m_mainLight;
    int m_numLights;
    float m_ambience;
    g_effect* m_effect;
    c_timer* m_timer;
    l_level* m_level;
    g_mesh* m_lightMesh;
    g_renderSystem* m_renderSystem;
};
