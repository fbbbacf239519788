#pragma once

// The system mouse as the input layer's devices see it: movement and wheel
// added up per reader between reads, the four buttons (left, right, middle,
// fourth) with 0x80 while held, and the system cursor's screen position. It
// changes as the window pump hands over SDL's mouse events.

enum { pf_mouseButtonCount = 4 };

// One reader's movement since its last read; the wheel in 120ths a notch;
// the buttons that went down (0x80), so a click quicker than the time
// between two reads is still seen held once.
struct pf_mouseMotion
{
    long x = 0;
    long y = 0;
    long wheel = 0;
    unsigned char pressed[pf_mouseButtonCount] = {};
};

// A registered reader collects every movement until it is unregistered.
void pf_mouseRegisterMotion(pf_mouseMotion* motion);
void pf_mouseUnregisterMotion(pf_mouseMotion* motion);
void pf_mouseGetButtons(unsigned char buttons[pf_mouseButtonCount]);

// The system cursor's position on the screen. Where the video driver cannot
// tell (offscreen, Wayland), the last pointer position seen over a window of
// ours plus that window's client origin at the time.
void pf_getCursorPos(int& x, int& y);

// Fed by the event pump (pf_inputEvents.cpp).
void pf_mouseMoved(unsigned windowId, int x, int y, int dx, int dy);
void pf_mouseWheel(long delta);
// index: 0 left, 1 right, 2 middle, 3 fourth; others are ignored.
void pf_mouseSetButton(int index, bool down);
