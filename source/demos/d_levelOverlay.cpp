/*
 * Draws a level's interface, cursor and fades, and turns the ends of the fades into demo switches.
 * createFonts has to come first, since it stores the render system and effect that loading, start
 * and drawing use; start then makes the quad that pictures and fades share. Progress is not
 * accumulated: a fade holds its start time and is measured against the timer when drawn. Score and
 * lives are kept in the configuration, while the score to restore after a death is kept here, so
 * this object has to survive the restart.
 */
#include "demos/d_levelOverlay.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_string.h"
#include "core/c_timer.h"
#include "demos/d_levelEvents.h"
#include "demos/d_playableLevelSettings.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "level/l_level.h"
#include "level/l_player.h"
#include "maths/rect.h"

#include <string>

// Macros rather than functions, so that __FILE__ and __LINE__ name the calling line. They need a
// variable called events in scope.
#define SETUP_DEBUG(message) events.setup(c_logger::levelDebug, (message), __FILE__, __LINE__)
#define SETUP_ERROR(message) events.setup(c_logger::levelError, (message), __FILE__, __LINE__)
#define SHUTDOWN_DEBUG(message) events.shutdown(c_logger::levelDebug, (message), __FILE__, __LINE__)

namespace
{
const int textPass = 1;
const int cursorPass = 21;
const int flatQuadPass = 30;
const int texturedQuadPass = 31;
const unsigned fadeLength = 3500;
const unsigned gameOverFadeLength = 2000;
// Counted from the same start as the game-over fade, so the picture stands at full strength for
// about 5 of the 7 seconds.
const unsigned gameOverLength = 7000;
const uint32_t opaqueWhite = 0xFFFFFFFFu;

// A picture of the interface: its file's configuration key and its name in
// the events; loaded and given back in this order.
struct pictureRow
{
    const char* key;
    const char* what;
};
// Indexed by the picture enum, so the rows must keep its order: shield, health, bullet, death,
// body.
const pictureRow pictureRows[] = {
    {"surf_guiShield", "GUI shield"}, {"surf_guiHealth", "GUI health"}, {"surf_guiBullet", "GUI bullet"},
    {"surf_death", "death surface"},  {"surf_guiBody", "GUI body"},
};
// The focus-mode icons by mode: attack, defense, sight, energy.
const pictureRow modeIconRows[] = {
    {"surf_gui_attack_mode", "GUI attack mode surface"},
    {"surf_gui_defense_mode", "GUI defense mode surface"},
    {"surf_gui_sight_mode", "GUI sight mode surface"},
    {"surf_gui_energy_mode", "GUI energy mode surface"},
};

const char* const helpLine =
    "Tobias trusts his flashlight to see around the world. The mouse moves his flashlight and the targeting "
    "cursor. A and D move him left and right. W and S make him jump or crouch. He can focus his abilities on "
    "tasks: shooting, defending, sight and agility. Scrolling the mouse wheel changes his focus skill.";

void leaveForTheMenu()
{
    if (getConfigBool("debugMode"))
    {
        mainApp->changeDemo("Debug Menu");
    }
    else
    {
        setConfigBool("skip_intro", true);
        mainApp->changeDemo("Main Menu");
    }
}
}

// m_settings is a reference, so the settings must outlive the overlay.
d_levelOverlay::d_levelOverlay(const d_playableLevelSettings& settings)
    : m_settings(settings), m_renderSystem(nullptr), m_effect(nullptr), m_fadeIn{false, 0}, m_death{false, 0},
      m_gameOver{false, 0}, m_completion{false, 0}, m_helpStart(0), m_scoreAtStart(0), m_restartAfterDeath(false)
{
}

float d_levelOverlay::fadeAlpha(unsigned t, unsigned length)
{
    // A t equal to the length divides to exactly 1 and a later one is clamped to 1, so callers can
    // compare the result with 1.0f. For example, 1750 of 3500 gives 0.5.
    return t > length ? 1.0f : static_cast<float>(t) / static_cast<float>(length);
}

// --- Setup and shutdown ----------------------------------------------------------

void d_levelOverlay::beginScore()
{
    // drawFades sets the flag just before it asks for the same level again. With 300 points at the
    // start and 450 at the death, the restart writes 300 back.
    if (m_restartAfterDeath)
        setConfigInt("score", m_scoreAtStart);
    else
        m_scoreAtStart = getConfigInt("score");
    // Cleared so that it serves one restart; a later start from elsewhere records a fresh score.
    m_restartAfterDeath = false;
}

