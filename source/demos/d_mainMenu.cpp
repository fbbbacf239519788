#include "demos/d_mainMenu.h"

#include "core/c_config.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "platform/pf_clock.h"

namespace
{
typedef d_menuStages s;
// The "Loading." screen stays up this long before the intro.
const unsigned loadingPause = 1000;
// "run away" ends the program this long after the choice.
const unsigned runAwayTime = 5000;
}

d_mainMenu::d_mainMenu()
{
    m_name = "Main Menu";
}

bool d_mainMenu::customSetup()
{
    if (!m_painter.create(m_renderSystem, m_display) || !m_storm.load())
        return false;
    m_storm.startLoops();
    m_screens.reset();
    openFirstStage();
    m_storm.startLightning(m_timer->getTime(true, false));
    return true;
}

// From black into the title sequence, or, back from the intro, a level or
// the credits ("skip_intro"), straight to the main screen.
void d_mainMenu::openFirstStage()
{
    m_stages.show(s::stageBlack);
    if (getConfigBool("skip_intro"))
        changeStage(s::stageMain, 1, 1, 2000);
    else
        changeStage(s::stageSplash1, 1, 1, 3700);
}

void d_mainMenu::customFrame()
{
    m_storm.updateLightning(now(), static_cast<float>(m_timer->getFrameTime()));
    if (!m_stages.inTransition())
    {
        updateStage(m_stages.current(), false);
        renderStage(m_stages.current(), nullptr);
        return;
    }
    updateStage(m_stages.current(), true);
    updateStage(m_stages.next(), true);
    // Nothing is drawn in the frame that ends a transition: the back buffer
    // keeps the transition's last picture, which is presented once more.
    if (m_stages.settle(now()))
        return;
    renderTransition();
}

void d_mainMenu::changeStage(int next, int incomingType, int outgoingType, int duration)
{
    m_stages.change(next, incomingType, outgoingType, duration, now());
    enterStage(next);
}

void d_mainMenu::enterStage(int stage)
{
    switch (stage)
    {
    case s::stageSplash2:
        m_storm.playRumble();
        break;
    case s::stageTitle:
        m_storm.playThunder();
        m_storm.startWindyLoop();
        break;
    case s::stageMain:
        m_storm.startThunderTimer(now());
        break;
    case s::stageCredits:
    case s::stageLoading:
    case s::stageRunAway:
        m_storm.playThunder();
        break;
    default:
        m_screens.enter(stage);
        break;
    }
}

void d_mainMenu::updateStage(int stage, bool inTransition)
{
    switch (stage)
    {
    case s::stageSplash1:
        updateSplash(stage, inTransition, 4000, s::stageSplash2, 1500);
        break;
    case s::stageSplash2:
        updateSplash(stage, inTransition, 5000, s::stageTitle, 2000);
        break;
    case s::stageTitle:
        updateSplash(stage, inTransition, 6000, s::stageMain, 2000);
        break;
    case s::stageMain:
        updateMainScreen(inTransition);
        break;
    case s::stageCredits:
        if (fadeAndSettle(0.5f, inTransition))
            mainApp->changeDemo("Credits");
        break;
    case s::stageLoading:
        if (fadeAndSettle(0.5f, inTransition))
        {
            pf_sleep(loadingPause);
            setConfigInt("numLives", 3);
            setConfigInt("score", 0);
            mainApp->changeDemo("Intro");
        }
        break;
    case s::stageRunAway:
        if (fadeAndSettle(0.2f, inTransition) && now() - m_stages.enteredAt(s::stageRunAway) > runAwayTime)
            mainApp->exit();
        break;
    default:
        follow(m_screens.update(stage, keys(), inTransition));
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
        changeStage(s::stageMain, 1, 3, 1500);
        // The title starts the windy loop on its entry; the splash lines
        // that skip it start it here.
        if (stage != s::stageTitle)
            m_storm.startWindyLoop();
        return;
    }
    // Counted from the moment the stage stood alone, that is after the
    // transition that brought it in.
    unsigned alone = m_stages.enteredAt(stage) + static_cast<unsigned>(m_stages.duration());
    if (now() - alone > standsFor)
        changeStage(next, 1, 3, duration);
}

void d_mainMenu::updateMainScreen(bool inTransition)
{
    if (!inTransition && released(keyEscape) && getConfigBool("debugMode"))
        mainApp->changeDemo("Debug Menu");
    follow(m_screens.update(s::stageMain, keys(), inTransition));
    m_storm.updateThunder(now());
}

void d_mainMenu::follow(const d_menuRequest& request)
{
    if (request.stage >= 0)
        changeStage(request.stage, 1, 3, request.duration);
}

// Lowers the channels a little in each frame and reports whether the stage stands alone. Scaling
// by the frame time makes the speed independent of the frame rate: at 0.5 a second, a frame of
// 0.016 seconds takes off 0.008. Call it once per frame, also during the transition, or the fade
// comes out too short.
bool d_mainMenu::fadeAndSettle(float perSecond, bool inTransition)
{
    adjustAllChannelVolumes(-perSecond * static_cast<float>(m_timer->getFrameTime()));
    return !inTransition;
}

d_menuKeys d_mainMenu::keys() const
{
    const i_state* input = m_inputState;
    return {input->wasKeyPressed(keyUp),    input->wasKeyPressed(keyDown),
            input->wasKeyPressed(keyLeft),  input->wasKeyPressed(keyRight),
            input->wasKeyPressed(keyEnter) || input->wasKeyPressed(keySpace),
            input->wasKeyPressed(keyEscape)};
}

bool d_mainMenu::released(unsigned char key) const
{
    return m_inputState->wasKeyReleased(key);
}

// Gives the stored stamp without reading the clock, so calls within one frame agree on the time.
unsigned d_mainMenu::now() const
{
    return m_timer->getTime(false, false);
}

void d_mainMenu::customShutdown()
{
    m_storm.release();
    m_painter.release();
}
