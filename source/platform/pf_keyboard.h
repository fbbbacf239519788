#pragma once

// The system keyboard's immediate state: 256 bytes by key code
// (pf_keyboardTable.h), 0x80 while the key is held. It changes as the
// window pump hands over SDL's key events.

void pf_keyboardGetState(unsigned char keys[256]);
void pf_keyboardSetKey(unsigned char code, bool down);
