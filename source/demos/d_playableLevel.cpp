/*
 * Runs a playable level from setup to shutdown, driven by a settings struct that names its files,
 * weapon, powerups and exit area. Setup builds in order of dependence: effect, fonts, scene,
 * level, player, then what acts on the player. A frame applies input, advances physics and level,
 * checks for death and completion, aims with the mouse and renders. The level, the player and the
 * overlay are shared by these steps, and m_focusMode links the mouse wheel to the player's factors
 * and the light. Shutdown takes the level down before its scene and the fonts before their effect.
 */
#include "demos/d_playableLevel.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "demos/d_renderChain.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "level/l_light.h"
#include "level/l_player.h"

#include <cmath>
#include <string>

// These are macros so that __FILE__ and __LINE__ name the place that logs; inside a function they
// would name that function. They use m_events, so they work just in members of this class.
#define SETUP_DEBUG(message) m_events.setup(c_logger::levelDebug, (message), __FILE__, __LINE__)
#define SETUP_ERROR(message) m_events.setup(c_logger::levelError, (message), __FILE__, __LINE__)
#define SHUTDOWN_DEBUG(message) m_events.shutdown(c_logger::levelDebug, (message), __FILE__, __LINE__)

namespace
{
const int leftButton = 0;

// Paired by index with filterSwitches: entry i there is the function that key i controls, so both
// lists must change together.
const char* const filterKeys[7] = {"enableLowPass", "enableHighPass", "enableEcho", "enableFlange",
                                   "enableChorus", "enableDistortion", "enableParamEq"};
void (*const filterSwitches[7])(bool) = {enableLowpassFilter, enableHighpassFilter, enableEchoFilter,
                                          enableFlangeFilter, enableChorusFilter, enableDistortionFilter,
                                          enableParameqFilter};
}

d_playableLevel::d_playableLevel(const d_playableLevelSettings& settings)
    : m_settings(settings), m_events(settings), m_mainPlayer(nullptr), m_focusMode(0), m_overlay(settings)
{
    m_name = settings.demoName;
}

d_playableLevel::~d_playableLevel() = default;

// --- Rules ---------------------------------------------------------------------

bool d_playableLevel::difficultyFactors(int difficulty, float& damage, float& damageTaken)
{
    static const float factors[3][2] = {{1.0f, 1.0f}, {0.65f, 1.54f}, {0.3f, 3.33f}};
    if (difficulty < 0 || difficulty > 2)
        return false;
    damage = factors[difficulty][0];
    damageTaken = factors[difficulty][1];
    return true;
}

// Gives the complete factor for focus mode 0 (damage dealt) or 1 (damage taken), which replaces
// the base factor and does not multiply it. The attack values are 1.5 times the base damage, as in
// 1.5 * 0.65 = 0.975 on difficulty 1; the defense values are about half the base damage taken. A
// change to the base table therefore calls for a change here.
bool d_playableLevel::focusModeFactor(int mode, int difficulty, float& factor)
{
    static const float attack[3] = {1.5f, 0.975f, 0.45f};
    static const float defense[3] = {0.5f, 0.8f, 1.65f};
    if (difficulty < 0 || difficulty > 2 || (mode != 0 && mode != 1))
        return false;
    factor = mode == 0 ? attack[difficulty] : defense[difficulty];
    return true;
}

// Steps around the ring 0 to 3 by the wheel's sign, ignoring how far it turned: from 3 a positive
// wheel gives 0, and from 0 a negative one gives 3.
int d_playableLevel::nextFocusMode(int mode, int wheel)
{
    if (wheel < 0)
        return mode == 0 ? 3 : mode - 1;
    if (wheel > 0)
        return mode == 3 ? 0 : mode + 1;
    return mode;
}

// --- Setup ---------------------------------------------------------------------

bool d_playableLevel::createEffectAndFonts()
{
    SETUP_DEBUG(m_events.named("Creating ", " effect.").c_str());
    const char* effectKey = getConfigBool("high_shader_ver") ? "effect_level_20" : "effect_level_11";
    if (!m_effect.hold(m_renderSystem, m_renderSystem->createEffect(getConfigString(effectKey).c_str())))
    {
        SETUP_ERROR("Invalid effect returned from render system.");
        return false;
    }
    // Done once the effect is held, since the size is a setting of the effect.
    d_setScreenSize(m_effect.get(), m_display);
    return m_overlay.createFonts(m_renderSystem, m_effect.get(), m_events);
}

