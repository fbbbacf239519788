// The playable levels' render chain drawing the sample level at the game's
// high tier (every graphics switch on) and its medium tier, as the hardware
// profiler writes them, at 800 by 600 with the shipped targets' sizes, each
// beside one full-screen textured copy pass measured in the same set-up: the
// copy is the yardstick, and the goal is a chain that costs at most ten
// such copies.
//
// Run it headless from the game's folder on Mesa's software renderer, built
// as the README's benchmark command builds it:
//
//   SDL_VIDEODRIVER=offscreen build-bench/bench_render
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 build-bench/bench_render
//
// LP_NUM_THREADS is read by Mesa, never set here; each result's label shows
// it. Every iteration ends with a present; "present" alone is measured too, and the chain's "copies" counter is
// (chain - present) / (copy - present), from the medians of interleaved
// rounds that the chainMs, copyMs and presentMs counters show.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/ai_brainMaker.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "bench_clock.h"
#include "core/c_timer.h"
#include "demos/d_levelEvents.h"
#include "demos/d_levelTargets.h"
#include "demos/d_playableLevelSettings.h"
#include "demos/d_renderChain.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"
#include "level/l_distortionManager.h"
#include "level/l_effectSystem.h"
#include "level/l_level.h"
#include "level/l_light.h"
#include "level/l_player.h"
#include "physics/p_scene.h"

// Mesa's software OpenGL leaves a small leak at exit in a module the leak
// checker cannot name. This program opens a context, so in the sanitized
// build it runs without leak detection, as the tests that draw do; a clean
// run then ends with status 0. (Read by AddressSanitizer only.)
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
const int screenWidth = 800;
const int screenHeight = 600;

// The graphics switches and texture size of one of the hardware profiler's
// tiers (tools/calibrix writes the same sets into defaults.cfg).
struct benchTier
{
    const char* name;
    int maxLoadTextureSize;
    bool lighting, normalMaps, backShadows, bloomFilter, motionBlur, waterReflections, distortions;
};

const benchTier tiers[] = {
    {"high", 512, true, true, true, true, true, true, true},
    {"medium", 256, true, false, false, true, false, false, true},
};

struct chainBench
{
    c_timer timer;
    g_display display;
    p_scene scene;
    l_level level;
    d_renderChainSetup chain;
    const d_levelEvents events{d_playableLevelSettings::sampleLevel};
    d_levelTargets targets;
    bool sampleLevel = false;

    bool setup(const benchTier& tier);
    void shutdown();
    void frame();
    void copy();
    void present() { display.present(); }
};

bool chainBench::setup(const benchTier& tier)
{
    for (const char* file : {"base/config/global.cfg", "base/config/resources.cfg", "base/config/game.cfg"})
        if (!readConfigFile(file))
        {
            std::fprintf(stderr, "run from the game's folder: %s is missing\n", file);
            return false;
        }
    setConfigBool("lighting", tier.lighting);
    setConfigBool("normalMaps", tier.normalMaps);
    setConfigBool("backShadows", tier.backShadows);
    setConfigBool("bloomFilter", tier.bloomFilter);
    setConfigBool("motionBlur", tier.motionBlur);
    setConfigBool("waterReflections", tier.waterReflections);
    setConfigBool("distortions", tier.distortions);
    setConfigBool("audioEnabled", false);
    setConfigBool("vsyncOn", false);
    for (const char* key : {"maxLoadTextureSizeX", "maxLoadTextureSizeY"})
        setConfigInt(key, tier.maxLoadTextureSize);
    for (const char* key : {"maxCreateTextureSizeX", "maxCreateTextureSizeY"})
        setConfigInt(key, 2048);
    benchClock(1.0 / 60.0).step(timer, 100000);

    if (!display.create("render benchmark", true, screenWidth, screenHeight, 32, nullptr))
        return false;
    g_renderSystem* rs = display.getRenderSystem();
    chain.readSwitches();
    chain.effect = rs->createEffect(getConfigString("effect_level_20").c_str());
    if (!chain.effect)
        return false;
    chain.effect->setFloat("halfWidth", screenWidth * 0.5f);
    chain.effect->setFloat("halfHeight", screenHeight * 0.5f);
    chain.effect->setFloat("inverseWidth", 1.0f / screenWidth);
    chain.effect->setFloat("inverseHeight", 1.0f / screenHeight);

    // The quads and targets as a playable level makes them with every switch on.
    if (!targets.create(rs, events))
        return false;

    if (!scene.create(true, vector2(0.0f, getConfigFloat("physicsGravity")), getConfigFloat("physicsDrag"),
                      getConfigInt("numPhysicsIterations"), rect(-10000, -10000, 10000, 10000)))
        return false;
    // The sample level's zombies with their brains, as in the game.
    l_player::setBrainMaker(ai_makeBrain);
    sampleLevel = level.createFromFile(getConfigString("level_sampleLevel").c_str(), rs, &scene, &timer,
                                       chain.effect);
    if (!sampleLevel)
    {
        // Without the sample level: a level built here from the shipped pieces.
        std::fprintf(stderr, "the sample level did not load; drawing a level built from its pieces\n");
        level.destroy();
        if (!level.create(4, 3, rs, &scene, &timer, chain.effect))
            return false;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y)
                level.changeBackgroundTile(x, y, "base/surfaces/tiles/forest.png", "base/surfaces/tiles/forest_n.png");
        for (int x = 0; x < 1024; x += 512)
            level.addBarrier("base/barriers/ground_flat_512.barrier", (float)x, 600.0f);
    }

    // The main light where the mouse would rest, and a rocket's ring growing.
    rect start = level.getPlayerStart();
    vector2 centre((start.minX + start.maxX) * 0.5f, (start.minY + start.maxY) * 0.5f);
    level.setCameraPosition(centre);
    l_light* light = level.getMainLight();
    light->attachToParticle(nullptr);
    light->setColor(getConfigFloat("primaryLightColorR"), getConfigFloat("primaryLightColorG"),
                    getConfigFloat("primaryLightColorB"));
    light->setRange(getConfigFloat("primaryLightRange"));
    light->setPosition(centre.x + 150.0f, centre.y - 50.0f);
    level.getEffectSystem()->getDistortionManager()->addShockwave(centre, 40.0f, 160.0f, 0.0f, 0.0f, 0, 0, 1000000,
                                                                  nullptr, 0.5f, 1.2f);
    level.update(false);
    return true;
}

