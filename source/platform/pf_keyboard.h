#pragma once

// The system keyboard's immediate state: 256 bytes by key code
// (pf_keyboardTable.h), 0x80 while the key is held. It changes as the
// window pump hands over SDL's key events.

// One reader's keys that went down since its last read. The pump hands over
// every waiting event at once, so a quick tap can go down and up between two
// reads; the reader still sees such a key held once.
struct pf_keyboardPresses
{
    unsigned char down[256] = {};
};

// A registered reader collects every key press until it is unregistered.
void pf_keyboardRegisterPresses(pf_keyboardPresses* presses);
void pf_keyboardUnregisterPresses(pf_keyboardPresses* presses);

void pf_keyboardGetState(unsigned char keys[256]);
void pf_keyboardSetKey(unsigned char code, bool down);
