#include "demos/d_sampleLevel.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_string.h"
#include "core/c_timer.h"
#include "graphics/g_display.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "level/l_player.h"

namespace
{

const d_powerupPlace samplePowerups[1] = {{"powerup_healthpack", 1075, 425}};

d_playableLevelSettings sampleSettings()
{
    d_playableLevelSettings s;
    s.demoName = "Sample Level";
    s.className = "d_sampleLevel";
    s.logName = "sample level";
    s.title = "Sample Level";
    s.levelKey = "level_sampleLevel";
    s.weaponKey = "weapon_rocketLauncher";
    s.ammoKey = "ammo_rocketLauncher";
    s.powerups = samplePowerups;
    s.numPowerups = 1;
    s.exitArea = rect();
    s.nextDemo = nullptr;
    s.showScore = false;
    s.showHelp = false;
    s.projectilesBehindPieces = true;
    return s;
}
}

d_sampleLevel::d_sampleLevel() : d_playableLevel(sampleSettings())
{
}

d_sampleLevel::~d_sampleLevel()
{
    LOG_DEBUG("Destroying sample level in deconstructor.");
}

bool d_sampleLevel::customSetup()
{
    if (!createEffectAndFont() || !createSceneAndLevel() || !createMainPlayer() || !giveMainPlayerWeapon())
        return false;
    logSetup(c_logger::levelDebug, "Adding level powerups.", __LINE__);
    setupMainLight();
    if (!addPowerups(m_settings.powerups, m_settings.numPowerups) || !createTargets())
        return false;
    clearBackBuffer();
    // The sample level never leans the camera toward the mouse.
    setupCamera(false);
    if (!startMusic())
        return false;
    setSoundFilters(true);
    return true;
}

void d_sampleLevel::customShutdown()
{
    setSoundFilters(false);
    releaseSlot(musicSound);
    m_display->showCursor(true);
    destroyTargets();
    destroyLevelAndScene();
    destroyDefaultFontAndEffect();
}

void d_sampleLevel::customFrame()
{
    if (m_inputState->wasKeyReleased(keyEscape))
    {
        if (getConfigBool("debugMode"))
            mainApp->changeDemo("Debug Menu");
        else
            mainApp->exit();
        return;
    }
    // Commands go to the player alive or not: a ragdoll simply ignores them.
    applyMovement();
    if (m_inputState->wasKeyReleased(keyTab))
        mainPlayer->setAlive(!mainPlayer->isAlive());
    scene.update(m_timer);
    level.update(false);
    mouseStep();
    renderFrame();
}

void d_sampleLevel::renderOverlay()
{
    bool debug = getConfigBool("debugMode");
    if (debug || getConfigBool("showFPS"))
    {
        m_renderSystem->setPass(1);
        if (debug)
            m_renderSystem->renderText(defaultFont, "Sample Level", 0, 0, 255, 0, 0, 255);
        m_renderSystem->renderText(defaultFont, intToString(static_cast<int>(m_timer->getFPS())), 400, 0, 255, 0, 0,
                                   255);
    }
    m_renderSystem->setPass(21);
    level.renderCursor();
}
