#pragma once

#include <functional>

class g_display;
class g_effect;
class g_mesh;
class g_surface;
class l_level;

// What the render chain draws with: the level effect, the two full-screen
// quads and the render targets a playable level makes at setup, and the
// graphics switches that decided which of them exist. A target or quad a
// switch leaves out stays null and is never touched.
struct d_renderChainSetup
{
    g_effect* effect = nullptr;
    g_mesh* fullScreenQuad = nullptr;
    g_mesh* finalBlendQuad = nullptr;
    g_surface* shadowSurface = nullptr;
    g_surface* blurSurface = nullptr;
    g_surface* secondBlurSurface = nullptr;
    g_surface* drawnSurface = nullptr;
    g_surface* lightingSurface = nullptr;
    g_surface* finalSurface = nullptr;
    g_surface* distortionSurface = nullptr;

    bool backShadows = false;
    bool lighting = false;
    bool normalMaps = false;
    bool bloomFilter = false;
    bool waterReflections = false;
    bool distortions = false;
    bool motionBlur = false;

    // The sample level draws its rockets straight over the background, behind
    // the barriers and objects; the other levels draw them in front.
    bool projectilesBehindPieces = false;

    // The seven switches from the configuration; they hold for the whole run.
    void readSwitches();
};

// Draws one frame of a playable level: back shadows, the coloured scene, the
// light buffer, bloom, the picture with its water, shockwave distortion and
// motion blur, each only under its switch. `overlay` draws the interface
// inside the scene that puts the finished picture into its last target.
void d_renderChain(const d_renderChainSetup& chain, l_level& level, g_display& display,
                   const std::function<void()>& overlay);
