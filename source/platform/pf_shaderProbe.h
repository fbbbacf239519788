#pragma once

#include <string>

#include "platform/pf_result.h"

// What the probe learnt about the OpenGL renderer.
struct pf_rendererInfo
{
    unsigned pixelShaderVersion = 0;
    std::string renderer;       // GL_RENDERER of the best context
    int maxTextureSize = 0;     // GL_MAX_TEXTURE_SIZE
    bool software = false;      // a renderer that draws on the processor
};

// Reads the pixel shader version the graphics hardware offers, through a
// hidden window with an OpenGL context made and released at once, before the
// display exists. Versions are major * 256 + minor: 0x200 when an OpenGL 3.3
// core context with enough texture units exists, 0x101 when it has fewer, 0
// when there is no such context (the device cannot be made on a lesser one).
class pf_shaderProbe
{
public:
    pf_shaderProbe();
    ~pf_shaderProbe();

    // Starts the video system; false when there is none.
    bool create();
    pf_graphicsResult pixelShaderVersion(unsigned& version);
    pf_graphicsResult describe(pf_rendererInfo& info);
    void release();

private:
    bool m_videoStarted;
};
