// Particle systems drawn through the render system: pass order, culling,
// the parameters each particle commits, pixels, and what creation gives back.
#include "emitterFixture.h"
#include "graphics/displayFixture.h"

#include "core/c_config.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_particleSystemManager.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"
#include "support/pixels.h"
#include "support/seams.h"
#include "support/testFiles.h"

#include "core/c_random.h"
#include "stb_image_write.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The effect the fixture creates for its manager. Its passes 0 to 3 go to manager.create() as
// normal, additive, normal variant and additive variant.
const char* testEffect = "base/effects/test_particles.fx";
const char* smokeImage = "base/surfaces/particles/smoke.png";
const char* bloodImage = "base/surfaces/particles/blood.png";
const char* fireImage = "base/surfaces/particles/fire.png";
const char* shellImage = "base/surfaces/particles/shell.bmp";
// In milliseconds and well above zero. Tests step the timer to startTime plus an age, so a
// particle's age is the difference and not the clock value itself.
const unsigned startTime = 100000;

// An opaque white square sprite in the test's own folder, so colours and
// edges on screen come from the particle alone.
std::string writeSolidSprite()
{
    std::string path = tempPath("solid.png");
    // 8 x 8 pixels of four bytes, all 255, so each pixel is white with full alpha. The last
    // argument of stbi_write_png is the length of a row, 8 * 4 = 32 bytes.
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    stbi_write_png(path.c_str(), 8, 8, 4, pixels.data(), 8 * 4);
    return path;
}

// Fixture that gives each test a display, the particle effect and a particle manager on one
// stepped timer. A test adds systems, starts groups with fixed values, moves the timer by hand,
// and then checks either the recorded draw calls or the pixels read back.
class particleDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setupRandom(nullptr); // the same random sequence in every run
        setConfigInt("maxLoadTextureSizeX", 512);
        setConfigInt("maxLoadTextureSizeY", 512);
        // The frame time and the clock are set separately: fixFrameTime gives the length of a
        // frame, stepTimer the time stamp that ages are measured from.
        fixFrameTime(0.01);
        stepTimer(timer, startTime);
        // A failed ASSERT leaves SetUp and skips the test body, but TearDown still runs. That is
        // why effect starts as null and is tested before it is destroyed.
        ASSERT_TRUE(display.create("particles", true, 800, 600, 32, nullptr));
        renderSystem = display.getRenderSystem();
        effect = createScreenEffect(renderSystem, testEffect);
        ASSERT_NE(effect, nullptr);
        // Normal and additive passes of the two render variants.
        ASSERT_TRUE(manager.create(0, 1, 2, 3, renderSystem, &timer, effect, nullptr));
    }

    void TearDown() override
    {
        // The order matters. The manager's systems hold surfaces of the render system and draw
        // with the effect, so they go first. The effect is destroyed through renderSystem, which
        // came from display, so display goes last.
        manager.destroy();
        if (effect)
            renderSystem->destroyEffect(effect);
        display.destroy();
        // These two pair with fixFrameTime and stepTimer in SetUp, so that the fixed frame and
        // clock do not carry over into the next test.
        measureFrameTime();
        clearTestClock();
    }

    pf_device* device() { return display.getDevice(); }

    // Draws the manager's systems in one scene and returns the recorded
    // passes, sprite bindings and draws.
    std::vector<std::string> recordRender(const rect& view, const std::vector<bool>& variants)
    {
        // Recording starts before beginScene and stops after endScene, so passes, bindings and
        // draws of all requested variants end up in one ordered list.
        startRecordingDraws();
        renderSystem->beginScene(effect);
        for (bool variant : variants)
            manager.render(view, variant);
        renderSystem->endScene();
        stopRecordingDraws();
        std::vector<std::string> lines;
        for (const std::string& line : recordedDraws())
        {
            // Keeps lines by prefix, and the counts are the prefix lengths. "draw" also takes in
            // "drawUser", and "float p" does not match "floats p...", hence the two separate
            // tests. compare() clamps the length, so a line shorter than the prefix is just
            // unequal.
            if (line.compare(0, 5, "pass ") == 0 || line.compare(0, 16, "texture texture0") == 0 ||
                line.compare(0, 4, "draw") == 0 || line.compare(0, 8, "floats p") == 0 ||
                line.compare(0, 7, "float p") == 0)
                lines.push_back(line);
        }
        return lines;
    }

    // Builds the line the recorder writes when this system's sprite is bound to texture0, so that
    // expected lists can be compared as plain text.
    static std::string bound(g_particleSystem* system)
    {
        return "texture texture0 " + pf_device::describeTexture(system->getSurface()->getTexture());
    }

    // Filters by prefix and keeps the order. How much of the word is given matters: "float"
    // matches both "float " and "floats ", and "draw" matches "drawUser 100", but "draw " with its
    // space leaves the drawUser lines out.
    static std::vector<std::string> only(const std::vector<std::string>& lines, const char* prefix)
    {
        std::vector<std::string> out;
        std::string p = prefix;
        for (const std::string& line : lines)
        {
            if (line.compare(0, p.size(), p) == 0)
                out.push_back(line);
        }
        return out;
    }

    // One particle at an exact place, radius and colour.
    g_particleGroup* placeParticle(g_particleSystem* system, const vector2& at, float radius,
                                   const unsigned char colour[4])
    {
        // Each range is closed to a single value and the start colour equals the end colour, so
        // the look does not depend on random numbers or on the particle's age.
        emitterValues v;
        v.startRadiusMin = v.startRadiusMax = v.endRadiusMin = v.endRadiusMax = radius;
        for (int i = 0; i < 4; ++i)
            v.start[i] = v.end[i] = colour[i];
        v.lifetimeMin = v.lifetimeMax = 10000;
        // Starting the group places its particle at random in the emission area, so particle 0 is
        // spawned a second time at the exact spot, at rest. If the pool has no free group the
        // result is null, which callers have to check.
        g_particleGroup* group = startGroup(*system, v);
        if (group)
            group->getParticle(0)->spawn(at, vector2(0.0f, 0.0f), 0.0f, 10000, 0.0f, radius, radius);
        return group;
    }

    std::vector<uint8_t> readBackBuffer()
    {
        // Four bytes per pixel with red first, row after row from the top: 800 x 600 x 4 = 1920000
        // bytes for this display.
        return readPixels(device());
    }

    // Members are destroyed in reverse order, so manager, which was given pointers to the timer
    // and the render system, goes before both display and timer.
    c_timer timer;
    g_display display;
    g_renderSystem* renderSystem = nullptr;
    g_effect* effect = nullptr;
    g_particleSystemManager manager;
};

