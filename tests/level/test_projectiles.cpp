/*
 * Follows projectiles from their files through firing, flight and impact to the freeing of what
 * they used. A shot takes a place in a fixed pool and a particle in one of two bodies, chosen by
 * the shooter; a rocket also takes a light, a trail and, if one is free, a sound slot. Tests fire
 * through the manager, run frames and check that these are released when the shot hits or outlives
 * its lifespan. Physics must step before the manager's update, which acts on the collisions found.
 */
#include <gtest/gtest.h>

#include "effectsFixture.h"
#include "graphics/g_mesh.h"
#include "graphics/g_particleGroup.h"
#include "level/l_light.h"
#include "level/l_projectileInstance.h"
#include "level/l_projectileManager.h"
#include "level/l_soundManager.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"

namespace
{

// The keywords of a projectile file in their order, with values.
std::vector<std::pair<std::string, std::string>> projectileRecords(const std::string& image, bool rocket)
{
    // The rocket is type 0, explodes on impact and lasts 3000 ms; the shell is type 1, bounces and
    // lasts 700 ms. The booleans are spelt in mixed case to show that the reader ignores case.
    return {{"surfaceMap", image},
            {"width", rocket ? "40" : "16"},
            {"height", rocket ? "16" : "6"},
            {"speed", "600"},
            {"damage", "25"},
            {"radius", "4"},
            {"affectedByGravity", "false"},
            {"affectedByDrag", "FALSE"},
            {"bounciness", rocket ? "0" : "0.5"},
            {"friction", "0"},
            {"lifespan", rocket ? "3000" : "700"},
            {"explodeOnImpact", rocket ? "True" : "false"},
            {"type", rocket ? "0" : "1"}};
}

class projectileManager : public effectsTest
{
protected:
    void SetUp() override
    {
        effectsTest::SetUp();
        setConfigBool("audioEnabled", false);
        // Switched on explicitly, so that the checks on trails, smoke and lights do not depend on
        // the default settings.
        for (const char* key : {"ps_rocketFire", "ps_smoke", "ps_blood", "ps_water", "distortions"})
            setConfigBool(key, true);
        image = writeTestImage("projectile.png", 32, 16);
        // The manager's create() is given no file names, so both settings have to be in place
        // before it runs.
        setConfigString("projectile_rocket", writeTempFile("rocket.projectile", joinRecords(projectileRecords(image, true))).c_str());
        setConfigString("projectile_shell", writeTempFile("shell.projectile", joinRecords(projectileRecords(image, false))).c_str());
        // With a speed of 600 per second, a frame of 0.01 s moves a shot by 6 units. The distances
        // and velocities in the tests build on this.
        fixFrameTime(0.01);
        timer.frame();
        createScene();
        createEffects();
        // The two bodies hold no shape; they serve as shooters, and their collision groups tell
        // the manager whose shot it is.
        player = scene.createBody();
        player->setCollisionGroup(p_body::groupPlayerSkeleton);
        zombie = scene.createBody();
        zombie->setCollisionGroup(p_body::groupZombieSkeletons);
    }

    void TearDown() override
    {
        // Shots still in flight may hold sound slots, lights and particle groups, so the
        // projectiles go before the sounds and the effects.
        projectiles.destroy();
        sounds.destroy();
        effectsTest::TearDown();
    }

    // Called by the tests and not by SetUp(), because the sizes of the two pools are what several
    // of them vary. The sounds come first, as the manager receives their address.
    void createProjectiles(int count, int soundSlots)
    {
        ASSERT_TRUE(sounds.create(soundSlots, &timer));
        ASSERT_TRUE(projectiles.create(count, renderSystem, &scene, &timer, &effects, &sounds));
    }

    // One frame as the level runs it: the physics step, then the projectiles.
    void frame(unsigned milliseconds = 10)
    {
        // Only the clock moves by this amount; the step stays at 0.01 s. A call such as frame(701)
        // therefore ends a shell's lifespan while it flies a single step.
        advance(milliseconds);
        scene.update(&timer);
        projectiles.update();
    }

    std::string image;
    l_soundManager sounds;
    l_projectileManager projectiles;
    // Both belong to the scene, so TearDown() does not free them.
    p_body* player = nullptr;
    p_body* zombie = nullptr;
};

} // namespace

