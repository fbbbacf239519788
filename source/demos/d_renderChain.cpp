#include "demos/d_renderChain.h"

#include "core/c_config.h"
#include "demos/d_levelTargets.h"
#include "graphics/g_display.h"
#include "graphics/g_renderSystem.h"
#include "level/l_level.h"

void d_renderChainSetup::readSwitches()
{
    backShadows = getConfigBool("backShadows");
    lighting = getConfigBool("lighting");
    normalMaps = getConfigBool("normalMaps");
    bloomFilter = getConfigBool("bloomFilter");
    waterReflections = getConfigBool("waterReflections");
    distortions = getConfigBool("distortions");
    motionBlur = getConfigBool("motionBlur");
}

namespace
{
// Colour clears of the scenes, as (red, green, blue, alpha).
struct colour
{
    unsigned char r, g, b, a;
};
const colour clearShadow = {0, 0, 0, 0};
const colour clearColourScene = {255, 200, 150, 255};
const colour clearLight = {255, 255, 255, 255};
const colour clearDistortion = {127, 127, 127, 255};
const colour clearDistorted = {0, 0, 0, 255};

// One scene's frame: its target (null for the back buffer), an optional clear
// (colour and depth, or depth alone), and the scene begun with the level effect.
class scene
{
public:
    scene(const d_renderChainSetup& chain, const d_levelTargets& targets, g_display& display, g_surface* target,
          const colour* clear, bool clearDepth = false)
        : m_renderSystem(display.getRenderSystem()), m_targets(targets)
    {
        m_renderSystem->setRenderTarget(target);
        if (clear)
            display.clear(clear->r, clear->g, clear->b, clear->a, true);
        else if (clearDepth)
            display.clear(0, 0, 0, 0, false);
        m_renderSystem->beginScene(chain.effect);
    }
    ~scene() { m_renderSystem->endScene(); }

    void pass(int number) { m_renderSystem->setPass(number); }
    void texture(const char* name, g_surface* surface) { m_renderSystem->setTexture(surface, name); }

    // A scene of level content first lets go of the targets texture1 and
    // texture2 may still hold from the last frame, since one of them may be
    // this scene's own target; the content binds what it reads itself.
    void releaseTargets()
    {
        texture("texture1", nullptr);
        texture("texture2", nullptr);
    }

    void fullScreen(int number, g_surface* texture0, g_surface* texture1 = nullptr)
    {
        pass(number);
        texture("texture0", texture0);
        if (texture1)
            texture("texture1", texture1);
        m_renderSystem->renderMesh(m_targets.fullScreenQuad(), false, 0);
    }

