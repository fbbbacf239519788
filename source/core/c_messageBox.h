#pragma once

class pf_window;

// The message box under g_messageBox, here so the start-up steps below the
// graphics layer (configuration, hardware check) can show one before any
// display exists: those pass no owner.
int c_messageBox(pf_window* owner, const char* caption, const char* text);