bool d_levelOverlay::createFonts(g_renderSystem* renderSystem, g_effect* effect, const d_levelEvents& events)
{
    // Stored before anything can fail, because loadSurface, start and the drawing methods rely on
    // these members instead of taking them as arguments.
    m_renderSystem = renderSystem;
    m_effect = effect;
    SETUP_DEBUG(events.named("Creating the default font for ", ".").c_str());
    if (!m_defaultFont.hold(renderSystem, renderSystem->createFont(getConfigString("font_tm").c_str())))
    {
        SETUP_ERROR("Invalid font returned from render system.");
        return false;
    }
    // Without an interface the default font is enough. giveBackFonts tests the same flag, so the
    // rough font's event is logged just for levels that ask for one.
    if (!m_settings.hasInterface)
        return true;
    SETUP_DEBUG(events.named("Creating the rough font for ", ".").c_str());
    if (!m_roughFont.hold(renderSystem, renderSystem->createFont(getConfigString("font_rough").c_str())))
    {
        SETUP_ERROR("Invalid font returned from render system.");
        return false;
    }
    return true;
}

bool d_levelOverlay::loadSurface(d_renderOwned<g_surface>& surface, const char* key, const char* what,
                                 const d_levelEvents& events)
{
    // With "GUI health" as what and a level named "level 1", this logs "Loading GUI health for
    // level 1."
    SETUP_DEBUG(events.named((std::string("Loading ") + what + " for ").c_str(), ".").c_str());
    if (!surface.hold(m_renderSystem, m_renderSystem->createSurfaceFromFile(getConfigString(key).c_str(), 0)))
    {
        SETUP_ERROR(events.named((std::string("Failed to load ") + what + " for ").c_str(), ".").c_str());
        return false;
    }
    return true;
}

// Stops at the first failure and leaves what was loaded in its slots, to be released by the
// giveBack methods.
bool d_levelOverlay::createPictures(const d_levelEvents& events)
{
    for (int i = 0; i < pictureCount; ++i)
        if (!loadSurface(m_pictures[i], pictureRows[i].key, pictureRows[i].what, events))
            return false;

    SETUP_DEBUG(events.named("Loading evil laugh sound for ", ".").c_str());
    if (!m_laugh.hold(createSound(getConfigString("sound_evilLaugh").c_str(), false, true, 1.0f, 10000.0f)))
    {
        SETUP_ERROR("Failed to load evil laugh sound.");
        return false;
    }
    for (int i = 0; i < modeCount; ++i)
        if (!loadSurface(m_modeIcons[i], modeIconRows[i].key, modeIconRows[i].what, events))
            return false;
    return true;
}

bool d_levelOverlay::start(c_timer& timer, const d_levelEvents& events)
{
    m_fadeIn = {true, timer.getTime(true, false)};
    // The same object serves again after a death. Without this reset the old death fade would
    // still be on, already past its length, and would take another life in the first frame drawn.
    m_death = m_gameOver = m_completion = {false, 0};
    m_helpStart = m_settings.showHelp ? timer.getTime(true, false) : 0;

    SETUP_DEBUG(events.named("Creating rectangle mesh for ", " transitions.").c_str());
    // One unit on a side, so the width and height given to drawQuad are the drawn size itself.
    g_mesh* quad = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, 1.0f, 1.0f), opaqueWhite);
    if (!m_transitionMesh.hold(m_renderSystem, quad))
    {
        SETUP_ERROR(events.named("Failed to create rectangle mesh for ", " transitions.").c_str());
        return false;
    }
    return true;
}

void d_levelOverlay::giveBackIconsAndLaugh(const d_levelEvents& events)
{
    for (int i = 0; i < modeCount; ++i)
    {
        // Logged before the reset, and whether or not the icon was ever loaded.
        SHUTDOWN_DEBUG((std::string("Destroying ") + modeIconRows[i].what + ".").c_str());
        m_modeIcons[i].reset();
    }
    SHUTDOWN_DEBUG(events.named("Destroying ", " rectangle mesh.").c_str());
    m_transitionMesh.reset();
    SHUTDOWN_DEBUG(events.named("Freeing evil sound for ", ".").c_str());
    m_laugh.release();
}

void d_levelOverlay::giveBackPictures(const d_levelEvents& events)
{
    for (int i = 0; i < pictureCount; ++i)
    {
        SHUTDOWN_DEBUG((std::string("Destroying ") + pictureRows[i].what + ".").c_str());
        m_pictures[i].reset();
    }
}