// Leaves the sprite's own colour as it is, for tests that look at order or culling and not at
// colour.
const unsigned char white[4] = {255, 255, 255, 255};

TEST_F(particleDrawing, normalSystemsDrawBeforeAdditiveOnesInEachVariant)
{
    // The additive system is added between the two normal ones on purpose. Drawing in the order of
    // creation would give smoke, fire, blood; the expected order is smoke, blood, fire.
    g_particleSystem* smoke = manager.addParticleSystem(1, 1, false, smokeImage);
    g_particleSystem* fire = manager.addParticleSystem(1, 1, true, fireImage);
    g_particleSystem* blood = manager.addParticleSystem(1, 1, false, bloodImage);
    ASSERT_TRUE(smoke && fire && blood);
    for (g_particleSystem* system : {smoke, fire, blood})
        ASSERT_NE(placeParticle(system, vector2(400.0f, 300.0f), 10.0f, white), nullptr);

    std::vector<std::string> order;
    // Parameter lines are dropped and each draw is cut down to the bare word, so this test depends
    // on order alone and not on how many triangles a draw has.
    for (const std::string& line : recordRender(rect(0.0f, 0.0f, 800.0f, 600.0f), {false, true}))
    {
        if (line.compare(0, 4, "draw") == 0)
            order.push_back("draw");
        else if (line.compare(0, 5, "pass ") == 0 || line.compare(0, 7, "texture") == 0)
            order.push_back(line);
    }
    // The pass is set once for a blend mode and then shared by its systems, which is why "pass 0"
    // stands before both smoke and blood. The second variant repeats the same sequence with passes
    // 2 and 3.
    std::vector<std::string> expected = {"pass 0", bound(smoke), "draw", bound(blood), "draw",
                                         "pass 1", bound(fire),  "draw", "pass 2",    bound(smoke),
                                         "draw",   bound(blood), "draw", "pass 3",    bound(fire),
                                         "draw"};
    EXPECT_EQ(order, expected);
}

