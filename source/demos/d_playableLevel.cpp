#include "demos/d_playableLevel.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "demos/d_keys.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "input/i_state.h"
#include "level/l_light.h"
#include "level/l_player.h"

#include <cmath>
#include <string>

#define SETUP_DEBUG(message) logSetup(c_logger::levelDebug, (message), __LINE__)
#define SETUP_ERROR(message) logSetup(c_logger::levelError, (message), __LINE__)
#define SHUTDOWN_DEBUG(message) logShutdown(c_logger::levelDebug, (message), __LINE__)

namespace
{
const int leftButton = 0;

const char* const filterKeys[7] = {"enableLowPass", "enableHighPass", "enableEcho", "enableFlange",
                                   "enableChorus", "enableDistortion", "enableParamEq"};
void (*const filterSwitches[7])(bool) = {enableLowpassFilter, enableHighpassFilter, enableEchoFilter,
                                          enableFlangeFilter, enableChorusFilter, enableDistortionFilter,
                                          enableParameqFilter};

// The view and every full-screen target are 800 x 600 whatever the window.
const rect fullScreen(0.0f, 0.0f, 800.0f, 600.0f);
const uint32_t opaqueWhite = 0xFFFFFFFFu;
}

d_playableLevel::d_playableLevel(const d_playableLevelSettings& settings)
    : m_settings(settings), effect(nullptr), defaultFont(nullptr), roughFont(nullptr), guiBullet(nullptr),
      guiHealth(nullptr), guiShield(nullptr), guiBody(nullptr), deathSurface(nullptr), evilLaughSound(-1),
      mainPlayer(nullptr), focusMode(0), attackModeSurface(nullptr), defenseModeSurface(nullptr),
      sightModeSurface(nullptr), energyModeSurface(nullptr), fadingIn(false), fadeInStart(0), dead(false),
      deathStart(0), gameOver(false), gameOverStart(0), levelComplete(false), completeStart(0), helpStart(0),
      transitionMesh(nullptr), fullScreenQuad(nullptr), finalBlendQuad(nullptr), shadowSurface(nullptr),
      blurSurface(nullptr), secondBlurSurface(nullptr), drawnSurface(nullptr), lightingSurface(nullptr),
      finalSurface(nullptr), distortionSurface(nullptr), musicSound(-1), m_scoreAtStart(0),
      m_restartAfterDeath(false)
{
    m_name = settings.demoName;
}

d_playableLevel::~d_playableLevel() = default;

void d_playableLevel::logSetup(int eventLevel, const char* message, unsigned line)
{
#ifdef OSTV_RELEASE
    if (eventLevel == c_logger::levelDebug)
        return;
#endif
    logger.log(eventLevel, __FILE__, (std::string(m_settings.className) + "::customSetup").c_str(), line, message);
}

void d_playableLevel::logShutdown(int eventLevel, const char* message, unsigned line)
{
#ifdef OSTV_RELEASE
    if (eventLevel == c_logger::levelDebug)
        return;
#endif
    logger.log(eventLevel, __FILE__, (std::string(m_settings.className) + "::customShutdown").c_str(), line,
               message);
}

std::string d_playableLevel::named(const char* before, const char* after) const
{
    return std::string(before) + m_settings.logName + after;
}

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

bool d_playableLevel::focusModeFactor(int mode, int difficulty, float& factor)
{
    static const float attack[3] = {1.5f, 0.975f, 0.45f};
    static const float defense[3] = {0.5f, 0.8f, 1.65f};
    if (difficulty < 0 || difficulty > 2 || (mode != 0 && mode != 1))
        return false;
    factor = mode == 0 ? attack[difficulty] : defense[difficulty];
    return true;
}

int d_playableLevel::nextFocusMode(int mode, int wheel)
{
    if (wheel < 0)
        return mode == 0 ? 3 : mode - 1;
    if (wheel > 0)
        return mode == 3 ? 0 : mode + 1;
    return mode;
}

float d_playableLevel::fadeAlpha(unsigned t, unsigned length)
{
    return t > length ? 1.0f : static_cast<float>(t) / static_cast<float>(length);
}

// --- Setup ---------------------------------------------------------------------

