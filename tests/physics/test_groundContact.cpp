#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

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
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(createToolScene(scene, true));
    scene.createBarrier(vector2(-2000.0f, 0.0f), vector2(2000.0f, 0.0f), 1.0f, 0.5f);
    p_body* body = scene.createBody();
    // The underside starts 5 above the floor: a half height of 200 puts the centre at -205.
    p_particle* p = body->addParticle(vector2(0.0f, -halfSize.y - 5.0f), halfSize, 1.0f, false, true);
    p->setBounciness(0.0f);
    c_timer timer = fixedTimer(1.0 / fps);
    // The slowest rate, 20 fps, gives 40 steps, so counting starts at step 10 and the box has half
    // a second to land. Below 15 fps there would be fewer than 30 steps and the count could not
    // reach 30.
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

TEST(groundContact, BoxesAndCirclesStayOnTheFloorAtEveryFrameRate)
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
            // A box that leaves the floor for even one of the counted steps fails here.
            EXPECT_EQ(onGround, 30) << "half size (" << size.x << ", " << size.y << ") at " << fps << " fps";
            EXPECT_NEAR(y, -size.y, 1.0f) << "half size (" << size.x << ", " << size.y << ") at " << fps << " fps";
        }
    }
}

namespace
{
const vector2 characterHalfSize(18.525f, 100.0f);
const float runSpeed = 320.0f;

// A floor at height y of barriers of the given length laid end to end.
void layFloor(p_scene& scene, float fromX, float toX, float segment, float y = 0.0f)
{
    // The last barrier may run past toX: 200 long pieces from -500 to 3000 end at 3100. The 50
    // long pieces used with the wall and the step divide evenly and end exactly at toX.
    for (float x = fromX; x < toX; x += segment)
        scene.createBarrier(vector2(x, y), vector2(x + segment, y), 1.0f, 0.0f);
}

// A character's box let settle on the floor at x for half a second.
p_particle* settle(p_scene& scene, float x, c_timer& timer, double fps)
{
    // The underside starts 0.5 above y 0, so a floor must already lie at that height under x.
    p_particle* box = scene.createBody()->addParticle(vector2(x, -characterHalfSize.y - 0.5f), characterHalfSize,
                                                       1.0f, false, true);
    box->setBounciness(0.0f);
    for (int i = 0; i < static_cast<int>(fps / 2.0); ++i)
        scene.update(&timer);
    return box;
}

// One step running to the right, the way a player's input sets the box's
// horizontal velocity and leaves its vertical one.
void runStep(p_scene& scene, p_particle* box, c_timer& timer, double fps)
{
    vector2 v = box->getVelocity();
    // 320 a second is about 10.67 a step at 30 fps and 2.22 at 144. Setting it before each update
    // gives back any speed lost to a joint or a wall.
    v.x = runSpeed / static_cast<float>(fps);
    box->setVelocity(v);
    scene.update(&timer);
}
}

TEST(groundContact, ABoxRunsOverAFloorOfJoinedSegmentsWithoutHopping)
{
    // The box is 37.05 wide, so it always spans a joint of 25 long segments but often stands on a
    // single 200 long one.
    const float segments[] = {25.0f, 50.0f, 200.0f};
    const double rates[] = {30.0, 60.0, 144.0};
    for (float segment : segments)
    {
        for (double fps : rates)
        {
            p_scene scene;
            ASSERT_TRUE(createToolScene(scene, true));
            layFloor(scene, -500.0f, 3000.0f, segment);
            c_timer timer = fixedTimer(1.0 / fps);
            p_particle* box = settle(scene, 0.0f, timer, fps);
            // Measured after settling, so lift shows only what running adds.
            float restY = box->getPosition().y;
            int offGround = 0;
            float lift = 0.0f;
            // Three seconds: across 960 pixels of joints.
            for (int step = 0; step < static_cast<int>(fps * 3.0); ++step)
            {
                runStep(scene, box, timer, fps);
                if (!box->isOnGround() || !box->hasCollided())
                    ++offGround;
                // A rise makes y smaller and this difference positive; the highest hop of the run
                // is kept.
                lift = std::max(lift, restY - box->getPosition().y);
            }
            EXPECT_EQ(offGround, 0) << segment << " px segments at " << fps << " fps";
            EXPECT_LT(lift, 0.5f) << segment << " px segments at " << fps << " fps";
            // Without this, a box caught on a joint would pass by staying down.
            EXPECT_GT(box->getPosition().x, 900.0f) << segment << " px segments at " << fps << " fps";
        }
    }
}

