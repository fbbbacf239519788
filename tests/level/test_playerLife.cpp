/*
 * Runs players through a level and checks what changes their life: pickups, drowning, splashes,
 * shield regrowth, death and revival. Tests use frame() where physics has to move the body, and
 * stepTimer() with update() where the exact time matters. Health, shield, animations or particle
 * groups are then read back. y grows downwards, so a larger y is deeper.
 */
#include <gtest/gtest.h>

#include "graphics/g_particleGroup.h"
#include "graphics/g_particleSystem.h"
#include "level/l_effectSystem.h"
#include "level/l_powerupManager.h"
#include "playerTestSupport.h"

namespace
{
class playerLife : public levelPlayerTest
{
protected:
    // Writes one image, names it as both surface and normal map, and returns the powerup file's
    // path for addPowerup(). Keep the keywords in this order, because the reader expects each at
    // its place.
    std::string writePowerup(const char* name, int type)
    {
        std::string image = writeTestImage(std::string(name) + ".png", 16, 16);
        return writeTempFile(std::string(name) + ".powerup",
                             "fadeOutTime 600 type " + std::to_string(type) +
                                 " lightColorR 255 lightColorG 200 lightColorB 80 lightRange 160 sizeX 48 sizeY 48 "
                                 "surfaceMap " + image + " normalMap " + image + "\n");
    }
};
}

TEST_F(playerLife, theHeroCollectsAHealthPackForFiftyAndAChestForOnePoint)
{
    auto hero = makeLevelPlayer(0, vector2(300.0f, -100.0f));
    ASSERT_TRUE(level.getPowerupManager()->addPowerup(vector2(360.0f, -60.0f), writePowerup("health", 0).c_str()));
    ASSERT_TRUE(level.getPowerupManager()->addPowerup(vector2(250.0f, -60.0f), writePowerup("chest", 1).c_str()));
    setConfigInt("score", 4);
    frame(*hero);
    frame(*hero);
    EXPECT_EQ(hero->getHealth(), 150);
    EXPECT_EQ(getConfigInt("score"), 5);
    // A second pickup would show here as 200 health or a score of 6: a powerup already collected
    // must not count again.
    frame(*hero, 5);
    EXPECT_EQ(hero->getHealth(), 150);
    EXPECT_EQ(getConfigInt("score"), 5);
}

TEST_F(playerLife, thePlayerDrownsOnlyWhenAllElevenParticlesAreUnderTheWaterLine)
{
    // Water line 532; the head is 92 units above the body's centre, the neck 72.
    auto player = makeLevelPlayer(0, vector2(500.0f, 620.0f));
    // The head is at 620 - 92 = 528, above 532, while the neck at 620 - 72 = 548 is under: one dry
    // particle is enough to live.
    player->update(&timer);
    EXPECT_TRUE(player->isAlive());
    EXPECT_TRUE(player->getActor().isEnabled());

    // Now the head is at 640 - 92 = 548, so the last particle is under too.
    player->getActor().setPosition(vector2(500.0f, 640.0f));
    player->update(&timer);
    EXPECT_FALSE(player->isAlive());
    EXPECT_FALSE(player->getActor().isEnabled());
    vector2 where = player->getPosition();
    player->setPhysicsActive(false);
    player->setPhysicsActive(true); // a drowned body is never woken again
    frame(*player, 30);
    EXPECT_FLOAT_EQ(player->getPosition().y, where.y);
}

TEST_F(playerLife, aFallingPlayerSplashesWhereItsParticlesCrossTheWaterLine)
{
    // Below the floor, over the water: it falls in alive, its skeleton riding the body.
    auto player = makeLevelPlayer(0, vector2(500.0f, 300.0f));
    g_particleSystem* water = level.getEffectSystem()->getWaterSystem();
    ASSERT_NE(water, nullptr);
    auto splashes = [water] {
        int active = 0;
        for (int i = 0; i < water->getGroupCount(); ++i)
            active += water->getGroup(i)->isActive() ? 1 : 0;
        return active;
    };
    int frames = 0;
    while (player->getPosition().y < 600.0f && frames++ < 120)
    {
        frame(*player);
        // This relies on particle 10 reaching the water first: while it is above 532, no splash
        // may be active.
        if (player->getActor().getSkeleton()->getParticle(10)->getPosition().y < 532.0f)
        {
            EXPECT_EQ(splashes(), 0);
        }
    }
    EXPECT_GE(splashes(), 1);
}

TEST_F(playerLife, theShieldGrowsBackOnlyAfterMoreThanThreeSecondsWithoutAHit)
{
    auto hero = makeLevelPlayer(0, vector2(300.0f, -100.0f));
    frame(*hero, 5);
    stepTimer(timer, 1000);
    hit(*hero, 6, 10);
    hero->update(&timer);
    EXPECT_EQ(hero->getShield(), 90);
    // The hit came at 1000, so 4000 is exactly 3000 ms later and still too early. At 4001 one
    // update brings one point, not a full refill.
    stepTimer(timer, 4000);
    hero->update(&timer);
    EXPECT_EQ(hero->getShield(), 90);
    stepTimer(timer, 4001);
    hero->update(&timer);
    EXPECT_EQ(hero->getShield(), 91);

    // Zombies start without one and gain it 3000 ms after the timer's start.
    auto zombie = makeLevelPlayer(3, vector2(600.0f, -100.0f));
    // The time given is absolute, so the clock goes back from 4001 here.
    stepTimer(timer, 3000);
    zombie->update(&timer);
    EXPECT_EQ(zombie->getShield(), 0);
    stepTimer(timer, 3001);
    zombie->update(&timer);
    EXPECT_EQ(zombie->getShield(), 1);
}

TEST_F(playerLife, aDeadHeroIsARagdollWhoseArmsNoLongerSwing)
{
    auto hero = makeLevelPlayer(0, vector2(300.0f, -100.0f));
    frame(*hero, 5);
    hero->getActor().faceRight();
    hero->runRight();
    frame(*hero);
    p_skeleton* skeleton = hero->getActor().getSkeleton();
    // Unless the arms swing beforehand, the checks at the end prove nothing.
    ASSERT_TRUE(skeleton->isAnimationPlaying("runarms"));
    hit(*hero, 6, 500);
    hero->update(&timer);
    EXPECT_FALSE(hero->isAlive());
    EXPECT_EQ(hero->getHealth(), 0);
    EXPECT_TRUE(skeleton->isRagdoll());
    // Further frames give the updates a chance to start an arm animation again, which must not
    // happen.
    frame(*hero, 10);
    for (const char* arms : {"runarms", "walkarms", "stillarms"})
        EXPECT_FALSE(skeleton->isAnimationPlaying(arms)) << arms;
}

TEST_F(playerLife, aBodyBroughtBackToLifePlaysItsStateAnimationAgain)
{
    auto hero = makeLevelPlayer(0, vector2(300.0f, -100.0f));
    frame(*hero, 5);
    p_skeleton* skeleton = hero->getActor().getSkeleton();
    ASSERT_TRUE(skeleton->isAnimationPlaying("still"));
    hero->setAlive(false);
    EXPECT_FALSE(skeleton->isAnimationPlaying("still"));
    frame(*hero, 30);
    // Revival has to restart the animation within this call, as no frame runs before the checks.
    // The arms get five frames first.
    hero->setAlive(true);
    EXPECT_FALSE(skeleton->isRagdoll());
    EXPECT_TRUE(skeleton->isAnimationPlaying("still"));
    frame(*hero, 5);
    EXPECT_TRUE(skeleton->isAnimationPlaying("stillarms"));
}
