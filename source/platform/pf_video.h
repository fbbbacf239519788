#pragma once

// Starts SDL's video once more (SDL counts the starts; each one that
// succeeded is ended with SDL_QuitSubSystem). SDL's offscreen and dummy
// drivers draw into nothing, so they are taken only when SDL_VIDEODRIVER
// names them, as the tests do: without a real display the start fails, and
// the first such failure says so in one line on standard error.
bool pf_startVideo();

// True once a start failed for want of a display: the program should then
// end with a failure status.
bool pf_noDisplay();
