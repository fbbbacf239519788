/*
 * Tests a fixed-size pool of lights and the separate main light: handing out slots, fading,
 * following particles, and what arrives at the effect and in the pixels. Fades and followed
 * positions are checked after lights.update(), so a test first moves the shared timer or the
 * particle, then updates, then looks. Rendering takes place between beginScene and endScene with
 * pass 13 set; it is judged either by the recorded device calls or by pixels read back.
 */
#include <gtest/gtest.h>

#include "effectsFixture.h"
#include "level/l_lightManager.h"
#include "physics/p_particle.h"

namespace
{

class lightManager : public effectsTest
{
protected:
    void createLights(int count) { ASSERT_TRUE(lights.create(count, 0.25f, effect, &timer, nullptr, renderSystem)); }

    void TearDown() override
    {
        // The lights were created with the fixture's render system, effect and timer, so they go
        // before the base class takes those down.
        lights.destroy();
        effectsTest::TearDown();
    }

    l_lightManager lights;
};

} // namespace

TEST_F(lightManager, poolHandsOutTheFirstInactiveLightAndNullWhenFull)
{
    createLights(5);
    l_light* first = lights.addLight(nullptr, 1, 1, 1, 0, 0, 100);
    l_light* second = lights.addLight(nullptr, 1, 1, 1, 0, 0, 100);
    EXPECT_EQ(first, lights.getLight(0));
    EXPECT_EQ(second, lights.getLight(1));
    EXPECT_EQ(lights.addLight(nullptr, 1, 1, 1, 0, 0, 100), lights.getLight(2));
    // Slot 0 is freed while 1 and 2 are still in use; the next light must take that gap, not slot
    // 3.
    first->setActive(false);
    EXPECT_EQ(lights.addLight(nullptr, 1, 1, 1, 0, 0, 100), first);
    // These two take slots 3 and 4. All five are then active, and the next request gets null.
    EXPECT_NE(lights.addLight(nullptr, 1, 1, 1, 0, 0, 100), nullptr);
    EXPECT_NE(lights.addLight(nullptr, 1, 1, 1, 0, 0, 100), nullptr);
    EXPECT_EQ(lights.addLight(nullptr, 1, 1, 1, 0, 0, 100), nullptr);
}

TEST_F(lightManager, anEmptyPoolGivesNoLightAndDrawsNothing)
{
    // A count of zero is valid: create must succeed, not fail.
    createLights(0);
    EXPECT_EQ(lights.addLight(nullptr, 1, 1, 1, 0, 0, 100), nullptr);
    startRecordingDraws();
    renderSystem->beginScene(effect);
    renderSystem->setPass(13);
    lights.render();
    renderSystem->endScene();
    EXPECT_TRUE(recorded("draw").empty());
}

TEST_F(lightManager, aFadeDimsLinearlyAndGoesOutOnTheUpdateAfterItsEnd)
{
    createLights(2);
    l_light* light = lights.addLight(nullptr, 1, 1, 1, 0, 0, 100);
    light->fadeOut(1000);
    struct
    {
        unsigned at;
        float intensity;
        // A quarter of the fade leaves 1 - 250 / 1000 = 0.75. At exactly 1000 the light is dark
        // but still holds its slot; the update at 1001 frees it and sets the intensity back to 1.
        bool active;
    } steps[] = {{0, 1.0f, true}, {250, 0.75f, true}, {1000, 0.0f, true}, {1001, 1.0f, false}};
    // The fade began at the timer's present time, so the steps are counted from here and not from
    // zero.
    const unsigned start = timer.getTime(false, false);
    for (const auto& s : steps)
    {
        stepTimer(timer, start + s.at);
        lights.update();
        EXPECT_FLOAT_EQ(light->getIntensity(), s.intensity) << s.at;
        EXPECT_EQ(light->isActive(), s.active) << s.at;
    }
}

TEST_F(lightManager, aPoolLightFollowsItsParticleWhileTheMainLightNeverMovesOrFades)
{
    createLights(2);
    createScene();
    p_particle* particle = scene.createParticle(vector2(10.0f, 20.0f), 1.0f, 1.0f, false, false);
    l_light* light = lights.addLight(particle, 1, 1, 1, 0, 0, 100);
    l_light* main = lights.getMainLight();
    main->attachToParticle(particle);
    main->setPosition(5.0f, 5.0f);
    // The 100 ms that follow are ten times this fade, yet the main light must still be active at
    // the end.
    main->fadeOut(10);
    particle->setPosition(vector2(300.0f, 40.0f));
    advance(100);
    lights.update();
    EXPECT_FLOAT_EQ(light->getX(), 300.0f);
    EXPECT_FLOAT_EQ(light->getY(), 40.0f);
    // Once detached, the light stays where the last update put it, although the particle moves on.
    light->attachToParticle(nullptr);
    particle->setPosition(vector2(0.0f, 0.0f));
    lights.update();
    EXPECT_FLOAT_EQ(light->getX(), 300.0f);
    EXPECT_FLOAT_EQ(main->getX(), 5.0f);
    EXPECT_TRUE(main->isActive());
}

