#pragma once

#include "demos/d_renderOwned.h"
#include "demos/d_soundSlot.h"

class c_timer;
class d_levelEvents;
class g_effect;
class g_font;
class g_mesh;
class g_renderSystem;
class g_surface;
class l_level;
class l_player;
struct d_playableLevelSettings;

// What a playable level draws over its finished picture: the interface with
// its pictures and fonts, the cursor, the fades in and out, and the deaths
// and game over they lead to. A level without an interface (the sample
// level) has only the default font, its debug line and the cursor.
// Setup and shutdown come in steps because the level's log keeps its order:
// the level's own steps fall between them.
class d_levelOverlay
{
public:
    explicit d_levelOverlay(const d_playableLevelSettings& settings);

    // The frame's fade alpha for t milliseconds into a fade of the given
    // length: 1 exactly once t is past the length.
    static float fadeAlpha(unsigned t, unsigned length);

    // At the start of a setup: a restart after a lost life brings the chests
    // back, so it begins from the score the level began with; any other
    // start is where it begins.
    void beginScore();
    // The default font, and the rough font of the interface.
    bool createFonts(g_renderSystem* renderSystem, g_effect* effect, const d_levelEvents& events);
    // The interface pictures, the game-over laugh and the focus-mode icons.
    bool createPictures(const d_levelEvents& events);
    // The fade in (and the help line) from now, and the quad the fades and
    // pictures are drawn with.
    bool start(c_timer& timer, const d_levelEvents& events);

    // The focus-mode icons, the quad and the laugh.
    void giveBackIconsAndLaugh(const d_levelEvents& events);
    void giveBackPictures(const d_levelEvents& events);
    void giveBackFonts(const d_levelEvents& events);

    // The death fade starts at the hero's death, the completion fade when
    // he reaches the exit; each once a setup.
    bool isDying() const { return m_death.on; }
    void startDeath(unsigned now);
    bool isCompleting() const { return m_completion.on; }
    void startCompletion(unsigned now);

    // The interface, the cursor and the fades, with the demo switches their
    // ends make.
    void draw(l_level& level, const l_player& hero, int focusMode, c_timer& timer);
    // In debug (or with "showFPS"): the title and the frame rate.
    void drawDebugLine(c_timer& timer);
    void drawCursor(l_level& level);

private:
    struct fade
    {
        bool on;
        unsigned start;
    };
    enum picture { shield, health, bullet, death, body, pictureCount };
    enum { modeCount = 4 };

    bool loadSurface(d_renderOwned<g_surface>& surface, const char* key, const char* what,
                     const d_levelEvents& events);
    void drawQuad(float width, float height, float x, float y, float alpha, float r, float g, float b,
                  g_surface* texture);
    void drawInterface(const l_player& hero, int focusMode, c_timer& timer);
    void drawFades(unsigned now);
    void drawGameOver(unsigned now);

    const d_playableLevelSettings& m_settings;
    g_renderSystem* m_renderSystem;
    g_effect* m_effect;
    d_renderOwned<g_font> m_defaultFont;
    d_renderOwned<g_font> m_roughFont;
    d_renderOwned<g_surface> m_pictures[pictureCount];
    d_renderOwned<g_surface> m_modeIcons[modeCount];
    d_soundSlot m_laugh;
    d_renderOwned<g_mesh> m_transitionMesh;
    fade m_fadeIn;
    fade m_death;
    fade m_gameOver;
    fade m_completion;
    unsigned m_helpStart;
    // The score when the level began, given back on the restart after a death.
    int m_scoreAtStart;
    bool m_restartAfterDeath;
};
