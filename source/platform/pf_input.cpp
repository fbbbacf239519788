/*
 * Turns SDL's keyboard and mouse events into the calls that update the shared input state, and
 * creates the devices that read it. Creating the root object starts SDL's event subsystem and then
 * registers the handler; from there events flow to the keyboard and mouse modules without passing
 * through the object.
 */
#include "platform/pf_input.h"

#include <SDL.h>

#include <new>

#include "platform/pf_inputEvents.h"
#include "platform/pf_keyboard.h"
#include "platform/pf_keyboardTable.h"
#include "platform/pf_mouse.h"

namespace
{
// One wheel notch, in the units the game's wheel readings use.
const long wheelNotch = 120;

// SDL numbers the buttons left 1, middle 2, right 3, first extra 4; the
// device state orders them left, right, middle, fourth.
int buttonIndex(Uint8 sdlButton)
{
    // The -1 for further buttons is dropped by pf_mouseSetButton's range check.
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}
}

void pf_inputHandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A scancode without a key code gives 0, which pf_keyboardSetKey ignores.
        pf_keyboardSetKey(pf_keyCodeFromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        pf_mouseMoved(event.motion.windowID, event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        pf_mouseSetButton(buttonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
    {
        // Flipped scrolling is undone before scaling: y = 2 with the flipped flag becomes -2, then
        // -240.
        long notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        pf_mouseWheel(notches * wheelNotch);
        break;
    }
    default:
        break;
    }
}

pf_input::pf_input()
{
}

pf_input::~pf_input()
{
    // Balances the SDL_InitSubSystem in create; SDL counts these calls.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

long pf_input::create(pf_input** input)
{
    if (input == nullptr)
        return pf_inBadPointer;
    *input = nullptr;
    // Keyboard and mouse events arrive through SDL's event queue.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        return pf_inGeneric;
    *input = new (std::nothrow) pf_input();
    if (*input == nullptr)
    {
        // No object exists whose destructor could give the subsystem back.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        return pf_inOutOfMemory;
    }
    pf_setInputEventHandler(&pf_inputHandleEvent);
    return pf_inOk;
}

long pf_input::createDevice(pf_inputDeviceKind kind, pf_inputDevice** device)
{
    if (device == nullptr)
        return pf_inBadPointer;
    *device = nullptr;
    // Checked here because the device's constructor accepts its kind unchecked.
    if (kind != pf_deviceKeyboard && kind != pf_deviceMouse)
        return pf_inDeviceNotRegistered;
    *device = new (std::nothrow) pf_inputDevice(kind);
    return *device != nullptr ? pf_inOk : pf_inOutOfMemory;
}

void pf_input::release()
{
    delete this;
}