bool d_playableLevel::createEffectAndFont()
{
    SETUP_DEBUG(named("Creating ", " effect.").c_str());
    const char* effectKey = getConfigBool("high_shader_ver") ? "effect_level_20" : "effect_level_11";
    effect = m_renderSystem->createEffect(getConfigString(effectKey).c_str());
    if (!effect)
    {
        SETUP_ERROR("Invalid effect returned from render system.");
        return false;
    }
    d_setScreenSize(effect, m_display);

    SETUP_DEBUG(named("Creating the default font for ", ".").c_str());
    defaultFont = m_renderSystem->createFont(getConfigString("font_tm").c_str());
    if (!defaultFont)
    {
        SETUP_ERROR("Invalid font returned from render system.");
        return false;
    }
    return true;
}

rect d_playableLevel::sceneBounds()
{
    // The shipped levels are up to 104 tiles (26,624 units) wide and 8 rows
    // high; the margin holds what flies past their edges. A barrier outside
    // the tree is tested against everything.
    return rect(-2048.0f, -4096.0f, 30720.0f, 6144.0f);
}

bool d_playableLevel::createSceneAndLevel()
{
    SETUP_DEBUG(named("Creating physics scene for ", ".").c_str());
    vector2 gravity(0.0f, getConfigFloat("physicsGravity"));
    if (!scene.create(true, gravity, getConfigFloat("physicsDrag"), getConfigInt("numPhysicsIterations"),
                      sceneBounds()))
    {
        SETUP_ERROR("Failed to create physics scene.");
        return false;
    }
    SETUP_DEBUG(named("Loading level file for ", ".").c_str());
    if (!level.createFromFile(getConfigString(m_settings.levelKey).c_str(), m_renderSystem, &scene, m_timer, effect))
    {
        SETUP_ERROR("Failed to create level.");
        return false;
    }
    SETUP_DEBUG("Setting cursor.");
    if (!level.createCursor(getConfigString("cursor_cursor1").c_str()))
    {
        SETUP_ERROR("Failed to set cursor.");
        return false;
    }
    return true;
}

bool d_playableLevel::createMainPlayer()
{
    SETUP_DEBUG(named("Creating main player for ", ".").c_str());
    vector2 size(getConfigFloat("playerWidth"), getConfigFloat("playerHeight"));
    mainPlayer = level.addPlayer(getConfigString("actor_mainPlayer").c_str(), size, level.getPlayerStart(), 0);
    if (!mainPlayer)
    {
        SETUP_ERROR("Failed to create main player.");
        return false;
    }
    return true;
}

bool d_playableLevel::giveMainPlayerWeapon()
{
    if (!m_settings.weaponKey)
        return true;
    SETUP_DEBUG(named("Adding weapon to main character for ", ".").c_str());
    if (!mainPlayer->giveWeapon(getConfigString(m_settings.weaponKey).c_str(), getConfigInt(m_settings.ammoKey)))
    {
        SETUP_ERROR("Failed to load weapon.");
        return false;
    }
    return true;
}

bool d_playableLevel::addPowerups(const d_powerupPlace* places, int count)
{
    SETUP_DEBUG("Adding level powerups.");
    for (int i = 0; i < count; ++i)
    {
        vector2 position(places[i].x, places[i].y);
        if (!level.addPowerup(position, getConfigString(places[i].fileKey).c_str()))
        {
            SETUP_ERROR("Failed to add powerup to level.");
            return false;
        }
    }
    return true;
}

void d_playableLevel::setupMainLight()
{
    l_light* light = level.getMainLight();
    light->attachToParticle(nullptr);
    light->setColor(getConfigFloat("primaryLightColorR"), getConfigFloat("primaryLightColorG"),
                    getConfigFloat("primaryLightColorB"));
    light->setPosition(0.0f, 0.0f);
    light->setRange(getConfigFloat("primaryLightRange"));
}

