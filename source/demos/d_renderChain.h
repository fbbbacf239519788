#pragma once

#include <functional>

class d_levelTargets;
class g_display;
class g_effect;
class l_level;

// How the render chain draws: with the level effect, under the graphics
// switches that also decided which of a level's targets exist (a target or
// quad a switch leaves out is null and never touched).
struct d_renderChainSetup
{
    g_effect* effect = nullptr;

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

// Draws one frame of a playable level through its targets: back shadows, the coloured scene, the
// light buffer, bloom, the picture with its water, shockwave distortion and
// motion blur, each only under its switch. `overlay` draws the interface
// inside the scene that puts the finished picture into its last target.
void d_renderChain(const d_renderChainSetup& chain, const d_levelTargets& targets, l_level& level,
                   g_display& display, const std::function<void()>& overlay);
