#include "demos/d_mainMenu.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_random.h"
#include "core/c_timer.h"
#include "demos/d_keys.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "maths/rect.h"
#include "platform/pf_clock.h"

namespace
{
const int stageSize[2] = {800, 600};
// The random gap between two thunders and between two flashes, ms.
const int stormGapMin = 1000;
const int stormGapMax = 11000;
// The "Loading." screen stays up this long before the intro.
const unsigned loadingPause = 1000;
// "run away" ends the program this long after the choice.
const unsigned runAwayTime = 5000;
}

d_mainMenu::d_mainMenu()
    : m_effect(nullptr), m_currentStage(0), m_nextStage(0), m_incomingType(0), m_outgoingType(0),
      m_transitionDuration(0), m_transitionStart(0), m_currentStageSurface(nullptr), m_nextStageSurface(nullptr),
      m_windSound(-1), m_windChannel(0), m_thunderRumbleSound(-1), m_thunderRumbleChannel(0), m_thunderSound(-1),
      m_thunderChannel(0), m_windySound(-1), m_windyChannel(0), m_rainLoopSound(-1), m_rainLoopChannel(0),
      m_thunderSounds{-1, -1, -1}, m_landscape(nullptr), m_clouds(nullptr), m_stage0Entry(0), m_stage1Entry(0),
      m_stage2Entry(0), m_stage8Entry(0), m_difficultyChoice(0), m_lastThunderTime(0), m_thunderDelay(0),
      m_nextThunderChoice(0), m_randomThunderChannel(0), m_mainSelection(0), m_lastFlashTime(0), m_flashDelay(0),
      m_flashAlpha(0.0f), m_configSelection(0), m_graphicsSelection(0), m_inputSelection(0), m_audioSelection(0),
      m_quad(nullptr), m_font(nullptr), m_font2(nullptr), m_font3(nullptr)
{
    // Channels start as the audio core's "no channel" (0) rather than -1, so
    // a stale value can never name a live channel.
    m_name = "Main Menu";
}

int d_mainMenu::getScreenSelection(int screen) const
{
    switch (screen)
    {
    case stageConfig:
        return m_configSelection;
    case stageGraphics:
        return m_graphicsSelection;
    case stageInput:
        return m_inputSelection;
    case stageAudio:
        return m_audioSelection;
    default:
        return 0;
    }
}

bool d_mainMenu::loadSound([[maybe_unused]] const char* debugText, const char* key, const char* errorText, int& slot)
{
    LOG_DEBUG(debugText);
    slot = createSound(getConfigString(key).c_str(), false, true, 1.0f, 10000.0f);
    if (slot < 0)
    {
        LOG_ERROR(errorText);
        return false;
    }
    return true;
}

