#pragma once

// The game's key codes are PC scan codes (set 1), with 0x80 added for the
// extended keys (arrows, Delete, Page Up, ...): Escape 1, Enter 28, Space 57,
// Up 200. This maps SDL's physical key positions onto them.

// The key code of an SDL scancode; 0 for a key the keyboard table lacks.
unsigned char pf_keyCodeFromScancode(int sdlScancode);
