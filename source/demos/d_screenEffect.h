#pragma once

class g_display;
class g_effect;
class g_renderSystem;

// Gives an effect the display's size ("halfWidth", "halfHeight",
// "inverseWidth", "inverseHeight"), which every effect user sets after
// creating its effect.
void d_setScreenSize(g_effect* effect, const g_display* display);

// The title screens' effect: "effect_mainMenu_20" on the shader model 2.0
// path, else "effect_mainMenu_11", sized to the display. Null after the
// Error "Invalid effect returned from render system.".
g_effect* d_createMainMenuEffect(g_renderSystem* renderSystem, const g_display* display);
