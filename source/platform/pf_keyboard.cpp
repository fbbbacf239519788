#include "platform/pf_keyboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
unsigned char keyState[256];
std::vector<pf_keyboardPresses*> readers;
}

void pf_keyboardRegisterPresses(pf_keyboardPresses* presses)
{
    if (std::find(readers.begin(), readers.end(), presses) == readers.end())
        readers.push_back(presses);
}

void pf_keyboardUnregisterPresses(pf_keyboardPresses* presses)
{
    readers.erase(std::remove(readers.begin(), readers.end(), presses), readers.end());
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
    // A repeat of a held key is no new press.
    if (down && keyState[code] == 0)
    {
        for (pf_keyboardPresses* presses : readers)
            presses->down[code] = 0x80;
    }
    keyState[code] = down ? 0x80 : 0;
}
