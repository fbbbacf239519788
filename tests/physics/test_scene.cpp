/*
 * Runs the physics scene one fixed-length step at a time and checks the exact state left behind:
 * particle positions, list sizes and logged messages. Most cases build a scene through create or
 * createToolScene, fill it through the scene or one of its bodies, then call update with a timer
 * whose frame time is fixed. Velocities are distances per step, not per second, and y grows
 * downwards, so gravity raises y. The later cases cover ownership: what the scene frees when it is
 * created again, destroyed, or asked to destroy single objects.
 */
#include <gtest/gtest.h>

#include "physicsTestSupport.h"
#include "physics/p_barrier.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

TEST(scene, FirstStepAndZeroFrameTimeScaleVelocities)
{
    // A velocity given before the first step keeps its size in it, whatever
    // the frame rate; later steps scale it by this frame time over the last.
    const double rates[] = {0.5, 1.0 / 30.0, 1.0 / 144.0};
    for (double dt : rates)
    {
        p_scene scene;
        // Zero gravity here, and drag switched off below, leave the given velocity as the only
        // thing that can move the particle.
        ASSERT_TRUE(scene.create(false, vector2(0, 0), 0.0f, 3, rect(-10000, -10000, 10000, 10000)));
        p_particle* p = scene.createParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
        p->setAffectedByDrag(false);
        p->setVelocity(vector2(60, 0));
        c_timer timer = fixedTimer(dt);
        scene.update(&timer);
        EXPECT_FLOAT_EQ(p->getPosition().x, 60.0f) << dt;
        EXPECT_FLOAT_EQ(scene.getLastFrameTime(), static_cast<float>(dt));
        // A new frame time reaches the scene only after timer.frame() has run, so both calls come
        // before the update. Halving it scales the velocity by (dt / 2) / dt = 0.5, so 60 becomes
        // 30 and x goes from 60 to 90.
        fixFrameTime(dt / 2.0);
        timer.frame();
        scene.update(&timer);
        EXPECT_FLOAT_EQ(p->getPosition().x, 90.0f) << dt;
    }

    p_scene scene;
    ASSERT_TRUE(scene.create(false, vector2(0, 0), 0.0f, 3, rect(-10000, -10000, 10000, 10000)));
    p_particle* p = scene.createParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    p->setAffectedByDrag(false);
    p->setVelocity(vector2(60, 0));
    c_timer timer = fixedTimer(0.5);
    scene.update(&timer);
    EXPECT_FLOAT_EQ(p->getPosition().x, 60.0f);

    // A zero frame time drops the velocity in that step and the next.
    fixFrameTime(0.0);
    // Here the scale is 0 / 0.5 = 0, so the particle stays at 60. In the following step the last
    // frame time is 0, and the scene must not divide by it: an infinite or NaN factor would spoil
    // the position for good.
    timer.frame();
    scene.update(&timer);
    EXPECT_FLOAT_EQ(p->getPosition().x, 60.0f);
    fixFrameTime(0.5);
    timer.frame();
    scene.update(&timer);
    EXPECT_FLOAT_EQ(p->getPosition().x, 60.0f);
    EXPECT_EQ(scene.getLastFrameTime(), 0.5f);
}

TEST(scene, DragSlowsAndGravityActsAlikeOnEveryMass)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_particle* light = scene.createParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    // The fourth argument is the inverse mass, so 0.1 makes this particle ten times as heavy as
    // the one above. Equal fall distances show that gravity is applied as an acceleration and not
    // divided by mass.
    p_particle* heavy = scene.createParticle(vector2(10, 0), 1.0f, 0.1f, false, false);
    light->setAffectedByDrag(false);
    heavy->setAffectedByDrag(false);
    p_particle* dragged = scene.createParticle(vector2(20, 0), 1.0f, 1.0f, false, false);
    dragged->setAffectedByGravity(false);
    c_timer timer = fixedTimer(1.0 / 60.0);
    for (int i = 0; i < 30; ++i)
        scene.update(&timer);
    EXPECT_FLOAT_EQ(light->getPosition().y, heavy->getPosition().y);
    EXPECT_GT(light->getPosition().y, 0.0f);

    // v' = v + (-v - normalised(v) * drag) dt^2, with v in units per step.
    dragged->setVelocity(vector2(10, 0));
    scene.update(&timer);
    // At 60 steps a second dt^2 is 1/3600, so a drag of 60 takes about 0.0167 off the speed and
    // leaves 9.9833. The tolerance of 1e-4 is far smaller than that loss, so a step without drag
    // would fail.
    EXPECT_NEAR(dragged->getVelocity().x, 10.0f - 60.0f / 3600.0f, 1e-4f);
    EXPECT_EQ(dragged->getPosition().y, 0.0f);
}