TEST_F(projectileManager, readerErrorsAreOneErrorWithNothingLeftBehind)
{
    // Each record spoiled in turn.
    std::vector<std::pair<std::string, std::string>> good = projectileRecords(image, true);
    struct broken
    {
        std::string text;
        std::string error;
    };
    std::vector<broken> cases;
    for (size_t i = 0; i < good.size(); ++i)
    {
        auto records = good;
        records[i].first += "x";
        cases.push_back({joinRecords(records), "Unexpected identifier. Expected " + good[i].first});
    }
    auto records = good;
    // A number with something behind it must be refused, not read as 25.
    records[4].second = "25x";
    cases.push_back({joinRecords(records), "Invalid number in projectile file."});
    records = good;
    records[10].second = "";
    cases.push_back({joinRecords(records), "Invalid number in projectile file."});
    records = good;
    records.pop_back();
    // The last keyword is there but its value is missing, so the text ends in the middle of a
    // record.
    cases.push_back({joinRecords(records) + "type", "Unexpected end of projectile file."});
    records = good;
    records[0].second = tempPath("missing.png");
    cases.push_back({joinRecords(records), "Invalid surface returned from render system."});

    for (const broken& c : cases)
    {
        // A new object per case, so that a mesh left by one failure cannot hide in the next.
        l_projectileType type;
        std::string file = writeTempFile("broken.projectile", c.text);
        const int before = countLogged("Error", c.error);
        EXPECT_FALSE(type.createFromFile(file.c_str(), renderSystem, &effects)) << c.error;
        EXPECT_EQ(countLogged("Error", c.error), before + 1) << c.error;
        EXPECT_EQ(type.getMesh(), nullptr);
        EXPECT_EQ(renderSystem->getSurfaces().size(), 5u) << "only the particle sprites stay: " << c.error;
    }
    l_projectileType type;
    EXPECT_FALSE(type.createFromFile(tempPath("none.projectile").c_str(), renderSystem, &effects));
    EXPECT_EQ(countLogged("Error", "Failed to open file."), 1);
}

TEST_F(projectileManager, aTypeReadsEveryValueAndBuildsItsQuadAlongOneBone)
{
    l_projectileType type;
    ASSERT_TRUE(type.createFromFile(getConfigString("projectile_shell").c_str(), renderSystem, &effects));
    EXPECT_FLOAT_EQ(type.getWidth(), 16.0f);
    EXPECT_FLOAT_EQ(type.getHeight(), 6.0f);
    EXPECT_FLOAT_EQ(type.getBounciness(), 0.5f);
    EXPECT_EQ(type.getLifespan(), 700);
    EXPECT_FALSE(type.explodesOnImpact());
    EXPECT_EQ(type.getType(), 1);
    g_mesh* quad = type.getMesh();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->getBoneCount(), 1);
    // Vertex 2 is the corner opposite the origin, so the quad runs from 0, 0 to the full width and
    // height instead of being centred.
    EXPECT_FLOAT_EQ(quad->getVertices()[2].position.x, 16.0f);
    EXPECT_FLOAT_EQ(quad->getVertices()[2].position.y, 6.0f);
    l_projectileType rocket;
    ASSERT_TRUE(rocket.createFromFile(getConfigString("projectile_rocket").c_str(), renderSystem, &effects));
    EXPECT_TRUE(rocket.explodesOnImpact());
    // The file says \"FALSE\" in capitals.
    EXPECT_FALSE(rocket.isAffectedByDrag());
}

TEST_F(projectileManager, aFullPoolRefusesTheShotUntilAProjectileEnds)
{
    createProjectiles(2, 2);
    const vector2 right(1.0f, 0.0f);
    EXPECT_TRUE(projectiles.fire(vector2(0, 0), right, 1, zombie, 1.0f));
    EXPECT_TRUE(projectiles.fire(vector2(0, 50), right, 1, zombie, 1.0f));
    EXPECT_FALSE(projectiles.fire(vector2(0, 100), right, 1, zombie, 1.0f));
    EXPECT_FALSE(projectiles.fire(vector2(0, 100), right, 2, zombie, 1.0f)) << "no third type";
    // One millisecond past the lifespan of 700 ends both shells, and the next shot has to take the
    // first free place, number 0.
    frame(701);
    EXPECT_FALSE(projectiles.getProjectile(0)->isActive());
    EXPECT_TRUE(projectiles.fire(vector2(0, 100), right, 1, zombie, 1.0f));
    EXPECT_TRUE(projectiles.getProjectile(0)->isActive());
}

