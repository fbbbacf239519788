#pragma once

// Starts SDL's video once more (SDL counts the starts; each one that
// succeeded is ended with SDL_QuitSubSystem). SDL's offscreen and dummy
// drivers draw into nothing, so they are taken only when SDL_VIDEODRIVER
// names them, as the tests do: without a real display the start fails.
bool pf_startVideo();

// True once a start failed for want of a display: the program should then
// end with a failure status and say so (pf_noDisplayMessage) on standard
// error.
bool pf_noDisplay();
const char* pf_noDisplayMessage();