    void blend(g_surface* texture0)
    {
        pass(1);
        texture("texture0", texture0);
        m_renderSystem->renderMesh(m_targets.finalBlendQuad(), false, 0);
    }

private:
    g_renderSystem* m_renderSystem;
    const d_levelTargets& m_targets;
};

// Scenes 1 to 3: silhouettes into the shadow target, blurred there and back.
void drawBackShadows(const d_renderChainSetup& c, const d_levelTargets& t, l_level& level, g_display& display)
{
    {
        scene s(c, t, display, t.shadowSurface(), &clearShadow);
        s.releaseTargets();
        s.pass(3);
        level.renderBarriers();
        level.renderObjects();
        level.renderPlayers();
        level.renderForeground();
        level.renderProjectiles();
        s.pass(22);
        level.renderPowerups();
    }
    {
        scene s(c, t, display, t.blurSurface(), nullptr);
        s.fullScreen(4, t.shadowSurface());
    }
    {
        scene s(c, t, display, t.shadowSurface(), nullptr);
        s.fullScreen(5, t.blurSurface());
    }
}

// Scene 4: the level in colour, with the soft shadows over the background.
void drawColourScene(const d_renderChainSetup& c, const d_levelTargets& t, l_level& level, g_display& display)
{
    scene s(c, t, display, c.lighting ? t.drawnSurface() : t.finalSurface(), &clearColourScene);
    s.releaseTargets();
    s.pass(2);
    level.renderBackground();
    if (c.backShadows)
        s.fullScreen(1, t.shadowSurface());
    if (c.projectilesBehindPieces)
    {
        s.pass(9);
        level.renderProjectiles();
    }
    s.pass(2);
    level.renderBarriers();
    level.renderObjects();
    if (!c.projectilesBehindPieces)
    {
        s.pass(9);
        level.renderProjectiles();
    }
    s.pass(22);
    level.renderPowerups();
    s.pass(2);
    level.renderPlayers();
    level.renderParticles(false);
    s.pass(2);
    level.renderForeground();
}

// Scenes 5 and 6: the light buffer, then the coloured scene lit by it.
void drawLighting(const d_renderChainSetup& c, const d_levelTargets& t, l_level& level, g_display& display)
{
    const int lit = c.normalMaps ? 11 : 24;
    {
        scene s(c, t, display, t.lightingSurface(), &clearLight);
        s.releaseTargets();
        s.pass(lit);
        level.renderBackground();
        if (c.projectilesBehindPieces)
        {
            s.pass(12);
            level.renderProjectiles();
            s.pass(lit);
        }
        level.renderBarriers();
        level.renderObjects();
        if (!c.projectilesBehindPieces)
        {
            s.pass(12);
            level.renderProjectiles();
        }
        s.pass(23);
        level.renderPowerups();
        s.pass(lit);
        level.renderPlayers();
        level.renderParticles(true);
        s.pass(lit);
        level.renderForeground();
        s.pass(13);
        level.renderLights();
    }
    scene s(c, t, display, t.finalSurface(), nullptr);
    s.fullScreen(14, t.drawnSurface(), t.lightingSurface());
}

// Scenes 7 to 9: the bright parts of the final picture, blurred and added
// back onto it. The combine has the final target bound as texture1 while it
// draws into it, but its pass adds the bloom by blending and never samples
// texture1, so nothing reads the target it is drawing.
void drawBloom(const d_renderChainSetup& c, const d_levelTargets& t, l_level& level, g_display& display)
{
    {
        scene s(c, t, display, t.blurSurface(), nullptr);
        level.setBloomParams();
        s.fullScreen(6, t.finalSurface());
    }
    {
        scene s(c, t, display, t.secondBlurSurface(), nullptr);
        s.fullScreen(7, t.blurSurface());
    }
    scene s(c, t, display, t.finalSurface(), nullptr);
    s.fullScreen(8, t.secondBlurSurface(), t.finalSurface());
}

// Scene 10: the final picture copied to where the next scene reads it (or to
// the back buffer), with the water over it.
void drawPictureWithWater(const d_renderChainSetup& c, const d_levelTargets& t, l_level& level, g_display& display,
                          const std::function<void()>& overlay)
{
    scene s(c, t, display, c.motionBlur || c.distortions ? t.drawnSurface() : nullptr, nullptr);
    s.fullScreen(1, t.finalSurface());
    if (c.lighting && c.waterReflections)
    {
        s.pass(10);
        s.texture("texture1", t.finalSurface());
        s.texture("texture2", t.lightingSurface());
    }
    else
    {
        s.pass(c.lighting ? 28 : 29);
    }
    level.renderWater();
    if (!c.distortions && overlay)
        overlay();
}

// Scenes 11 and 12: the shockwave rings, then the picture pushed through them.
void drawDistortion(const d_renderChainSetup& c, const d_levelTargets& t, l_level& level, g_display& display,
                    const std::function<void()>& overlay)
{
    {
        scene s(c, t, display, t.distortionSurface(), &clearDistortion);
        s.releaseTargets();
        s.pass(19);
        level.renderDistortion();
    }
    scene s(c, t, display, c.motionBlur ? t.finalSurface() : nullptr, &clearDistorted);
    s.fullScreen(20, t.drawnSurface(), t.distortionSurface());
    if (overlay)
        overlay();
}

// Scene 13: the new picture laid over the last one the back buffer kept.
void drawMotionBlur(const d_renderChainSetup& c, const d_levelTargets& t, g_display& display)
{
    scene s(c, t, display, nullptr, nullptr, true);
    s.blend(c.distortions ? t.finalSurface() : t.drawnSurface());
}
} // namespace

void d_renderChain(const d_renderChainSetup& chain, const d_levelTargets& targets, l_level& level,
                   g_display& display, const std::function<void()>& overlay)
{
    if (chain.backShadows)
        drawBackShadows(chain, targets, level, display);
    drawColourScene(chain, targets, level, display);
    if (chain.lighting)
        drawLighting(chain, targets, level, display);
    if (chain.bloomFilter)
        drawBloom(chain, targets, level, display);
    drawPictureWithWater(chain, targets, level, display, overlay);
    if (chain.distortions)
        drawDistortion(chain, targets, level, display, overlay);
    if (chain.motionBlur)
        drawMotionBlur(chain, targets, display);
}
