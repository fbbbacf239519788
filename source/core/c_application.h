#pragma once

#include <string>

#include "graphics/g_display.h"
#include "core/c_timer.h"
#include "input/i_state.h"
#include "input/i_core.h"
#include "platform/pf_testSeams.h"
#include "platform/pf_window.h"

class pf_singleInstance;

// The program's spine: owns the display, the frame timer, the input state and
// the input core, runs the start-up sequence, the main loop and the shutdown
// sequence. The game object derives from it and fills the three hooks.
class c_application
{
public:
    c_application();
    virtual ~c_application();

    void run(void* instance);
    // Ends the run: the main loop stops at the end of the pass that asked,
    // and the game's frame runs no more. Posts the quit message too, for
    // the loops that wait on it (a device reset); safe at any time.
    void exit();
    // Ends the run as a failure: start-up, a demo's set-up or the loading of
    // content failed. The entry point then exits with status 1.
    void exitWithFailure();
    bool exitRequested() const { return m_exitRequested; }
    // True when the last run ended through a failure (its start-up, its
    // configuration or exitWithFailure).
    bool failed() const { return m_failed; }
    void pause(bool pause);

    virtual bool setup();
    virtual void frame();
    virtual void shutdown();

    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    g_display* getDisplay() { return &m_display; }
    c_timer* getTimer() { return &m_timer; }
    i_state* getInputState() { return &m_inputState; }
    i_core* getInputCore() { return &m_inputCore; }

    // A later copy of the game asks through this guard to raise our window.
    void setInstanceGuard(pf_singleInstance* guard) { m_instanceGuard = guard; }

protected:
    void* m_instance;
    bool m_running;
    bool m_paused;
    g_display m_display;
    c_timer m_timer;
    i_state m_inputState;
    i_core m_inputCore;

private:
    bool startUp();
    void mainLoop();
    void shutDown();
    bool stepFailed(pf_startupStep step, bool ok) const;
    void countFrame();
    void captureBackBuffer(const std::string& path);

    pf_singleInstance* m_instanceGuard;
    bool m_exitRequested;
    bool m_failed;
    unsigned m_framesRun;
};

// The game window's procedure: closing or destroying the window ends the
// game, losing and regaining the foreground pauses and resumes it.
void WinProc(pf_window* window, pf_messageType type);
