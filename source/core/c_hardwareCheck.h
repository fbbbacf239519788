#pragma once

// Reads the graphics hardware's pixel shader version before the display
// exists and sets "high_shader_ver"; below 2.0 (or with "forceShader11") the
// effects that need it are switched off for the run. False when the game
// cannot run on this hardware.
bool checkHardware();
