#pragma once

union SDL_Event;

// The window's event pump hands every keyboard and mouse event to the
// handler registered here (none: they are dropped), so the device state
// changes as events arrive (they never wait in the window's message queue).
typedef void (*pf_inputEventHandler)(const SDL_Event& event);
void pf_setInputEventHandler(pf_inputEventHandler handler);

// The input layer's handler; pf_input::create registers it.
void pf_inputHandleEvent(const SDL_Event& event);
