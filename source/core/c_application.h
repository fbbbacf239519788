#pragma once

#include <string>

#include "graphics/g_display.h"
#include "core/c_timer.h"
#include "input/i_state.h"
#include "input/i_core.h"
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
    // Posts the quit message; touches no state, so it is safe at any time.
    void exit();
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

    // For tests, never set by the game: end the run after this many passes
    // of the main loop (0: no limit), and write the back buffer as it stands
    // after the last of them to a binary PPM file.
    void setFrameLimit(unsigned frames) { m_frameLimit = frames; }
    void setCaptureFile(const std::string& path) { m_captureFile = path; }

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
    bool stepFailed(int step, bool ok) const;
    void countFrame();
    void captureBackBuffer();

    pf_singleInstance* m_instanceGuard;
    unsigned m_frameLimit;
    unsigned m_framesRun;
    std::string m_captureFile;
};

// The game window's procedure: closing or destroying the window ends the
// game, losing and regaining the foreground pauses and resumes it.
void WinProc(pf_window* window, pf_messageType type);