TEST_F(projectileManager, theShooterDecidesTheBodyAndTheShotCarriesItsDamage)
{
    createProjectiles(1, 1);
    // A player's shot flies in our body and a zombie's in theirs; the other body must stay idle.
    // The pool holds one shot, so the second case also shows that the first was freed.
    struct
    {
        p_body* shooter;
        p_body* body;
        p_body* idle;
    } cases[] = {{player, projectiles.getOurBody(), projectiles.getTheirBody()},
                 {zombie, projectiles.getTheirBody(), projectiles.getOurBody()}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(projectiles.fire(vector2(100, 200), vector2(0.6f, 0.8f), 0, c.shooter, 1.5f));
        l_projectileInstance* shot = projectiles.getProjectile(0);
        p_particle* q = shot->getParticle();
        EXPECT_EQ(q, c.body->getParticles()[0]);
        EXPECT_FALSE(c.idle->getParticles()[0]->isActive());
        EXPECT_TRUE(q->isActive());
        EXPECT_EQ(q->getOwner(), c.shooter);
        // The damage is multiplied by the last argument of fire() and cut to an integer: 25 * 1.5
        // = 37.5 becomes 37.
        EXPECT_EQ(q->getDamage(), 37);
        // Velocity is kept per step: 600 * 0.01 = 6, times the direction 0.6 and 0.8, gives 3.6
        // and 4.8.
        EXPECT_NEAR(q->getVelocity().x, 3.6f, 1e-4);
        EXPECT_NEAR(q->getVelocity().y, 4.8f, 1e-4);
        EXPECT_EQ(q->getSize().x, 4.0f);
        EXPECT_TRUE(q->collidesWithBarriers());
        frame(3001);
        EXPECT_FALSE(shot->isActive());
        EXPECT_FALSE(q->isActive());
    }
    EXPECT_EQ(projectiles.getOurBody()->getCollisionGroup(), p_body::groupPlayerProjectiles);
    EXPECT_EQ(projectiles.getTheirBody()->getCollisionGroup(), p_body::groupEnemyProjectiles);
}

TEST_F(projectileManager, aRocketEndsInTheStepItHitsAndLeavesItsFadingLightBehind)
{
    createProjectiles(1, 1);
    scene.createBarrier(vector2(200, 0), vector2(200, 600), 0.0f, 0.0f);
    ASSERT_TRUE(projectiles.fire(vector2(100, 300), vector2(1, 0), 0, zombie, 1.0f));
    l_projectileInstance* shot = projectiles.getProjectile(0);
    // Light and trail are remembered here, because the shot drops its own pointers when it ends
    // and the test still has to look at both.
    l_light* light = shot->getLight();
    g_particleGroup* trail = shot->getTrailGroup();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->isContinuous());
    EXPECT_EQ(shot->getSoundSlot(), 0);
    bool hit = false;
    // The steps of frame() are written out so that the collision can be read between physics and
    // update. The shot must end in that very update, not one frame later. At 6 units per step the
    // barrier 100 units away is reached after about 16 steps, well within 100.
    for (int i = 0; i < 100 && !hit; ++i)
    {
        advance(10);
        scene.update(&timer);
        hit = shot->getParticle()->hasCollided();
        projectiles.update();
        EXPECT_EQ(shot->isActive(), !hit) << i;
    }
    ASSERT_TRUE(hit);
    // The trail only stops producing; the particles it has already sent out may live on without
    // the rocket.
    EXPECT_FALSE(trail->isContinuous());
    EXPECT_EQ(shot->getTrailGroup(), nullptr);
    EXPECT_EQ(shot->getLight(), nullptr);
    EXPECT_FALSE(sounds.isSlotInUse(0));
    // The light fades where the rocket ended, even when the particle flies again.
    const float endX = light->getX();
    EXPECT_EQ(light->getFollowedParticle(), nullptr);
    // The pool has one place, so this shot reuses the particle the light used to follow. A light
    // still tied to it would be carried off to the left.
    ASSERT_TRUE(projectiles.fire(vector2(-500, 300), vector2(-1, 0), 0, zombie, 1.0f));
    // Half the intensity after 750 ms means a fade of 1500 ms. The 751 ms added below make 1501,
    // just past its end.
    advance(750);
    effects.update();
    EXPECT_TRUE(light->isActive());
    EXPECT_FLOAT_EQ(light->getX(), endX);
    EXPECT_NEAR(light->getIntensity(), 0.5f, 0.01f);
    advance(751);
    effects.update();
    EXPECT_FALSE(light->isActive());
}