TEST_F(lightManager, deactivatingLikeTheMainLightSwitchesOffPoolLightZeroOnly)
{
    createLights(3);
    lights.addLight(nullptr, 1, 1, 1, 0, 0, 100);
    lights.addLight(nullptr, 1, 1, 1, 0, 0, 100);
    // Both pool lights were added with the same values, so only the slot tells them apart. The
    // main light itself stays on.
    lights.deactivateLightsLike(lights.getMainLight());
    EXPECT_FALSE(lights.getLight(0)->isActive());
    EXPECT_TRUE(lights.getLight(1)->isActive());
    EXPECT_TRUE(lights.getMainLight()->isActive());
    // Null must leave the remaining light alone.
    lights.deactivateLightsLike(nullptr);
    EXPECT_TRUE(lights.getLight(1)->isActive());
}

// Every light reaches the shaders from 0 to 1: the main light is kept from
// 0 to 255 and scaled where its parameters are set; pool lights are set as they are.
TEST_F(lightManager, colourAndRangeReachTheEffectOnOneScale)
{
    createLights(2);
    lights.getMainLight()->setColor(255.0f, 127.5f, 0.0f);
    lights.getMainLight()->setRange(321.0f);
    l_light* pool = lights.addLight(nullptr, 1.0f, 0.7f, 0.3f, 50, 60, 600);
    // Halfway through the fade the intensity is 0.5, so the colour 1, 0.7, 0.3 arrives as 0.5,
    // 0.35, 0.15.
    pool->fadeOut(1000);
    advance(500);
    // Recording starts before the update, so parameters set there are caught as well as those set
    // while rendering.
    startRecordingDraws();
    lights.update();
    renderSystem->beginScene(effect);
    renderSystem->setPass(13);
    lights.render();
    renderSystem->endScene();
    EXPECT_EQ(recorded("floats lightColor "), std::vector<std::string>{"floats lightColor 1 0.5 0 1"});
    EXPECT_EQ(recorded("float lightRange "), std::vector<std::string>{"float lightRange 321"});
    EXPECT_EQ(recorded("floats lightMeshColor "), std::vector<std::string>{"floats lightMeshColor 0.5 0.35 0.15 1"});
    EXPECT_EQ(recorded("floats lightMeshPos "), std::vector<std::string>{"floats lightMeshPos 50 60"});
    // Of the two slots only one is active, and the idle one must cost no draw.
    EXPECT_EQ(recorded("draw ").size(), 1u);
}

TEST_F(lightManager, aLightQuadAddsItsColourAtItsCentreAndNothingAtItsRange)
{
    createLights(1);
    lights.addLight(nullptr, 1.0f, 0.5f, 0.25f, 400, 300, 100);
    device->setRenderTarget(nullptr);
    // On opaque black, a pixel shows just what the light adds.
    device->clear(true, 0xFF000000u);
    renderSystem->beginScene(effect);
    renderSystem->setPass(13);
    lights.render();
    renderSystem->endScene();
    // However much of it the light buffer stores, the centre holds the light's own colour.
    std::vector<uint8_t> centre = pixelAt(400, 300);
    // The lower bound gives the ratios below a meaning: on a nearly black pixel they would hold
    // for any colour.
    EXPECT_GT(centre[0], 60) << describe(centre);
    EXPECT_NEAR(centre[1], centre[0] / 2.0, 3.0) << describe(centre);
    EXPECT_NEAR(centre[2], centre[0] / 4.0, 3.0) << describe(centre);
    // 99 of the range of 100 from the centre the light has all but faded. The next point, 150
    // away, lies outside the quad and must be exactly black.
    EXPECT_TRUE(near(pixelAt(499, 300), rgba(0, 0, 0, 255), 2)) << describe(pixelAt(499, 300));
    EXPECT_TRUE(near(pixelAt(400, 150), rgba(0, 0, 0, 255), 0));
}