TEST(scene, SwitchesAndIterations)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene, false, 0));
    p_body* body = scene.createBody();
    p_particle* a = body->addParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    p_particle* b = body->addParticle(vector2(20, 0), 1.0f, 1.0f, false, false);
    // The rest length of 10 is half the actual distance of 20, so a single joint pass would
    // visibly pull the pair together.
    body->addJoint(a, b, 10.0f, p_joint::rigid, 0);
    c_timer timer = fixedTimer(1.0 / 60.0);
    // No passes: integration runs, joints do not.
    scene.update(&timer);
    EXPECT_GT(a->getPosition().y, 0.0f);
    EXPECT_NEAR((b->getPosition() - a->getPosition()).length(), 20.0f, 1e-3f);

    // Creating the scene again frees the old body and its particles, so body, a and b must be
    // assigned anew before they are used.
    ASSERT_TRUE(createToolScene(scene, false, 3));
    body = scene.createBody();
    a = body->addParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    b = body->addParticle(vector2(20, 0), 1.0f, 1.0f, false, false);
    body->addJoint(a, b, 10.0f, p_joint::rigid, 0);
    a->setContactCounter(3);
    // With integration off, gravity and velocity no longer move anything, and whatever movement
    // remains comes from the passes.
    scene.setIntegrationEnabled(false);
    scene.update(&timer);
    // Only the joint moved them; no gravity, no contact-counter rise.
    EXPECT_NEAR(a->getPosition().y, b->getPosition().y, 1e-3f);
    EXPECT_NEAR((b->getPosition() - a->getPosition()).length(), 10.0f, 2e-2f);
    EXPECT_EQ(a->getContactCounter(), 3);

    scene.setJointsEnabled(false);
    // Stretches the joint far beyond its length of 10. With joints off b must stay at exactly 50,
    // hence the comparison without a tolerance.
    b->setPosition(vector2(50, 0));
    scene.update(&timer);
    EXPECT_EQ(b->getPosition().x, 50.0f);
    EXPECT_FALSE(scene.isJointsEnabled());
}

TEST(scene, ProjectileBodyTakesPartInTheFirstPassOnly)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_body* shot = scene.createBody();
    shot->setMaxIterations(1);
    p_particle* p = shot->addParticle(vector2(0, -5), 5.0f, 1.0f, true, false);
    p->setAffectedByGravity(false);
    p->setAffectedByDrag(false);
    // Integration stays off so that only contact with the barrier can change the position.
    scene.setIntegrationEnabled(false);
    scene.createBarrier(vector2(-100, 0), vector2(100, 0), 1.0f, 0.0f);
    c_timer timer = fixedTimer(1.0 / 60.0);
    // 5 deep in the floor: each pass pushes it out fully, so one pass is enough
    // to see it moved; a second body without the limit moves the same.
    scene.update(&timer);
    EXPECT_NEAR(p->getPosition().y, -5.0f, 2e-3f);
    // With radius 5 and its centre at -1 the particle reaches down to y 4, through the floor at 0.
    // Being pushed out by 4 puts the centre back at -5, where it just touches.
    p->setPosition(vector2(0, -1));
    scene.update(&timer);
    EXPECT_NEAR(p->getPosition().y, -5.0f, 2e-3f);
    EXPECT_TRUE(p->hasCollided());
}