bool d_mainMenu::customSetup()
{
    LOG_DEBUG("Creating main menu effect.");
    m_effect = d_createMainMenuEffect(m_renderSystem, m_display);
    if (!m_effect)
        return false;

    const struct
    {
        const char* debugText;
        const char* key;
        g_font** font;
    } fonts[] = {
        {"Creating the default font for main menu.", "font_tm", &m_font},
        {"Creating the second font for main menu.", "font_tm2", &m_font2},
        {"Creating the third font for main menu.", "font_tm3", &m_font3},
    };
    for (const auto& f : fonts)
    {
        LOG_DEBUG(f.debugText);
        *f.font = m_renderSystem->createFont(getConfigString(f.key).c_str());
        if (!*f.font)
        {
            LOG_ERROR("Invalid font returned from render system.");
            return false;
        }
    }

    LOG_DEBUG("Creating rectangle mesh for main menu transitions.");
    m_quad = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, 1.0f, 1.0f), 0xFFFFFFFFu);
    if (!m_quad)
    {
        LOG_ERROR("Failed to create rectangle mesh for main menu transitions.");
        return false;
    }

    LOG_DEBUG("Creating current stage surface for main menu.");
    m_currentStageSurface = m_renderSystem->createSurfaceAsRenderTarget(stageSize[0], stageSize[1], false);
    if (!m_currentStageSurface)
    {
        LOG_ERROR("Failed to create current stage surface for main menu.");
        return false;
    }
    LOG_DEBUG("Creating next stage surface for main menu.");
    m_nextStageSurface = m_renderSystem->createSurfaceAsRenderTarget(stageSize[0], stageSize[1], false);
    if (!m_nextStageSurface)
    {
        LOG_ERROR("Failed to create next stage surface for main menu.");
        return false;
    }

    LOG_DEBUG("Loading background landscape for main menu.");
    m_landscape = m_renderSystem->createSurfaceFromFile(getConfigString("surf_mainmenu_background_landscape").c_str(), 0);
    if (!m_landscape)
    {
        LOG_ERROR("Failed to load background landscape.");
        return false;
    }
    LOG_DEBUG("Loading background clouds for main menu.");
    m_clouds = m_renderSystem->createSurfaceFromFile(getConfigString("surf_mainmenu_background_clouds").c_str(), 0);
    if (!m_clouds)
    {
        LOG_ERROR("Failed to load background clouds.");
        return false;
    }

    if (!loadSound("Loading wind sound for main menu.", "sound_wind", "Failed to load wind sound.", m_windSound) ||
        !loadSound("Loading thunder rumble sound for main menu.", "sound_thunderrumble",
                   "Failed to load thunderrumble sound.", m_thunderRumbleSound) ||
        !loadSound("Loading thunder sound for main menu.", "sound_thunder", "Failed to load thunder sound.",
                   m_thunderSound) ||
        !loadSound("Loading windy sound for main menu.", "sound_windy", "Failed to load windy sound.", m_windySound) ||
        !loadSound("Loading rainloop sound for main menu.", "sound_rainloop", "Failed to load rainloop sound.",
                   m_rainLoopSound) ||
        !loadSound("Loading thunder 1 sound for main menu.", "sound_thunder_1", "Failed to load thunder 1 sound.",
                   m_thunderSounds[0]) ||
        !loadSound("Loading thunder 2 sound for main menu.", "sound_thunder_1", "Failed to load thunder 2 sound.",
                   m_thunderSounds[1]) ||
        !loadSound("Loading thunder 3 sound for main menu.", "sound_thunder_1", "Failed to load thunder 3 sound.",
                   m_thunderSounds[2]))
        return false;

    m_windChannel = playSound(m_windSound, -1, 0, false);
    m_rainLoopChannel = playSound(m_rainLoopSound, -1, 0, true);
    setChannelVolume(m_rainLoopChannel, 0.3f);
    unpauseChannel(m_rainLoopChannel);

    m_mainSelection = 0;
    m_configSelection = 0;
    m_graphicsSelection = 0;
    m_inputSelection = 0;
    m_audioSelection = 0;
    m_currentStage = stageBlack;
    m_nextStage = stageBlack;
    if (getConfigBool("skip_intro"))
        changeStage(stageMain, 1, 1, 2000);
    else
        changeStage(stageSplash1, 1, 1, 3700);

    m_lastFlashTime = m_timer->getTime(true, false);
    m_flashDelay = randomInt(stormGapMin, stormGapMax);
    return true;
}

void d_mainMenu::customFrame()
{
    updateLightning();
    if (m_nextStage == m_currentStage)
    {
        updateStage(m_currentStage, false);
        renderStage(m_currentStage, nullptr);
        return;
    }
    updateStage(m_currentStage, true);
    updateStage(m_nextStage, true);
    if (static_cast<int>(now() - m_transitionStart) >= m_transitionDuration)
    {
        // Nothing is drawn: the back buffer keeps the transition's last
        // picture, which is presented once more.
        m_currentStage = m_nextStage;
        return;
    }
    renderTransition();
}

void d_mainMenu::changeStage(int next, int incomingType, int outgoingType, int duration)
{
    m_nextStage = next;
    m_incomingType = incomingType;
    m_outgoingType = outgoingType;
    m_transitionDuration = duration;
    m_transitionStart = now();
    enterStage(next);
}

