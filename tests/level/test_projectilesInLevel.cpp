// Projectiles and lights in a whole level: the water line at the level's
// lower edge and screen places taken from the level's view.
#include <gtest/gtest.h>

#include "effectsFixture.h"
#include "graphics/g_particleGroup.h"
#include "graphics/g_particleSystem.h"
#include "level/l_level.h"
#include "level/l_light.h"
#include "level/l_projectileInstance.h"
#include "physics/p_body.h"

namespace
{

// Fixture holding a whole level. The level borrows the base fixture's timer, render system and
// scene, so the base set-up runs first and the level is destroyed before the base tears down.
class projectilesInLevel : public effectsTest
{
protected:
    void SetUp() override
    {
        effectsTest::SetUp();
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        setConfigBool("audioEnabled", false);
        setConfigBool("ps_water", true);
        setConfigInt("numProjectiles", 4);
        setConfigInt("maxProjectiles", 4);
        fixFrameTime(0.01);
        // The fixed frame time reaches the timer through a call to frame(), so that the level
        // starts with a timer that has already made one step.
        timer.frame();
        createScene();
        // Two by two tiles: the lower edge, and the water line, at y = 512.
        ASSERT_TRUE(level.create(2, 2, renderSystem, &scene, &timer, effect));
        zombie = scene.createBody();
        zombie->setCollisionGroup(p_body::groupZombieSkeletons);
    }

    void TearDown() override
    {
        level.destroy();
        effectsTest::TearDown();
    }

    // Counts the water system's groups that are active at this moment, so a splash that has run
    // out no longer counts.
    int activeSplashes()
    {
        g_particleSystem* water = level.getEffectSystem()->getWaterSystem();
        int n = 0;
        for (int i = 0; i < water->getGroupCount(); ++i)
            n += water->getGroup(i)->isActive() ? 1 : 0;
        return n;
    }

    l_level level;
    p_body* zombie = nullptr;
};

} // namespace

TEST_F(projectilesInLevel, aShotSplashesOnceFallingThroughTheLowerEdgeAndNotRisingThroughIt)
{
    l_projectileManager* projectiles = level.getProjectileManager();
    // This shot starts 48 units below the water line at 512 and rises; the next starts 42 above it
    // and falls. They are 200 apart in x, so neither crosses the line at the other's place.
    ASSERT_TRUE(projectiles->fire(vector2(300, 560), vector2(0, -1), 1, zombie, 1.0f));
    ASSERT_TRUE(projectiles->fire(vector2(100, 470), vector2(0, 1), 1, zombie, 1.0f));
    int splashes = 0;
    for (int frame = 0; frame < 40; ++frame)
    {
        advance(10);
        scene.update(&timer);
        projectiles->update();
        // The highest count is kept because a splash may already be over by the last frame. A
        // result of 2 would mean that the rising shot splashed too, 0 that neither did.
        splashes = std::max(splashes, activeSplashes());
    }
    EXPECT_EQ(splashes, 1);
}

TEST_F(projectilesInLevel, lightsAreSetWhereTheViewShowsThem)
{
    l_lightManager* lights = level.getEffectSystem()->getLightManager();
    lights->addLight(nullptr, 1, 1, 1, 700, 400, 100);
    level.getMainLight()->setPosition(500, 300);
    level.setCameraPosition(vector2(800, 600));
    // The view rectangle is read after this update, so the camera must have its position before
    // it. Recording starts later and covers just the second update and the drawing.
    level.update(true);
    const rect view = level.getCameraViewRect();
    startRecordingDraws();
    level.update(true);
    renderSystem->beginScene(effect);
    renderSystem->setPass(13);
    level.renderLights();
    renderSystem->endScene();
    const vector2 main = level.worldToScreen(vector2(500, 300));
    const vector2 pool = level.worldToScreen(vector2(700, 400));
    // With the view's left edge at 0, world and screen x would be the same and a missing
    // conversion would go unnoticed.
    ASSERT_NE(view.minX, 0.0f);
    char expected[2][64];
    std::snprintf(expected[0], sizeof expected[0], "floats lightPos %g %g", main.x, main.y);
    std::snprintf(expected[1], sizeof expected[1], "floats lightMeshPos %g %g", pool.x, pool.y);
    // Comparing whole lists also demands that each position is set exactly once in the pass.
    EXPECT_EQ(recorded("floats lightPos "), std::vector<std::string>{expected[0]});
    EXPECT_EQ(recorded("floats lightMeshPos "), std::vector<std::string>{expected[1]});
}
