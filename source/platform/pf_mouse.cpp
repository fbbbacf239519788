/*
 * Keeps the held buttons and the last cursor position for the whole program, and adds movement,
 * wheel steps and presses to each registered reader's own totals. The event handler feeds it;
 * acquired devices read their totals and clear them, so one device's read takes nothing from
 * another.
 */
#include "platform/pf_mouse.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pf_window.h"

namespace
{
// Not owned: a reader must unregister before its memory goes, as pf_inputDevice does when its
// acquisition ends.
std::vector<pf_mouseMotion*> readers;
unsigned char buttonState[pf_mouseButtonCount];
int cursorX = 0;
int cursorY = 0;

// Drivers that can tell where the cursor is anywhere on the screen; with
// the others (offscreen, Wayland) only the pointer seen over our windows is
// known.
bool driverKnowsGlobalCursor()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0 ||
                                 std::strcmp(driver, "cocoa") == 0);
}

void clientOrigin(unsigned windowId, int& x, int& y)
{
    // Stays 0, 0 when neither lookup knows the window, so the position is then relative to the
    // window.
    x = 0;
    y = 0;
    if (pf_window* window = pf_window::fromSdlWindowId(windowId))
        window->getClientOrigin(x, y);
    else if (SDL_Window* sdlWindow = SDL_GetWindowFromID(windowId))
        SDL_GetWindowPosition(sdlWindow, &x, &y);
}
}

void pf_mouseRegisterMotion(pf_mouseMotion* motion)
{
    if (std::find(readers.begin(), readers.end(), motion) == readers.end())
        readers.push_back(motion);
}

void pf_mouseUnregisterMotion(pf_mouseMotion* motion)
{
    readers.erase(std::remove(readers.begin(), readers.end(), motion), readers.end());
}

void pf_mouseGetButtons(unsigned char buttons[pf_mouseButtonCount])
{
    std::memcpy(buttons, buttonState, sizeof(buttonState));
}

void pf_getCursorPos(int& x, int& y)
{
    // Outside the window no events arrive, so ask the system there.
    if (driverKnowsGlobalCursor())
    {
        SDL_GetGlobalMouseState(&x, &y);
        return;
    }
    x = cursorX;
    y = cursorY;
}

void pf_mouseMoved(unsigned windowId, int x, int y, int dx, int dy)
{
    int originX, originY;
    clientOrigin(windowId, originX, originY);
    // Event positions are relative to the window: an origin of 100 and an x of 20 give 120.
    cursorX = originX + x;
    cursorY = originY + y;
    for (pf_mouseMotion* motion : readers)
    {
        // Readers get the relative movement, which does not depend on the cursor position above.
        motion->x += dx;
        motion->y += dy;
    }
}

void pf_mouseWheel(long delta)
{
    for (pf_mouseMotion* motion : readers)
        motion->wheel += delta;
}

void pf_mouseSetButton(int index, bool down)
{
    if (index < 0 || index >= pf_mouseButtonCount)
        return;
    // Only the change from up to down counts as a press; the flag outlasts a release until the
    // reader clears it.
    if (down && buttonState[index] == 0)
    {
        for (pf_mouseMotion* motion : readers)
            motion->pressed[index] = 0x80;
    }
    buttonState[index] = down ? 0x80 : 0;
}