// At 256 units a tile (26,624 / 104), 8 rows come to 2,048 units. A level that outgrows these
// bounds keeps working but loses the tree's saving.
rect d_playableLevel::sceneBounds()
{
    // The shipped levels are up to 104 tiles (26,624 units) wide and 8 rows
    // high; the margin holds what flies past their edges. A barrier outside
    // the tree is tested against everything.
    return rect(-2048.0f, -4096.0f, 30720.0f, 6144.0f);
}

// The scene comes first because the level is handed a pointer to it; the level also takes the
// effect, so createEffectAndFonts() must have succeeded.
bool d_playableLevel::createSceneAndLevel()
{
    SETUP_DEBUG(m_events.named("Creating physics scene for ", ".").c_str());
    vector2 gravity(0.0f, getConfigFloat("physicsGravity"));
    if (!m_scene.create(true, gravity, getConfigFloat("physicsDrag"), getConfigInt("numPhysicsIterations"),
                      sceneBounds()))
    {
        SETUP_ERROR("Failed to create physics scene.");
        return false;
    }
    SETUP_DEBUG(m_events.named("Loading level file for ", ".").c_str());
    if (!m_level.createFromFile(getConfigString(m_settings.levelKey).c_str(), m_renderSystem, &m_scene, m_timer,
                                m_effect.get()))
    {
        SETUP_ERROR("Failed to create level.");
        return false;
    }
    SETUP_DEBUG("Setting cursor.");
    if (!m_level.createCursor(getConfigString("cursor_cursor1").c_str()))
    {
        SETUP_ERROR("Failed to set cursor.");
        return false;
    }
    return true;
}

bool d_playableLevel::createMainPlayer()
{
    SETUP_DEBUG(m_events.named("Creating main player for ", ".").c_str());
    vector2 size(getConfigFloat("playerWidth"), getConfigFloat("playerHeight"));
    // The start position comes from the loaded level. The level hands out this pointer, and this
    // class does not delete it; destroyLevelAndScene() sets it to null once the level is gone.
    m_mainPlayer = m_level.addPlayer(getConfigString("actor_mainPlayer").c_str(), size, m_level.getPlayerStart(), 0);
    if (!m_mainPlayer)
    {
        SETUP_ERROR("Failed to create main player.");
        return false;
    }
    return true;
}

bool d_playableLevel::giveMainPlayerWeapon()
{
    // A null weapon key means the level starts unarmed, which counts as success; the ammo key is
    // then not read.
    if (!m_settings.weaponKey)
        return true;
    SETUP_DEBUG(m_events.named("Adding weapon to main character for ", ".").c_str());
    if (!m_mainPlayer->giveWeapon(getConfigString(m_settings.weaponKey).c_str(), getConfigInt(m_settings.ammoKey)))
    {
        SETUP_ERROR("Failed to load weapon.");
        return false;
    }
    return true;
}

// Stops at the first powerup that fails and leaves those already added in the level. With
// numPowerups at 0 it succeeds at once.
bool d_playableLevel::addPowerups()
{
    SETUP_DEBUG("Adding level powerups.");
    for (int i = 0; i < m_settings.numPowerups; ++i)
    {
        const d_powerupPlace& place = m_settings.powerups[i];
        if (!m_level.addPowerup(vector2(place.x, place.y), getConfigString(place.fileKey).c_str()))
        {
            SETUP_ERROR("Failed to add powerup to level.");
            return false;
        }
    }
    return true;
}

void d_playableLevel::setupMainLight()
{
    l_light* light = m_level.getMainLight();
    // Detached first, so that the light goes where it is put and not where a particle goes;
    // mouseStep() moves it to the pointer from the first full frame on.
    light->attachToParticle(nullptr);
    light->setColor(getConfigFloat("primaryLightColorR"), getConfigFloat("primaryLightColorG"),
                    getConfigFloat("primaryLightColorB"));
    light->setPosition(0.0f, 0.0f);
    light->setRange(getConfigFloat("primaryLightRange"));
}

void d_playableLevel::clearBackBuffer()
{
    m_renderSystem->setRenderTarget(nullptr);
    m_display->clear(0, 0, 0, 0, true);
    m_renderSystem->beginScene(m_effect.get());
    m_renderSystem->setPass(0);
    m_renderSystem->endScene();
}