TEST_F(particleDrawing, particlesTouchingTheViewAreDrawnAndOthersSkipped)
{
    const rect view(1000.0f, 500.0f, 1800.0f, 1100.0f);
    struct row
    {
        vector2 at;
        bool drawn;
    };
    // With radius 10, a particle at x = 990 reaches exactly 1000, the left edge, and still counts;
    // at 989.5 it reaches 999.5 and is skipped. The corner row shows that the test is made on the
    // square: (1810, 1110) is about 14.1 from the corner (1800, 1100), farther than the radius,
    // yet it is drawn.
    const row rows[] = {
        {vector2(1400.0f, 800.0f), true},   // inside
        {vector2(990.0f, 800.0f), true},    // touches the left edge
        {vector2(989.5f, 800.0f), false},   // just left of it
        {vector2(1810.0f, 800.0f), true},   // touches the right edge
        {vector2(1400.0f, 490.0f), true},   // touches the top edge
        {vector2(1400.0f, 1110.5f), false}, // just below
        {vector2(1810.0f, 1110.0f), true},  // touches a corner
    };
    g_particleSystem* system = manager.addParticleSystem(1, 1, false, smokeImage);
    ASSERT_NE(system, nullptr);
    g_particleGroup* group = placeParticle(system, vector2(0.0f, 0.0f), 10.0f, white);
    ASSERT_NE(group, nullptr);
    for (const row& r : rows)
    {
        // The same particle is spawned anew for each row, which replaces its old place, so the
        // group still holds one particle and a row gives one draw or none.
        group->getParticle(0)->spawn(r.at, vector2(0.0f, 0.0f), 0.0f, 10000, 0.0f, 10.0f, 10.0f);
        std::vector<std::string> lines = recordRender(view, {false});
        EXPECT_EQ(only(lines, "draw").size(), r.drawn ? 1u : 0u) << r.at.x << ", " << r.at.y;
    }
}

TEST_F(particleDrawing, eachParticleCommitsItsInterpolatedValues)
{
    struct row
    {
        unsigned lifetime;
        unsigned age;
        // The lines in the order they are committed, since the comparison below is by position.
        // For a group that is not grouped, the group centre is the particle's own and the group
        // radius is 1.2 times its radius: 10 gives 12, 20 gives 24.
        std::vector<std::string> committed;
    };
    // Radius 10 to 30, turned 0.25; colour from red at half alpha to blue at full alpha.
    const row rows[] = {
        {1000, 0,
         {"floats particleCenter 400 300", "float particleRadius 10", "float particleRotation 0.25",
          "floats particleGroupCenter 400 300", "float particleGroupRadius 12",
          "floats particleColor 1 0 0 0.501961"}},
        {1000, 500,
         {"floats particleCenter 400 300", "float particleRadius 20", "float particleRotation 0.25",
          "floats particleGroupCenter 400 300", "float particleGroupRadius 24",
          "floats particleColor 0.5 0 0.5 0.75098"}},
        {1000, 1000,
         {"floats particleCenter 400 300", "float particleRadius 30", "float particleRotation 0.25",
          "floats particleGroupCenter 400 300", "float particleGroupRadius 36", "floats particleColor 0 0 1 1"}},
        // Without a lifetime the particle shows its end values, not a division by zero.
        {0, 0,
         {"floats particleCenter 400 300", "float particleRadius 30", "float particleRotation 0.25",
          "floats particleGroupCenter 400 300", "float particleGroupRadius 36", "floats particleColor 0 0 1 1"}},
    };
    g_particleSystem* system = manager.addParticleSystem(1, 1, false, smokeImage);
    ASSERT_NE(system, nullptr);
    emitterValues v;
    // Bytes are committed as fractions of 255, so alpha 128 becomes 0.501961. Halfway through the
    // life it is 0.501961 + 0.5 * (1 - 0.501961) = 0.75098, while red falls to 0.5 and blue rises
    // to 0.5.
    v.start[0] = 255, v.start[1] = 0, v.start[2] = 0, v.start[3] = 128;
    v.end[0] = 0, v.end[1] = 0, v.end[2] = 255, v.end[3] = 255;
    g_particleGroup* group = startGroup(*system, v);
    ASSERT_NE(group, nullptr);
    for (const row& r : rows)
    {
        // spawn() is given no time and takes its time stamp from the timer, so the timer goes back
        // to startTime first. Stepping on by r.age afterwards gives the particle exactly that age.
        stepTimer(timer, startTime);
        group->getParticle(0)->spawn(vector2(400.0f, 300.0f), vector2(0.0f, 0.0f), 0.5f, r.lifetime, 0.25f,
                                     10.0f, 30.0f);
        stepTimer(timer, startTime + r.age);
        startRecordingDraws();
        renderSystem->beginScene(effect);
        // A single particle's render() is called without the manager here, so the test has to
        // choose the pass itself. No update runs in between either, so the rotation stays at the
        // spawned 0.25 at every age.
        renderSystem->setPass(0);
        group->getParticle(0)->render(rect(0.0f, 0.0f, 800.0f, 600.0f));
        renderSystem->endScene();
        stopRecordingDraws();
        std::vector<std::string> lines = recordedDraws();
        EXPECT_EQ(only(lines, "float"), r.committed) << "life " << r.lifetime << " age " << r.age;
        // With its trailing space the prefix counts the plain draw of a single particle, as
        // opposed to the "drawUser" that a whole group produces.
        EXPECT_EQ(only(lines, "draw ").size(), 1u);
    }
}

