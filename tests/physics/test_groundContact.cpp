#include <gtest/gtest.h>

#include "physicsTestSupport.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"

namespace
{
struct restCase
{
    vector2 halfSize;
    double fps;
};

// Drops a particle onto a flat floor at y 0 and steps it for two seconds;
// returns how many of the last 30 steps it was on the ground.
int stepsOnGround(const vector2& halfSize, double fps, float* restingY)
{
    p_scene scene;
    EXPECT_TRUE(createToolScene(scene, true));
    scene.createBarrier(vector2(-2000.0f, 0.0f), vector2(2000.0f, 0.0f), 1.0f, 0.5f);
    p_body* body = scene.createBody();
    p_particle* p = body->addParticle(vector2(0.0f, -halfSize.y - 5.0f), halfSize, 1.0f, false, true);
    p->setBounciness(0.0f);
    c_timer timer = fixedTimer(1.0 / fps);
    int steps = static_cast<int>(2.0 * fps);
    int onGround = 0;
    for (int i = 0; i < steps; ++i)
    {
        scene.update(&timer);
        if (i >= steps - 30 && p->isOnGround())
            ++onGround;
    }
    *restingY = p->getPosition().y;
    return onGround;
}
}

TEST(GroundContact, BoxesAndCirclesStayOnTheFloorAtEveryFrameRate)
{
    const vector2 sizes[] = {vector2(37.05f, 200.0f), vector2(18.525f, 100.0f), vector2(30.0f, 8.0f),
                             vector2(10.0f, 10.0f), vector2(5.0f, 5.0f)};
    const double rates[] = {20.0, 30.0, 60.0, 77.0, 100.0, 144.0, 240.0, 500.0, 1000.0};
    for (const vector2& size : sizes)
    {
        for (double fps : rates)
        {
            float y = 0.0f;
            int onGround = stepsOnGround(size, fps, &y);
            EXPECT_EQ(onGround, 30) << "half size (" << size.x << ", " << size.y << ") at " << fps << " fps";
            EXPECT_NEAR(y, -size.y, 1.0f) << "half size (" << size.x << ", " << size.y << ") at " << fps << " fps";
        }
    }
}
