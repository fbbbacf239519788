#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/pf_device.h"
#include "platform/pf_testSeams.h"

// What the device's handles hold; only the device's own files see inside.
struct pf_texture
{
    unsigned id = 0;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    bool alpha = true;
    bool backBuffer = false;
    int references = 1;
};

struct pf_vertexBuffer
{
    GLuint buffer = 0;
    int count = 0;
    bool dynamic = false;
    bool locked = false;
    std::vector<pf_vertex> data;
};

struct pf_indexBuffer
{
    GLuint buffer = 0;
    int count = 0;
    bool locked = false;
    std::vector<uint16_t> data;
};

// The code a test's seams make a device call of this kind fail with, or
// pf_ok (always, when no seams are installed).
pf_result injectedFailure(pf_deviceCall call);
// Driver errors since the last call, as the device reports them.
pf_result glResult();
// A render target's colour texture and framebuffer (and depth when asked).
pf_result makeTargetObjects(pf_texture* t, bool withDepth);
void freeTargetObjects(pf_texture* t);
