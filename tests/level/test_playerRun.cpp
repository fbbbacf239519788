/*
 * Lets a hero run 2000 units over a segmented floor and jump onto a ledge, once per frame rate, to
 * show that movement depends neither on the rate nor on the joints between segments. The limits
 * are given in seconds and turned into frames, so each rate gets the same simulated time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "playerTestSupport.h"

namespace
{
// A floor of 64-unit segments at y 0 from x -200 to 2200, a wall up to a
// ledge 150 units higher, and the ledge on to x 4000.
class playerRun : public actorSceneTest
{
protected:
    void SetUp() override
    {
        actorSceneTest::SetUp();
        // The last segment starts at 2168 and is cut from 2232 to 2200, so that the floor ends
        // exactly at the wall.
        for (float x = -200.0f; x < 2200.0f; x += 64.0f)
            scene.createBarrier(vector2(x, 0.0f), vector2(std::min(x + 64.0f, 2200.0f), 0.0f), 1.0f, 0.0f);
        scene.createBarrier(vector2(2200.0f, 0.0f), vector2(2200.0f, -150.0f), 1.0f, 0.0f);
        for (float x = 2200.0f; x < 4000.0f; x += 64.0f)
            scene.createBarrier(vector2(x, -150.0f), vector2(x + 64.0f, -150.0f), 1.0f, 0.0f);
    }

    void frame(l_player& player)
    {
        // The physics step comes first, so the player's update sees the contacts and position of
        // this frame.
        scene.update(&timer);
        player.update(&timer);
    }
};
}

TEST_F(playerRun, theHeroRunsTwoThousandUnitsOnTheGroundAtEveryFrameRateAndJumpsOntoALedge)
{
    for (double fps : {30.0, 60.0, 144.0})
    {
        SCOPED_TRACE(::testing::Message() << fps << " fps");
        fixFrameTime(1.0 / fps);
        timer.frame();
        l_player hero;
        std::string file = getConfigString("actor_mainPlayer");
        ASSERT_TRUE(hero.create(file.c_str(), size(), rect(-10.0f, -110.0f, 10.0f, -90.0f), 0, &scene, renderSystem,
                                &timer, nullptr, nullptr, nullptr, nullptr, nullptr));
        // One second to fall from y -100 and settle on the floor.
        for (int i = 0; i < (int)fps; ++i)
            frame(hero);
        ASSERT_TRUE(hero.getActor().isOnGround());
        hero.getActor().faceRight();

        float start = hero.getPosition().x;
        int frames = 0, offGround = 0, notRunning = 0;
        // The limit of ten seconds, 300 frames at 30 fps, ends the loop if the hero gets stuck.
        // The goal lies about 200 units short of the wall.
        while (hero.getPosition().x < start + 2000.0f && frames < (int)(10.0 * fps))
        {
            hero.runRight();
            frame(hero);
            ++frames;
            if (frames < 3)
                continue; // the first frames build up speed
            offGround += hero.getActor().isOnGround() ? 0 : 1;
            notRunning += hero.getState() == l_player::stateRunRight ? 0 : 1;
        }
        EXPECT_GE(hero.getPosition().x, start + 2000.0f);
        EXPECT_EQ(offGround, 0);
        EXPECT_EQ(notRunning, 0);
        EXPECT_NEAR(hero.getBounds().maxY, 0.0f, 2.0f);

        // Jump from a run and keep running in the air: onto the ledge.
        hero.jump();
        frame(hero);
        for (int i = 0; i < (int)(3.0 * fps); ++i)
        {
            hero.runRight();
            frame(hero);
        }
        EXPECT_GT(hero.getPosition().x, 2220.0f);
        EXPECT_NEAR(hero.getBounds().maxY, -150.0f, 2.0f);
        EXPECT_TRUE(hero.getActor().isOnGround());
        // The scene outlives this local hero and serves the next rate too.
        hero.destroy();
    }
}