bool d_playableLevel::createTargets()
{
    SETUP_DEBUG(named("Creating full screen quad for ", ".").c_str());
    fullScreenQuad = g_createRectangleMesh(m_renderSystem, fullScreen, opaqueWhite);
    if (!fullScreenQuad)
    {
        SETUP_ERROR("Failed to create full screen quad.");
        return false;
    }
    if (getConfigBool("motionBlur"))
    {
        SETUP_DEBUG(named("Creating final blend quad for ", ".").c_str());
        // The alpha is the low byte of the blend amount in 0..255.
        uint32_t alpha = static_cast<uint32_t>(static_cast<int>(getConfigFloat("fullScreenBlurAmount") * 255.0f)) & 0xFFu;
        finalBlendQuad = g_createRectangleMesh(m_renderSystem, fullScreen, (alpha << 24) | 0x00FFFFFFu);
        if (!finalBlendQuad)
        {
            SETUP_ERROR("Failed to create final blend quad.");
            return false;
        }
    }
    struct target
    {
        bool wanted;
        g_surface** surface;
        int width, height;
        bool alpha;
        const char* what;
        const char* failure;
    };
    bool shadows = getConfigBool("backShadows"), bloom = getConfigBool("bloomFilter");
    int blurWidth = getConfigInt("blurSurfaceWidth"), blurHeight = getConfigInt("blurSurfaceHeight");
    const target targets[] = {
        {shadows, &shadowSurface, getConfigInt("shadowSurfaceWidth"), getConfigInt("shadowSurfaceHeight"), true,
         "Creating shadow surface for ", "Failed to create shadow surface."},
        {shadows || bloom, &blurSurface, blurWidth, blurHeight, true, "Creating blur surface for ",
         "Failed to create blur surface."},
        {bloom, &secondBlurSurface, blurWidth, blurHeight, true, "Creating second blur surface for ",
         "Failed to create second blur surface."},
        {true, &drawnSurface, 800, 600, false, "Creating drawn surface for ", "Failed to create drawn surface."},
        {true, &lightingSurface, 800, 600, false, "Creating lighting surface for ",
         "Failed to create lighting surface."},
        {getConfigBool("distortions"), &distortionSurface, 800, 600, false, "Creating distortion surface for ",
         "Failed to create distortion surface."},
        {true, &finalSurface, 800, 600, false, "Creating final surface for ", "Failed to create final surface."},
    };
    for (const target& t : targets)
    {
        if (!t.wanted)
            continue;
        SETUP_DEBUG(named(t.what, ".").c_str());
        *t.surface = m_renderSystem->createSurfaceAsRenderTarget(t.width, t.height, t.alpha);
        if (!*t.surface)
        {
            SETUP_ERROR(t.failure);
            return false;
        }
    }
    return true;
}

bool d_playableLevel::loadSurface(g_surface*& surface, const char* key, const char* what)
{
    SETUP_DEBUG(named((std::string("Loading ") + what + " for ").c_str(), ".").c_str());
    surface = m_renderSystem->createSurfaceFromFile(getConfigString(key).c_str(), 0);
    if (!surface)
    {
        SETUP_ERROR(named((std::string("Failed to load ") + what + " for ").c_str(), ".").c_str());
        return false;
    }
    return true;
}

void d_playableLevel::clearBackBuffer()
{
    m_renderSystem->setRenderTarget(nullptr);
    m_display->clear(0, 0, 0, 0, true);
    m_renderSystem->beginScene(effect);
    m_renderSystem->setPass(0);
    m_renderSystem->endScene();
}

void d_playableLevel::setupCamera(bool lean)
{
    level.setCameraPosition(mainPlayer->getPosition());
    level.followPlayer(mainPlayer);
    if (lean)
        level.setCameraFocusEnabled(getConfigBool("enableCameraTargeting"));
    m_display->showCursor(false);
}

bool d_playableLevel::startMusic()
{
    SETUP_DEBUG("Loading background music.");
    musicSound = createSound("base/music/sample.mp3", false, true, 1.0f, 10000.0f);
    if (musicSound == -1)
    {
        SETUP_ERROR("Failed to load background music.");
        return false;
    }
    playSound(musicSound, -1, 0, false);
    return true;
}

// On at setup by each key; off at shutdown only for the keys that turned one on.
void d_playableLevel::setSoundFilters(bool on)
{
    for (int i = 0; i < 7; ++i)
    {
        bool wanted = getConfigBool(filterKeys[i]);
        if (on)
            filterSwitches[i](wanted);
        else if (wanted)
            filterSwitches[i](false);
    }
}

void d_playableLevel::applyBaseFactors()
{
    float damage = 1.0f, damageTaken = 1.0f;
    if (difficultyFactors(getConfigInt("difficulty"), damage, damageTaken))
    {
        mainPlayer->setDamageFactor(damage);
        mainPlayer->setDamageTakenFactor(damageTaken);
    }
}

