#pragma once

class c_string;
class g_display;

// The display whose window owns every dialog; null until the display sets
// it (and again once the display is destroyed).
void g_setGlobalDialogDisplay(g_display* display);
g_display* g_getGlobalDialogDisplay();

// A modal message box with one OK button.
int g_messageBox(const char* caption, const char* text);

// File dialogs. `filter` holds description and pattern pairs, each ended by
// a NUL, the list ended by a second NUL. On true `path` receives the chosen
// file relative to the current directory; cancelled, it is left as it was.
bool g_saveDialog(c_string& path, const char* title, const char* filter);
bool g_openDialog(c_string& path, const char* title, const char* filter);
