/*
 * Drives particles, joints and bodies through single calls or whole scene steps and compares the
 * results with closed forms, tables or a plain walk over all bodies. Velocity is the distance
 * between the current and previous position, per step and not per second, so moving only the
 * current position also changes velocity. Bodies act on each other only when their collision
 * groups are partners, and further filters on each particle then decide whether a pair touches.
 * Collision flags last for a step and are cleared by resetFrameFlags, so the order of calls within
 * a step decides who takes damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "physicsTestSupport.h"
#include "physics/p_barrier.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_pairIndex.h"
#include "physics/p_particle.h"

TEST(particles, VerletFromRestMatchesTheClosedForm)
{
    // From rest under constant g: y_n = g dt^2 n (n + 1) / 2.
    p_scene scene;
    ASSERT_TRUE(scene.create(false, vector2(0.0f, 1200.0f), 0.0f, 3, rect(-10000, -10000, 10000, 10000)));
    p_particle* p = scene.createParticle(vector2(0, 0), 1.0f, 1.0f, false, false);
    // The closed form has no drag term.
    p->setAffectedByDrag(false);
    c_timer timer = fixedTimer(1.0 / 60.0);
    for (int n = 1; n <= 60; ++n)
    {
        scene.update(&timer);
        // g dt^2 is 1200 / 3600 = 1/3, so y is 1/3 after one step, 1 after two and 610 after
        // sixty.
        double expected = 1200.0 / 3600.0 * n * (n + 1) / 2.0;
        // The tolerance grows with the distance, as float rounding does.
        ASSERT_NEAR(p->getPosition().y, expected, 1e-4 * expected) << "step " << n;
    }
    // Sixty steps of 1/3 give 20 units per step, the last displacement, not a speed per second.
    EXPECT_NEAR(p->getVelocity().y, 1200.0 / 3600.0 * 60.0, 1e-3);
    EXPECT_EQ(p->getPosition().x, 0.0f);
}

TEST(particles, ImmovableParticleDoesNotStoreGravity)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    // The third argument is the inverse mass; 0 makes the particle immovable.
    p_particle* p = scene.createParticle(vector2(0, 0), 5.0f, 0.0f, false, false);
    c_timer timer = fixedTimer(0.01);
    for (int i = 0; i < 1000; ++i)
        scene.update(&timer);
    EXPECT_EQ(p->getPosition().y, 0.0f);
    // Acceleration must not pile up while the particle cannot move, or it would all be released at
    // once below.
    EXPECT_EQ(p->getAcceleration().y, 0.0f);

    // Released after 10 s it starts from rest: one step of gravity, not 10 s of it.
    p->setInverseMass(1.0f);
    scene.update(&timer);
    // One step gives 1200 * 0.01^2 = 0.12. Gravity stored over the 1000 steps before would give
    // about 120.
    EXPECT_NEAR(p->getPosition().y, 1200.0f * 0.0001f, 1e-5f);
}

TEST(particles, CreateDefaultsAndShapes)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_particle* circle = scene.createParticle(vector2(3, 4), 5.0f, 0.5f, true, false);
    EXPECT_TRUE(circle->isCircle());
    EXPECT_TRUE(circle->isActive() && circle->collidesWithBarriers() && circle->collidesWithParticles() &&
                circle->collidesWithDamaging());
    EXPECT_EQ(circle->getVelocity().x, 0.0f);
    EXPECT_TRUE(circle->isDamaging());
    // A new particle counts as on the ground before it has touched anything.
    EXPECT_TRUE(circle->isOnGround());

    // Half sizes that differ by only 0.0001 already make a box; a circle needs equal components,
    // which setRadius then restores.
    p_particle* box = scene.createParticle(vector2(0, 0), vector2(5.0f, 5.0001f), 1.0f, false, true);
    EXPECT_FALSE(box->isCircle());
    box->setRadius(3.0f);
    EXPECT_TRUE(box->isCircle());

    box->setVelocity(vector2(2, -1));
    // setVelocity leaves the position at 0 and puts the previous one at 0 - 2 = -2.
    EXPECT_EQ(box->getPreviousPosition().x, -2.0f);
    // Moves only the current position, so the shift turns into velocity: 1 - (-2) = 3. Translating
    // a body behaves differently.
    box->translate(vector2(1, 0));
    EXPECT_EQ(box->getVelocity().x, 3.0f);

    // Sets what the particle deals to others; takeDamage reports what it has received, which is
    // still nothing.
    box->setDamage(7);
    EXPECT_EQ(box->takeDamage(), 0);
}

TEST(particles, BoxWithoutAHalfSizeIsRefusedWithAWarning)
{
    openTestLog();
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_body* body = scene.createBody();
    // Zero in either component, and a negative one. The components differ, so each counts as a
    // box.
    const vector2 sizes[] = {vector2(20.0f, 0.0f), vector2(0.0f, 100.0f), vector2(-5.0f, 10.0f)};
    for (const vector2& size : sizes)
        EXPECT_EQ(body->addParticle(vector2(0, 0), size, 1.0f, false, false), nullptr);
    EXPECT_EQ(countLogged("Warning", "Box particle needs a half size above 0 in both components."), 3);
    // A refused particle may not stay behind in the body or in the scene.
    EXPECT_TRUE(body->getParticles().empty());
    EXPECT_TRUE(scene.getParticles().empty());

    // A radius-0 circle (every projectile) is fine as it is.
    EXPECT_NE(scene.createParticle(vector2(0, 0), vector2(0.0f, 0.0f), 1.0f, true, false), nullptr);
    EXPECT_EQ(countLogged("Warning"), 3);
}

TEST(joints, TypesRigidityAndDirection)
{
    struct jointCase
    {
        // As the table shows, type 0 corrects in both directions, 1 only pushes apart ends that
        // are too close, 2 only pulls in ends that are too far, and 3 does nothing.
        int type;
        // -1 means rigid: the whole error is closed in one update.
        float stiffness;
        float startDistance;
        bool enforced;
    };
    // Rest length 10; elastic stiffness 30 at dt 1/60 closes half the error.
    const jointCase cases[] = {
        {0, -1.0f, 8.0f, true},   {0, -1.0f, 12.0f, true},  {0, 30.0f, 8.0f, true},  {0, 30.0f, 12.0f, true},
        {1, -1.0f, 8.0f, true},   {1, -1.0f, 12.0f, false}, {1, 30.0f, 8.0f, true},  {1, 30.0f, 12.0f, false},
        {2, -1.0f, 8.0f, false},  {2, -1.0f, 12.0f, true},  {2, 30.0f, 8.0f, false}, {2, 30.0f, 12.0f, true},
        {3, -1.0f, 8.0f, false},  {3, -1.0f, 12.0f, false},
    };
    for (const jointCase& c : cases)
    {
        p_particle a, b;
        a.create(vector2(0, 0), 1.0f, 1.0f, false, false);
        b.create(vector2(c.startDistance, 0), 1.0f, 1.0f, false, false);
        p_joint joint;
        joint.create(&a, &b, 10.0f, c.stiffness, c.type);
        EXPECT_EQ(joint.isElastic(), c.stiffness != -1.0f);
        joint.update(1.0f / 60.0f);
        float distance = (b.getPosition() - a.getPosition()).length();
        float expected = c.startDistance;
        // From 8, a rigid joint ends at 10 and an elastic one at (8 + 10) / 2 = 9, since 30 / 60
        // closes half the error. A joint that is not enforced leaves the start distance alone.
        if (c.enforced)
            expected = c.stiffness == -1.0f ? 10.0f : (c.startDistance + 10.0f) * 0.5f;
        EXPECT_NEAR(distance, expected, 2e-3f) << "type " << c.type << " stiffness " << c.stiffness << " from "
                                               << c.startDistance;
        // Only positions move: the correction shows up as velocity.
        EXPECT_EQ(a.getPreviousPosition().x, 0.0f);
    }
}

TEST(joints, CurrentDistanceAndImmovableEnds)
{
    p_particle a, b;
    a.create(vector2(0, 0), 1.0f, 0.0f, false, false);
    b.create(vector2(3, 4), 1.0f, 1.0f, false, false);
    p_joint joint;
    // The special length takes the distance at creation, here 5 from the 3-4-5 triangle.
    joint.create(&a, &b, p_joint::currentDistance, p_joint::rigid, 0);
    EXPECT_FLOAT_EQ(joint.getLength(), 5.0f);
    joint.setLength(10.0f);
    // The end with inverse mass 0 stays put, so the other one takes the whole correction from 5 to
    // 10.
    joint.update(0.01f);
    EXPECT_EQ(a.getPosition().x, 0.0f);
    EXPECT_NEAR((b.getPosition() - a.getPosition()).length(), 10.0f, 2e-3f);

    // Now both inverse masses are 0. Sharing the correction by their sum would divide by zero, and
    // a NaN position would fail the comparison below.
    b.setInverseMass(0.0f);
    vector2 before = b.getPosition();
    joint.setLength(20.0f);
    joint.update(0.01f);
    EXPECT_EQ(b.getPosition().x, before.x);
}

TEST(bodies, BoundsAreValidFromTheFirstParticle)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_body* body = scene.createBody();
    body->addParticle(vector2(100, 50), 5.0f, 1.0f, false, false);
    // 100 - 5 = 95. Bounds that started as a zero rectangle and only grew would still have their
    // minimum at 0.
    EXPECT_EQ(body->getBounds().minX, 95.0f);
    EXPECT_EQ(body->getBounds().maxY, 55.0f);
    // The size holds half extents, so the box reaches from 190 to 210 in x and from 30 to 70 in y.
    body->addParticle(vector2(200, 50), vector2(10.0f, 20.0f), 1.0f, false, false);
    EXPECT_EQ(body->getBounds().maxX, 210.0f);
    EXPECT_EQ(body->getBounds().minY, 30.0f);
}

TEST(bodies, TranslateAddsNoVelocity)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_body* body = scene.createBody();
    p_particle* p = body->addParticle(vector2(0, 0), 5.0f, 1.0f, false, false);
    p->setVelocity(vector2(1, 2));
    // Shifts current and previous positions together, unlike translate on a single particle, so
    // the velocity stays (1, 2).
    body->translate(vector2(500, -300));
    EXPECT_FLOAT_EQ(p->getPosition().x, 500.0f);
    EXPECT_FLOAT_EQ(p->getVelocity().x, 1.0f);
    EXPECT_FLOAT_EQ(p->getVelocity().y, 2.0f);
    // The bounds follow the move without a separate updateBounds: 500 - 5 = 495.
    EXPECT_EQ(body->getBounds().minX, 495.0f);
}

TEST(bodies, ActiveFlagAndPassLimit)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_body* body = scene.createBody();
    p_particle* p = body->addParticle(vector2(0, 0), 5.0f, 1.0f, false, false);
    // A change of the flag is passed on to every particle in the body.
    body->setActive(false);
    EXPECT_FALSE(p->isActive());
    p->setActive(true);
    body->setActive(false); // unchanged value: particles are left alone
    EXPECT_TRUE(p->isActive());
    body->setActive(true);
    // With a limit of 1 a single pass uses up the body's turn; isActive then reports false until
    // the count is reset, though nobody called setActive.
    body->setMaxIterations(1);
    EXPECT_TRUE(body->isActive());
    body->nextIteration();
    EXPECT_FALSE(body->isActive());
    body->resetIterations();
    EXPECT_TRUE(body->isActive());
}

namespace
{
// Two bodies with one overlapping circle each; true when resolving moved them.
bool groupsTouch(int groupA, int groupB)
{
    p_scene scene;
    createToolScene(scene);
    p_body* a = scene.createBody();
    p_body* b = scene.createBody();
    p_particle* pa = a->addParticle(vector2(0, 0), 5.0f, 1.0f, false, false);
    // Centres 6 apart with radii summing to 10 overlap by 4, so a permitted pair is certain to
    // move.
    b->addParticle(vector2(6, 0), 5.0f, 1.0f, false, false);
    a->setCollisionGroup(groupA);
    b->setCollisionGroup(groupB);
    a->resolveBody(b);
    return pa->getPosition().x != 0.0f;
}
}

TEST(bodies, CollisionGroupTable)
{
    for (int ga = 0; ga <= 5; ++ga)
    {
        for (int gb = 0; gb <= 5; ++gb)
        {
            // Only 1 with 3 and 2 with 5 are partners, in either order. Groups 0 and 4 meet
            // nobody, and no group meets itself.
            bool expected = (ga == 1 && gb == 3) || (ga == 3 && gb == 1) || (ga == 2 && gb == 5) ||
                            (ga == 5 && gb == 2);
            EXPECT_EQ(groupsTouch(ga, gb), expected) << ga << " against " << gb;
            // The static rule and the behaviour of resolveBody must agree, because the pair index
            // is checked against the rule alone.
            EXPECT_EQ(p_body::groupsCollide(ga, gb), expected);
        }
    }
}

// The pair phases ask the index for partners instead of walking every later
// body: it must give exactly the later, active bodies of the partner group
// whose bounds overlap the box, in list order.
TEST(bodies, PairIndexFindsWhatWalkingEveryBodyFinds)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-2000.0f, 2000.0f);
    std::uniform_real_distribution<float> size(0.0f, 150.0f);
    // Cycles through every group, giving 20 bodies in each.
    const int groups[] = {1, 3, 2, 5, 4, 0};
    for (int i = 0; i < 120; ++i)
    {
        p_body* body = scene.createBody();
        body->setCollisionGroup(groups[i % 6]);
        // Heights are squeezed to a tenth, -200 to 200, so that many bodies overlap.
        vector2 at(place(random), place(random) * 0.1f);
        body->addParticle(at, size(random), 1.0f, false, false);
        body->addParticle(at + vector2(size(random), size(random)), 5.0f, 1.0f, false, false);
        if (i % 17 == 0)
            body->setActive(false);
        // A second way for isActive to turn false, separate from the flag set above.
        if (i % 23 == 0)
            body->setMaxIterations(0);
    }
    // A body with a NaN edge meets no one, and hides no one.
    p_body* broken = scene.createBody();
    broken->setCollisionGroup(3);
    broken->addParticle(vector2(NAN, 0.0f), 5.0f, 1.0f, false, false);

    const std::vector<std::unique_ptr<p_body>>& bodies = scene.getBodies();
    p_pairIndex index;
    // Built once, after the groups, bounds and active states have been settled.
    index.build(bodies);
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        // The box is passed separately from the body, so it may be larger than the body's own
        // bounds.
        for (const rect& box : {bodies[i]->getBounds(), bodies[i]->getBounds().expanded(300.0f)})
        {
            // Starts the search 0 to 2 places past the body. Near the end of the list it can point
            // beyond the last one, and the result must then be empty.
            size_t after = i + static_cast<size_t>(random() % 3);
            std::vector<size_t> expected;
            for (size_t j = after + 1; j < bodies.size(); ++j)
                if (bodies[j]->isActive() && p_body::groupsCollide(bodies[i]->getCollisionGroup(),
                                                                   bodies[j]->getCollisionGroup()) &&
                    bodies[j]->getBounds().overlaps(box))
                    expected.push_back(j);
            // Compares order as well as content. The searching body's own active state plays no
            // part in what is expected.
            EXPECT_EQ(index.find(bodies, i, after, box), expected) << "body " << i;
        }
    }
}

TEST(bodies, ParticleFilterOwnerAndDamagingCollision)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_body* player = scene.createBody();
    p_body* shots = scene.createBody();
    player->setCollisionGroup(p_body::groupPlayerSkeleton);
    shots->setCollisionGroup(p_body::groupEnemyProjectiles);
    p_particle* limb = player->addParticle(vector2(0, 0), 5.0f, 1.0f, false, true);
    p_particle* shot = shots->addParticle(vector2(6, 0), 5.0f, 1.0f, true, false);

    // The shooter's own body is never hit.
    shot->setOwner(player);
    shots->resolveBody(player);
    EXPECT_EQ(limb->getPosition().x, 0.0f);
    shot->setOwner(nullptr);

    // A skeleton limb takes only damaging particles.
    limb->setParticleCollision(false);
    limb->setDamagingCollision(true);
    shot->setDamaging(false);
    shots->resolveBody(player);
    EXPECT_EQ(limb->getPosition().x, 0.0f);
    shot->setDamaging(true);
    shots->resolveBody(player);
    // The shot sits at x = 6, so the limb is pushed away from it towards negative x.
    EXPECT_LT(limb->getPosition().x, 0.0f);
    EXPECT_TRUE(shot->hasHitFlesh());
    EXPECT_TRUE(limb->wasHitByDamaging());
}

TEST(bodies, SweptPairPhaseFollowsTheConfigurationSwitch)
{
    for (bool on : {true, false})
    {
        setConfigBool("collidePhysicsParticles", on);
        p_scene scene;
        ASSERT_TRUE(createToolScene(scene));
        p_body* zombie = scene.createBody();
        p_body* shots = scene.createBody();
        zombie->setCollisionGroup(p_body::groupZombieSkeletons);
        shots->setCollisionGroup(p_body::groupPlayerProjectiles);
        p_particle* target = zombie->addParticle(vector2(14, 0), 2.5f, 1.0f, false, true);
        p_particle* shot = shots->addParticle(vector2(10, 0), 2.5f, 1.0f, true, false);
        // Puts the previous position at (0, 0). The radii add up to 5, so contact with the target
        // at 14 begins once the shot reaches x = 9, before its end point at 10.
        shot->setVelocity(vector2(10, 0)); // from (0, 0): reaches the target this step
        // setVelocity changed a particle after it was added, so both bounds are refreshed before
        // the pair is tested.
        zombie->updateBounds();
        shots->updateBounds();
        shots->collideBody(zombie);
        EXPECT_EQ(shot->hasCollided(), on);
        EXPECT_EQ(target->hasCollidedWithParticle(), on);
    }
}

TEST(bodies, DamageOnlyOnTheFirstCollisionOfAStep)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_particle* shot = scene.createParticle(vector2(0, 0), 5.0f, 1.0f, true, false);
    p_particle* first = scene.createParticle(vector2(6, 0), 5.0f, 1.0f, false, true);
    p_particle* second = scene.createParticle(vector2(-6, 0), 5.0f, 1.0f, true, true);
    shot->setDamage(10);
    second->setDamage(3);

    // The order matters: this contact marks the shot as having collided, so it has no damage left
    // for the second particle.
    shot->resolveParticle(first);
    shot->resolveParticle(second);
    EXPECT_EQ(first->takeDamage(), 10);
    EXPECT_EQ(second->takeDamage(), 0);
    // The second was damaging and had not collided yet: it still deals its damage.
    EXPECT_EQ(shot->takeDamage(), 3);

    // The next step starts afresh; a barrier hit first spends the damage.
    for (p_particle* p : {shot, first, second})
        p->resetFrameFlags();
    p_barrier floor;
    floor.create(vector2(-100, 12), vector2(100, 12), 1.0f, 1.0f, nullptr);
    // The shot comes from y = 0 and ends at y = 10, where its radius of 5 reaches 3 past the floor
    // at 12.
    shot->setPosition(vector2(0, 10));
    shot->setVelocity(vector2(0, 10));
    ASSERT_TRUE(shot->collideBarrier(&floor));
    // Placed relative to the shot, because the barrier may have moved it; the distance of 6
    // guarantees an overlap.
    first->setPosition(shot->getPosition() + vector2(6, 0));
    shot->resolveParticle(first);
    // The contact itself still happens; only the damage is withheld.
    EXPECT_TRUE(first->hasCollided());
    EXPECT_EQ(first->takeDamage(), 0);
}

TEST(bodies, GroundCounterTable)
{
    struct counterCase
    {
        const char* what;
        vector2 a, b;       // the barrier
        vector2 velocity;   // of a radius-5 circle ending at (0, 0)
        int before;
        int after;
    };
    // Ground contact takes 3 off the counter, stopping at 0, and any other contact adds 2,
    // stopping at 10. So 1 becomes 0, 5 becomes 2, and 9 becomes 10. Positive y points down: a
    // barrier below the circle is a floor, one above is a ceiling. The steep slope, at about 79
    // degrees, counts as a wall, and the gentle one, at about 11, as ground.
    const counterCase cases[] = {
        {"floor from 1", vector2(-100, 3), vector2(100, 3), vector2(0, 10), 1, 0},
        {"floor from 5", vector2(-100, 3), vector2(100, 3), vector2(0, 10), 5, 2},
        {"floor from 10", vector2(-100, 3), vector2(100, 3), vector2(0, 10), 10, 7},
        {"wall from 9", vector2(3, -100), vector2(3, 100), vector2(10, 0), 9, 10},
        {"wall from 3", vector2(3, -100), vector2(3, 100), vector2(10, 0), 3, 5},
        {"ceiling from 0", vector2(-100, -3), vector2(100, -3), vector2(0, -10), 0, 2},
        {"steep slope from 4", vector2(-20, -100), vector2(20, 100), vector2(10, 0), 4, 6},
        {"gentle slope from 4", vector2(-100, 20), vector2(100, -20), vector2(0, 10), 4, 1},
    };
    for (const counterCase& c : cases)
    {
        p_particle p;
        p.create(vector2(0, 0), 5.0f, 1.0f, false, false);
        // Sets where the circle came from, so it approaches each barrier from its open side.
        p.setVelocity(c.velocity);
        p.setContactCounter(c.before);
        p_barrier barrier;
        barrier.create(c.a, c.b, 1.0f, 0.0f, nullptr);
        ASSERT_TRUE(p.collideBarrier(&barrier)) << c.what;
        EXPECT_EQ(p.getContactCounter(), c.after) << c.what;
        EXPECT_TRUE(p.hasCollided());
        // A barrier sets the general collision flag but not the one kept for particles.
        EXPECT_FALSE(p.hasCollidedWithParticle());
    }
}
