/*
 * Turns raw DirectInput keyboard and mouse readings into change events on the input state. The
 * devices are opened in create, and update does nothing until that has succeeded. Each update
 * reads the keyboard first and then the mouse, compares the reading with the levels kept from the
 * last good one, and forwards only the differences. Pointer movement goes through updatePosition,
 * which keeps its own copy of the position inside the display's bounds. A failed read costs one
 * pass, because the device is acquired again and the stored levels stay as they were.
 */
#include "input/i_core.h"

#include <cstring>

#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "graphics/g_display.h"
#include "input/i_state.h"
#include "platform/pf_input.h"
#include "platform/pf_mouse.h"
#include "platform/pf_window.h"

namespace
{
// The device reports buttons left, right, middle; the input state numbers
// them left, middle, right.
const int deviceButtonOf[3] = {0, 2, 1};
}

i_core::i_core()
    : m_input(nullptr), m_keyboard(nullptr), m_mouse(nullptr), m_x(0.0f), m_y(0.0f), m_wheel(0),
      m_sensitivity(0.0f), m_display(nullptr), m_state(nullptr)
{
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_buttons, 0, sizeof(m_buttons));
}

i_core::~i_core()
{
    LOG_DEBUG("Destroying input core in deconstructor.");
    destroy();
}

// A failing step returns false at once and leaves whatever was made so far in the members, where
// destroy finds and releases it.
bool i_core::create(g_display* display, float sensitivity, i_state* state)
{
    pf_window* window = display != nullptr ? display->getWindow() : nullptr;
    bool fullscreen = display != nullptr && display->isFullscreen();

    LOG_DEBUG("Creating primary DirectInput object.");
    if (diFailed(pf_input::create(&m_input)))
    {
        LOG_ERROR("Failed to create primary DirectInput object.");
        return false;
    }

    LOG_DEBUG("Creating DirectInput keyboard device.");
    if (diFailed(m_input->createDevice(pf_deviceKeyboard, &m_keyboard)))
    {
        LOG_ERROR("Failed to create DirectInput keyboard.");
        return false;
    }
    LOG_DEBUG("Setting DirectInput keyboard data format.");
    // DirectInput needs the data format before a device can be acquired, so the order format,
    // cooperative level, acquire must stay.
    if (diFailed(m_keyboard->setDataFormat(pf_formatKeyboard)))
    {
        LOG_ERROR("Failed to set DirectInput keyboard data format.");
        return false;
    }
    LOG_DEBUG("Setting DirectInput keyboard cooperative level.");
    // Foreground access means the device is lost when the window loses focus, which is why
    // updateKeyboard has to be able to acquire it again.
    if (diFailed(m_keyboard->setCooperativeLevel(window, pf_coopNonExclusive | pf_coopForeground)))
    {
        LOG_ERROR("Failed to set DirectInput keyboard cooperative level.");
        return false;
    }
    LOG_DEBUG("Actuire DirectInput keyboard.");
    if (diFailed(m_keyboard->acquire()))
    {
        LOG_ERROR("Failed to acquire DirectInput keyboard.");
        return false;
    }

    LOG_DEBUG("Creating DirectInput mouse device.");
    if (diFailed(m_input->createDevice(pf_deviceMouse, &m_mouse)))
    {
        LOG_ERROR("Failed to create DirectInput mouse.");
        return false;
    }
    LOG_DEBUG("Setting DirectInput mouse data format.");
    if (diFailed(m_mouse->setDataFormat(pf_formatMouse)))
    {
        LOG_ERROR("Failed to set DirectInput mouse data format.");
        return false;
    }
    LOG_DEBUG("Setting DirectInput mouse cooperative level.");
    // Windowed mode must not take the mouse exclusively, since updatePosition then relies on the
    // system cursor still moving.
    unsigned mouseLevel = (fullscreen ? pf_coopExclusive : pf_coopNonExclusive) | pf_coopForeground;
    if (diFailed(m_mouse->setCooperativeLevel(window, mouseLevel)))
    {
        LOG_ERROR("Failed to set DirectInput mouse cooperative level.");
        return false;
    }
    LOG_DEBUG("Acquire DirectInput mouse.");
    if (diFailed(m_mouse->acquire()))
    {
        LOG_ERROR("Failed to acquire DirectInput mouse.");
        return false;
    }

    // The pointer starts in the middle, at 400, 300 on an 800 by 600 display, and full-screen
    // movement is added to that start.
    m_x = display->getWidth() * 0.5f;
    m_y = display->getHeight() * 0.5f;
    m_wheel = 0;
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_buttons, 0, sizeof(m_buttons));
    // These two pointers are what update tests, so they are set only after both devices have been
    // acquired.
    m_display = display;
    m_sensitivity = sensitivity;
    m_state = state;
    return true;
}

void i_core::update()
{
    // Nothing to read or to feed before a successful create.
    if (m_display == nullptr || m_state == nullptr)
        return;
    updateKeyboard();
    updateMouse();
}

