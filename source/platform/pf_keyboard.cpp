#include "platform/pf_keyboard.h"

#include <cstring>

namespace
{
unsigned char keyState[256];
}

void pf_keyboardGetState(unsigned char keys[256])
{
    std::memcpy(keys, keyState, sizeof(keyState));
}

void pf_keyboardSetKey(unsigned char code, bool down)
{
    // Code 0 collects the keys the table lacks; it is never a key.
    if (code == 0)
        return;
    keyState[code] = down ? 0x80 : 0;
}
