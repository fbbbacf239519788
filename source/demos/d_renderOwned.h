#pragma once

#include "graphics/g_renderSystem.h"

// One surface, mesh, font or effect that a demo holds from the render
// system, given back when the holder lets go of it or goes itself, so no
// shutdown has to remember it. The render system must outlive the holder.
template <class T> class d_renderOwned
{
public:
    d_renderOwned() = default;
    ~d_renderOwned() { reset(); }
    d_renderOwned(const d_renderOwned&) = delete;
    d_renderOwned& operator=(const d_renderOwned&) = delete;

    // Takes what the render system just made (null from a failed create),
    // giving back what was held before; true when there is something to hold.
    bool hold(g_renderSystem* renderSystem, T* made)
    {
        reset();
        m_renderSystem = renderSystem;
        m_object = made;
        return made != nullptr;
    }

    void reset()
    {
        if (m_object)
            giveBack(m_object);
        m_object = nullptr;
    }

    T* get() const { return m_object; }

private:
    void giveBack(g_surface* surface) { m_renderSystem->destroySurface(surface); }
    void giveBack(g_mesh* mesh) { m_renderSystem->destroyMesh(mesh); }
    void giveBack(g_font* font) { m_renderSystem->destroyFont(font); }
    void giveBack(g_effect* effect) { m_renderSystem->destroyEffect(effect); }

    g_renderSystem* m_renderSystem = nullptr;
    T* m_object = nullptr;
};