void d_playableLevel::setupCamera(bool lean)
{
    m_level.setCameraPosition(m_mainPlayer->getPosition());
    m_level.followPlayer(m_mainPlayer);
    if (lean)
        m_level.setCameraFocusEnabled(getConfigBool("enableCameraTargeting"));
    // The level draws its own cursor, so the system's is hidden; customShutdown() shows it again.
    m_display->showCursor(false);
}

bool d_playableLevel::startMusic()
{
    SETUP_DEBUG("Loading background music.");
    if (!m_music.hold(createSound("base/music/sample.mp3", false, true, 1.0f, 10000.0f)))
    {
        SETUP_ERROR("Failed to load background music.");
        return false;
    }
    playSound(m_music.get(), -1, 0, false);
    return true;
}

// On at setup by each key; off at shutdown only for the keys that turned one on.
void d_playableLevel::setSoundFilters(bool on)
{
    for (int i = 0; i < 7; ++i)
    {
        // At setup the switch is called with false as well, so a filter left on earlier does not
        // carry over into this level.
        bool wanted = getConfigBool(filterKeys[i]);
        if (on)
            filterSwitches[i](wanted);
        else if (wanted)
            filterSwitches[i](false);
    }
}

// Sets both factors outright, so it also undoes what focus mode 0 or 1 changed. With a difficulty
// outside 0 to 2 the player's factors stay untouched.
void d_playableLevel::applyBaseFactors()
{
    float damage = 1.0f, damageTaken = 1.0f;
    if (difficultyFactors(getConfigInt("difficulty"), damage, damageTaken))
    {
        m_mainPlayer->setDamageFactor(damage);
        m_mainPlayer->setDamageTakenFactor(damageTaken);
    }
}

bool d_playableLevel::customSetup()
{
    m_overlay.beginScore();
    if (!createEffectAndFonts())
        return false;
    // The short-circuit keeps the order: the player needs the level, and the weapon needs the
    // player, so a failure skips what depends on it.
    if (!createSceneAndLevel() || !createMainPlayer() || !giveMainPlayerWeapon() || !addPowerups())
        return false;
    SETUP_DEBUG("Adding level powerups.");
    setupMainLight();
    SETUP_DEBUG("Adding level powerups.");
    if (!m_targets.create(m_renderSystem, m_events))
        return false;
    m_focusMode = 0;
    if (!m_overlay.createPictures(m_events))
        return false;

    clearBackBuffer();
    setupCamera(true);
    if (!startMusic())
        return false;
    setSoundFilters(true);

    if (!m_overlay.start(*m_timer, m_events))
        return false;
    applyBaseFactors();
    return true;
}

// --- Shutdown ------------------------------------------------------------------

void d_playableLevel::destroyLevelAndScene()
{
    SHUTDOWN_DEBUG(m_events.named("Destroying level for ", ".").c_str());
    // The level was created with a pointer to the scene, so it goes while the scene still exists.
    m_level.destroy();
    m_scene.destroy();
    m_mainPlayer = nullptr;
}

void d_playableLevel::destroyFontsAndEffect()
{
    // The fonts were created with the effect, so they are given back before it is reset.
    m_overlay.giveBackFonts(m_events);
    SHUTDOWN_DEBUG(m_events.named("Freeing custom effect for ", ".").c_str());
    m_effect.reset();
}

void d_playableLevel::customShutdown()
{
    // Playback stops before the music is released further down, so no sound is given back while it
    // still plays.
    stopAllSounds();
    setSoundFilters(false);
    m_focusMode = 0;
    m_overlay.giveBackIconsAndLaugh(m_events);
    m_music.release();
    m_display->showCursor(true);
    m_targets.destroy(m_events);
    m_overlay.giveBackPictures(m_events);
    destroyLevelAndScene();
    destroyFontsAndEffect();
}

// --- Frame ---------------------------------------------------------------------