TEST_F(particleDrawing, aGroupIsOneDrawCallWithEveryVisibleParticle)
{
    g_particleSystem* system = manager.addParticleSystem(2, 50, false, smokeImage);
    ASSERT_NE(system, nullptr);
    emitterValues v;
    // The emission area lies well inside the view used below, so every particle is visible until
    // one is moved away by hand.
    v.emission = rect(300.0f, 200.0f, 310.0f, 210.0f);
    ASSERT_NE(startGroup(*system, v), nullptr);
    ASSERT_NE(startGroup(*system, v), nullptr);
    system->getGroup(1)->getParticle(0)->spawn(vector2(5000.0f, 0.0f), vector2(0.0f, 0.0f), 0.0f, 10000, 0.0f,
                                               10.0f, 10.0f); // outside the view
    std::vector<std::string> lines = recordRender(rect(100.0f, 100.0f, 900.0f, 700.0f), {false});
    // The number is two per visible particle, one for each triangle of its quad: 50 * 2 = 100 for
    // the first group, and 49 * 2 = 98 for the second, whose first particle is outside. Culling
    // shortens the batch and does not split it.
    EXPECT_EQ(only(lines, "draw"), std::vector<std::string>({"drawUser 100", "drawUser 98"}));
}

TEST_F(particleDrawing, aGroupedGroupSharesItsCentreAndRadius)
{
    g_particleSystem* system = manager.addParticleSystem(1, 3, false, smokeImage);
    ASSERT_NE(system, nullptr);
    emitterValues v;
    v.emission = rect(300.0f, 200.0f, 310.0f, 210.0f);
    v.grouped = true;
    v.groupRadius = 55.0f;
    v.groupCenter = vector2(320.0f, 240.0f);
    g_particleGroup* group = startGroup(*system, v);
    ASSERT_NE(group, nullptr);
    // The centre comes back relative to the view: 320 - 100 = 220 and 240 - 100 = 140. The radius
    // is the group's own 55, without the factor of 1.2 that ungrouped particles get, and all three
    // particles report the same values wherever they are.
    for (int i = 0; i < 3; ++i)
    {
        g_particleLook look;
        ASSERT_TRUE(group->getParticle(i)->look(rect(100.0f, 100.0f, 900.0f, 700.0f), look));
        EXPECT_FLOAT_EQ(look.groupCenter.x, 220.0f);
        EXPECT_FLOAT_EQ(look.groupCenter.y, 140.0f);
        EXPECT_FLOAT_EQ(look.groupRadius, 55.0f);
    }
}

