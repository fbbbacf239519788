#pragma once

#include "platform/pf_inputDevice.h"

// The input layer's root object: it hands out the system keyboard and mouse
// devices. Results are pf_inputResult codes (pf_result.h).
//
// The window pump's entry, pf_inputHandleEvent (pf_inputEvents.h), is
// defined beside it in pf_input.cpp: a program that uses the input layer
// links that file, and its definition then replaces the window's stand-in.
class pf_input
{
public:
    static long create(pf_input** input);

    long createDevice(pf_inputDeviceKind kind, pf_inputDevice** device);
    // Deletes the object; devices it made stay valid until their own release.
    void release();

private:
    pf_input();
    ~pf_input();
    pf_input(const pf_input&) = delete;
    pf_input& operator=(const pf_input&) = delete;
};