void i_core::updateKeyboard()
{
    unsigned char keys[256];
    // After a failed read m_keys is left alone, so a key let go in the meantime is reported as
    // released by the next good read.
    if (m_keyboard->getDeviceState(sizeof(keys), keys) < 0)
    {
        m_keyboard->acquire();
        return;
    }
    for (int code = 0; code < 256; ++code)
    {
        // DirectInput flags a held key in the top bit. Reducing it to 0 or 1 makes it comparable
        // with m_keys: 0x80 against a stored 0 sends one press, and the same reading next pass
        // sends nothing.
        unsigned char down = (keys[code] & 0x80) ? 1 : 0;
        if (down != m_keys[code])
            m_state->setKey(static_cast<unsigned char>(code), down != 0);
        m_keys[code] = down;
    }
}

void i_core::updateMouse()
{
    pf_mouseState mouse;
    if (m_mouse->getDeviceState(sizeof(mouse), &mouse) < 0)
    {
        m_mouse->acquire();
        return;
    }

    // The position goes first, so the state already holds this pass's pointer when a button change
    // arrives.
    updatePosition(mouse.x, mouse.y);

    m_wheel = static_cast<int>(mouse.wheel);
    if (m_wheel != 0)
        m_state->setMouseWheel(m_wheel);

    for (int button = 0; button < 3; ++button)
    {
        // The table swaps the last two buttons: state button 1, the middle one, is read from
        // device byte 2.
        unsigned char down = (mouse.buttons[deviceButtonOf[button]] & 0x80) ? 1 : 0;
        if (down != m_buttons[button])
            m_state->setMouseButton(button, down != 0);
        m_buttons[button] = down;
    }
}

void i_core::updatePosition(long moveX, long moveY)
{
    if (m_display->isFullscreen())
    {
        // The sum is kept as a float so that slow movement is not lost: at sensitivity 0.5, two
        // moves of 1 add up to a whole pixel.
        m_x += moveX * m_sensitivity;
        m_y += moveY * m_sensitivity;
        // Clamping the stored sum keeps a push past the edge from building up distance that must
        // be undone before the pointer comes back.
        clampToDisplay(m_x, m_y);
        if (moveX != 0 || moveY != 0)
            m_state->setMousePosition(static_cast<int>(m_x), static_cast<int>(m_y));
        return;
    }

    // The cursor over the client area, scaled back from the window into the
    // back buffer that present stretched over it.
    pf_window* window = m_display->getWindow();
    int cursorX, cursorY, originX = 0, originY = 0;
    pf_getCursorPos(cursorX, cursorY);
    if (window != nullptr)
        window->getClientOrigin(originX, originY);
    // With the cursor at 500 and the client origin at 100, x is 400; a window twice as wide as the
    // back buffer brings that to 200.
    float x = static_cast<float>(cursorX - originX);
    float y = static_cast<float>(cursorY - originY);
    if (window != nullptr)
        window->clientToBackBuffer(x, y, x, y);
    // Dropping the fraction lets the comparison below work on whole pixels, so scaling remainders
    // don't count as movement.
    x = static_cast<float>(static_cast<int>(x));
    y = static_cast<float>(static_cast<int>(y));
    clampToDisplay(x, y);
    if (x != m_x || y != m_y)
    {
        m_state->setMousePosition(static_cast<int>(x), static_cast<int>(y));
        m_x = x;
        m_y = y;
    }
}

// Keeps both values on a real pixel: with a width of 800, -3 becomes 0 and 800 becomes 799.
void i_core::clampToDisplay(float& x, float& y) const
{
    float width = static_cast<float>(m_display->getWidth());
    float height = static_cast<float>(m_display->getHeight());
    if (x < 0.0f)
        x = 0.0f;
    if (y < 0.0f)
        y = 0.0f;
    if (x >= width)
        x = width - 1.0f;
    if (y >= height)
        y = height - 1.0f;
}

// Can run after a partial create or twice in a row, since each pointer is tested and then cleared.
// The devices go before the interface that made them.
void i_core::destroy()
{
    LOG_DEBUG("Destroying DirectInput mouse.");
    if (m_mouse != nullptr)
    {
        m_mouse->unacquire();
        m_mouse->release();
        m_mouse = nullptr;
    }
    LOG_DEBUG("Destroying DirectInput keyboard.");
    if (m_keyboard != nullptr)
    {
        m_keyboard->unacquire();
        m_keyboard->release();
        m_keyboard = nullptr;
    }
    LOG_DEBUG("Destroying primary DirectInput interface.");
    if (m_input != nullptr)
    {
        m_input->release();
        m_input = nullptr;
    }
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_buttons, 0, sizeof(m_buttons));
    m_x = 0.0f;
    m_y = 0.0f;
    m_wheel = 0;
    m_sensitivity = 0.0f;
    m_display = nullptr;
    m_state = nullptr;
}