// A group in one draw call shows what its particles drawn one by one show,
// in every particle pass of the level effect, turned and sized alike.
TEST_F(particleDrawing, aGroupInOneDrawShowsTheSamePixelsAsOneDrawPerParticle)
{
    g_effect* level = createScreenEffect(renderSystem, "base/effects/level20.fx");
    ASSERT_NE(level, nullptr);
    const float lightPos[2] = {350.0f, 250.0f}, lightColour[4] = {1.0f, 0.9f, 0.8f, 1.0f};
    level->setFloatArray("lightPos", lightPos, 2);
    level->setFloatArray("lightColor", lightColour, 4);
    level->setFloat("lightRange", 500.0f);
    level->setFloat("ambience", 0.25f);
    g_particleSystemManager levelParticles;
    // The same four roles as in the fixture, but with the level effect's passes: 15 normal, 16
    // additive, 17 and 18 the same for the second variant. The loop that draws one by one has to
    // pick the same numbers.
    ASSERT_TRUE(levelParticles.create(15, 16, 17, 18, renderSystem, &timer, level, nullptr));
    g_particleSystem* smoke = levelParticles.addParticleSystem(1, 60, false, smokeImage);
    g_particleSystem* fire = levelParticles.addParticleSystem(1, 60, true, fireImage);
    ASSERT_TRUE(smoke && fire);
    emitterValues v;
    // Even the largest radius of 60 stays inside the view: 1100 - 60 = 1040 is right of 1000, and
    // 600 - 60 = 540 is below 500. No particle is culled, so both ways draw the full set.
    v.emission = rect(1100.0f, 600.0f, 1500.0f, 900.0f);
    v.start[0] = 200, v.start[1] = 90, v.start[2] = 30, v.start[3] = 140;
    v.end[0] = 200, v.end[1] = 90, v.end[2] = 30, v.end[3] = 140;
    v.rotationMin = -3.0f, v.rotationMax = 3.0f;
    v.startRadiusMin = 5.0f, v.startRadiusMax = 40.0f;
    v.endRadiusMin = 20.0f, v.endRadiusMax = 60.0f;
    v.lifetimeMin = 500, v.lifetimeMax = 3000;
    ASSERT_NE(startGroup(*smoke, v), nullptr);
    ASSERT_NE(startGroup(*fire, v), nullptr);
    // Half of the shortest lifetime of 500, so all particles are still alive and their radii are
    // part of the way from start to end. The timer then stands still and no update runs, so both
    // ways draw the same state.
    stepTimer(timer, startTime + 250);
    const rect view(1000.0f, 500.0f, 1800.0f, 1100.0f);

    for (bool variant : {false, true})
    {
        SCOPED_TRACE(variant);
        // A background that is neither black nor white gives both blend modes something to mix
        // with. The same clear comes before the second drawing, or it would blend over the first.
        display.clear(30, 40, 50, 255, true);
        renderSystem->beginScene(level);
        levelParticles.render(view, variant);
        renderSystem->endScene();
        std::vector<uint8_t> batched = readBackBuffer();

        display.clear(30, 40, 50, 255, true);
        renderSystem->beginScene(level);
        // Blending depends on order, so this repeats the order of the manager: the normal system
        // before the additive one, and within a group the particles by index.
        for (g_particleSystem* system : {smoke, fire})
        {
            renderSystem->setPass(system->isAdditive() ? (variant ? 18 : 16) : (variant ? 17 : 15));
            renderSystem->setTexture(system->getSurface(), "texture0");
            for (int i = 0; i < system->getGroup(0)->getParticleCount(); ++i)
                system->getGroup(0)->getParticle(i)->render(view);
        }
        renderSystem->endScene();
        std::vector<uint8_t> oneByOne = readBackBuffer();

        ASSERT_EQ(batched.size(), oneByOne.size());
        int largest = 0;
        size_t differing = 0;
        for (size_t i = 0; i < batched.size(); ++i)
        {
            int d = std::abs((int)batched[i] - (int)oneByOne[i]);
            largest = std::max(largest, d);
            // The comparison adds one for each byte that differs, so this counts colour channels
            // and not pixels.
            differing += d > 0;
        }
        // The colour here is whole bytes all life long, so only the corners
        // differ, turned on the processor here and in the pass there: a few
        // edge pixels by one step. (A colour between two bytes reaches the
        // pass as a float one by one but as a byte in the batch: one more
        // step of rounding per layer.)
        EXPECT_LE(largest, 1);
        // 1920000 bytes / 10000 allows fewer than 192 differing values in the whole picture, which
        // is room for some edge pixels but not for a shifted or missing particle.
        EXPECT_LT(differing, batched.size() / 10000) << differing << " values differ";
        EXPECT_NE(batched, std::vector<uint8_t>(batched.size(), batched[0])) << "something was drawn";
    }
    // The systems go before the effect they draw with, and both before TearDown destroys the
    // display.
    levelParticles.destroy();
    renderSystem->destroyEffect(level);
}

