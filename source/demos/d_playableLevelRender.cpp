// A playable level's picture: the render chain over its targets, with the
// level's own overlay in the scene that finishes the picture.
#include "demos/d_playableLevel.h"

#include "demos/d_renderChain.h"

d_renderChainSetup d_playableLevel::chainSetup() const
{
    d_renderChainSetup chain;
    chain.readSwitches();
    chain.effect = effect;
    chain.fullScreenQuad = fullScreenQuad;
    chain.finalBlendQuad = finalBlendQuad;
    chain.shadowSurface = shadowSurface;
    chain.blurSurface = blurSurface;
    chain.secondBlurSurface = secondBlurSurface;
    chain.drawnSurface = drawnSurface;
    chain.lightingSurface = lightingSurface;
    chain.finalSurface = finalSurface;
    chain.distortionSurface = distortionSurface;
    chain.projectilesBehindPieces = m_settings.projectilesBehindPieces;
    return chain;
}

void d_playableLevel::renderFrame()
{
    d_renderChain(chainSetup(), level, *m_display, [this]() { renderOverlay(); });
}
