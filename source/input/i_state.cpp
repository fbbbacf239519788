/*
 * Keeps held states, one-frame edges and pointer data for keyboard and mouse in plain arrays. The
 * feeders set held flags and edges together; clearEvents() wipes only the edges, movement and
 * wheel, so it has to run between frames or a press would be reported again. The armed flags link
 * a release to a press that was seen.
 */
#include "input/i_state.h"

#include <cstring>

#include "core/c_logger.h"

i_state::i_state()
{
    initialize();
}

i_state::~i_state()
{
    shutdown();
}

bool i_state::initialize()
{
    LOG_DEBUG("Initializing default input states.");
    zero();
    return true;
}

void i_state::shutdown()
{
    LOG_DEBUG("Resetting default input states.");
    zero();
}

void i_state::zero()
{
    std::memset(m_keyDown, 0, sizeof(m_keyDown));
    std::memset(m_buttonDown, 0, sizeof(m_buttonDown));
    std::memset(m_keyArmed, 1, sizeof(m_keyArmed));
    std::memset(m_buttonArmed, 1, sizeof(m_buttonArmed));
    m_x = 0;
    m_y = 0;
    clearEvents();
}

void i_state::clearEvents()
{
    std::memset(m_keyPressed, 0, sizeof(m_keyPressed));
    std::memset(m_keyReleased, 0, sizeof(m_keyReleased));
    std::memset(m_buttonPressed, 0, sizeof(m_buttonPressed));
    std::memset(m_buttonReleased, 0, sizeof(m_buttonReleased));
    m_mouseMoved = false;
    m_wheelMoved = false;
    m_dx = 0;
    m_dy = 0;
    m_wheel = 0;
}

// Held flags stay set here, so for a key held now the later setKey(key, false) finds it unarmed
// and records no release; the next press arms it again.
void i_state::dropEdgesUntilPressed()
{
    clearEvents();
    std::memset(m_keyArmed, 0, sizeof(m_keyArmed));
    std::memset(m_buttonArmed, 0, sizeof(m_buttonArmed));
}

bool i_state::isKeyDown(unsigned char key) const
{
    return m_keyDown[key] != 0;
}

bool i_state::wasKeyPressed(unsigned char key) const
{
    return m_keyPressed[key] != 0;
}

bool i_state::wasKeyReleased(unsigned char key) const
{
    return m_keyReleased[key] != 0;
}

bool i_state::isMouseButtonDown(int button) const
{
    return validButton(button) && m_buttonDown[button] != 0;
}

bool i_state::wasMouseButtonPressed(int button) const
{
    return validButton(button) && m_buttonPressed[button] != 0;
}

bool i_state::wasMouseButtonReleased(int button) const
{
    return validButton(button) && m_buttonReleased[button] != 0;
}

void i_state::getMousePosition(int& x, int& y) const
{
    x = m_x;
    y = m_y;
}

int i_state::getMouseWheel() const
{
    return m_wheel;
}

// Edges come from comparing with the stored state, so repeating the same state adds none. The held
// flag is written last because the comparison needs the old one.
void i_state::setKey(unsigned char key, bool down)
{
    bool wasDown = m_keyDown[key] != 0;
    if (down && !wasDown)
    {
        m_keyPressed[key] = 1;
        m_keyArmed[key] = 1;
    }
    else if (!down && wasDown && m_keyArmed[key])
        m_keyReleased[key] = 1;
    m_keyDown[key] = down ? 1 : 0;
}

// Unlike setKey(), this does not compare with the held state: each call with down true marks a
// press, so call it on changes only.
void i_state::setMouseButton(int button, bool down)
{
    if (!validButton(button))
        return;
    m_buttonDown[button] = down ? 1 : 0;
    if (down)
    {
        m_buttonPressed[button] = 1;
        m_buttonArmed[button] = 1;
    }
    else if (m_buttonArmed[button])
        m_buttonReleased[button] = 1;
}

// The movement is that of the latest call, not a sum: going from 10 to 15 and then to 12 leaves
// m_dx at -3.
void i_state::setMousePosition(int x, int y)
{
    m_dx = x - m_x;
    m_dy = y - m_y;
    m_x = x;
    m_y = y;
    if (m_dx != 0 || m_dy != 0)
        m_mouseMoved = true;
}

void i_state::setMouseWheel(int delta)
{
    m_wheel = delta;
    if (delta != 0)
        m_wheelMoved = true;
}
