/*
 * Puts zombies of three types on a test level and checks what their AI units make them do: where
 * they walk, aim and fire, and which waypoint they turn to next. A test places players, adds
 * waypoints, moves the clock and calls step(), then reads the outcome off the player and its
 * brain. The y axis points down, so places above the floor have negative y.
 */
#include <gtest/gtest.h>

#include "ai/ai_basiczombie.h"
#include "ai/ai_constantzombie.h"
#include "ai/ai_pacezombie.h"
#include "core/c_timer.h"
#include "level/playerTestSupport.h"
#include "physics/p_barrier.h"

namespace
{
class brains : public levelPlayerTest
{
protected:
    // One frame of every player of the level, after the scene's step.
    void step(int frames = 1)
    {
        for (int f = 0; f < frames; ++f)
        {
            scene.update(&timer);
            for (int i = 0; i < level.getNumPlayers(); ++i)
                level.getPlayer(i)->update(&timer);
        }
    }

    // A box 20 wide and 100 high centred on (x, -100): floorRect(1400) spans x 1390 to 1410 and y
    // -150 to -50.
    rect floorRect(float x) const { return rect(x - 10.0f, -150.0f, x + 10.0f, -50.0f); }
};
}

TEST_F(brains, aBasicZombiePatrolsWhileTheHeroIsHiddenOrDeadAndShootsOnSightAimingLowerAtACrouch)
{
    l_player* hero = addPlayer(0, 200.0f);
    l_player* zombie = addPlayer(1, 800.0f);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(zombie, nullptr);
    level.addPlayerWaypoint(zombie, floorRect(1400.0f));
    auto* brain = static_cast<ai_basiczombie*>(zombie->getAiUnit());
    // The barrier stands at x 500, between the hero at 200 and the zombie at 800, and blocks the
    // sight until it is destroyed below.
    p_barrier* wall = scene.createBarrier(vector2(500.0f, 0.0f), vector2(500.0f, -400.0f), 1.0f, 0.0f);
    step(30);

    // Hidden: it walks to waypoint 1 on its right, looking ahead.
    step();
    EXPECT_EQ(brain->getWaypointIndex(), 1);
    EXPECT_GT(zombie->getMoveVelocity().x, 0.0f);
    vector2 ahead = brain->getAimPoint() - zombie->getPosition();
    EXPECT_NEAR(ahead.x, 100.0f, 1.0f);
    EXPECT_NEAR(ahead.y, -25.0f, 1.0f);

    // In sight: it stands, aims at the hero and fires once the recoil allows.
    scene.destroyBarrier(wall);
    int ammo = zombie->getAmmo();
    stepTimer(timer, 10000);
    step();
    EXPECT_NEAR(brain->getAimPoint().x, hero->getPosition().x, 1.0f);
    EXPECT_NEAR(brain->getAimPoint().y, hero->getPosition().y, 1.0f);
    EXPECT_EQ(zombie->getAmmo(), ammo - 1);

    hero->crouch();
    step();
    ASSERT_TRUE(hero->isCrouched());
    EXPECT_NEAR(brain->getAimPoint().y, hero->getPosition().y + 50.0f, 1.0f);

    hero->setAlive(false);
    step();
    // The barrier is gone, yet a dead hero is no target: the aim returns to 100 units ahead of the
    // zombie.
    EXPECT_NEAR(brain->getAimPoint().x - zombie->getPosition().x, 100.0f, 1.0f);
}

TEST_F(brains, aConstantZombieFiresAtWaypointZeroThenOneToTheLastOverAndOverAndNeedsTwo)
{
    l_player* zombie = addPlayer(2, 800.0f);
    ASSERT_NE(zombie, nullptr);
    level.addPlayerWaypoint(zombie, floorRect(400.0f));
    level.addPlayerWaypoint(zombie, floorRect(1200.0f));
    auto* brain = static_cast<ai_constantzombie*>(zombie->getAiUnit());
    std::vector<int> targets;
    unsigned int now = 10000;
    for (int shot = 0; shot < 6; ++shot)
    {
        // Read before the step, because the shot moves the index on. After waypoint 2 the round
        // restarts at 1, so 0 is aimed at once.
        targets.push_back(brain->getWaypointIndex());
        stepTimer(timer, now += 2001);
        step();
    }
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 1, 2, 1}));

    l_player* single = addPlayer(2, 1600.0f);
    int ammo = single->getAmmo();
    stepTimer(timer, now += 2001);
    step();
    EXPECT_EQ(single->getAmmo(), ammo);
    EXPECT_EQ(static_cast<ai_constantzombie*>(single->getAiUnit())->getWaypointIndex(), 0);
}

TEST_F(brains, aPaceZombieWalksItsWaypointsInTurnAndStandsBelowOne)
{
    l_player* zombie = addPlayer(3, 800.0f);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->getAmmo(), 0);
    level.addPlayerWaypoint(zombie, floorRect(600.0f));
    auto* brain = static_cast<ai_pacezombie*>(zombie->getAiUnit());
    step();
    EXPECT_EQ(brain->getWaypointIndex(), 1); // at its start: on to the next
    step();
    EXPECT_LT(zombie->getMoveVelocity().x, 0.0f);
    // 420 frames must cover the 200 units to waypoint 1 but not the way back as well, which would
    // turn the index to 1 again.
    step(60 * 7);
    EXPECT_EQ(brain->getWaypointIndex(), 0); // reached 1, back to the start
    step();
    EXPECT_GT(zombie->getMoveVelocity().x, 0.0f);

    // Its next waypoint's centre straight above: it stands where it is.
    l_player* still = addPlayer(3, 1600.0f);
    vector2 at = still->getPosition();
    // The box is centred on the zombie's own x, so there is no horizontal distance to walk, and
    // the waypoint stays unreached at index 1.
    level.addPlayerWaypoint(still, rect(at.x - 5.0f, -900.0f, at.x + 5.0f, -800.0f));
    step(32);
    EXPECT_EQ(static_cast<ai_pacezombie*>(still->getAiUnit())->getWaypointIndex(), 1);
    EXPECT_NEAR(still->getPosition().x, at.x, 0.5f);
}

TEST_F(brains, zombiesWithoutWaypointsStand)
{
    for (int type : {1, 3})
    {
        // Made without addPlayer, so it has no waypoint at all; it is not in the level either and
        // is updated by hand.
        auto zombie = makeLevelPlayer(type, vector2(900.0f, -100.0f));
        ASSERT_EQ(zombie->getWaypointCount(), 0);
        zombie->update(&timer);
        zombie->update(&timer);
        EXPECT_EQ(zombie->getState(), l_player::stateStill) << type;
        EXPECT_FLOAT_EQ(zombie->getMoveVelocity().x, 0.0f) << type;
    }
}
