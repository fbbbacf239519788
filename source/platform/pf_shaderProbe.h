#pragma once

#include "platform/pf_result.h"

// Reads the pixel shader version the graphics hardware offers, through a
// hidden window with an OpenGL context made and released at once, before the
// display exists. Versions are major * 256 + minor: 0x200 when an OpenGL 3.3
// core context with enough texture units exists, 0x101 when only a lesser
// context does, 0 when there is none.
class pf_shaderProbe
{
public:
    pf_shaderProbe();
    ~pf_shaderProbe();

    // Starts the video system; false when there is none.
    bool create();
    pf_graphicsResult pixelShaderVersion(unsigned& version);
    void release();

private:
    bool m_videoStarted;
};

// Tests answer the probe themselves: create fails or succeeds, the query
// gives `result` and `version`.
void pf_setShaderProbeAnswer(bool createSucceeds, pf_graphicsResult result, unsigned version);
void pf_clearShaderProbeAnswer();