void d_mainMenu::enterStage(int stage)
{
    switch (stage)
    {
    case stageSplash1:
        m_stage0Entry = now();
        break;
    case stageSplash2:
        m_stage1Entry = now();
        m_thunderRumbleChannel = playSound(m_thunderRumbleSound, 0, 0, false);
        break;
    case stageTitle:
        m_stage2Entry = now();
        m_thunderChannel = playSound(m_thunderSound, 0, 0, false);
        startWindyLoop();
        break;
    case stageMain:
        m_lastThunderTime = now();
        m_thunderDelay = randomInt(stormGapMin, stormGapMax);
        m_nextThunderChoice = randomInt(1, 3);
        playThunder(randomInt(1, 3));
        break;
    case stageCredits:
    case stageLoading:
        m_thunderChannel = playSound(m_thunderSound, 0, 0, false);
        break;
    case stageRunAway:
        m_thunderChannel = playSound(m_thunderSound, 0, 0, false);
        m_stage8Entry = now();
        break;
    case stageDifficulty:
        m_difficultyChoice = 0;
        break;
    default:
        break;
    }
}

void d_mainMenu::updateStage(int stage, bool inTransition)
{
    switch (stage)
    {
    case stageSplash1:
        updateSplash(stage, inTransition, 4000, stageSplash2, 1500);
        break;
    case stageSplash2:
        updateSplash(stage, inTransition, 5000, stageTitle, 2000);
        break;
    case stageTitle:
        updateSplash(stage, inTransition, 6000, stageMain, 2000);
        break;
    case stageMain:
        updateMainScreen(inTransition);
        break;
    case stageConfig:
        updateConfigScreen(inTransition);
        break;
    case stageCredits:
        if (fadeAndSettle(0.5f, inTransition))
            mainApp->changeDemo("Credits");
        break;
    case stageLoading:
        if (fadeAndSettle(0.5f, inTransition))
        {
            pf_sleep(loadingPause);
            setConfigInt("numLives", 3);
            setConfigInt("score", 0);
            mainApp->changeDemo("Intro");
        }
        break;
    case stageRunAway:
        if (fadeAndSettle(0.2f, inTransition) && now() - m_stage8Entry > runAwayTime)
            mainApp->exit();
        break;
    case stageGraphics:
        updateGraphicsScreen(inTransition);
        break;
    case stageInput:
        updateInputScreen(inTransition);
        break;
    case stageAudio:
        updateAudioScreen(inTransition);
        break;
    case stageDifficulty:
        updateDifficultyScreen(inTransition);
        break;
    default:
        break;
    }
}

// A splash line stands alone for standsFor ms, then gives way to the next;
// Space or Escape skips the whole title sequence.
void d_mainMenu::updateSplash(int stage, bool inTransition, unsigned standsFor, int next, int duration)
{
    if (inTransition)
        return;
    if (released(keySpace) || released(keyEscape))
    {
        changeStage(stageMain, 1, 3, 1500);
        // The title starts the windy loop on its entry; the splash lines
        // that skip it start it here.
        if (stage != stageTitle)
            startWindyLoop();
        return;
    }
    unsigned entry = stage == stageSplash1 ? m_stage0Entry : (stage == stageSplash2 ? m_stage1Entry : m_stage2Entry);
    // Counted from the moment the stage stood alone, that is after the
    // transition that brought it in.
    if (now() - (entry + static_cast<unsigned>(m_transitionDuration)) > standsFor)
        changeStage(next, 1, 3, duration);
}

void d_mainMenu::updateMainScreen(bool inTransition)
{
    if (!inTransition && released(keyEscape) && getConfigBool("debugMode"))
        mainApp->changeDemo("Debug Menu");
    if (pressed(keyDown) && m_mainSelection < 3)
        ++m_mainSelection;
    if (pressed(keyUp) && m_mainSelection > 0)
        --m_mainSelection;
    if (!inTransition && (pressed(keyEnter) || pressed(keySpace)))
    {
        const int targets[4] = {stageDifficulty, stageConfig, stageCredits, stageRunAway};
        changeStage(targets[m_mainSelection], 1, 3, 2000);
    }
    updateThunder();
}

