#pragma once

#include <memory>

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_effect;
class g_mesh;
class g_renderSystem;
class l_shockwave;
class p_particle;

// A pool of shockwave rings sharing one ring mesh; the effect chain draws
// them into the distortion map that bends the picture.
class l_distortionManager
{
public:
    l_distortionManager();
    ~l_distortionManager();

    bool create(int count, int segments, float scale, c_timer* timer, g_effect* effect,
                g_renderSystem* renderSystem);
    // The first inactive shockwave, started with these values; null when all are busy.
    l_shockwave* addShockwave(const vector2& position, float innerRadius, float outerRadius, float innerGrowth,
                              float outerGrowth, unsigned int fadeIn, unsigned int fadeOut, unsigned int lifetime,
                              p_particle* followed, float fadePercentage, float radiusScale);
    void update();
    void render(const rect& view);
    void destroy();

    int getCount() const { return m_count; }
    l_shockwave* getShockwave(int index);
    g_mesh* getRingMesh() const { return m_ringMesh; }

    // The ring for s segments: inner vertices 0 to s-1 (white) and outer
    // vertices s to 2s-1 (transparent) on the unit circle, 2s triangles.
    static bool buildRing(g_mesh* mesh, int segments);

private:
    l_distortionManager(const l_distortionManager&) = delete;
    l_distortionManager& operator=(const l_distortionManager&) = delete;

    int m_count;
    std::unique_ptr<l_shockwave[]> m_shockwaves;
    g_mesh* m_ringMesh;
    float m_scale;
    c_timer* m_timer;
    g_effect* m_effect;
    g_renderSystem* m_renderSystem;
};