void chainBench::shutdown()
{
    level.destroy();
    scene.destroy();
    targets.destroy(events);
    display.destroy();
}

void chainBench::frame()
{
    d_renderChain(chain, targets, level, display, nullptr);
    display.present();
}

// The yardstick: the final picture copied onto the back buffer, one pass.
void chainBench::copy()
{
    g_renderSystem* rs = display.getRenderSystem();
    rs->setRenderTarget(nullptr);
    rs->beginScene(chain.effect);
    rs->setPass(1);
    rs->setTexture(targets.finalSurface(), "texture0");
    rs->renderMesh(targets.fullScreenQuad(), false, 0);
    rs->endScene();
    display.present();
}

std::unique_ptr<chainBench> current;
chainBench* bench = nullptr;
const benchTier* benchedTier = nullptr;
bool setUp = false;
bool setUpFailed = false;

// The bench set up at the given tier (the one before it shut down first);
// nullptr only shuts down. False when the set-up failed.
bool useTier(const benchTier* tier)
{
    if (tier == benchedTier)
        return setUp;
    if (current)
    {
        current->shutdown();
        current.reset();
        bench = nullptr;
    }
    benchedTier = tier;
    setUp = false;
    if (!tier)
        return false;
    current.reset(new chainBench);
    bench = current.get();
    setUp = bench->setup(*tier);
    setUpFailed = setUpFailed || !setUp;
    if (!setUp)
        std::fprintf(stderr, "the render chain could not be set up at the %s tier; the log says why: %s\n",
                     tier->name, logger.getPath().c_str());
    return setUp;
}

// Skips the benchmark when its tier cannot be set up.
bool ready(benchmark::State& state, const benchTier* tier)
{
    if (useTier(tier))
        return true;
    state.SkipWithError("the render chain could not be set up");
    return false;
}

std::string threadsLabel()
{
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string("LP_NUM_THREADS=") + (threads && *threads ? threads : "all");
}

// Milliseconds per call of one of the bench's frames, over a fixed count.
double millisecondsPer(void (chainBench::*step)(), int count)
{
    (bench->*step)();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        (bench->*step)();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The chain, the copy and the present are timed in turns, round after
// round, so that a slow spell of a shared machine falls on all three alike;
// the counters compare their medians. A round is long enough for a
// renderer that draws on threads to fill its queue, so that it times what
// the frames cost and not how fast they are handed over.
void chainBenchmark(benchmark::State& state, const benchTier* tier)
{
    if (!ready(state, tier))
        return;
    bench->frame();
    for (auto _ : state)
        bench->frame();
    std::vector<double> chain, copy, present;
    for (int round = 0; round < 7; ++round)
    {
        present.push_back(millisecondsPer(&chainBench::present, 40));
        copy.push_back(millisecondsPer(&chainBench::copy, 40));
        chain.push_back(millisecondsPer(&chainBench::frame, 12));
    }
    double chainMs = median(chain), copyMs = median(copy), presentMs = median(present);
    state.counters["chainMs"] = chainMs;
    state.counters["copyMs"] = copyMs;
    state.counters["presentMs"] = presentMs;
    state.counters["copies"] = (chainMs - presentMs) / (copyMs > presentMs ? copyMs - presentMs : 1e-6);
    state.SetLabel(threadsLabel() + (bench->sampleLevel ? " sample level" : " stand-in level") + " " + tier->name +
                   " tier");
}

void copyBenchmark(benchmark::State& state, const benchTier* tier)
{
    if (!ready(state, tier))
        return;
    bench->copy();
    for (auto _ : state)
        bench->copy();
    state.SetLabel(threadsLabel());
}

void presentBenchmark(benchmark::State& state, const benchTier* tier)
{
    if (!ready(state, tier))
        return;
    bench->present();
    for (auto _ : state)
        bench->present();
    state.SetLabel(threadsLabel());
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    logger.open();
    // Registered in tier order, so that each tier is set up once and its
    // chain, copy and present are measured before the next.
    for (const benchTier& tier : tiers)
    {
        std::string name(tier.name);
        benchmark::RegisterBenchmark(("chain/" + name).c_str(), chainBenchmark, &tier)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("copy/fullScreen/" + name).c_str(), copyBenchmark, &tier)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("present/" + name).c_str(), presentBenchmark, &tier)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    useTier(nullptr);
    benchmark::Shutdown();
    logger.close();
    return setUpFailed ? 1 : 0;
}