void d_mainMenu::updateThunder()
{
    if (now() - m_lastThunderTime <= static_cast<unsigned>(m_thunderDelay))
        return;
    playThunder(m_nextThunderChoice);
    m_lastThunderTime = now();
    m_thunderDelay = randomInt(stormGapMin, stormGapMax);
    m_nextThunderChoice = randomInt(1, 3);
}

void d_mainMenu::playThunder(int choice)
{
    if (choice >= 1 && choice <= 3)
        m_randomThunderChannel = playSound(m_thunderSounds[choice - 1], 0, 0, false);
}

void d_mainMenu::startWindyLoop()
{
    m_windyChannel = playSound(m_windySound, -1, 0, true);
    setChannelVolume(m_windyChannel, 0.75f);
    unpauseChannel(m_windyChannel);
}

bool d_mainMenu::fadeAndSettle(float perSecond, bool inTransition)
{
    adjustAllChannelVolumes(-perSecond * static_cast<float>(m_timer->getFrameTime()));
    return !inTransition;
}

void d_mainMenu::updateLightning()
{
    m_flashAlpha -= 5.0f * static_cast<float>(m_timer->getFrameTime());
    if (m_flashAlpha < 0.0f)
        m_flashAlpha = 0.0f;
    if (now() - m_lastFlashTime > static_cast<unsigned>(m_flashDelay))
    {
        m_lastFlashTime = now();
        m_flashAlpha = 1.0f;
        m_flashDelay = randomInt(stormGapMin, stormGapMax);
    }
}

bool d_mainMenu::pressed(unsigned char key) const
{
    return m_inputState->wasKeyPressed(key);
}

bool d_mainMenu::released(unsigned char key) const
{
    return m_inputState->wasKeyReleased(key);
}

unsigned d_mainMenu::now() const
{
    return m_timer->getTime(false, false);
}

void d_mainMenu::customShutdown()
{
    int* slots[] = {&m_thunderSounds[2], &m_thunderSounds[1], &m_thunderSounds[0], &m_rainLoopSound,
                    &m_windySound,       &m_thunderSound,      &m_thunderRumbleSound, &m_windSound};
    for (int* slot : slots)
    {
        if (*slot != -1)
            releaseSound(*slot);
        *slot = -1;
    }
    // Their channels were stopped by the demo switch.
    m_windChannel = m_thunderRumbleChannel = m_thunderChannel = m_windyChannel = m_rainLoopChannel = 0;
    m_randomThunderChannel = 0;

    const struct
    {
        const char* debugText;
        g_surface** surface;
    } surfaces[] = {
        {"Destroying background landscape.", &m_landscape},
        {"Destroying background clouds.", &m_clouds},
        {"Destroying next stage surface for main menu.", &m_nextStageSurface},
        {"Destroying current stage surface for main menu.", &m_currentStageSurface},
    };
    for (const auto& s : surfaces)
    {
        LOG_DEBUG(s.debugText);
        if (*s.surface)
            m_renderSystem->destroySurface(*s.surface);
        *s.surface = nullptr;
    }
    LOG_DEBUG("Destroying main menu rectangle mesh.");
    if (m_quad)
        m_renderSystem->destroyMesh(m_quad);
    m_quad = nullptr;
    const struct
    {
        const char* debugText;
        g_font** font;
    } fonts[] = {
        {"Destroying third font for main menu.", &m_font3},
        {"Destroying second font for main menu.", &m_font2},
        {"Destroying default font for main menu.", &m_font},
    };
    for (const auto& f : fonts)
    {
        LOG_DEBUG(f.debugText);
        if (*f.font)
            m_renderSystem->destroyFont(*f.font);
        *f.font = nullptr;
    }
    LOG_DEBUG("Freeing custom effect for main menu.");
    if (m_effect)
        m_renderSystem->destroyEffect(m_effect);
    m_effect = nullptr;
}
