#pragma once

#include <cstdint>

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_effect;
class g_mesh;
class g_renderSystem;
class p_particle;

// An expanding ring that bends the picture: it grows, fades in, holds and
// fades out over its lifetime. The ring mesh is the distortion manager's.
class l_shockwave
{
public:
    l_shockwave();
    ~l_shockwave();

    bool create(g_mesh* ringMesh, c_timer* timer, g_effect* effect, g_renderSystem* renderSystem);
    bool start(const vector2& position, float innerRadius, float outerRadius, float innerGrowth, float outerGrowth,
               unsigned int fadeIn, unsigned int fadeOut, unsigned int lifetime, p_particle* followed,
               float fadePercentage, float radiusScale);
    bool isActive() const { return m_active; }
    void update();
    // Inside a scene, with the pass the caller selected.
    void render(const rect& view);
    void clear();

    const vector2& getPosition() const { return m_position; }
    float getInnerRadius() const { return m_innerRadius; }
    float getOuterRadius() const { return m_outerRadius; }
    // The ring's opacity now: rising over the fade-in, 1, falling over the fade-out.
    float getAlpha();

private:
    vector2 m_position;
    float m_innerRadius;
    float m_outerRadius;
    float m_innerGrowth;
    float m_outerGrowth;
    unsigned int m_fadeIn;
    unsigned int m_fadeOut;
    unsigned int m_lifetime;
    p_particle* m_followed;
    bool m_active;
    uint32_t m_startTime;
    float m_fadePercentage;
    float m_radiusScale;
    g_mesh* m_ringMesh;
    c_timer* m_timer;
    g_effect* m_effect;
    g_renderSystem* m_renderSystem;
};
