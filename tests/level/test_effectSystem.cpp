/*
 * Checks the effect system's bloom, its particle passes and its creation errors, then the
 * shockwaves of its distortion manager. Time is driven by the tests: the frame time sets how far
 * bloom and radii move per update, while the timer's clock sets a shockwave's alpha and its end.
 * What is drawn is read back from recorded calls and from the pixels of a render target.
 */
#include <gtest/gtest.h>

#include "effectsFixture.h"
#include "graphics/g_mesh.h"
#include "graphics/g_particleSystem.h"
#include "graphics/g_surface.h"
#include "level/l_shockwave.h"

namespace
{

class effectSystem : public effectsTest
{
};

} // namespace

TEST_F(effectSystem, bloomReturnsLinearlyToItsDefaultAndAHitRaisesItAgain)
{
    createEffects();
    fixFrameTime(0.125);
    timer.frame();
    effects.triggerHitBloom();
    // A hit sets 2 and 3, and both values reach 1 together after 0.5 s. They therefore fall at 2
    // and 4 per second, which is 0.25 and 0.5 in each frame of 0.125 s.
    const float limits[] = {1.75f, 1.5f, 1.25f, 1.0f, 1.0f};
    const float highlights[] = {2.5f, 2.0f, 1.5f, 1.0f, 1.0f};
    for (int frame = 0; frame < 5; ++frame)
    {
        effects.update();
        EXPECT_FLOAT_EQ(effects.getBloomLimit(), limits[frame]) << frame;
        EXPECT_FLOAT_EQ(effects.getBloomHighlights(), highlights[frame]) << frame;
    }
    // A frame longer than what is left lands exactly on the default.
    effects.triggerHitBloom();
    // The first update leaves 1.4 and 1.8. The second would take them to 0.8 and 0.6, so it has to
    // stop at 1, and the exact comparison holds.
    fixFrameTime(0.3);
    timer.frame();
    effects.update();
    effects.update();
    EXPECT_EQ(effects.getBloomLimit(), 1.0f);
    EXPECT_EQ(effects.getBloomHighlights(), 1.0f);
    // A hit while returning starts from the full hit values again.
    fixFrameTime(0.125);
    timer.frame();
    effects.triggerHitBloom();
    effects.update();
    // The values stood at 1.75 and 2.5. The second hit replaces them and does not add to them.
    effects.triggerHitBloom();
    EXPECT_EQ(effects.getBloomLimit(), 2.0f);
    startRecordingDraws();
    effects.setBloomParams();
    EXPECT_EQ(recorded("float bloom"), (std::vector<std::string>{"float bloomLimit 2", "float bloomHighlights 3"}));
}

TEST_F(effectSystem, theLightBufferVariantOfTheParticlesFollowsNormalMaps)
{
    // The effects are destroyed at the end of each turn, so that the next one creates them again
    // under the other setting.
    for (bool normalMaps : {true, false})
    {
        setConfigBool("normalMaps", normalMaps);
        createEffects();
        l_effectSystem& e = effects;
        EXPECT_EQ(e.getParticleSystemManager()->getSystemCount(), 5);
        g_particleSystem* shell = e.getShellSystem();
        ASSERT_NE(shell, nullptr);
        EXPECT_FALSE(shell->isAdditive());
        EXPECT_EQ(shell->getGroupCount(), 4);
        // Start one group so that each system draws, then read the passes.
        rect view(0, 0, 800, 600);
        startRecordingDraws();
        renderSystem->beginScene(effect);
        e.renderParticles(view, true);
        renderSystem->endScene();
        std::vector<std::string> passes = recorded("pass ");
        std::vector<std::string> expected = normalMaps ? std::vector<std::string>{"pass 17", "pass 18"}
                                                       : std::vector<std::string>{"pass 25", "pass 26"};
        EXPECT_EQ(passes, expected) << normalMaps;
        e.destroy();
    }
}

TEST_F(effectSystem, aMissingPartFailsCreationWithItsOwnError)
{
    struct
    {
        const char* key;
        const char* error;
    } cases[] = {{"ps_smoke_surface", "Failed to create smoke particle system."},
                 {"ps_water_surface", "Failed to create water particle system."}};
    for (const auto& c : cases)
    {
        // Kept as a copy and put back after the case, otherwise the first picture would still be
        // missing in the second case and its error could not be told apart.
        std::string kept = getConfigString(c.key);
        setConfigString(c.key, "base/surfaces/particles/missing.png");
        EXPECT_FALSE(effects.create(renderSystem, effect, &timer, nullptr)) << c.key;
        EXPECT_EQ(countLogged("Error", c.error), 1) << c.key;
        // Creation stopped part of the way, so destroy has to free whatever was already made.
        effects.destroy();
        setConfigString(c.key, kept.c_str());
    }
    EXPECT_TRUE(renderSystem->getMeshes().empty());
}