TEST(groundContact, ARunningBoxStopsAtAWallAndWalksUpAStep)
{
    const double rates[] = {30.0, 60.0, 144.0};
    for (double fps : rates)
    {
        // A wall standing on a joint of the floor.
        p_scene walled;
        ASSERT_TRUE(createToolScene(walled, true));
        layFloor(walled, -500.0f, 1000.0f, 50.0f);
        walled.createBarrier(vector2(300.0f, 0.0f), vector2(300.0f, -500.0f), 1.0f, 0.0f);
        c_timer timer = fixedTimer(1.0 / fps);
        p_particle* box = settle(walled, 0.0f, timer, fps);
        // Two seconds at full speed would cover 640, well past the wall at 300.
        for (int step = 0; step < static_cast<int>(fps * 2.0); ++step)
            runStep(walled, box, timer, fps);
        // The right side rests against the wall, so the centre is at 300 - 18.525 = 281.475.
        EXPECT_NEAR(box->getPosition().x, 300.0f - characterHalfSize.x, 0.5f) << fps << " fps";
        EXPECT_NEAR(box->getPosition().y, -characterHalfSize.y, 0.5f) << fps << " fps";
        EXPECT_TRUE(box->isOnGround()) << fps << " fps";

        // A step 10 high: the floor goes on from its top.
        p_scene stepped;
        ASSERT_TRUE(createToolScene(stepped, true));
        layFloor(stepped, -500.0f, 300.0f, 50.0f);
        stepped.createBarrier(vector2(300.0f, 0.0f), vector2(300.0f, -10.0f), 1.0f, 0.0f);
        layFloor(stepped, 300.0f, 1000.0f, 50.0f, -10.0f);
        c_timer stepTimer = fixedTimer(1.0 / fps);
        box = settle(stepped, 0.0f, stepTimer, fps);
        for (int step = 0; step < static_cast<int>(fps * 2.0); ++step)
            runStep(stepped, box, stepTimer, fps);
        // Only a box that climbed the step gets past 300. Unhindered it would reach about 640, so
        // 500 leaves room for time lost in climbing, and the upper floor still lies beneath it.
        EXPECT_GT(box->getPosition().x, 500.0f) << fps << " fps";
        EXPECT_NEAR(box->getPosition().y, -10.0f - characterHalfSize.y, 0.5f) << fps << " fps";
    }
}

// The same climb wherever it lies: far from the origin a float position
// rounds by more than the gap a resting box keeps, and the climb must still
// meet the slope as a floor (level 2's last hill starts at x 23,400).
TEST(groundContact, ARunningBoxClimbsASlopeOnTheGroundFarFromTheOrigin)
{
    const float offsets[] = {0.0f, 15200.0f, 23400.0f, 30000.0f};
    const double rates[] = {30.0, 60.0};
    for (float x0 : offsets)
    {
        for (double fps : rates)
        {
            p_scene scene;
            ASSERT_TRUE(scene.create(true, vector2(0.0f, 1200.0f), 50.0f, 3,
                                     rect(-40000.0f, -10000.0f, 40000.0f, 10000.0f)));
            // Flat ground, then three rising pieces of 128 over 256 each.
            layFloor(scene, x0 - 512.0f, x0, 256.0f, 1520.0f);
            for (int i = 0; i < 3; ++i)
                scene.createBarrier(vector2(x0 + 256.0f * i, 1520.0f - 128.0f * i),
                                    vector2(x0 + 256.0f * (i + 1), 1520.0f - 128.0f * (i + 1)), 1.0f, 0.0f);
            c_timer timer = fixedTimer(1.0 / fps);
            p_particle* box = scene.createBody()->addParticle(
                vector2(x0 - 300.0f, 1520.0f - characterHalfSize.y - 0.5f), characterHalfSize, 1.0f, false, true);
            box->setBounciness(0.0f);
            int climbing = 0, offGround = 0;
            for (int step = 0; step < static_cast<int>(fps * 4.0) && box->getPosition().x < x0 + 700.0f; ++step)
            {
                runStep(scene, box, timer, fps);
                if (box->getPosition().x < x0 + 20.0f)
                    continue;
                ++climbing;
                if (!box->isOnGround())
                    ++offGround;
            }
            EXPECT_GT(climbing, 0) << x0 << " at " << fps << " fps";
            EXPECT_EQ(offGround, 0) << "slope at x " << x0 << ", " << fps << " fps";
            EXPECT_GT(box->getPosition().x, x0 + 690.0f) << x0 << " at " << fps << " fps";
        }
    }
}

