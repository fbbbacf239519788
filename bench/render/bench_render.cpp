// Frames of the kind a level's render chain draws, at 800 by 600: fourteen
// scenes of textured quads, shadow silhouettes and their blur, a normal-mapped
// light pass, a combine, a bright pass, two bloom blurs, a composite, motion
// blur onto the back buffer, particles and interface quads. Reports the time
// per frame (all fourteen scenes and the present) and per scene.
//
// Run it headless on Mesa's software renderer with 1, 4 and all threads:
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 build/bench_render
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4 build/bench_render
//   SDL_VIDEODRIVER=offscreen build/bench_render        (llvmpipe uses every core)
//
// LP_NUM_THREADS is read by Mesa, never set here; each result's label shows
// the value it ran with. Without SDL_VIDEODRIVER the machine's own OpenGL
// driver is measured instead. Times are wall-clock milliseconds: a scene
// ends with a one-texel read of what it drew, so its drawing is finished
// inside the measured time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/c_config.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"
#include "platform/pf_window.h"

namespace
{

const int screenWidth = 800;
const int screenHeight = 600;

uint32_t argb(int a, int r, int g, int b) { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Everything a frame draws with, made once.
struct renderBench
{
    pf_window window;
    pf_device device;
    g_renderSystem renderSystem;
    g_effect* effect = nullptr;

    g_surface* tile = nullptr;       // 256x256 picture
    g_surface* tileNormals = nullptr;
    g_surface* sprite = nullptr;     // 64x64 particle and object picture
    g_surface* colour = nullptr;     // 800x600 targets
    g_surface* normals = nullptr;
    g_surface* light = nullptr;
    g_surface* lit = nullptr;
    g_surface* composite = nullptr;
    g_surface* screen = nullptr;     // stands in for the back buffer when one scene is timed alone
    g_surface* shadow = nullptr;     // 400x300 targets
    g_surface* shadowBlur = nullptr;
    g_surface* bloomA = nullptr;
    g_surface* bloomB = nullptr;
    g_surface* fence = nullptr;      // 1x1, read back to wait for the drawing

    g_mesh* fullScreen = nullptr;
    g_mesh* motionBlurScreen = nullptr; // alpha 0.6
    std::vector<g_mesh*> tiles;      // 4 x 3 background tiles of 256
    std::vector<g_mesh*> objects;    // 30 level objects of 64
    std::vector<g_mesh*> lights;     // 8 light quads of 512
    std::vector<g_mesh*> interface;  // 20 interface quads
    g_mesh* particles = nullptr;     // 150 particle quads in one mesh
    g_mesh* fenceQuad = nullptr;

    bool setup();
    void shutdown();
    void scene(int index, bool toBackBuffer);
    void frame();
    void waitFor(g_surface* target);
};

const char* sceneNames[14] = {"tiles",        "normals",     "shadow",       "shadowBlurX", "shadowBlurY",
                              "lights",       "combine",     "brightPass",   "bloomBlurX",  "bloomBlurY",
                              "composite",    "motionBlur",  "particles",    "interface"};

bool renderBench::setup()
{
    setConfigInt("maxCreateTextureSizeX", 2048);
    setConfigInt("maxCreateTextureSizeY", 2048);
    if (!pf_registerWindowClass("ostvRenderBench", &pf_defaultWindowProc, nullptr) ||
        !window.create("ostvRenderBench", "render benchmark", false, screenWidth, screenHeight))
    {
        std::fprintf(stderr, "no window: %s\n", pf_lastError());
        return false;
    }
    pf_presentParameters parameters;
    parameters.backBufferWidth = screenWidth;
    parameters.backBufferHeight = screenHeight;
    parameters.vsync = false;
    if (pf_failed(device.create(&window, parameters)) || !renderSystem.setup(&device))
    {
        std::fprintf(stderr, "no OpenGL 3.3 core device\n");
        return false;
    }
    // The effect lies beside this source file.
    std::string effectFile = __FILE__;
    effectFile = effectFile.substr(0, effectFile.find_last_of('/') + 1) + "render.fx";
    effect = renderSystem.createEffect(effectFile.c_str());
    if (!effect)
    {
        std::fprintf(stderr, "the effect %s did not compile\n", effectFile.c_str());
        return false;
    }
    effect->setFloat("halfWidth", screenWidth / 2.0f);
    effect->setFloat("halfHeight", screenHeight / 2.0f);

    g_surface** fullSize[] = {&colour, &normals, &light, &lit, &composite, &screen};
    for (g_surface** s : fullSize)
        *s = renderSystem.createSurfaceAsRenderTarget(screenWidth, screenHeight, true);
    g_surface** halfSize[] = {&shadow, &shadowBlur, &bloomA, &bloomB};
    for (g_surface** s : halfSize)
        *s = renderSystem.createSurfaceAsRenderTarget(screenWidth / 2, screenHeight / 2, true);
    tile = renderSystem.createSurfaceAsRenderTarget(256, 256, true);
    tileNormals = renderSystem.createSurfaceAsRenderTarget(256, 256, true);
    sprite = renderSystem.createSurfaceAsRenderTarget(64, 64, true);
    fence = renderSystem.createSurfaceAsRenderTarget(1, 1, true);

    fullScreen = g_createRectangleMesh(&renderSystem, rect(0, 0, screenWidth, screenHeight), 0xFFFFFFFFu);
    motionBlurScreen = g_createRectangleMesh(&renderSystem, rect(0, 0, screenWidth, screenHeight),
                                             argb(153, 255, 255, 255));
    fenceQuad = fullScreen;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            tiles.push_back(g_createRectangleMesh(
                &renderSystem, rect(column * 256.0f - 100, row * 256.0f - 60, column * 256.0f + 156, row * 256.0f + 196),
                0xFFFFFFFFu));
    for (int i = 0; i < 30; ++i)
    {
        float x = float((i * 137) % 740), y = float((i * 211) % 540);
        objects.push_back(g_createRectangleMesh(&renderSystem, rect(x, y, x + 64, y + 64), argb(255, 255, 230, 200)));
    }
    for (int i = 0; i < 8; ++i)
    {
        float x = float((i * 173) % 800), y = float((i * 97) % 600);
        lights.push_back(g_createRectangleMesh(&renderSystem, rect(x - 256, y - 256, x + 256, y + 256), 0xFFFFFFFFu));
    }
    for (int i = 0; i < 20; ++i)
    {
        float x = 10.0f + float(i % 10) * 78.0f, y = i < 10 ? 10.0f : 540.0f;
        interface.push_back(g_createRectangleMesh(&renderSystem, rect(x, y, x + 64, y + 48), argb(200, 255, 255, 255)));
    }
    const int quads = 150;
    particles = renderSystem.createMesh(quads * 4, quads * 2, 0);
    if (!fullScreen || !motionBlurScreen || !particles || !tile || !fence)
        return false;
    for (int q = 0; q < quads; ++q)
    {
        float x = float((q * 53) % 780), y = float((q * 29) % 580), size = 8.0f + float(q % 5) * 4.0f;
        uint32_t c = argb(160, 255, 160 + q % 90, 60);
        particles->setVertex(q * 4 + 0, vector2(x, y), c, vector2(0, 0), 0, 0, 0, 0);
        particles->setVertex(q * 4 + 1, vector2(x + size, y), c, vector2(1, 0), 0, 0, 0, 0);
        particles->setVertex(q * 4 + 2, vector2(x + size, y + size), c, vector2(1, 1), 0, 0, 0, 0);
        particles->setVertex(q * 4 + 3, vector2(x, y + size), c, vector2(0, 1), 0, 0, 0, 0);
        particles->setTriangle(q * 2, q * 4, q * 4 + 1, q * 4 + 2, 0);
        particles->setTriangle(q * 2 + 1, q * 4, q * 4 + 2, q * 4 + 3, 0);
    }

    // The pictures the scenes sample, drawn once.
    const struct
    {
        g_surface* target;
        float kind;
    } patterns[] = {{tile, 0.0f}, {tileNormals, 1.0f}, {sprite, 0.0f}};
    for (const auto& p : patterns)
    {
        renderSystem.setRenderTarget(p.target);
        renderSystem.beginScene(effect);
        renderSystem.setPass(0);
        effect->setFloat("patternKind", p.kind);
        renderSystem.renderMesh(fullScreen, false, 0);
        renderSystem.endScene();
    }
    renderSystem.setRenderTarget(nullptr);
    return true;
}

void renderBench::shutdown()
{
    renderSystem.shutdown();
    device.destroy();
    window.destroy();
    pf_unregisterWindowClass("ostvRenderBench");
}

// Draws a full-screen pass from one source into a target.
#define FULL_SCREEN_PASS(pass, target, ...)                                                                          \
    do                                                                                                             \
    {                                                                                                              \
        renderSystem.setRenderTarget(target);                                                                      \
        renderSystem.beginScene(effect);                                                                           \
        renderSystem.setPass(pass);                                                                                \
        __VA_ARGS__;                                                                                               \
        renderSystem.renderMesh(fullScreen, false, 0);                                                             \
        renderSystem.endScene();                                                                                   \
    } while (0)

void renderBench::scene(int index, bool toBackBuffer)
{
    g_surface* backBuffer = toBackBuffer ? nullptr : screen;
    switch (index)
    {
    case 0: // background tiles, then the level's objects over them
        renderSystem.setRenderTarget(colour);
        device.clear(true, 0xFF000000u);
        renderSystem.beginScene(effect);
        renderSystem.setPass(1);
        renderSystem.setTexture(tile, "texture0");
        for (g_mesh* m : tiles)
            renderSystem.renderMesh(m, false, 0);
        renderSystem.setTexture(sprite, "texture0");
        for (g_mesh* m : objects)
            renderSystem.renderMesh(m, false, 0);
        renderSystem.endScene();
        break;
    case 1: // the same layers' normal maps
        renderSystem.setRenderTarget(normals);
        device.clear(true, 0xFF8080FFu);
        renderSystem.beginScene(effect);
        renderSystem.setPass(1);
        renderSystem.setTexture(tileNormals, "texture0");
        for (g_mesh* m : tiles)
            renderSystem.renderMesh(m, false, 0);
        for (g_mesh* m : objects)
            renderSystem.renderMesh(m, false, 0);
        renderSystem.endScene();
        break;
    case 2: // silhouettes into the half-size shadow target
        renderSystem.setRenderTarget(shadow);
        device.clear(true, 0x00000000u);
        renderSystem.beginScene(effect);
        renderSystem.setPass(2);
        for (g_mesh* m : objects)
            renderSystem.renderMesh(m, false, 0);
        renderSystem.endScene();
        break;
    case 3:
        FULL_SCREEN_PASS(3, shadowBlur, effect->setFloat("texelX", 1.0f / 400.0f); effect->setFloat("texelY", 0.0f);
                         renderSystem.setTexture(shadow, "texture0"));
        break;
    case 4:
        FULL_SCREEN_PASS(3, shadow, effect->setFloat("texelX", 0.0f); effect->setFloat("texelY", 1.0f / 300.0f);
                         renderSystem.setTexture(shadowBlur, "texture0"));
        break;
    case 5: // point lights through the normal map, added up
        renderSystem.setRenderTarget(light);
        device.clear(true, 0xFF000000u);
        renderSystem.beginScene(effect);
        renderSystem.setPass(4);
        renderSystem.setTexture(normals, "texture0");
        renderSystem.setTexture(colour, "texture1");
        effect->setFloat("lightRange", 256.0f);
        for (size_t i = 0; i < lights.size(); ++i)
        {
            const float position[2] = {float((i * 173) % 800), float((i * 97) % 600)};
            const float tint[3] = {1.0f, 0.9f - 0.1f * float(i % 3), 0.7f + 0.1f * float(i % 4)};
            effect->setFloatArray("lightPos", position, 2);
            effect->setFloatArray("lightColor", tint, 3);
            renderSystem.renderMesh(lights[i], false, 0);
        }
        renderSystem.endScene();
        break;
    case 6:
        FULL_SCREEN_PASS(5, lit, renderSystem.setTexture(colour, "texture0"); renderSystem.setTexture(light, "texture1");
                         renderSystem.setTexture(shadow, "texture2"));
        break;
    case 7:
        FULL_SCREEN_PASS(6, bloomA, renderSystem.setTexture(lit, "texture0"));
        break;
    case 8:
        FULL_SCREEN_PASS(3, bloomB, effect->setFloat("texelX", 1.0f / 400.0f); effect->setFloat("texelY", 0.0f);
                         renderSystem.setTexture(bloomA, "texture0"));
        break;
    case 9:
        FULL_SCREEN_PASS(3, bloomA, effect->setFloat("texelX", 0.0f); effect->setFloat("texelY", 1.0f / 300.0f);
                         renderSystem.setTexture(bloomB, "texture0"));
        break;
    case 10:
        FULL_SCREEN_PASS(7, composite, renderSystem.setTexture(lit, "texture0");
                         renderSystem.setTexture(bloomA, "texture1"));
        break;
    case 11: // motion blur: this frame blended over the last one
        renderSystem.setRenderTarget(backBuffer);
        renderSystem.beginScene(effect);
        renderSystem.setPass(1);
        renderSystem.setTexture(composite, "texture0");
        renderSystem.renderMesh(motionBlurScreen, false, 0);
        renderSystem.endScene();
        break;
    case 12: // particles, one mesh
        renderSystem.setRenderTarget(backBuffer);
        renderSystem.beginScene(effect);
        renderSystem.setPass(8);
        renderSystem.setTexture(sprite, "texture0");
        renderSystem.renderMesh(particles, false, 0);
        renderSystem.endScene();
        break;
    case 13: // interface quads, flat and textured
        renderSystem.setRenderTarget(backBuffer);
        renderSystem.beginScene(effect);
        renderSystem.setPass(2);
        for (size_t i = 0; i < interface.size() / 2; ++i)
            renderSystem.renderMesh(interface[i], false, 0);
        renderSystem.setPass(1);
        renderSystem.setTexture(sprite, "texture0");
        for (size_t i = interface.size() / 2; i < interface.size(); ++i)
            renderSystem.renderMesh(interface[i], false, 0);
        renderSystem.endScene();
        renderSystem.setRenderTarget(nullptr);
        break;
    }
}

g_surface* sceneTarget(renderBench& b, int index)
{
    g_surface* targets[14] = {b.colour, b.normals, b.shadow, b.shadowBlur, b.shadow, b.light, b.lit,
                              b.bloomA, b.bloomB,  b.bloomA, b.composite, b.screen, b.screen, b.screen};
    return targets[index];
}

// Samples one texel of what was drawn into a 1x1 target and reads it back:
// the read cannot finish before the drawing it depends on.
void renderBench::waitFor(g_surface* target)
{
    renderSystem.setRenderTarget(fence);
    renderSystem.beginScene(effect);
    renderSystem.setPass(1);
    renderSystem.setTexture(target, "texture0");
    renderSystem.renderMesh(fenceQuad, false, 0);
    renderSystem.endScene();
    renderSystem.setRenderTarget(nullptr);
    std::vector<uint8_t> texel;
    device.readPixels(fence->getTexture(), texel);
    benchmark::DoNotOptimize(texel.data());
}

void renderBench::frame()
{
    for (int i = 0; i < 14; ++i)
        scene(i, true);
    device.present();
}

renderBench* bench = nullptr;

std::string threadsLabel()
{
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string("LP_NUM_THREADS=") + (threads && *threads ? threads : "all");
}

void frameBenchmark(benchmark::State& state)
{
    bench->frame();
    for (auto _ : state)
        bench->frame(); // present waits for the frame it shows
    state.SetLabel(threadsLabel());
}

void sceneBenchmark(benchmark::State& state)
{
    const int index = int(state.range(0));
    for (int i = 0; i < 14; ++i)
        bench->scene(i, false);
    bench->waitFor(sceneTarget(*bench, index));
    for (auto _ : state)
    {
        bench->scene(index, false);
        bench->waitFor(sceneTarget(*bench, index));
    }
    state.SetLabel(threadsLabel());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    renderBench b;
    bench = &b;
    if (!b.setup())
    {
        b.shutdown();
        return 1;
    }
    benchmark::RegisterBenchmark("frame/14scenes", frameBenchmark)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int i = 0; i < 14; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "scene/%02d_%s", i, sceneNames[i]);
        benchmark::RegisterBenchmark(name, sceneBenchmark)->Arg(i)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    b.shutdown();
    return 0;
}
