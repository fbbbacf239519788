#include "platform/pf_input.h"

#include <SDL.h>

#include <new>

pf_input::pf_input()
{
}

pf_input::~pf_input()
{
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
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        return pf_inOutOfMemory;
    }
    return pf_inOk;
}

long pf_input::createDevice(pf_inputDeviceKind kind, pf_inputDevice** device)
{
    if (device == nullptr)
        return pf_inBadPointer;
    *device = nullptr;
    if (kind != pf_deviceKeyboard && kind != pf_deviceMouse)
        return pf_inDeviceNotRegistered;
    *device = new (std::nothrow) pf_inputDevice(kind);
    return *device != nullptr ? pf_inOk : pf_inOutOfMemory;
}

void pf_input::release()
{
    delete this;
}
