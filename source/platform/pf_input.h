#pragma once

#include "platform/pf_inputDevice.h"

// The input layer's root object: it hands out the system keyboard and mouse
// devices. Results are pf_inputResult codes (pf_result.h).
//
// Its create registers the layer's event handler (pf_inputEvents.h) with
// the window pump; it stays registered, as devices outlive this object.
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