bool d_playableLevel::customSetup()
{
    // A restart after a lost life brings the chests back, so it begins from
    // the score the level began with; any other start is where it begins.
    if (m_restartAfterDeath)
        setConfigInt("score", m_scoreAtStart);
    else
        m_scoreAtStart = getConfigInt("score");
    m_restartAfterDeath = false;
    if (!createEffectAndFont())
        return false;
    SETUP_DEBUG(named("Creating the rough font for ", ".").c_str());
    roughFont = m_renderSystem->createFont(getConfigString("font_rough").c_str());
    if (!roughFont)
    {
        SETUP_ERROR("Invalid font returned from render system.");
        return false;
    }
    if (!createSceneAndLevel() || !createMainPlayer() || !giveMainPlayerWeapon() ||
        !addPowerups(m_settings.powerups, m_settings.numPowerups))
        return false;
    SETUP_DEBUG("Adding level powerups.");
    setupMainLight();
    SETUP_DEBUG("Adding level powerups.");
    if (!createTargets())
        return false;
    if (!loadSurface(guiShield, "surf_guiShield", "GUI shield") ||
        !loadSurface(guiHealth, "surf_guiHealth", "GUI health") ||
        !loadSurface(guiBullet, "surf_guiBullet", "GUI bullet") ||
        !loadSurface(deathSurface, "surf_death", "death surface") ||
        !loadSurface(guiBody, "surf_guiBody", "GUI body"))
        return false;

    SETUP_DEBUG(named("Loading evil laugh sound for ", ".").c_str());
    evilLaughSound = createSound(getConfigString("sound_evilLaugh").c_str(), false, true, 1.0f, 10000.0f);
    if (evilLaughSound == -1)
    {
        SETUP_ERROR("Failed to load evil laugh sound.");
        return false;
    }
    focusMode = 0;
    if (!loadSurface(attackModeSurface, "surf_gui_attack_mode", "GUI attack mode surface") ||
        !loadSurface(defenseModeSurface, "surf_gui_defense_mode", "GUI defense mode surface") ||
        !loadSurface(sightModeSurface, "surf_gui_sight_mode", "GUI sight mode surface") ||
        !loadSurface(energyModeSurface, "surf_gui_energy_mode", "GUI energy mode surface"))
        return false;

    clearBackBuffer();
    setupCamera(true);
    if (!startMusic())
        return false;
    setSoundFilters(true);

    fadingIn = true;
    fadeInStart = m_timer->getTime(true, false);
    dead = gameOver = levelComplete = false;
    deathStart = gameOverStart = completeStart = 0;
    helpStart = m_settings.showHelp ? m_timer->getTime(true, false) : 0;

    SETUP_DEBUG(named("Creating rectangle mesh for ", " transitions.").c_str());
    transitionMesh = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, 1.0f, 1.0f), opaqueWhite);
    if (!transitionMesh)
    {
        SETUP_ERROR(named("Failed to create rectangle mesh for ", " transitions.").c_str());
        return false;
    }
    applyBaseFactors();
    return true;
}

// --- Shutdown ------------------------------------------------------------------

// Each give-back logs its event (when it has one), frees what is there and
// forgets it, so a shutdown after any partial setup frees everything once.
void d_playableLevel::giveBack(g_surface*& surface, const char* event)
{
    if (event)
        SHUTDOWN_DEBUG(event);
    if (surface)
        m_renderSystem->destroySurface(surface);
    surface = nullptr;
}

void d_playableLevel::giveBack(g_mesh*& mesh, const char* event)
{
    SHUTDOWN_DEBUG(event);
    if (mesh)
        m_renderSystem->destroyMesh(mesh);
    mesh = nullptr;
}

void d_playableLevel::giveBack(g_font*& font, const char* event)
{
    SHUTDOWN_DEBUG(event);
    if (font)
        m_renderSystem->destroyFont(font);
    font = nullptr;
}

void d_playableLevel::releaseSlot(int& slot)
{
    if (slot != -1)
        releaseSound(slot);
    slot = -1;
}

void d_playableLevel::destroyTargets()
{
    giveBack(finalSurface, "Destroying final surface.");
    if (getConfigBool("distortions"))
        giveBack(distortionSurface, "Destroying distortion surface.");
    giveBack(lightingSurface, nullptr);
    giveBack(drawnSurface, "Destroying drawn surface.");
    bool shadows = getConfigBool("backShadows"), bloom = getConfigBool("bloomFilter");
    if (shadows || bloom)
        giveBack(blurSurface, "Destroying blur surface.");
    if (bloom)
        giveBack(secondBlurSurface, "Destroying second blur surface.");
    if (shadows)
        giveBack(shadowSurface, "Destroying shadow surface.");
    giveBack(finalBlendQuad, "Destroying final blend quad.");
    giveBack(fullScreenQuad, "Destroying full screen quad.");
}

