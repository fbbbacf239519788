#include <gtest/gtest.h>

#include <cmath>

#include "physicsTestSupport.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
const float shellSpeed = 1400.0f;
const float shellRadius = 3.0f;
const vector2 characterScale(37.05f, 200.0f);
// The skeleton position a standing character's box of half height 100 puts
// on a floor at y 0 (the box sits 12.2 below it).
const vector2 standing(0.0f, -112.2f);

struct shot
{
    bool hit;
    bool pathCrossesParticle;
};

// A standing zombie (animated skeleton on its barrier-colliding box) and one
// shell fired level from the left at the given height; the shells' body is
// listed before or after the zombie's.
shot fireAt(float height, float startX, double fps, bool shellsFirst)
{
    setConfigBool("collidePhysicsParticles", true);
    p_scene scene;
    EXPECT_TRUE(createToolScene(scene, true));
    scene.createBarrier(vector2(-2000.0f, 0.0f), vector2(2000.0f, 0.0f), 1.0f, 0.0f);
    p_body* shells = shellsFirst ? scene.createBody() : nullptr;
    p_skeleton* zombie = scene.createSkeleton("base/skeletons/humanoid.skel", characterScale);
    EXPECT_NE(zombie, nullptr);
    zombie->setRagdoll(false);
    zombie->setCollisionGroup(p_body::groupZombieSkeletons);
    zombie->setPosition(standing);
    p_particle* box =
        zombie->getBody()->addParticle(standing + vector2(0.0f, 12.2f), characterScale * 0.5f, 1.0f, false, true);
    box->setParticleCollision(false);
    box->setBounciness(0.0f);
    if (!shells)
        shells = scene.createBody();
    shells->setCollisionGroup(p_body::groupPlayerProjectiles);
    shells->setMaxIterations(1);

    shot result = {false, false};
    for (int j = 0; j < 11; ++j)
    {
        const p_particle* p = zombie->getParticles()[j];
        if (std::abs(p->getPosition().y - height) < p->getSize().x + shellRadius)
            result.pathCrossesParticle = true;
    }

    p_particle* shell = shells->addParticle(vector2(startX, height), shellRadius, 1.0f, true, false);
    shell->setDamage(25);
    shell->setAffectedByGravity(false);
    shell->setAffectedByDrag(false);
    shell->setVelocity(vector2(shellSpeed / static_cast<float>(fps), 0.0f));
    c_timer timer = fixedTimer(1.0 / fps);
    // Long enough to cross the body from the start point at any of the rates.
    for (int step = 0; step < static_cast<int>(fps * 0.25) && !result.hit; ++step)
    {
        scene.update(&timer);
        result.hit = shell->hasCollidedWithParticle();
    }
    return result;
}
}

TEST(projectileHits, FastShellsHitAStandingBodyWhereverTheirPathCrossesAParticle)
{
    struct rateCase
    {
        double fps;
        bool shellsFirst;
    };
    const rateCase cases[] = {{30.0, false}, {60.0, false}, {144.0, false}, {30.0, true}, {144.0, true}};
    for (const rateCase& c : cases)
    {
        float perStep = shellSpeed / static_cast<float>(c.fps);
        int crossing = 0;
        // From above the head down to just clear of the floor.
        for (int i = 0; i <= 115; ++i)
        {
            float height = -205.0f + static_cast<float>(i) * 1.75f;
            // Start points a fraction of a step apart, so the step ends fall
            // everywhere across the body.
            float startX = -150.0f - perStep * static_cast<float>(i % 8) / 8.0f;
            shot s = fireAt(height, startX, c.fps, c.shellsFirst);
            if (s.pathCrossesParticle)
                ++crossing;
            EXPECT_EQ(s.hit, s.pathCrossesParticle) << c.fps << " fps, shells first " << c.shellsFirst
                                                    << ", height " << height << ", start " << startX;
        }
        EXPECT_GT(crossing, 60) << c.fps;
    }
}
