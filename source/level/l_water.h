#pragma once

#include "maths/rect.h"

class c_timer;
class g_effect;
class g_mesh;
class g_renderSystem;
class g_surface;
class l_effectSystem;

// The effect parameters of one water draw.
struct l_waterParameters
{
    float shiftVert = 0.0f;
    float shiftHoriz = 0.0f;
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float distortTime = 0.0f;
    float ambience = 0.0f;
};

// The water plane below every level, drawn whenever the view reaches below
// the level's bottom edge; the effect pass turns the parameters into water.
class l_water
{
public:
    l_water();
    ~l_water();

    bool create(const char* waterMapFile, g_renderSystem* renderSystem, g_effect* effect, c_timer* timer,
                l_effectSystem* effectSystem);
    void render(const rect& view, const rect& levelBounds);
    void destroy();

    // False when the level's bottom is not above the view's: nothing to draw.
    static bool computeParameters(const rect& view, const rect& levelBounds, unsigned timeMs,
                                  l_waterParameters& out);

private:
    l_water(const l_water&) = delete;
    l_water& operator=(const l_water&) = delete;

    g_mesh* m_plane;
    g_surface* m_waterMap;
    g_renderSystem* m_renderSystem;
    g_effect* m_effect;
    c_timer* m_timer;
    l_effectSystem* m_effectSystem;
};
