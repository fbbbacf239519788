#pragma once

#include "platform/pf_keyboard.h"
#include "platform/pf_mouse.h"
#include "platform/pf_result.h"

class pf_window;

enum pf_inputDeviceKind
{
    pf_deviceKeyboard,
    pf_deviceMouse
};

// What a device's state read fills: the keyboard's 256 key bytes or a
// pf_mouseState.
enum pf_inputDataFormat
{
    pf_formatNone,
    pf_formatKeyboard,
    pf_formatMouse
};

// Cooperative level: one of exclusive or non-exclusive, and one of
// foreground or background.
enum
{
    pf_coopExclusive = 1,
    pf_coopNonExclusive = 2,
    pf_coopForeground = 4,
    pf_coopBackground = 8
};

// The mouse's immediate state: movement since the last read, wheel in 120ths
// a notch, buttons left, right, middle, fourth with 0x80 while held.
struct pf_mouseState
{
    long x;
    long y;
    long wheel;
    unsigned char buttons[pf_mouseButtonCount];
};

// The system keyboard or mouse, read by immediate state. A device must be
// acquired to be read; one with the foreground level cannot be acquired
// while its window is not in front and loses its acquisition when the
// window leaves the front (the next read says so once, then "not acquired").
// A window not shown yet counts as in front. A key or button that went down
// and up again between two reads reads held once. An exclusive mouse hides
// the system cursor and reports raw movement (SDL's relative mouse mode)
// while acquired.
class pf_inputDevice
{
public:
    explicit pf_inputDevice(pf_inputDeviceKind kind);
    ~pf_inputDevice();

    pf_inputDeviceKind getKind() const { return m_kind; }
    bool isAcquired() const { return m_acquired; }

    long setDataFormat(pf_inputDataFormat format);
    long setCooperativeLevel(pf_window* window, unsigned flags);
    long acquire();
    long unacquire();
    // size: 256 for the keyboard, sizeof(pf_mouseState) for the mouse.
    long getDeviceState(unsigned size, void* data);
    // Unacquires and deletes the device.
    void release();

private:
    pf_inputDevice(const pf_inputDevice&) = delete;
    pf_inputDevice& operator=(const pf_inputDevice&) = delete;

    bool windowInFront() const;
    void endAcquisition();

    pf_inputDeviceKind m_kind;
    pf_inputDataFormat m_format;
    unsigned m_flags;
    // The window by id, so a device outliving its window never touches it.
    unsigned m_windowId;
    bool m_acquired;
    unsigned m_lossCount;
    pf_keyboardPresses m_presses;
    pf_mouseMotion m_motion;
};
