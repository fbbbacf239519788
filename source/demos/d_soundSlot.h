#pragma once

#include "audio/a_audioCore.h"

// One sound slot a demo holds, released when the holder lets go of it or
// goes itself; -1 while it holds none.
class d_soundSlot
{
public:
    d_soundSlot() = default;
    ~d_soundSlot() { release(); }
    d_soundSlot(const d_soundSlot&) = delete;
    d_soundSlot& operator=(const d_soundSlot&) = delete;

    // Takes a slot createSound just gave (-1 for a failed one), releasing
    // the one held before; true when there is a slot to hold.
    bool hold(int slot)
    {
        release();
        m_slot = slot;
        return slot != -1;
    }

    void release()
    {
        if (m_slot != -1)
            releaseSound(m_slot);
        m_slot = -1;
    }

    int get() const { return m_slot; }

private:
    int m_slot = -1;
};