void d_playableLevel::destroyLevelAndScene()
{
    SHUTDOWN_DEBUG(named("Destroying level for ", ".").c_str());
    level.destroy();
    scene.destroy();
}

void d_playableLevel::destroyDefaultFontAndEffect()
{
    giveBack(defaultFont, named("Destroying default font for ", ".").c_str());
    SHUTDOWN_DEBUG(named("Freeing custom effect for ", ".").c_str());
    if (effect)
        m_renderSystem->destroyEffect(effect);
    effect = nullptr;
}

void d_playableLevel::customShutdown()
{
    stopAllSounds();
    setSoundFilters(false);
    focusMode = 0;
    giveBack(attackModeSurface, "Destroying GUI attack mode surface.");
    giveBack(defenseModeSurface, "Destroying GUI defense mode surface.");
    giveBack(sightModeSurface, "Destroying GUI sight mode surface.");
    giveBack(energyModeSurface, "Destroying GUI energy mode surface.");
    giveBack(transitionMesh, named("Destroying ", " rectangle mesh.").c_str());
    SHUTDOWN_DEBUG(named("Freeing evil sound for ", ".").c_str());
    releaseSlot(evilLaughSound);
    releaseSlot(musicSound);
    m_display->showCursor(true);
    destroyTargets();
    giveBack(guiShield, "Destroying GUI shield.");
    giveBack(guiHealth, "Destroying GUI health.");
    giveBack(guiBullet, "Destroying GUI bullet.");
    giveBack(deathSurface, "Destroying death surface.");
    giveBack(guiBody, "Destroying GUI body.");
    destroyLevelAndScene();
    giveBack(roughFont, named("Destroying rough font for ", ".").c_str());
    destroyDefaultFontAndEffect();
    helpStart = 0;
}

// --- Frame ---------------------------------------------------------------------

void d_playableLevel::applyMovement()
{
    bool shift = m_inputState->isKeyDown(keyLeftShift);
    bool left = m_inputState->isKeyDown(keyA), right = m_inputState->isKeyDown(keyD);
    if (left && shift)
        mainPlayer->walkLeft();
    else if (right && shift)
        mainPlayer->walkRight();
    else if (left)
        mainPlayer->runLeft();
    else if (right)
        mainPlayer->runRight();
    if (m_inputState->wasKeyPressed(keyW))
        mainPlayer->jump();
    if (m_inputState->isKeyDown(keyS))
        mainPlayer->crouch();
    if (m_inputState->isMouseButtonDown(leftButton))
        mainPlayer->fire();
}

void d_playableLevel::focusStep(int wheel)
{
    applyBaseFactors();
    mainPlayer->setSpeedFactor(1.0f);
    level.getMainLight()->setRange(getConfigFloat("primaryLightRange"));
    focusMode = nextFocusMode(focusMode, wheel);
    float factor = 0.0f;
    if (focusMode == 0 && focusModeFactor(0, getConfigInt("difficulty"), factor))
        mainPlayer->setDamageFactor(factor);
    else if (focusMode == 1 && focusModeFactor(1, getConfigInt("difficulty"), factor))
        mainPlayer->setDamageTakenFactor(factor);
    else if (focusMode == 2)
        level.getMainLight()->setRange(getConfigFloat("primaryLightRange") * 1.7f);
    else if (focusMode == 3)
        mainPlayer->setSpeedFactor(1.2f);
}

void d_playableLevel::mouseStep()
{
    int x = 0, y = 0;
    m_inputState->getMousePosition(x, y);
    vector2 world = level.screenToWorld(vector2(static_cast<float>(x), static_cast<float>(y)));
    vector2 floored(std::floor(world.x), std::floor(world.y));
    level.getMainLight()->setPosition(floored.x, floored.y);
    level.setCursorTarget(floored.x, floored.y);
    mainPlayer->aimAt(world);
    level.setCameraFocusPoint(world);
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
        return;
    }
    if (mainPlayer->isAlive())
        applyMovement();
    int wheel = m_inputState->getMouseWheel();
    if (wheel != 0)
        focusStep(wheel);
    scene.update(m_timer);
    level.update(false);
    if (!mainPlayer->isAlive() && !dead)
    {
        dead = true;
        deathStart = m_timer->getTime(true, false);
        level.stopFollowingPlayer();
    }
    if (!levelComplete && mainPlayer->getBounds().overlaps(m_settings.exitArea))
    {
        levelComplete = true;
        completeStart = m_timer->getTime(true, false);
    }
    mouseStep();
    renderFrame();
}
