#pragma once

#include <string>

// Draw recording: what tests compare instead of pixels. While the installed
// test seams ask for it, the graphics device and its effects hand them one
// line per target change, clear, scene, effect, pass, parameter, texture
// binding, draw call, reset and present.

// Cheap enough to ask before building a line: setters run per draw.
bool pf_recordingDraws();
// Goes nowhere unless a recording is on.
void pf_recordDraw(const std::string& line);
