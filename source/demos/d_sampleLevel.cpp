/*
 * Builds the sample level, advances it frame by frame and takes it down again. A setup step that
 * fails ends the setup at once with false. A frame turns keys into player commands, updates the
 * physics scene and then the level, handles the mouse and draws; the drawing comes back to
 * renderOverlay for the debug line and cursor.
 */
#include "demos/d_sampleLevel.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "graphics/g_display.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "level/l_player.h"

d_sampleLevel::d_sampleLevel() : d_playableLevel(d_playableLevelSettings::sampleLevel)
{
}

d_sampleLevel::~d_sampleLevel()
{
    LOG_DEBUG("Destroying sample level in deconstructor.");
}

bool d_sampleLevel::customSetup()
{
    // The order counts: the chain stops at the first failure, so the player is made only after its
    // level, and the weapon given only once there is a player.
    if (!createEffectAndFonts() || !createSceneAndLevel() || !createMainPlayer() || !giveMainPlayerWeapon())
        return false;
    m_events.setup(c_logger::levelDebug, "Adding level powerups.", __FILE__, __LINE__);
    setupMainLight();
    if (!addPowerups() || !m_targets.create(m_renderSystem, m_events))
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
    m_music.release();
    m_display->showCursor(true);
    m_targets.destroy(m_events);
    destroyLevelAndScene();
    destroyFontsAndEffect();
}

void d_sampleLevel::customFrame()
{
    if (m_inputState->wasKeyReleased(keyEscape))
    {
        if (getConfigBool("debugMode"))
            mainApp->changeDemo("Debug Menu");
        else
            mainApp->exit();
        // Leaves before the level is advanced or drawn once more.
        return;
    }
    // Commands go to the player alive or not: a ragdoll simply ignores them.
    applyMovement();
    if (m_inputState->wasKeyReleased(keyTab))
        m_mainPlayer->setAlive(!m_mainPlayer->isAlive());
    m_scene.update(m_timer);
    m_level.update(false);
    mouseStep();
    renderFrame();
}

void d_sampleLevel::renderOverlay()
{
    m_overlay.drawDebugLine(*m_timer);
    m_overlay.drawCursor(m_level);
}
