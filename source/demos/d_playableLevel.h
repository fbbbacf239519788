#pragma once

#include "demos/d_baseDemo.h"
#include "demos/d_levelEvents.h"
#include "demos/d_levelOverlay.h"
#include "demos/d_levelTargets.h"
#include "demos/d_playableLevelSettings.h"
#include "demos/d_renderOwned.h"
#include "demos/d_soundSlot.h"
#include "level/l_level.h"
#include "physics/p_scene.h"

class g_effect;
class l_player;

// Levels 1 and 2: setup and shutdown, the frame's controls, focus modes and
// difficulty, and the picture through its targets with the overlay over it.
// The sample level reuses the steps it shares with them. What tells the
// levels apart is their row of the settings table.
class d_playableLevel : public d_baseDemo
{
public:
    explicit d_playableLevel(const d_playableLevelSettings& settings);
    ~d_playableLevel() override;

    // The difficulty's base factors of the main player's damage and damage
    // taken; false for an unknown difficulty, which sets neither.
    static bool difficultyFactors(int difficulty, float& damage, float& damageTaken);
    // The factor a focus mode sets, and whether it sets the damage factor
    // (mode 0) or the damage-taken factor (mode 1); false for the other modes
    // or an unknown difficulty.
    static bool focusModeFactor(int mode, int difficulty, float& factor);
    // One step of the wheel: 3 follows 0 downwards, 0 follows 3 upwards.
    static int nextFocusMode(int mode, int wheel);

    // The physics scene's bounds, which hold every shipped level.
    static rect sceneBounds();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

    // Steps shared with the sample level.
    bool createEffectAndFonts();
    bool createSceneAndLevel();
    bool createMainPlayer();
    bool giveMainPlayerWeapon();
    bool addPowerups();
    void setupMainLight();
    void clearBackBuffer();
    void setupCamera(bool lean);
    bool startMusic();
    void setSoundFilters(bool on);
    void destroyLevelAndScene();
    void destroyFontsAndEffect();

    void applyMovement();
    void mouseStep();
    void renderFrame();
    virtual void renderOverlay();

    const d_playableLevelSettings& m_settings;
    const d_levelEvents m_events;
    l_level m_level;
    d_renderOwned<g_effect> m_effect;
    p_scene m_scene;
    // Made and owned by the level; valid between a setup and the next shutdown.
    l_player* m_mainPlayer;
    int m_focusMode;
    d_soundSlot m_music;
    d_levelTargets m_targets;
    d_levelOverlay m_overlay;

private:
    void applyBaseFactors();
    void focusStep(int wheel);
};