TEST_F(particleDrawing, aDrawnGroupShowsOnTheBackBufferInItsBlendMode)
{
    struct row
    {
        bool additive;
        int red; // two particles of red 100 over each other, on black
    };
    // In normal mode the second opaque particle replaces the first, so red stays at 100. In
    // additive mode it is 100 + 100 = 200, chosen below 255 so that clamping cannot hide a wrong
    // sum.
    const row rows[] = {{false, 100}, {true, 200}};
    std::string sprite = writeSolidSprite();
    for (const row& r : rows)
    {
        // A new manager for each row, so that the particles of the normal row are not drawn again
        // under the additive ones.
        manager.destroy();
        ASSERT_TRUE(manager.create(0, 1, 2, 3, renderSystem, &timer, effect, nullptr));
        g_particleSystem* system = manager.addParticleSystem(2, 1, r.additive, sprite.c_str());
        ASSERT_NE(system, nullptr);
        const unsigned char red[4] = {100, 0, 0, 255};
        ASSERT_NE(placeParticle(system, vector2(1200.0f, 650.0f), 40.0f, red), nullptr);
        ASSERT_NE(placeParticle(system, vector2(1200.0f, 650.0f), 40.0f, red), nullptr);

        display.clear(0, 0, 0, 255, true);
        renderSystem->beginScene(effect);
        manager.render(rect(1000.0f, 500.0f, 1800.0f, 1100.0f), false);
        renderSystem->endScene();
        std::vector<uint8_t> pixels = readBackBuffer();
        ASSERT_EQ(pixels.size(), 800u * 600u * 4u);
        // Index of a pixel's first byte: (200, 150) gives (150 * 800 + 200) * 4 = 480800.
        auto at = [&](int x, int y) { return &pixels[((size_t)y * 800 + x) * 4]; };
        // World (1200, 650) is (200, 150) on screen; the quad reaches 40 pixels out.
        const char* mode = r.additive ? "additive" : "normal";
        // The quad covers x 160 to 240 and y 110 to 190. The points lie three or four pixels
        // inside or outside that border, which leaves room for edge rounding. (236, 186) is about
        // 51 from the centre, beyond the radius of 40, so it also shows that the full square is
        // drawn.
        for (const vector2& inside : {vector2(200, 150), vector2(163, 150), vector2(236, 186)})
        {
            const uint8_t* p = at((int)inside.x, (int)inside.y);
            EXPECT_NEAR(p[0], r.red, 8) << mode << " at " << inside.x << ", " << inside.y;
            EXPECT_LE(p[1], 8);
            EXPECT_LE(p[2], 8);
        }
        for (const vector2& outside : {vector2(157, 150), vector2(244, 150), vector2(200, 106), vector2(200, 194)})
            EXPECT_LE(at((int)outside.x, (int)outside.y)[0], 8) << mode << " at " << outside.x << ", " << outside.y;
    }
}

