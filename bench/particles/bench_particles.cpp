// The heaviest particle load the level can hold: 15 systems of 15 groups of
// 50 particles, every particle alive, updated and drawn at 800 by 600.
// Run with SDL_VIDEODRIVER=offscreen from the game's folder.
#include "bench_clock.h"
#include "core/c_timer.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_particleGroup.h"
#include "graphics/g_particleSystem.h"
#include "graphics/g_particleSystemManager.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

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
const int systemCount = 15;
const int groupsPerSystem = 15;
const int particlesPerGroup = 50;
const char* effectFile = "base/effects/test_particles.fx";

struct particleLoad
{
    g_display display;
    benchClock clock{1.0 / 60.0};
    c_timer timer;
    g_effect* effect = nullptr;
    g_particleSystemManager manager;
    unsigned now = 100000;
    bool ready = false;

    particleLoad()
    {
        std::srand(3);
        clock.step(timer, now);
        if (!display.create("particles", true, 800, 600, 32, nullptr))
            return;
        g_renderSystem* renderSystem = display.getRenderSystem();
        effect = renderSystem->createEffect(effectFile);
        if (!effect)
            return;
        effect->setFloat("halfWidth", 400.0f);
        effect->setFloat("halfHeight", 300.0f);
        effect->setFloat("inverseWidth", 1.0f / 800.0f);
        effect->setFloat("inverseHeight", 1.0f / 600.0f);
        if (!manager.create(0, 1, 0, 1, renderSystem, &timer, effect, nullptr))
            return;
        for (int s = 0; s < systemCount; ++s)
        {
            // Every third system glows, as fire does in the level.
            g_particleSystem* system =
                manager.addParticleSystem(groupsPerSystem, particlesPerGroup, s % 3 == 0,
                                          "base/surfaces/particles/smoke.png");
            if (!system)
                return;
            for (int g = 0; g < groupsPerSystem; ++g)
                startGroup(system, (float)(50 + 50 * g), (float)(40 + 35 * s));
        }
        // Continuous groups without an interval fill their pools at the first update.
        manager.update();
        ready = true;
    }

    ~particleLoad()
    {
        manager.destroy();
        if (effect)
            display.getRenderSystem()->destroyEffect(effect);
        display.destroy();
    }

    // A smoke column with long lives, so the pools stay full.
    void startGroup(g_particleSystem* system, float x, float y)
    {
        system->startParticleGroup(false, nullptr, rect(x - 20.0f, y - 20.0f, x + 20.0f, y + 20.0f), false, false,
                                   0.0f, vector2(400.0f, 300.0f), vector2(0.0f, -1.0f), vector2(0.5f, 0.5f),
                                   20.0f, 60.0f, 120, 120, 120, 200, 60, 60, 60, 100, 300, 400, 100000, 100000,
                                   0.0f, 6.0f, -2.0f, 2.0f, 4.0f, 8.0f, 10.0f, 16.0f, 0, true, -20.0f);
    }

    void nextFrame()
    {
        now += 16;
        clock.step(timer, now);
    }
};

// Made and freed in main: the display must be gone before the platform's
// own statics are destroyed at exit.
particleLoad* theLoad = nullptr;

particleLoad& load()
{
    return *theLoad;
}

void particleUpdate(benchmark::State& state)
{
    particleLoad& l = load();
    if (!l.ready)
    {
        state.SkipWithError("display, effect or particle sprite unavailable");
        return;
    }
    for (auto _ : state)
    {
        l.nextFrame();
        l.manager.update();
    }
    state.counters["particles"] = systemCount * groupsPerSystem * particlesPerGroup;
}
BENCHMARK(particleUpdate)->Unit(benchmark::kMicrosecond);

void particleDraw(benchmark::State& state)
{
    particleLoad& l = load();
    if (!l.ready)
    {
        state.SkipWithError("display, effect or particle sprite unavailable");
        return;
    }
    g_renderSystem* renderSystem = l.display.getRenderSystem();
    rect view(0.0f, 0.0f, 800.0f, 600.0f);
    for (auto _ : state)
    {
        l.display.clear(0, 0, 0, 255, true);
        renderSystem->beginScene(l.effect);
        l.manager.render(view, false);
        renderSystem->endScene();
        // The frame counts as drawn once it is on screen.
        l.display.present();
    }
    state.counters["particles"] = systemCount * groupsPerSystem * particlesPerGroup;
}
BENCHMARK(particleDraw)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    theLoad = new particleLoad;
    benchmark::RunSpecifiedBenchmarks();
    delete theLoad;
    benchmark::Shutdown();
    return 0;
}
