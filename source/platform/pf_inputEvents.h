#pragma once

union SDL_Event;

// The window's event pump hands every keyboard and mouse event here, so the
// device state changes as events arrive (they never wait in the window's
// message queue).
void pf_inputHandleEvent(const SDL_Event& event);