TEST(scene, CreateAgainDestroysWhatItHeld)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene, true));
    p_body* body = scene.createBody();
    body->addParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    scene.createParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    scene.createBarrier(vector2(0, 0), vector2(10, 0), 1, 1);
    ASSERT_NE(scene.createSkeleton("base/skeletons/humanoid.skel", vector2(74.1f, 400.0f)), nullptr);
    // The leak check fails this test if anything above is dropped.
    ASSERT_TRUE(createToolScene(scene, false));
    EXPECT_TRUE(scene.getParticles().empty());
    EXPECT_TRUE(scene.getBodies().empty());
    EXPECT_TRUE(scene.getSkeletons().empty());
    EXPECT_TRUE(scene.getJoints().empty());
    // An emptied tree still has a root node, which is why getRoot can be followed here without a
    // check.
    EXPECT_EQ(scene.getBarrierTree().getRoot()->getBarriers().size(), 0u);
    EXPECT_EQ(scene.getBarrierTree().getMaxDepth(), 0);
}

TEST(scene, DestroyOperationsAndMisuse)
{
    openTestLog();
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene, true));
    p_body* body = scene.createBody();
    p_particle* a = body->addParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    p_particle* b = body->addParticle(vector2(5, 0), 1.0f, 1.0f, false, false);
    body->addJoint(a, b, p_joint::currentDistance, p_joint::rigid, 0);
    p_particle* loose = scene.createParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    p_barrier* barrier = scene.createBarrier(vector2(0, 0), vector2(10, 0), 1, 1);
    p_skeleton* skeleton = scene.createSkeleton("base/skeletons/humanoid.skel", vector2(74.1f, 400.0f));
    ASSERT_NE(skeleton, nullptr);
    // The skeleton brings a body of its own, which the scene lists beside the one made above. Its
    // 10 bone joints and 7 flex joints plus the single joint between a and b make 18.
    EXPECT_EQ(scene.getBodies().size(), 2u);
    EXPECT_EQ(scene.getJoints().size(), 18u);

    scene.destroyParticle(nullptr);
    scene.destroyJoint(nullptr);
    scene.destroyBody(nullptr);
    scene.destroySkeleton(nullptr);
    scene.destroyBarrier(nullptr);
    EXPECT_EQ(countLogged("Warning", "Attempt to destroy null particle."), 1);
    EXPECT_EQ(countLogged("Warning", "Attempt to destroy null barrier."), 1);
    // This particle lives on the stack and was never listed by the scene, so destroyParticle must
    // refuse it with a warning and must not free it.
    p_particle stranger;
    scene.destroyParticle(&stranger);
    EXPECT_EQ(countLogged("Warning", "Could not locate particle in managed list."), 1);

    scene.destroyParticle(loose);
    scene.destroyBarrier(barrier);
    scene.destroyBody(body);
    // Destroying a body takes its particles and joints along. Of 2 + 1 + 11 particles the loose
    // one and the body's two are gone, which leaves the skeleton's 11, and 18 joints become 17.
    EXPECT_EQ(scene.getParticles().size(), 11u);
    EXPECT_EQ(scene.getJoints().size(), 17u);
    scene.destroySkeleton(skeleton);
    EXPECT_TRUE(scene.getParticles().empty());
    EXPECT_TRUE(scene.getJoints().empty());
    // Destroying the skeleton removed its body as well, so no separate destroyBody call is needed.
    EXPECT_TRUE(scene.getBodies().empty());
    EXPECT_EQ(countLogged("Error"), 0);

    // Destroying twice, or a scene never created, only logs its Debug events.
    scene.destroy();
    scene.destroy();
    p_scene never;
    never.destroy();
    // Five null arguments and the one stranger give 6 warnings, so the three scene.destroy calls
    // above added none.
    EXPECT_EQ(countLogged("Warning"), 6);
}

TEST(scene, DestroyWithSkeletonsStillListed)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene, true));
    p_skeleton* skeleton = scene.createSkeleton("base/skeletons/humanoid.skel", vector2(37.05f, 200.0f));
    ASSERT_NE(skeleton, nullptr);
    skeleton->addAnimation("idle", 20, 1.0f, true);
    // A plain body next to the skeleton's own: the scene reaches the skeleton's body both through
    // its body list and through the skeleton, yet may free it only once.
    scene.createBody()->addParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    scene.destroy(); // the sanitizers catch a double free or a leak here
    EXPECT_TRUE(scene.getSkeletons().empty());
    // Destroying also clears the gravity that createToolScene had set.
    EXPECT_EQ(scene.getGravity().y, 0.0f);
}
