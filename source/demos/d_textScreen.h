#pragma once

class g_display;
class g_effect;
class g_font;
class g_renderSystem;
class i_state;
class c_timer;

// What the intro, the ending and the credits share: the title screens'
// effect and the font "font_tm", one black scene of text, and the keys that
// skip a screen.

// Creates the effect (after the Debug event effectText) and the font "font_tm"
// (after fontText); false after the Error of the step that failed, leaving
// what was made to d_destroyTextScreen.
bool d_createTextScreen(g_renderSystem* renderSystem, const g_display* display, const char* effectText,
                        const char* fontText, g_effect*& effect, g_font*& font);
// Gives back the font and then the effect, each after its Debug event, and
// nulls both.
void d_destroyTextScreen(g_renderSystem* renderSystem, const char* fontText, const char* effectText, g_effect*& effect,
                         g_font*& font);

// Clears the back buffer to black and begins a scene in the text pass.
void d_beginTextScene(g_renderSystem* renderSystem, g_display* display, g_effect* effect);

// Escape, Space or Enter released.
bool d_skipKeyReleased(const i_state* input);

// The height of a text that rises from startY by risePerMillisecond since
// startTime; or, when a skip key was released or the text has risen past
// endY, leaves for next (d_leaveTextScreen) and returns false.
bool d_scrollTextScreen(const i_state* input, c_timer* timer, unsigned startTime, float startY,
                        float risePerMillisecond, float endY, const char* next, float& y);

// Where the story screens lead: with "debugMode" false to the next screen
// of the game, remembering that the title sequence was seen; with
// "debugMode" true back to the debug menu.
void d_leaveTextScreen(const char* next);