// Stairs as a level piece lists them (floor, riser, floor), at level 1's cave
// where the playable levels' tree puts the riser in a larger cell than the
// floor below it. The box meets them in the order they were made whatever
// the tree, so it runs the same with the tree as without one, and climbs the
// stairs (with the riser met first it stood at its foot, off the ground).
TEST(groundContact, ABoxMeetsStairsInTheOrderTheyWereMadeWhateverTheTree)
{
    const vector2 stairs[] = {vector2(15600.0f, 1378.0f), vector2(15696.0f, 1378.0f), vector2(15696.0f, 1314.0f),
                              vector2(15792.0f, 1314.0f), vector2(15792.0f, 1250.0f), vector2(16400.0f, 1250.0f)};
    const double rates[] = {30.0, 60.0};
    for (double fps : rates)
    {
        std::vector<vector2> path[2];
        for (int tree = 0; tree < 2; ++tree)
        {
            p_scene scene;
            ASSERT_TRUE(scene.create(tree == 1, vector2(0.0f, 1200.0f), 50.0f, 3,
                                     rect(-2048.0f, -4096.0f, 30720.0f, 6144.0f)));
            layFloor(scene, 15000.0f, 15600.0f, 100.0f, 1378.0f);
            for (size_t i = 0; i + 1 < std::size(stairs); ++i)
                scene.createBarrier(stairs[i], stairs[i + 1], 0.6f, 0.2f);
            c_timer timer = fixedTimer(1.0 / fps);
            p_particle* box = scene.createBody()->addParticle(
                vector2(15400.0f, 1378.0f - characterHalfSize.y - 0.5f), characterHalfSize, 1.0f, false, true);
            box->setBounciness(0.0f);
            for (int step = 0; step < static_cast<int>(fps * 4.0); ++step)
            {
                runStep(scene, box, timer, fps);
                path[tree].push_back(box->getPosition());
            }
            EXPECT_GT(box->getPosition().x, 15900.0f) << (tree ? "tree" : "no tree") << ", " << fps << " fps";
            EXPECT_NEAR(box->getPosition().y, 1250.0f - characterHalfSize.y, 1.0f)
                << (tree ? "tree" : "no tree") << ", " << fps << " fps";
            EXPECT_TRUE(box->isOnGround()) << (tree ? "tree" : "no tree") << ", " << fps << " fps";
        }
        for (size_t step = 0; step < path[0].size(); ++step)
        {
            ASSERT_EQ(path[0][step].x, path[1][step].x) << "step " << step << ", " << fps << " fps";
            ASSERT_EQ(path[0][step].y, path[1][step].y) << "step " << step << ", " << fps << " fps";
        }
    }
}

// A box that reaches a wall in the air and lands against it hits the floor
// and the wall in every step; the floor's hits still bring it onto the
// ground (the wall's rises cancelled them, so it could never jump again).
TEST(groundContact, ABoxLandedAgainstAWallComesOntoTheGround)
{
    const double rates[] = {30.0, 60.0};
    for (double fps : rates)
    {
        for (bool wallFirst : {false, true})
        {
            p_scene scene;
            ASSERT_TRUE(createToolScene(scene, false));
            if (wallFirst)
                scene.createBarrier(vector2(300.0f, 0.0f), vector2(300.0f, -500.0f), 1.0f, 0.0f);
            scene.createBarrier(vector2(-500.0f, 0.0f), vector2(1000.0f, 0.0f), 1.0f, 0.0f);
            if (!wallFirst)
                scene.createBarrier(vector2(300.0f, 0.0f), vector2(300.0f, -500.0f), 1.0f, 0.0f);
            c_timer timer = fixedTimer(1.0 / fps);
            p_particle* box = settle(scene, 250.0f, timer, fps);
            for (int step = 0; step < static_cast<int>(fps); ++step)
                runStep(scene, box, timer, fps);
            // As it stands when it has just landed there.
            box->setContactCounter(10);
            for (int step = 0; step < 5; ++step)
                runStep(scene, box, timer, fps);
            EXPECT_TRUE(box->isOnGround()) << fps << " fps, wall made " << (wallFirst ? "first" : "last");
            EXPECT_EQ(box->getContactCounter(), 0) << fps << " fps, wall made " << (wallFirst ? "first" : "last");
        }
    }
}
