#include "platform/pf_inputDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/pf_keyboard.h"
#include "platform/pf_testSeams.h"
#include "platform/pf_window.h"

namespace
{
const unsigned keyboardStateSize = 256;
// Losses a test forced on the devices of a kind; a device acquired before
// the latest one has lost its acquisition.
unsigned lossesOf(pf_inputDeviceKind kind)
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams ? seams->forcedInputLosses(kind) : 0;
}

bool forcedBackground()
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams && seams->inputInBackground();
}
}

pf_inputDevice::pf_inputDevice(pf_inputDeviceKind kind)
    : m_kind(kind), m_format(pf_formatNone), m_flags(pf_coopNonExclusive | pf_coopBackground), m_windowId(0),
      m_acquired(false), m_lossCount(0)
{
}

pf_inputDevice::~pf_inputDevice()
{
    endAcquisition();
}

long pf_inputDevice::setDataFormat(pf_inputDataFormat format)
{
    if (m_acquired)
        return pf_inAcquired;
    bool matches = (m_kind == pf_deviceKeyboard && format == pf_formatKeyboard) ||
                   (m_kind == pf_deviceMouse && format == pf_formatMouse);
    if (!matches)
        return pf_inInvalidParam;
    m_format = format;
    return pf_inOk;
}

long pf_inputDevice::setCooperativeLevel(pf_window* window, unsigned flags)
{
    if (m_acquired)
        return pf_inAcquired;
    bool exclusive = (flags & pf_coopExclusive) != 0;
    bool foreground = (flags & pf_coopForeground) != 0;
    if (exclusive == ((flags & pf_coopNonExclusive) != 0) || foreground == ((flags & pf_coopBackground) != 0) ||
        (flags & ~unsigned(pf_coopExclusive | pf_coopNonExclusive | pf_coopForeground | pf_coopBackground)) != 0)
        return pf_inInvalidParam;
    if ((exclusive || foreground) && (window == nullptr || !window->exists()))
        return pf_inBadHandle;
    m_flags = flags;
    m_windowId = window != nullptr ? window->getSdlWindowId() : 0;
    return pf_inOk;
}

long pf_inputDevice::acquire()
{
    if (m_format == pf_formatNone)
        return pf_inInvalidParam;
    if (m_acquired)
        return pf_inOk;
    if (!windowInFront())
        return pf_inAccessDenied;
    m_acquired = true;
    m_lossCount = lossesOf(m_kind);
    if (m_kind == pf_deviceKeyboard)
    {
        // Keys pressed while the device was not held are not delivered.
        m_presses = pf_keyboardPresses();
        pf_keyboardRegisterPresses(&m_presses);
    }
    else
    {
        // Movement made while the device was not held is not delivered.
        m_motion = pf_mouseMotion();
        pf_mouseRegisterMotion(&m_motion);
        // Without native relative mode (the offscreen driver) the raw
        // movement still arrives; only the cursor stays visible.
        if (m_flags & pf_coopExclusive)
            SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    return pf_inOk;
}

long pf_inputDevice::unacquire()
{
    endAcquisition();
    return pf_inOk;
}

long pf_inputDevice::getDeviceState(unsigned size, void* data)
{
    if (data == nullptr)
        return pf_inBadPointer;
    unsigned expected = m_kind == pf_deviceKeyboard ? keyboardStateSize : unsigned(sizeof(pf_mouseState));
    if (m_format == pf_formatNone || size != expected)
        return pf_inInvalidParam;
    if (!m_acquired)
        return pf_inNotAcquired;
    if (!windowInFront() || m_lossCount != lossesOf(m_kind))
    {
        endAcquisition();
        return pf_inInputLost;
    }
    if (m_kind == pf_deviceKeyboard)
    {
        unsigned char* keys = static_cast<unsigned char*>(data);
        pf_keyboardGetState(keys);
        for (unsigned code = 0; code < keyboardStateSize; ++code)
            keys[code] |= m_presses.down[code];
        m_presses = pf_keyboardPresses();
        return pf_inOk;
    }
    pf_mouseState* state = static_cast<pf_mouseState*>(data);
    state->x = m_motion.x;
    state->y = m_motion.y;
    state->wheel = m_motion.wheel;
    pf_mouseGetButtons(state->buttons);
    for (int button = 0; button < pf_mouseButtonCount; ++button)
        state->buttons[button] |= m_motion.pressed[button];
    m_motion = pf_mouseMotion();
    return pf_inOk;
}

void pf_inputDevice::release()
{
    delete this;
}

bool pf_inputDevice::windowInFront() const
{
    if (!(m_flags & pf_coopForeground))
        return true;
    pf_window* window = pf_window::fromSdlWindowId(m_windowId);
    if (window == nullptr)
        return false;
    // The game's window is made hidden and the input core is created before
    // the first demo shows it; a window that is not shown yet is behind
    // nothing, so its devices can be acquired (they read nothing, as no key
    // events reach a hidden window). Once shown, focus decides.
    if (!window->isVisible() && !window->isMinimised())
        return true;
    return window->isForeground() && !forcedBackground();
}

void pf_inputDevice::endAcquisition()
{
    if (!m_acquired)
        return;
    m_acquired = false;
    if (m_kind == pf_deviceKeyboard)
        pf_keyboardUnregisterPresses(&m_presses);
    else
    {
        pf_mouseUnregisterMotion(&m_motion);
        if (m_flags & pf_coopExclusive)
            SDL_SetRelativeMouseMode(SDL_FALSE);
    }
}
