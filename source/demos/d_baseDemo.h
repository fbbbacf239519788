#pragma once

#include "core/c_string.h"

class g_display;
class c_timer;
class i_state;
class g_renderSystem;

// Base of every game mode and tool. A demo object is made once and set up and
// shut down any number of times, so customShutdown must leave it ready for
// the next customSetup, also when that customSetup failed or never ran.
class d_baseDemo
{
public:
    d_baseDemo();
    virtual ~d_baseDemo();

    // Stores the system pointers and runs customSetup; on success titles,
    // shows and raises the window.
    bool setup(g_display* display, c_timer* timer, i_state* inputState, g_renderSystem* renderSystem);
    void frame();
    void shutdown();

    const char* getName() const { return m_name.c_str(); }

protected:
    virtual bool customSetup() = 0;
    virtual void customFrame() = 0;
    virtual void customShutdown() = 0;

    g_display* m_display;
    c_timer* m_timer;
    i_state* m_inputState;
    g_renderSystem* m_renderSystem;
    c_string m_name;
};
