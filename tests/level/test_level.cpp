/*
 * Runs whole levels through creation, update, loading, saving and destruction. The fixture's
 * level, scene, timer and effect are shared by the steps of a test, and allGivenBack checks after
 * a destroy that nothing is left over. Tests of a pause or of the cursor call update(true), which
 * moves the camera and builds its view without moving the players. Load failures are recognised by
 * the last error in the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/g_surface.h"
#include "level/l_barrier.h"
#include "level/l_light.h"
#include "level/l_projectileInstance.h"
#include "levelFixture.h"

namespace
{

class levelLife : public levelTest
{
};

} // namespace

TEST_F(levelLife, aFailureAtEachStepIsItsErrorAndOneDestroyFreesEverything)
{
    struct
    {
        const char* key;
        const char* value;
        int tilesX;
        const char* error;
    } cases[] = {
        // Sound on without an audio system: the sounds cannot load.
        {"audioEnabled", "true", 4, "Failed to create the level sound manager."},
        {"ps_rocket_surface", "base/none.png", 4, "Failed to create effect system for level."},
        {"projectile_shell", "base/none.projectile", 4, "Failed to create projectile manager."},
        {"surf_water", "base/none.png", 4, "Failed to create water for level."},
        {"surf_water", nullptr, -1, "Failed to create background for level."},
    };
    for (const auto& c : cases)
    {
        // Copied before the change and restored at the end of the turn, so that each case breaks
        // just one step. The last case changes no value and fails through its tile count of -1.
        std::string saved = c.key ? getConfigString(c.key) : "";
        if (c.value)
            setConfigString(c.key, c.value);
        size_t before = logSize();
        EXPECT_FALSE(createLevel(c.tilesX)) << c.error;
        std::vector<std::string> errors = messagesOfType("Error", before);
        ASSERT_FALSE(errors.empty());
        // Only the last error is compared, so a failing part may log its own messages before the
        // level reports the step that failed.
        EXPECT_EQ(errors.back(), c.error);
        level.destroy();
        EXPECT_TRUE(allGivenBack()) << c.error;
        // The second call finds the level already empty and must do nothing.
        level.destroy();
        setConfigString(c.key, saved.c_str());
    }

    // And the level can be made again afterwards, bounds from its grid.
    ASSERT_TRUE(createLevel(4, 3));
    // A tile is 256 units on each side: 4 * 256 = 1024 across and 3 * 256 = 768 down.
    EXPECT_FLOAT_EQ(level.getBounds().maxX, 1024.0f);
    EXPECT_FLOAT_EQ(level.getBounds().maxY, 768.0f);
    EXPECT_FALSE(level.isCursorPresent());
    level.destroy();
    EXPECT_TRUE(allGivenBack());
}

TEST_F(levelLife, findBarrierAtIncludesTheEdgesOfTheFirstPieceInListOrder)
{
    ASSERT_TRUE(createLevel());
    EXPECT_EQ(level.findBarrierAt(vector2(10.0f, 10.0f)), -1);
    ASSERT_TRUE(level.addBarrier("base/barriers/platform_128.barrier", 100.0f, 50.0f));
    ASSERT_TRUE(level.addBarrier("base/barriers/platform_256.barrier", 150.0f, 60.0f));
    // Piece 0 covers x 100 to 228 and y 50 to 114, piece 1 covers x 150 to 406 and y 60 to 124.
    // The corner (228, 114) lies in both and goes to the lower index; at 229 only piece 1 is left.
    struct
    {
        float x, y;
        int expected;
    } cases[] = {{100.0f, 50.0f, 0}, {228.0f, 114.0f, 0}, {229.0f, 114.0f, 1}, {406.0f, 124.0f, 1},
                 {406.1f, 124.0f, -1}, {99.9f, 60.0f, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(level.findBarrierAt(vector2(c.x, c.y)), c.expected) << c.x << ", " << c.y;

    level.setBarrierPosition(0, 1000.0f, 0.0f);
    // The far corner after the move, 1000 + 128 and 0 + 64, shows that the search uses the new
    // position.
    EXPECT_EQ(level.findBarrierAt(vector2(1128.0f, 64.0f)), 0);
}

TEST_F(levelLife, aPausedUpdateMovesTheCameraAndLightsButNotThePlayers)
{
    ASSERT_TRUE(createLevel(8, 4));
    l_player* hero = addHero(600.0f, 300.0f);
    ASSERT_NE(hero, nullptr);
    l_light* light = level.getEffectSystem()->getLightManager()->addLight(nullptr, 1, 1, 1, 0, 0, 100);
    ASSERT_NE(light, nullptr);
    light->fadeOut(1000);
    l_projectileManager* projectiles = level.getProjectileManager();
    ASSERT_TRUE(projectiles->fire(vector2(100.0f, 100.0f), vector2(1.0f, 0.0f), 0, nullptr, 1.0f));
    // The view around (400, 300) fits the level without being shifted, so a centre beyond 400 can
    // only come from the camera moving toward the hero at 600.
    level.setCameraPosition(vector2(400.0f, 300.0f));
    level.followPlayer(hero);
    vector2 heroBefore = hero->getPosition();

    advance(500);
    level.update(true);
    // Half of the 1000 ms fade has passed, so the light fades during a pause too.
    EXPECT_FLOAT_EQ(light->getIntensity(), 0.5f);
    EXPECT_GT(level.getCameraViewRect().getCenter().x, 400.0f);
    EXPECT_EQ(hero->getPosition().x, heroBefore.x);
    EXPECT_EQ(hero->getPosition().y, heroBefore.y);
    // A rocket outlives its lifespan while the level is paused.
    advance(5000);
    level.update(true);
    EXPECT_TRUE(projectiles->getProjectile(0)->isActive());

    // Unpaused, the rocket's time is up and gravity takes the hero.
    scene.update(&timer);
    level.update(false);
    // The scene is stepped again after the level update, since that update decides which
    // characters are simulated.
    scene.update(&timer);
    EXPECT_FALSE(projectiles->getProjectile(0)->isActive());
    EXPECT_GT(hero->getPosition().y, heroBefore.y);
}

TEST_F(levelLife, onlyCharactersStrictlyWithin1400OfTheFirstHeroAreSimulated)
{
    ASSERT_TRUE(createLevel(40, 4));
    // Added first on purpose: distances are measured from the first hero in the list, and the
    // other two have the same type.
    l_player* focus = addHero(2000.0f, 300.0f);
    ASSERT_NE(focus, nullptr);
    float x = focus->getPosition().x;
    // Both of the same type as the focus: only the first of them counts.
    l_player* near = addHero(2000.0f + 1399.9f, 300.0f);
    l_player* far = addHero(2000.0f - 1400.0f, 300.0f);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // The placed distances are confirmed first, because the test depends on which side of 1400
    // they fall. 1399.9 is simulated, exactly 1400 is not.
    ASSERT_FLOAT_EQ(near->getPosition().x - x, 1399.9f);
    ASSERT_FLOAT_EQ(x - far->getPosition().x, 1400.0f);

    level.update(false);
    EXPECT_TRUE(focus->isPhysicsActive());
    EXPECT_TRUE(near->isPhysicsActive());
    EXPECT_FALSE(far->isPhysicsActive());
    EXPECT_FLOAT_EQ(level.getFocusOfPlay().x, focus->getPosition().x);

    // Without a hero the centre of the view is the focus of play.
    level.removePlayer(focus);
    level.removePlayer(near);
    level.removePlayer(far);
    EXPECT_EQ(level.getNumPlayers(), 0);
    // Far enough from the level's edges that the view is not shifted. The focus is compared with
    // the centre of the view, not with the camera position.
    level.setCameraPosition(vector2(5000.0f, 400.0f));
    level.update(false);
    EXPECT_FLOAT_EQ(level.getFocusOfPlay().x, level.getCameraViewRect().getCenter().x);
}

TEST_F(levelLife, removingAPlayerKeepsTheOrderOfTheOthersAndAStrangerIsAWarning)
{
    ASSERT_TRUE(createLevel());
    l_player* a = addHero(100.0f, 100.0f);
    l_player* b = addHero(200.0f, 100.0f);
    l_player* c = addHero(300.0f, 100.0f);
    ASSERT_TRUE(a && b && c);
    // Every player starts with its start area as waypoint 0.
    EXPECT_EQ(a->getWaypointCount(), 1);
    // The start area begins 10 units to the left of the position given to addHero: 100 - 10 = 90.
    EXPECT_FLOAT_EQ(a->getWaypoint(0).minX, 90.0f);

    level.removePlayer(b);
    ASSERT_EQ(level.getNumPlayers(), 2);
    EXPECT_EQ(level.getPlayer(0), a);
    EXPECT_EQ(level.getPlayer(1), c);

    size_t before = logSize();
    // This player has already been removed, so the level may only compare the pointer with its
    // list and must not read through it. An unknown player is a warning and leaves the list as it
    // is.
    level.removePlayer(b);
    EXPECT_EQ(messagesOfType("Warning", before), std::vector<std::string>{"Unable to locate player to remove."});
    EXPECT_EQ(level.getNumPlayers(), 2);
}

TEST_F(levelLife, removingTheFollowedOrAimedAtPlayerLeavesNoReferenceToIt)
{
    ASSERT_TRUE(createLevel(8, 4));
    std::string file = writeTestImage("cursor.png", 32, 32);
    ASSERT_TRUE(level.createCursor(file.c_str()));
    l_player* kept = addHero(200.0f, 300.0f);
    l_player* gone = addHero(600.0f, 300.0f, 4);
    ASSERT_TRUE(kept && gone);
    // Without the clamp the view stays centred on the camera, so its centre can be compared later
    // on.
    level.setCameraClamp(false);
    level.setCameraPosition(vector2(400.0f, 300.0f));
    // The view is empty until the first update, and the cursor target needs it to turn world into
    // screen coordinates. A paused update leaves the players where they were put.
    level.update(true);

    // Another player is only told apart: removing it leaves the camera on its own.
    level.followPlayer(kept);
    vector2 at = gone->getBounds().getCenter();
    level.setCursorTarget(at.x, at.y);
    ASSERT_TRUE(level.getCursor()->isTargeting());
    level.removePlayer(gone);
    EXPECT_FALSE(level.getCursor()->isTargeting());
    EXPECT_EQ(level.getCamera()->getFollowedPlayer(), kept);

    // The followed player: the camera lets go, and its next update reads no
    // freed player (the sanitizer would say so).
    vector2 centre = level.getCameraViewRect().getCenter();
    level.removePlayer(kept);
    EXPECT_FALSE(level.getCamera()->isFollowing());
    EXPECT_EQ(level.getCamera()->getFollowedPlayer(), nullptr);
    advance(100);
    level.update(true);
    EXPECT_NEAR(level.getCameraViewRect().getCenter().x, centre.x, 0.5f);
}

TEST_F(levelLife, theCursorTargetsOnlyLivingNonHeroPlayers)
{
    ASSERT_TRUE(createLevel(8, 4));
    std::string file = writeTestImage("cursor.png", 32, 32);
    ASSERT_TRUE(level.createCursor(file.c_str()));
    ASSERT_TRUE(level.isCursorPresent());
    l_player* hero = addHero(300.0f, 300.0f);
    // A type 4 player has no brain, so it stands in for a zombie here.
    l_player* other = addHero(900.0f, 300.0f, 4);
    ASSERT_TRUE(hero && other);
    level.setCameraClamp(false);
    level.setCameraPosition(vector2(400.0f, 300.0f));
    level.update(true);

    // The order matters, as setAlive lasts beyond its turn: the same player is aimed at alive and
    // then dead, at the same spot, so only its state can change the result.
    struct
    {
        l_player* player;
        bool alive;
        bool expected;
    } cases[] = {{hero, true, false}, {other, true, true}, {other, false, false}};
    for (const auto& c : cases)
    {
        c.player->setAlive(c.alive);
        vector2 at = c.player->getBounds().getCenter();
        level.setCursorTarget(at.x, at.y);
        EXPECT_EQ(level.getCursor()->isTargeting(), c.expected);
        // The cursor keeps its target in screen coordinates although it is given in world
        // coordinates, and it does so whether or not a player was hit.
        EXPECT_FLOAT_EQ(level.getCursor()->getTargetX(), level.worldToScreen(at).x);
    }

    // A null file leaves the level without a cursor.
    EXPECT_TRUE(level.createCursor(nullptr));
    EXPECT_FALSE(level.isCursorPresent());
}

TEST_F(levelLife, eachShippedLevelLoadsCleanAndSavesToTheSameBytes)
{
    for (const char* file : {"base/levels/level1.level", "base/levels/level2.level", "base/levels/samplelevel.level"})
    {
        size_t before = logSize();
        ASSERT_TRUE(level.createFromFile(file, renderSystem, &scene, &timer, effect)) << file;
        EXPECT_TRUE(messagesOfType("Error", before).empty()) << file;
        // Loaded zombies have their start area as waypoint 0, once.
        ASSERT_GT(level.getNumPlayers(), 0);
        // The start area has to be in place as soon as the load ends, as no update has run yet.
        EXPECT_FLOAT_EQ(level.getPlayer(0)->getWaypoint(0).minX, level.getPlayer(0)->getStartRect().minX);

        std::string first = tempPath("first.level");
        ASSERT_TRUE(level.saveToFile(first.c_str()));
        EXPECT_EQ(readTextFile(first), readTextFile(file)) << file;
        level.destroy();
        // Loads the level's own output. Anything that a load adds or a save drops would make the
        // second file differ, even if the first one matched.
        ASSERT_TRUE(level.createFromFile(first.c_str(), renderSystem, &scene, &timer, effect));
        std::string second = tempPath("second.level");
        ASSERT_TRUE(level.saveToFile(second.c_str()));
        EXPECT_EQ(readTextFile(second), readTextFile(file)) << file;
        level.destroy();
        EXPECT_TRUE(allGivenBack()) << file;
    }
}

TEST_F(levelLife, aPieceThatWillNotLoadEndsTheLoadWithItsError)
{
    // The counts come first and must agree with the pieces that follow. Each case then breaks one
    // of the three, in the order barrier, object, foreground object; the third reports a barrier
    // error because foreground objects are barrier files too.
    const std::string head = "numBackgroundTilesX 1 numBackgroundTilesY 1 numBarriers 1 numObjects 1 numPlayers 0 "
                             "numForegroundObjects 1 playerStart 0 0 0 0 playerEnd 0 0 0 0 "
                             "backgroundTile 0 0 base/surfaces/tiles/sky.png base/surfaces/tiles/sky_n.png ";
    struct
    {
        const char* barrier;
        const char* object;
        const char* foreground;
        const char* error;
    } cases[] = {
        {"base/none.barrier", "base/objects/crate.object", "base/barriers/fg_grass_256.barrier",
         "Failed to load barrier."},
        {"base/barriers/platform_128.barrier", "base/none.object", "base/barriers/fg_grass_256.barrier",
         "Failed to load object."},
        {"base/barriers/platform_128.barrier", "base/objects/crate.object", "base/none.barrier",
         "Failed to load barrier."},
    };
    for (const auto& c : cases)
    {
        std::string text = head + "barrier 0 " + c.barrier + " 10 20 object 0 " + c.object +
                           " 30 40 foregroundObject 0 " + c.foreground + " 50 60";
        size_t before = logSize();
        // The temporary string behind c_str() lives until the end of the full expression, so the
        // path stays valid for the whole call.
        EXPECT_FALSE(level.createFromFile(writeTempFile("piece.level", text).c_str(), renderSystem, &scene, &timer,
                                          effect));
        std::vector<std::string> errors = messagesOfType("Error", before);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.error);
        level.destroy();
        EXPECT_TRUE(allGivenBack()) << c.error;
    }

    // A tile whose picture will not load, and a level whose tiles never
    // loaded cannot be saved.
    std::string text = "numBackgroundTilesX 1 numBackgroundTilesY 1 numBarriers 0 numObjects 0 numPlayers 0 "
                       "numForegroundObjects 0 playerStart 0 0 0 0 playerEnd 0 0 0 0 "
                       "backgroundTile 0 0 base/none.png base/none_n.png";
    size_t before = logSize();
    EXPECT_FALSE(
        level.createFromFile(writeTempFile("tile.level", text).c_str(), renderSystem, &scene, &timer, effect));
    EXPECT_EQ(messagesOfType("Error", before).back(), "Failed to load background tile.");
    // The file already has content, which shows that a refused save leaves it alone and does not
    // empty it first.
    std::string saved = writeTempFile("kept.level", "kept");
    EXPECT_FALSE(level.saveToFile(saved.c_str()));
    EXPECT_EQ(readTextFile(saved), "kept");
}

TEST_F(levelLife, theShippedZombiesStayOnTheirFloorsUnderThePhysics)
{
    setConfigFloat("physicsGravity", 1200.0f);
    fixFrameTime(1.0 / 60.0);
    timer.frame();
    for (const char* file : {"base/levels/level1.level", "base/levels/level2.level", "base/levels/samplelevel.level"})
    {
        ASSERT_TRUE(level.createFromFile(file, renderSystem, &scene, &timer, effect)) << file;
        // Every zombie simulated at once, wherever the focus of play is.
        for (int frame = 0; frame < 240; ++frame)
        {
            scene.update(&timer);
            for (int i = 0; i < level.getNumPlayers(); ++i)
            {
                level.getPlayer(i)->setPhysicsActive(true);
                level.getPlayer(i)->update(&timer);
            }
            advance(16);
        }
        for (int i = 0; i < level.getNumPlayers(); ++i)
        {
            l_player* zombie = level.getPlayer(i);
            rect start = zombie->getStartRect();
            vector2 at = zombie->getPosition();
            // Standing on the floor under its start area, not fallen through it.
            EXPECT_NEAR(at.y, start.getCenter().y, 60.0f) << file << " zombie " << i;
            EXPECT_TRUE(zombie->isAlive()) << file << " zombie " << i;
        }
        level.destroy();
    }
}
