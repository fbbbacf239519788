#pragma once

#include "demos/d_renderOwned.h"

class d_levelEvents;
class g_mesh;
class g_renderSystem;
class g_surface;

// The two full-screen quads and the render targets a playable level draws
// its picture through, made as the graphics switches call for them and
// handed to the render chain as one. A target or quad a switch leaves out
// stays null. The render system rebuilds the targets after a lost device
// (they stay the same surfaces), so nothing here has to.
class d_levelTargets
{
public:
    // Makes them in order, each announced in the level's words; false at the
    // first that fails (logged), keeping what was made until destroy.
    bool create(g_renderSystem* renderSystem, const d_levelEvents& events);
    // Gives everything back, announcing each; a switched target's event is
    // logged whenever its switch is on, made or not.
    void destroy(const d_levelEvents& events);

    g_mesh* fullScreenQuad() const { return m_fullScreenQuad.get(); }
    g_mesh* finalBlendQuad() const { return m_finalBlendQuad.get(); }
    g_surface* shadowSurface() const { return m_surfaces[shadow].get(); }
    g_surface* blurSurface() const { return m_surfaces[blur].get(); }
    g_surface* secondBlurSurface() const { return m_surfaces[secondBlur].get(); }
    g_surface* drawnSurface() const { return m_surfaces[drawn].get(); }
    g_surface* lightingSurface() const { return m_surfaces[lighting].get(); }
    g_surface* distortionSurface() const { return m_surfaces[distortion].get(); }
    g_surface* finalSurface() const { return m_surfaces[final].get(); }

    enum target { shadow, blur, secondBlur, drawn, lighting, distortion, final, targetCount };

private:
    bool createQuads(g_renderSystem* renderSystem, const d_levelEvents& events);

    d_renderOwned<g_mesh> m_fullScreenQuad;
    d_renderOwned<g_mesh> m_finalBlendQuad;
    d_renderOwned<g_surface> m_surfaces[targetCount];
};
