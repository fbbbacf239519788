// Opens the game's window on the real display and draws a test scene in it:
// a render target filled in one scene and sampled by the next, translucent
// quads moving over it. Checks the window, the device and present scaling
// outside the offscreen driver.
//
//   windowdemo [--size WIDTHxHEIGHT] [--fullscreen] [--frames N]
//
// Run from the game's folder (it reads base/effects/test.fx). Closing the
// window (or N frames) ends it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "platform/pf_clock.h"

namespace
{
void setHalfSize(g_effect* effect, float width, float height)
{
    effect->setFloat("halfWidth", width / 2.0f);
    effect->setFloat("halfHeight", height / 2.0f);
    effect->setFloat("inverseWidth", 1.0f / width);
    effect->setFloat("inverseHeight", 1.0f / height);
}
} // namespace

int main(int argc, char** argv)
{
    int width = 800, height = 600;
    bool fullscreen = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            ++i;
        else if (std::strcmp(argv[i], "--fullscreen") == 0)
            fullscreen = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else
        {
            std::fprintf(stderr, "usage: windowdemo [--size WIDTHxHEIGHT] [--fullscreen] [--frames N]\n");
            return 2;
        }
    }
    setConfigInt("maxCreateTextureSizeX", 2048);
    setConfigInt("maxCreateTextureSizeY", 2048);
    setConfigBool("vsyncOn", true);

    g_display display;
    if (!display.create("Ostvallenmir window test", !fullscreen, width, height, 32, nullptr))
    {
        std::fprintf(stderr, "windowdemo: the display could not be created\n");
        display.destroy();
        return 1;
    }
    g_renderSystem* rs = display.getRenderSystem();
    g_effect* effect = rs->createEffect("base/effects/test.fx");
    g_surface* target = rs->createSurfaceAsRenderTarget(256, 256, true);
    g_mesh* screenQuad = g_createRectangleMesh(rs, rect(40, 40, 440, 440), 0xffffffff);
    g_mesh* targetTop = g_createRectangleMesh(rs, rect(0, 0, 256, 128), 0xffe04020);
    g_mesh* targetBottom = g_createRectangleMesh(rs, rect(0, 128, 256, 256), 0xff2060e0);
    g_mesh* unit = g_createRectangleMesh(rs, rect(0, 0, 1, 1), 0xffffffff);
    if (!effect || !target || !screenQuad || !targetTop || !targetBottom || !unit)
    {
        std::fprintf(stderr, "windowdemo: the scene could not be made (run it from the game's folder)\n");
        display.destroy();
        return 1;
    }
    display.show(true);

    uint64_t start = pf_milliseconds();
    for (long frame = 0; frames < 0 || frame < frames; ++frame)
    {
        float t = (pf_milliseconds() - start) / 1000.0f;

        // Scene 1: the render target, red above blue.
        rs->setRenderTarget(target);
        display.clear(0, 0, 0, 255, true);
        setHalfSize(effect, 256, 256);
        rs->beginScene(effect);
        rs->setPass(0);
        rs->renderMesh(targetTop, false, 0);
        rs->renderMesh(targetBottom, false, 0);
        rs->endScene();

        // Scene 2: the back buffer; the target must show red at the top.
        rs->setRenderTarget(nullptr);
        display.clear(20, 24, 40, 255, true);
        setHalfSize(effect, (float)display.getWidth(), (float)display.getHeight());
        rs->beginScene(effect);
        rs->setPass(1);
        rs->setTexture(target, "texture0");
        rs->renderMesh(screenQuad, false, 0);
        rs->setPass(2);
        effect->setFloat("quadWidth", 160.0f);
        effect->setFloat("quadHeight", 160.0f);
        effect->setFloat("quadAlpha", 0.6f);
        for (int i = 0; i < 3; ++i)
        {
            effect->setFloat("quadShiftX", 480.0f + 100.0f * std::sin(t + i * 2.1f));
            effect->setFloat("quadShiftY", 200.0f + 150.0f * std::cos(t * 0.7f + i * 2.1f));
            effect->setFloat("quadColorR", i == 0 ? 1.0f : 0.2f);
            effect->setFloat("quadColorG", i == 1 ? 1.0f : 0.2f);
            effect->setFloat("quadColorB", i == 2 ? 1.0f : 0.2f);
            rs->renderMesh(unit, false, 0);
        }
        rs->endScene();

        if (!display.present())
            break;
    }
    display.destroy();
    return 0;
}