void d_levelOverlay::giveBackFonts(const d_levelEvents& events)
{
    if (m_settings.hasInterface)
    {
        SHUTDOWN_DEBUG(events.named("Destroying rough font for ", ".").c_str());
        m_roughFont.reset();
    }
    SHUTDOWN_DEBUG(events.named("Destroying default font for ", ".").c_str());
    m_defaultFont.reset();
    m_helpStart = 0;
}

// --- The frame's state -------------------------------------------------------------

void d_levelOverlay::startDeath(unsigned now)
{
    // Callers should test isDying first: a second call would move the start forward and begin the
    // fade again from clear.
    m_death = {true, now};
}

void d_levelOverlay::startCompletion(unsigned now)
{
    m_completion = {true, now};
}

// --- Drawing ---------------------------------------------------------------------

void d_levelOverlay::drawQuad(float width, float height, float x, float y, float alpha, float r, float g, float b,
                              g_surface* texture)
{
    // The caller chooses the pass beforehand. Position and size are in pixels of the 800 x 600
    // view, alpha and colours run from 0 to 1.
    m_effect->setFloat("quadWidth", width);
    m_effect->setFloat("quadHeight", height);
    m_effect->setFloat("quadShiftX", x);
    m_effect->setFloat("quadShiftY", y);
    m_effect->setFloat("quadAlpha", alpha);
    m_effect->setFloat("quadColorR", r);
    m_effect->setFloat("quadColorG", g);
    m_effect->setFloat("quadColorB", b);
    // A null texture leaves the current binding alone, which is why the callers that pass null use
    // flatQuadPass.
    if (texture)
        m_renderSystem->setTexture(texture, "texture0");
    m_renderSystem->renderMesh(m_transitionMesh.get(), false, 0);
}

void d_levelOverlay::drawDebugLine(c_timer& timer)
{
    bool debug = getConfigBool("debugMode");
    if (!debug && !getConfigBool("showFPS"))
        return;
    m_renderSystem->setPass(textPass);
    g_font* font = m_defaultFont.get();
    // The title is for debug mode alone; with just "showFPS" on, the frame rate stands by itself.
    if (debug)
        m_renderSystem->renderText(font, m_settings.title, 0, 0, 255, 0, 0, 255);
    m_renderSystem->renderText(font, intToString(static_cast<int>(timer.getFPS())), 400, 0, 255, 0, 0, 255);
}

void d_levelOverlay::drawCursor(l_level& level)
{
    m_renderSystem->setPass(cursorPass);
    level.renderCursor();
}

void d_levelOverlay::drawInterface(const l_player& hero, int focusMode, c_timer& timer)
{
    drawDebugLine(timer);

    g_font* rough = m_roughFont.get();
    m_renderSystem->setPass(textPass);
    m_renderSystem->renderText(rough, intToString(hero.getShield()), 700, 490, 155, 117, 94, 160);
    m_renderSystem->renderText(rough, intToString(hero.getHealth()), 700, 540, 255, 0, 0, 80);
    m_renderSystem->renderText(rough, intToString(hero.getAmmo()), 50, 540, 180, 180, 180, 110);
    // numLives counts the life being played, so the number shown is what remains after it: 3 is
    // shown as 2, and the last life as 0.
    m_renderSystem->renderText(rough, intToString(getConfigInt("numLives") - 1), 42, 10, 180, 180, 180, 110);
    if (m_settings.showScore)
        m_renderSystem->renderText(rough, intToString(getConfigInt("score")), 730, 10, 220, 220, 100, 110);
    if (m_settings.showHelp)
    {
        // Enters 200 pixels beyond the right edge and scrolls left at 100 pixels a second, once.
        float x = 1000.0f - 0.1f * static_cast<float>(timer.getTime(false, false) - m_helpStart);
        // Nothing stops the line: x reaches 0 after 10 seconds and goes on falling, so the width
        // of the text need not be known.
        m_renderSystem->renderText(m_defaultFont.get(), helpLine, x, 450, 255, 255, 255, 255);
    }

    m_renderSystem->setPass(texturedQuadPass);
    // The alphas repeat those of the numbers beside the pictures, 160, 80 and 110. They are
    // divided by 255 because renderText takes 0 to 255 and the quad 0 to 1.
    drawQuad(80, 80, 635, 477, 160.0f / 255.0f, 1, 1, 1, m_pictures[shield].get());
    drawQuad(80, 80, 635, 527, 80.0f / 255.0f, 1, 1, 1, m_pictures[health].get());
    drawQuad(80, 80, -13, 526, 110.0f / 255.0f, 1, 1, 1, m_pictures[bullet].get());
    drawQuad(64, 48, -13, 10, 110.0f / 255.0f, 1, 1, 1, m_pictures[body].get());
    // The mask keeps the index within the four icons, so a mode of 5 picks icon 1. It works only
    // while modeCount is 4.
    drawQuad(64, 64, 368, 10, 110.0f / 255.0f, 1, 1, 1, m_modeIcons[focusMode & 3].get());
}

