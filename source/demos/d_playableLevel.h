#pragma once

#include "demos/d_baseDemo.h"
#include "demos/d_renderChain.h"
#include "level/l_level.h"
#include "maths/rect.h"
#include "maths/vector2.h"
#include "physics/p_scene.h"

#include <string>

class g_effect;
class g_font;
class g_mesh;
class g_surface;
class l_player;

// A powerup of a level's fixed table: the configuration key naming its file
// and its world position.
struct d_powerupPlace
{
    const char* fileKey;
    float x;
    float y;
};

// What tells the three playable levels apart; everything else they share.
struct d_playableLevelSettings
{
    const char* demoName;      // "Level 1"
    const char* className;     // "d_level1": the function names of the log events
    const char* logName;       // "level 1": the level's name inside event texts
    const char* title;         // the debug title drawn at the top left
    const char* levelKey;      // the level file's configuration key
    const char* weaponKey;     // the main player's weapon, or null for none
    const char* ammoKey;
    const d_powerupPlace* powerups;
    int numPowerups;
    rect exitArea;
    const char* nextDemo;      // where the completion fade leads
    bool showScore;
    bool showHelp;
    bool projectilesBehindPieces;  // the sample level's drawing order
};

// Levels 1 and 2: setup and shutdown, the frame's controls, focus modes and
// difficulty, the render chain, and the interface with its fades, lives and
// game over. The sample level reuses the steps it shares with them.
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

    // The frame's fade alpha for t milliseconds into a fade of the given
    // length: 1 exactly once t is past the length.
    static float fadeAlpha(unsigned t, unsigned length);
    // The physics scene's bounds, which hold every shipped level.
    static rect sceneBounds();

    int getFocusMode() const { return focusMode; }
    bool isDead() const { return dead; }
    bool isGameOver() const { return gameOver; }
    bool isLevelComplete() const { return levelComplete; }
    // The effect, quads and targets the picture is drawn with, as setup made them.
    d_renderChainSetup chainSetup() const;
    l_player* getMainPlayer() const { return mainPlayer; }
    l_level* getLevel() { return &level; }

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;
    void renderGUI();

    // Steps shared with the sample level.
    bool createEffectAndFont();
    bool createSceneAndLevel();
    bool createMainPlayer();
    bool giveMainPlayerWeapon();
    bool addPowerups(const d_powerupPlace* places, int count);
    void setupMainLight();
    bool createTargets();
    void clearBackBuffer();
    void setupCamera(bool lean);
    bool startMusic();
    void setSoundFilters(bool on);
    void destroyTargets();
    void destroyLevelAndScene();
    void destroyDefaultFontAndEffect();
    void releaseSlot(int& slot);

    void applyMovement();
    void mouseStep();
    void renderFrame();
    virtual void renderOverlay();

    // Logs one event in this level's own words, from its own function.
    void logSetup(int level, const char* message, unsigned line);
    void logShutdown(int level, const char* message, unsigned line);
    std::string named(const char* before, const char* after) const;

    const d_playableLevelSettings m_settings;

    l_level level;
    g_effect* effect;
    g_font* defaultFont;
    g_font* roughFont;
    g_surface* guiBullet;
    g_surface* guiHealth;
    g_surface* guiShield;
    g_surface* guiBody;
    g_surface* deathSurface;
    int evilLaughSound;
    p_scene scene;
    l_player* mainPlayer;
    int focusMode;
    g_surface* attackModeSurface;
    g_surface* defenseModeSurface;
    g_surface* sightModeSurface;
    g_surface* energyModeSurface;
    bool fadingIn;
    unsigned fadeInStart;
    bool dead;
    unsigned deathStart;
    bool gameOver;
    unsigned gameOverStart;
    bool levelComplete;
    unsigned completeStart;
    unsigned helpStart;
    g_mesh* transitionMesh;
    g_mesh* fullScreenQuad;
    g_mesh* finalBlendQuad;
    g_surface* shadowSurface;
    g_surface* blurSurface;
    g_surface* secondBlurSurface;
    g_surface* drawnSurface;
    g_surface* lightingSurface;
    g_surface* finalSurface;
    g_surface* distortionSurface;
    int musicSound;
    // The score when the level began, given back on the restart after a death.
    int m_scoreAtStart;
    bool m_restartAfterDeath;

private:
    bool loadSurface(g_surface*& surface, const char* key, const char* what);
    void giveBack(g_surface*& surface, const char* event);
    void giveBack(g_mesh*& mesh, const char* event);
    void giveBack(g_font*& font, const char* event);
    void applyBaseFactors();
    void focusStep(int wheel);
    void drawQuad(float width, float height, float x, float y, float alpha, float r, float g, float b,
                  g_surface* texture);
    void renderFades();
};