void d_playableLevel::applyMovement()
{
    bool shift = m_inputState->isKeyDown(keyLeftShift);
    bool left = m_inputState->isKeyDown(keyA), right = m_inputState->isKeyDown(keyD);
    // The walking cases are tested before the running ones, which would otherwise catch the same
    // keys. Left wins when both directions are held.
    if (left && shift)
        m_mainPlayer->walkLeft();
    else if (right && shift)
        m_mainPlayer->walkRight();
    else if (left)
        m_mainPlayer->runLeft();
    else if (right)
        m_mainPlayer->runRight();
    // Jumping reacts to the press, so holding the key does not repeat it; crouching and firing go
    // on while held.
    if (m_inputState->wasKeyPressed(keyW))
        m_mainPlayer->jump();
    if (m_inputState->isKeyDown(keyS))
        m_mainPlayer->crouch();
    if (m_inputState->isMouseButtonDown(leftButton))
        m_mainPlayer->fire();
}

void d_playableLevel::focusStep(int wheel)
{
    // Everything a focus mode can change returns to its base value before the new mode applies, so
    // modes do not add up. On difficulty 1, going from mode 0 to 1 takes damage dealt from 0.975
    // to 0.65 and damage taken from 1.54 to 0.8.
    applyBaseFactors();
    m_mainPlayer->setSpeedFactor(1.0f);
    m_level.getMainLight()->setRange(getConfigFloat("primaryLightRange"));
    m_focusMode = nextFocusMode(m_focusMode, wheel);
    float factor = 0.0f;
    if (m_focusMode == 0 && focusModeFactor(0, getConfigInt("difficulty"), factor))
        m_mainPlayer->setDamageFactor(factor);
    else if (m_focusMode == 1 && focusModeFactor(1, getConfigInt("difficulty"), factor))
        m_mainPlayer->setDamageTakenFactor(factor);
    else if (m_focusMode == 2)
        m_level.getMainLight()->setRange(getConfigFloat("primaryLightRange") * 1.7f);
    else if (m_focusMode == 3)
        m_mainPlayer->setSpeedFactor(1.2f);
}

void d_playableLevel::mouseStep()
{
    int x = 0, y = 0;
    m_inputState->getMousePosition(x, y);
    vector2 world = m_level.screenToWorld(vector2(static_cast<float>(x), static_cast<float>(y)));
    // floor() rounds down on both sides of zero, where a cast to int would turn both -0.5 and 0.5
    // into 0. The light and cursor sit on whole units, while the aim and the camera use the exact
    // point.
    vector2 floored(std::floor(world.x), std::floor(world.y));
    m_level.getMainLight()->setPosition(floored.x, floored.y);
    m_level.setCursorTarget(floored.x, floored.y);
    m_mainPlayer->aimAt(world);
    m_level.setCameraFocusPoint(world);
}

void d_playableLevel::customFrame()
{
    if (m_inputState->wasKeyReleased(keyEscape))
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
        // Leaves before the frame does further work, as another demo has been requested.
        return;
    }
    // Movement goes in ahead of the physics update so that this frame's step already acts on it. A
    // dead player gets no movement, but the level keeps running.
    if (m_mainPlayer->isAlive())
        applyMovement();
    int wheel = m_inputState->getMouseWheel();
    if (wheel != 0)
        focusStep(wheel);
    m_scene.update(m_timer);
    m_level.update(false);
    // The isDying() test keeps a dead player from starting the death again in later frames, which
    // would hand over a new start time; isCompleting() does the same for the exit.
    if (!m_mainPlayer->isAlive() && !m_overlay.isDying())
    {
        m_overlay.startDeath(m_timer->getTime(true, false));
        m_level.stopFollowingPlayer();
    }
    if (!m_overlay.isCompleting() && m_mainPlayer->getBounds().overlaps(m_settings.exitArea))
        m_overlay.startCompletion(m_timer->getTime(true, false));
    // Follows the level update, so the pointer is converted with the camera this frame is drawn
    // with.
    mouseStep();
    renderFrame();
}

// The picture through the targets, with the overlay in the scene that
// finishes it.
void d_playableLevel::renderFrame()
{
    d_renderChainSetup chain;
    chain.readSwitches();
    // Filled in after readSwitches(), so these two values stand whatever that call sets.
    chain.effect = m_effect.get();
    chain.projectilesBehindPieces = m_settings.projectilesBehindPieces;
    // The overlay goes in as a callback because the chain decides when the finishing scene is
    // open; drawing it from here would fall outside that scene.
    d_renderChain(chain, m_targets, m_level, *m_display, [this]() { renderOverlay(); });
}

void d_playableLevel::renderOverlay()
{
    m_overlay.draw(m_level, *m_mainPlayer, m_focusMode, *m_timer);
}