TEST_F(effectSystem, aShockwaveFadesInHoldsFadesOutAndEndsAfterItsLifetime)
{
    createEffects();
    l_distortionManager* d = effects.getDistortionManager();
    // The wave starts with both radii at 0, growing by 100 and 200 per second. It fades in over
    // 400 ms, fades out over the last 600 ms and lives for 1000 ms, so here the fade-out begins
    // just as the fade-in ends: at 700 the alpha is (1000 - 700) / 600 = 0.5.
    l_shockwave* wave = d->addShockwave(vector2(100, 100), 0, 0, 100, 200, 400, 600, 1000, nullptr, 0.5f, 1.0f);
    ASSERT_NE(wave, nullptr);
    const unsigned start = timer.getTime(false, false);
    struct
    {
        unsigned at;
        float alpha;
    } steps[] = {{200, 0.5f}, {400, 1.0f}, {700, 0.5f}, {1000, 0.0f}};
    for (const auto& s : steps)
    {
        stepTimer(timer, start + s.at);
        EXPECT_FLOAT_EQ(wave->getAlpha(), s.alpha) << s.at;
    }
    fixFrameTime(0.5);
    stepTimer(timer, start + 1000);
    // The single update adds one frame of growth, 0.5 s * 100 = 50 and 0.5 s * 200 = 100, whatever
    // the clock says. The wave is still active at exactly 1000 ms and ends only past it.
    d->update();
    EXPECT_TRUE(wave->isActive());
    EXPECT_FLOAT_EQ(wave->getInnerRadius(), 50.0f);
    EXPECT_FLOAT_EQ(wave->getOuterRadius(), 100.0f);
    stepTimer(timer, start + 1001);
    d->update();
    EXPECT_FALSE(wave->isActive());
}

TEST_F(effectSystem, theTwentyFirstShockwaveIsRefusedAndAFinishedOneIsReused)
{
    createEffects();
    l_distortionManager* d = effects.getDistortionManager();
    ASSERT_EQ(d->getCount(), 20);
    // Slots are handed out in index order. A full pool returns null and does not replace a running
    // wave.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(d->addShockwave(vector2(0, 0), 0, 0, 1, 1, 0, 0, 100, nullptr, 0, 0), d->getShockwave(i));
    EXPECT_EQ(d->addShockwave(vector2(0, 0), 0, 0, 1, 1, 0, 0, 100, nullptr, 0, 0), nullptr);
    // One past the lifetime of 100, because a wave is still active at exactly its lifetime. The
    // update then frees the slots, and the search starts again at slot 0.
    advance(101);
    d->update();
    EXPECT_EQ(d->addShockwave(vector2(0, 0), 0, 0, 1, 1, 0, 0, 100, nullptr, 0, 0), d->getShockwave(0));
}

TEST_F(effectSystem, theRingOfFourSegmentsJoinsItsInnerAndOuterCircles)
{
    g_mesh* mesh = renderSystem->createMesh(8, 8, 0);
    ASSERT_TRUE(l_distortionManager::buildRing(mesh, 4));
    const g_meshTriangle* t = mesh->getTriangles();
    // Vertices 0 to 3 form one circle and 4 to 7 the other. Segment i with its successor j = (i +
    // 1) % 4 gives the triangles (i, i + 4, j) and (i + 4, j + 4, j), so segment 3 wraps round to
    // 0.
    const int expected[8][3] = {{0, 4, 1}, {4, 5, 1}, {1, 5, 2}, {5, 6, 2},
                                {2, 6, 3}, {6, 7, 3}, {3, 7, 0}, {7, 4, 0}};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(t[i].a, expected[i][0]) << i;
        EXPECT_EQ(t[i].b, expected[i][1]) << i;
        EXPECT_EQ(t[i].c, expected[i][2]) << i;
    }
    const g_meshVertex* v = mesh->getVertices();
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(v[4].colour, 0u);
    // The first and last vertex of each circle coincide.
    EXPECT_NEAR(v[3].position.x, v[0].position.x, 1e-5);
    EXPECT_NEAR(v[3].position.y, v[0].position.y, 1e-5);
    // As the last vertex repeats the first, four vertices span three steps of 120 degrees: cos 120
    // = -0.5 and sin 120 = 0.866.
    EXPECT_NEAR(v[1].position.x, -0.5f, 1e-5);
    EXPECT_NEAR(v[5].position.y, 0.8660254f, 1e-5);
}

TEST_F(effectSystem, aShockwaveOutsideTheViewSetsNothingAndOneInsideDrawsItsBand)
{
    createEffects();
    l_distortionManager* d = effects.getDistortionManager();
    // The speeds are 0, so the radii stay at 50 and 100. The ring reaches only to x = -100 and
    // misses the view that starts at 0.
    d->addShockwave(vector2(-200, 300), 50, 100, 0, 0, 0, 0, 1000, nullptr, 0.5f, 1.0f);
    g_surface* target = renderSystem->createSurfaceAsRenderTarget(800, 600, true);
    ASSERT_NE(target, nullptr);
    renderSystem->setRenderTarget(target);
    device->clear(true, 0x00000000u);
    startRecordingDraws();
    renderSystem->beginScene(effect);
    renderSystem->setPass(19);
    d->render(rect(0, 0, 800, 600));
    EXPECT_TRUE(recorded("float shockwave").empty());
    EXPECT_TRUE(recorded("draw").empty());
    // Seen from a view 600 to the left, the same ring stands at screen (400, 300).
    d->render(rect(-600, 0, 200, 600));
    renderSystem->endScene();
    EXPECT_EQ(recorded("floats shockwavePosition"), std::vector<std::string>{"floats shockwavePosition 400 300"});
    EXPECT_EQ(recorded("draw").size(), 1u);
    pf_texture* t = target->getTexture();
    // Measured from the centre at 400, 475 lies 75 out and inside the band, 400 is in the hole,
    // and 520 lies 120 out and beyond the ring. The target was cleared to 0, so an untouched pixel
    // still reads 0.
    EXPECT_GT(pixelAt(475, 300, t)[3], 200) << describe(pixelAt(475, 300, t));
    EXPECT_EQ(pixelAt(400, 300, t)[3], 0);
    EXPECT_EQ(pixelAt(520, 300, t)[3], 0);
    renderSystem->setRenderTarget(nullptr);
}