void d_levelOverlay::drawFades(unsigned now)
{
    if (m_fadeIn.on)
    {
        // Unsigned subtraction gives the right elapsed time even if the timer has wrapped past
        // zero since the start.
        unsigned t = now - m_fadeIn.start;
        if (t > fadeLength)
        {
            m_fadeIn.on = false;
        }
        else
        {
            m_renderSystem->setPass(flatQuadPass);
            // A black quad whose alpha falls with time: 700 ms into the 3500 it is 0.8.
            drawQuad(800, 600, 0, 0, 1.0f - fadeAlpha(t, fadeLength), 0, 0, 0, nullptr);
        }
    }
    if (m_completion.on)
    {
        float alpha = fadeAlpha(now - m_completion.start, fadeLength);
        m_renderSystem->setPass(flatQuadPass);
        drawQuad(800, 600, 0, 0, alpha, 0, 0, 0, nullptr);
        // m_completion stays on, so the request is repeated if the level is drawn again before it
        // is shut down.
        if (alpha == 1.0f)
            mainApp->changeDemo(m_settings.nextDemo);
    }
    if (m_death.on)
    {
        float alpha = fadeAlpha(now - m_death.start, fadeLength);
        m_renderSystem->setPass(flatQuadPass);
        drawQuad(800, 600, 0, 0, alpha, 0, 0, 0, nullptr);
        // m_death stays on and alpha stays 1 throughout the game over, so without the m_gameOver
        // test every frame of it would take another life.
        if (alpha == 1.0f && !m_gameOver.on)
        {
            // A count of 3 becomes 2 and the level restarts; a count of 1 becomes 0 and the game
            // over begins.
            int lives = getConfigInt("numLives") - 1;
            setConfigInt("numLives", lives);
            if (lives == 0)
            {
                m_gameOver = {true, now};
                playSound(m_laugh.get(), 0, 0, false);
            }
            else
            {
                // Set before the switch, because beginScore reads it when the level is set up
                // again.
                m_restartAfterDeath = true;
                mainApp->changeDemo(m_settings.demoName);
            }
        }
    }
    // Tested after the death fade, so a game over begun above is drawn in the same frame, at alpha
    // 0 over the black quad.
    if (m_gameOver.on)
        drawGameOver(now);
}

void d_levelOverlay::drawGameOver(unsigned now)
{
    unsigned t = now - m_gameOver.start;
    float alpha = fadeAlpha(t, gameOverFadeLength);
    m_renderSystem->setPass(texturedQuadPass);
    drawQuad(256, 256, 272, 150, alpha, 1, 1, 1, m_pictures[death].get());
    m_renderSystem->setPass(textPass);
    // Half way through the fade, at 1000 ms, alpha 0.5 is cut down to 127, and to 63 where it is
    // halved below.
    int textAlpha = static_cast<int>(alpha * 255.0f);
    // Without distortions the text sits further right at half the alpha.
    if (getConfigBool("distortions"))
        m_renderSystem->renderText(m_defaultFont.get(), "...welcome to hell...", 300, 450, 160, 117, 94, textAlpha);
    else
        m_renderSystem->renderText(m_defaultFont.get(), "...welcome to hell...", 321, 450, 160, 117, 94,
                                   textAlpha / 2);
    if (t > gameOverLength)
        leaveForTheMenu();
}

void d_levelOverlay::draw(l_level& level, const l_player& hero, int focusMode, c_timer& timer)
{
    // Later drawing covers earlier drawing: the cursor lies over the interface, and the fades
    // darken both. The fades also come last because they may ask for another demo.
    drawInterface(hero, focusMode, timer);
    drawCursor(level);
    drawFades(timer.getTime(false, false));
}