TEST_F(particleDrawing, aFullPoolSkipsTheEffectUntilAGroupEnds)
{
    g_particleSystem* system = manager.addParticleSystem(2, 5, false, smokeImage);
    ASSERT_NE(system, nullptr);
    emitterValues v;
    v.lifetimeMin = v.lifetimeMax = 100;
    g_particleGroup* first = startGroup(*system, v);
    g_particleGroup* second = startGroup(*system, v);
    EXPECT_TRUE(first && second && first != second);
    // Both groups of the pool are running, so there is none to hand out. The new effect is dropped
    // and the running ones are left alone.
    EXPECT_EQ(startGroup(*system, v), nullptr);

    // At age 101 the lifetime of 100 is exceeded. It is the manager's update that ends the groups,
    // so stepping the timer alone would not free them.
    stepTimer(timer, startTime + 101);
    manager.update();
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(startGroup(*system, v), first) << "the first free group is reused";
}

TEST_F(particleDrawing, aFailedSystemGivesBackItsSurface)
{
    // A second holder of the same sprite shows whether a reference leaked.
    g_particleSystem* smoke = manager.addParticleSystem(1, 1, false, smokeImage);
    ASSERT_NE(smoke, nullptr);
    // The baseline: the surface has one holder, the smoke system. The failing rows below have to
    // bring the count back to exactly this.
    ASSERT_EQ(smoke->getSurface()->getReferences(), 1);

    struct row
    {
        int groups;
        int particles;
        const char* image;
    };
    const row rows[] = {{2, -1, smokeImage},                       // groups fail after the sprite loaded
                        {-3, 4, smokeImage},                       // the groups cannot be allocated
                        {2, 4, "base/surfaces/particles/none.png"}, // the sprite is missing
                        {2, 4, ""}};
    for (const row& r : rows)
    {
        EXPECT_EQ(manager.addParticleSystem(r.groups, r.particles, false, r.image), nullptr) << r.image;
        // A failed system is not kept in the manager's list, and its attempt leaves no second
        // surface behind in the render system.
        EXPECT_EQ(manager.getSystemCount(), 1);
        EXPECT_EQ(smoke->getSurface()->getReferences(), 1);
        EXPECT_EQ(renderSystem->getSurfaces().size(), 1u);
    }

    // Failing alone, the half-made system leaves nothing loaded.
    manager.destroy();
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
    ASSERT_TRUE(manager.create(0, 1, 2, 3, renderSystem, &timer, effect, nullptr));
    // A sprite no other system holds at this point, so a surface left behind by the failure would
    // show up as an entry in the list.
    EXPECT_EQ(manager.addParticleSystem(2, -1, false, bloodImage), nullptr);
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_NE(manager.addParticleSystem(2, 4, false, bloodImage), nullptr) << "the manager is still usable";
}

TEST_F(particleDrawing, everySpriteLoadsWithItsOwnAlpha)
{
    for (const char* image : {smokeImage, fireImage, bloodImage, "base/surfaces/particles/water.png", shellImage})
    {
        g_particleSystem* system = manager.addParticleSystem(1, 1, false, image);
        ASSERT_NE(system, nullptr) << image;
        std::vector<uint8_t> pixels;
        // Reads the texture itself and not the screen, so the check covers what loading produced,
        // without any blending.
        ASSERT_EQ(device()->readPixels(system->getSurface()->getTexture(), pixels), pf_ok);
        int width = system->getSurface()->getWidth();
        int height = system->getSurface()->getHeight();
        ASSERT_EQ(pixels.size(), (size_t)width * height * 4);
        // Clear all round the edge (else the quad's square shows where sprites
        // overlap or add up), visible in the middle.
        int edgeAlpha = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Takes in the pixels of the outermost rows and columns. The fourth byte of each
                // is alpha, and keeping the largest means that a single visible edge pixel is
                // enough to fail.
                if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                    edgeAlpha = std::max(edgeAlpha, (int)pixels[((size_t)y * width + x) * 4 + 3]);
            }
        EXPECT_EQ(edgeAlpha, 0) << image;
        // The pixel at (width / 2, height / 2) has to have more than about a quarter of full
        // alpha.
        EXPECT_GT(pixels[((size_t)(height / 2) * width + width / 2) * 4 + 3], 64) << image;
    }
}
}
