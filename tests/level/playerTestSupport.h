#pragma once

// Shared by the player and brain suites: players on a floor at y 0 in the
// actor suites' scene, stepped a frame at a time as the level steps them,
// and hits dealt to one skeleton particle by a real damaging particle.

#include <memory>
#include <string>

#include "actorTestSupport.h"
#include "level/l_player.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

class playerSceneTest : public actorSceneTest
{
protected:
    void SetUp() override
    {
        actorSceneTest::SetUp();
        setConfigBool("collidePhysicsParticles", true);
        // The zombies' launcher: a small test weapon.
        setConfigString("weapon_rocketLauncher", writeTestWeapon("launcher", 2000, 20.0f, 100, 24).c_str());
        scene.createBarrier(vector2(-5000.0f, 0.0f), vector2(5000.0f, 0.0f), 1.0f, 0.0f);
    }

    // A player standing with its box's bottom on the floor at x.
    std::unique_ptr<l_player> makePlayer(int type, float x = 0.0f, l_level* level = nullptr)
    {
        std::unique_ptr<l_player> player(new l_player);
        std::string file = getConfigString(type == 0 ? "actor_mainPlayer" : "actor_sampleMale");
        float half = size().y * 0.5f;
        EXPECT_TRUE(player->create(file.c_str(), size(), rect(x - 10.0f, -half - 10.0f, x + 10.0f, -half + 10.0f),
                                   type, &scene, renderSystem, &timer, nullptr, nullptr, nullptr, nullptr, level));
        return player;
    }

    void frame(l_player& player, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            scene.update(&timer);
            player.update(&timer);
        }
    }

    // One step of the scene in which a damaging particle of the other side
    // meets skeleton particle i; the damage waits on the particle.
    void hit(l_player& player, int i, int damage)
    {
        p_particle* target = player.getActor().getSkeleton()->getParticle(i);
        p_body* shooter = scene.createBody();
        shooter->setCollisionGroup(player.getType() == 0 ? p_body::groupEnemyProjectiles
                                                         : p_body::groupPlayerProjectiles);
        p_particle* shot = shooter->addParticle(target->getPosition() + vector2(-6.0f, 0.0f), 3.0f, 1.0f, true, false);
        shot->setDamage(damage);
        shot->setParticleCollision(true);
        shot->setVelocity(vector2(4.0f, 0.0f));
        shooter->updateBounds();
        scene.update(&timer);
        scene.destroyBody(shooter);
    }
};

#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"
#include "level/l_level.h"

inline bool contentExists(const std::string& path) { return !path.empty() && !readTextFile(path).empty(); }

// A small level (8 by 2 tiles: bounds 2048 by 512, so the water line is at
// y 532) around the players, for what needs the level's managers and list.
class levelPlayerTest : public playerSceneTest
{
protected:
    void SetUp() override
    {
        playerSceneTest::SetUp();
        // Until the game's own projectiles are in base/, two plain ones.
        std::string image = writeTestImage("shot.png", 16, 8);
        for (const char* key : {"projectile_rocket", "projectile_shell"})
            if (!contentExists(getConfigString(key)))
                setConfigString(key, writeTempFile(std::string(key) + ".projectile",
                                                   "surfaceMap " + image + " width 16 height 8 speed 700 damage 40 "
                                                   "radius 4 affectedByGravity false affectedByDrag false bounciness 0 "
                                                   "friction 0 lifespan 3000 explodeOnImpact true type 0\n")
                                         .c_str());
        setConfigBool("ps_water", true);
        setConfigInt("ps_water_numParticleGroups", 16);
        setConfigInt("ps_water_numParticlesPerGroup", 8);
        effect = renderSystem->createEffect("base/effects/test.fx");
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(level.create(8, 2, renderSystem, &scene, &timer, effect));
    }

    void TearDown() override
    {
        level.destroy();
        playerSceneTest::TearDown();
    }

    // A player of the level's list, its box's bottom on the floor at x.
    l_player* addPlayer(int type, float x)
    {
        std::string file = getConfigString(type == 0 ? "actor_mainPlayer" : "actor_sampleMale");
        float half = size().y * 0.5f;
        return level.addPlayer(file.c_str(), size(), rect(x - 10.0f, -half - 10.0f, x + 10.0f, -half + 10.0f),
                               type);
    }

    // A player of our own with the level's managers, its body centred at the point.
    std::unique_ptr<l_player> makeLevelPlayer(int type, const vector2& at)
    {
        std::unique_ptr<l_player> player(new l_player);
        std::string file = getConfigString(type == 0 ? "actor_mainPlayer" : "actor_sampleMale");
        EXPECT_TRUE(player->create(file.c_str(), size(), rect(at.x - 1.0f, at.y - 1.0f, at.x + 1.0f, at.y + 1.0f),
                                   type, &scene, renderSystem, &timer, nullptr, level.getEffectSystem(),
                                   level.getPowerupManager(), nullptr, &level));
        return player;
    }

    l_level level;
    g_effect* effect = nullptr;
};
