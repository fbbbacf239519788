/*
 * Wraps a derived demo's three custom hooks in fixed steps. The system pointers are stored before
 * customSetup and cleared after customShutdown, because the hooks work through them. When
 * customSetup fails they stay set, so shutdown() can still free what was made.
 */
#include "demos/d_baseDemo.h"

#include "graphics/g_display.h"

d_baseDemo::d_baseDemo()
    : m_display(nullptr), m_timer(nullptr), m_inputState(nullptr), m_renderSystem(nullptr),
      m_name("Default Base Demo")
{
}

d_baseDemo::~d_baseDemo()
{
}

bool d_baseDemo::setup(g_display* display, c_timer* timer, i_state* inputState, g_renderSystem* renderSystem)
{
    m_display = display;
    m_timer = timer;
    m_inputState = inputState;
    m_renderSystem = renderSystem;
    if (!customSetup())
        return false;

    // The window is made hidden and first appears once a demo is ready.
    c_string title("Ostvallenmir - ");
    title.append(m_name);
    m_display->setTitle(title.c_str());
    m_display->show(true);
    return true;
}

void d_baseDemo::frame()
{
    customFrame();
}

void d_baseDemo::shutdown()
{
    customShutdown();
    m_display = nullptr;
    m_timer = nullptr;
    m_inputState = nullptr;
    m_renderSystem = nullptr;
}