TEST_F(projectileManager, aShellBouncesOnUntilItsLifespanAndKeepsNoHandleOnItsBursts)
{
    createProjectiles(1, 1);
    scene.createBarrier(vector2(130, 0), vector2(130, 600), 0.0f, 1.0f);
    ASSERT_TRUE(projectiles.fire(vector2(100, 300), vector2(1, 0), 1, player, 1.0f));
    l_projectileInstance* shot = projectiles.getProjectile(0);
    // A shell takes none of the lasting effects that a rocket holds.
    EXPECT_EQ(shot->getTrailGroup(), nullptr);
    EXPECT_EQ(shot->getSmokeGroup(), nullptr);
    EXPECT_EQ(shot->getLight(), nullptr);
    bool hit = false;
    // 69 frames of 10 ms make 690 ms, and the barrier 30 units away is hit within the first few.
    // The shell has to survive that hit, since it does not explode on impact.
    for (int i = 0; i < 69; ++i)
    {
        frame(10);
        hit = hit || shot->getParticle()->hasCollided();
        EXPECT_TRUE(shot->isActive()) << i;
    }
    EXPECT_TRUE(hit);
    // Now at 700 ms: a shot ends only when its age is above the lifespan, so one more millisecond
    // decides.
    frame(10);
    EXPECT_TRUE(shot->isActive()) << "at exactly its lifespan";
    frame(1);
    EXPECT_FALSE(shot->isActive());
}

// Rockets and sound slots are two pools: a rocket without a slot flies
// silently and its end must not touch the slot array.
TEST_F(projectileManager, aRocketWithoutASoundSlotFliesAndEndsSilently)
{
    createProjectiles(3, 0);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(projectiles.fire(vector2(0, 100.0f * i), vector2(1, 0), 0, zombie, 1.0f));
        // -1 stands for having no slot, and firing still succeeds.
        EXPECT_EQ(projectiles.getProjectile(i)->getSoundSlot(), -1);
    }
    frame(3001);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(projectiles.getProjectile(i)->isActive());
    // With no slots at all, each of these indexes is out of range. Nothing is compared afterwards;
    // the calls just have to return.
    sounds.explodeProjectile(-1);
    sounds.explodeProjectile(0);
    sounds.explodeProjectile(5);
}

TEST_F(projectileManager, aFlyingProjectileIsDrawnAlongItsVelocityNearTheView)
{
    createProjectiles(1, 1);
    ASSERT_TRUE(projectiles.fire(vector2(300, 200), vector2(1, 0), 0, zombie, 1.0f));
    startRecordingDraws();
    renderSystem->beginScene(effect);
    renderSystem->setPass(9);
    // The shot at x 300 is far to the left of this view and must be skipped. The next view
    // contains it and must give exactly one draw.
    projectiles.render(rect(1000, 0, 1800, 600));
    EXPECT_TRUE(recorded("draw").empty());
    projectiles.render(rect(200, 100, 1000, 700));
    renderSystem->endScene();
    EXPECT_EQ(recorded("draw").size(), 1u);
    // Leading edge (x = 0 of the quad) ahead: the velocity is 6 per step to the right.
    pf_vertex v[4];
    projectiles.getType(0)->getMesh()->computeDeviceVertices(false, v);
    // The shot is 300 - 200 = 100 into the view, and the leading edge lies 3 units, half a step,
    // ahead of it. The other edge is the rocket's width of 40 behind: 103 - 40 = 63.
    EXPECT_NEAR(v[0].x, 103.0f, 1e-3);
    EXPECT_NEAR(v[1].x, 63.0f, 1e-3);
}

// A shot flying far from the origin while the pool's other particle waits
// parked there: the shots' body holds the flying one only.
TEST_F(projectileManager, aShotsBodyBoundsHoldTheFlyingShotNotTheParkedOnes)
{
    createProjectiles(2, 2);
    ASSERT_TRUE(projectiles.fire(vector2(5000, 3000), vector2(1, 0), 1, zombie, 1.0f));
    frame(400);
    ASSERT_TRUE(projectiles.fire(vector2(5000, 3200), vector2(1, 0), 1, zombie, 1.0f));
    // The first shot is now 800 ms old and ended, the second 400 ms old and still flying.
    frame(400);
    ASSERT_FALSE(projectiles.getProjectile(0)->isActive());
    ASSERT_TRUE(projectiles.getProjectile(1)->isActive());
    // The first shot ended after the physics step of the last frame, so one more step is needed
    // before the body's bounds can leave it out.
    frame();
    p_body* body = projectiles.getTheirBody();
    ASSERT_FALSE(body->getParticles()[0]->isActive());
    const rect& box = body->getBounds();
    vector2 shot = projectiles.getProjectile(1)->getParticle()->getPosition();
    // A particle parked at the origin would pull both minimums down to about 0. The limit of 3100
    // also rules out the first shot's path at y 3000.
    EXPECT_GT(box.minX, 4900.0f);
    EXPECT_GT(box.minY, 3100.0f);
    // A rectangle without extent stands for the shot's position as a point.
    EXPECT_TRUE(box.overlaps(rect(shot.x, shot.y, shot.x, shot.y)));
}
