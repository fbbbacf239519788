#include "platform/pf_video.h"

#include <SDL.h>

#include <cstring>

namespace
{
bool displayMissing = false;

bool drawsIntoNothing(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}

bool pf_startVideo()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        // With no display (or one that does not answer) SDL falls back to a
        // driver that shows nothing: a game nobody sees and nobody can stop.
        if ((asked && *asked) || !drawsIntoNothing(SDL_GetCurrentVideoDriver()))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    displayMissing = true;
    return false;
}

bool pf_noDisplay()
{
    return displayMissing;
}

const char* pf_noDisplayMessage()
{
    return "No display could be opened: set DISPLAY or WAYLAND_DISPLAY to a running display.";
}
