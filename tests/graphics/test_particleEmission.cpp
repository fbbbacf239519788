// Emission, ageing and following of particle groups, without drawing.
#include "emitterFixture.h"

#include "core/c_random.h"
#include "physics/p_particle.h"
#include "support/seams.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
const unsigned startTime = 100000;

// Fixture that runs one particle group by hand, with no display. A test creates the pool, starts
// the group with chosen emitter values, and then moves it on frame by frame with frameAt(),
// reading the particles in between.
class particleEmission : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setupRandom(nullptr); // the same random sequence in every run
        fixFrameTime(0.01);
        stepTimer(timer, startTime);
    }

    void TearDown() override
    {
        measureFrameTime();
        clearTestClock();
    }

    void make(int particles)
    {
        // Apart from the pool size the group gets just the timer. Emission, ageing and motion work
        // without the drawing objects, which are passed as null.
        ASSERT_TRUE(group.create(particles, nullptr, &timer, nullptr, nullptr, nullptr, nullptr, nullptr));
    }

    // One frame at the given time: the group updates with that time stamp.
    void frameAt(unsigned now)
    {
        // The timer has to move first, because update() reads it both to age the particles and to
        // stamp the new ones.
        stepTimer(timer, now);
        group.update();
    }

    c_timer timer;
    g_particleGroup group;
};

TEST_F(particleEmission, aBurstSpawnsAllAtOnceOnlyWithoutAnInterval)
{
    struct row
    {
        unsigned interval;
        int spawned;
    };
    // Without an interval all 20 particles appear when the group starts. With one, the start gives
    // a single particle, whether the interval is 25 or 1000.
    const row rows[] = {{0, 20}, {25, 1}, {1000, 1}};
    for (const row& r : rows)
    {
        g_particleGroup burst;
        ASSERT_TRUE(burst.create(20, nullptr, &timer, nullptr, nullptr, nullptr, nullptr, nullptr));
        emitterValues v;
        v.interval = r.interval;
        EXPECT_TRUE(startGroup(burst, v));
        EXPECT_TRUE(burst.isActive());
        EXPECT_EQ(burst.countActiveParticles(), r.spawned) << "interval " << r.interval;
    }
}

TEST_F(particleEmission, aBurstEndsWhenItsLongestLivedParticleDies)
{
    make(20);
    emitterValues v;
    v.lifetimeMin = 100;
    v.lifetimeMax = 300;
    startGroup(group, v);
    ASSERT_EQ(group.countActiveParticles(), 20);

    // Lifetimes are drawn at random from 100 to 300, so the moment the burst ends has to be read
    // back from the particles.
    unsigned longest = 0;
    for (int i = 0; i < 20; ++i)
        longest = std::max(longest, group.getParticle(i)->getLifetime());

    // A particle lives while its age does not exceed its lifetime.
    frameAt(startTime + longest);
    EXPECT_TRUE(group.isActive());
    // At least one and not exactly one, since several particles can share the longest lifetime.
    EXPECT_GE(group.countActiveParticles(), 1);
    frameAt(startTime + longest + 1);
    EXPECT_FALSE(group.isActive());
    EXPECT_EQ(group.countActiveParticles(), 0);

    // An ended burst emits nothing more.
    frameAt(startTime + longest + 1000);
    EXPECT_EQ(group.countActiveParticles(), 0);
}

TEST_F(particleEmission, aContinuousGroupEmitsOnePerIntervalUntilThePoolIsFull)
{
    make(100);
    emitterValues v;
    v.continuous = true;
    v.interval = 25;
    // Longer than the time it takes to fill the pool. The first particle comes at 0 ms and the
    // hundredth at 99 * 25 = 2475 ms, so none has died by then.
    v.lifetimeMin = 3000;
    v.lifetimeMax = 3000;
    startGroup(group, v);
    EXPECT_EQ(group.countActiveParticles(), 0) << "a continuous group emits from its update";

    // Frames 5 ms apart: exactly one new particle every fifth frame.
    unsigned lastSpawn = 0;
    for (unsigned now = startTime; now < startTime + 2500; now += 5)
    {
        frameAt(now);
        // Particles carry the time of their spawn, so counting those stamped with this frame's
        // time separates new ones from older ones.
        int spawned = countSpawnedAt(group, now);
        bool due = (now - startTime) % 25 == 0;
        ASSERT_EQ(spawned, due ? 1 : 0) << "at " << now - startTime << " ms";
        if (spawned)
            lastSpawn = now;
    }
    EXPECT_EQ(group.countActiveParticles(), 100);
    EXPECT_EQ(lastSpawn, startTime + 2475);

    // Full: nothing until the first particle outlives its 3000 ms.
    for (unsigned now = startTime + 2500; now <= startTime + 3000; now += 5)
    {
        frameAt(now);
        ASSERT_EQ(countSpawnedAt(group, now), 0) << "at " << now - startTime << " ms";
    }
    // The first particle was born at 0 ms, so at 3000 ms its age still equals its lifetime and at
    // 3001 ms it dies. The same update fills its place, and the total stays at 99 + 1 = 100.
    frameAt(startTime + 3001);
    EXPECT_EQ(countSpawnedAt(group, startTime + 3001), 1) << "the freed particle is reused at once";
    EXPECT_EQ(group.countActiveParticles(), 100);
    EXPECT_TRUE(group.isActive());
}

TEST_F(particleEmission, aContinuousGroupWithoutIntervalRefillsEveryFreeParticleEachFrame)
{
    make(30);
    emitterValues v;
    v.continuous = true;
    // Short lives against frames of 5 ms make particles die all through the run. The count is full
    // after each update, which requires ageing to come before emission within update(): the other
    // order would leave gaps until the next frame.
    v.lifetimeMin = 10;
    v.lifetimeMax = 40;
    startGroup(group, v);
    frameAt(startTime);
    EXPECT_EQ(group.countActiveParticles(), 30);
    // Every particle that died in this frame is born again in it.
    for (unsigned now = startTime + 5; now < startTime + 200; now += 5)
    {
        frameAt(now);
        ASSERT_EQ(group.countActiveParticles(), 30) << "at " << now - startTime << " ms";
    }
}

TEST_F(particleEmission, endingContinuousEmissionLetsTheLastParticlesLiveOut)
{
    make(10);
    emitterValues v;
    v.continuous = true;
    v.lifetimeMin = 500;
    v.lifetimeMax = 500;
    startGroup(group, v);
    frameAt(startTime);
    ASSERT_EQ(group.countActiveParticles(), 10);

    // This stops new births but leaves the living particles and the group itself running. At 400
    // ms all ten are still there; at 501 ms they exceed their 500 ms together, and the group ends
    // in that same update.
    group.setContinuous(false);
    frameAt(startTime + 400);
    EXPECT_TRUE(group.isActive());
    EXPECT_EQ(group.countActiveParticles(), 10);
    frameAt(startTime + 501);
    EXPECT_FALSE(group.isActive());
    EXPECT_EQ(group.countActiveParticles(), 0);
}

TEST_F(particleEmission, particlesMoveBallisticallyAndTurn)
{
    make(1);
    emitterValues v;
    // Even an area without size can place a particle up to one unit away, so the checks below
    // measure the distance from the real start and not from zero.
    v.emission = rect(0.0f, 0.0f, 0.0f, 0.0f);
    // Because the length of 3 is divided out, the velocity is 200 and not 600.
    v.direction = vector2(3.0f, 0.0f); // stored normalised
    v.speedMin = 200.0f;
    v.speedMax = 200.0f;
    v.rotationSpeedMin = 2.0f;
    v.rotationSpeedMax = 2.0f;
    v.gravity = 100.0f;
    startGroup(group, v);
    g_particle* p = group.getParticle(0);
    vector2 start = p->getPosition();
    EXPECT_FLOAT_EQ(p->getVelocity().x, 200.0f);

    // The frame length is set to match the 100 ms step of the timer. Motion uses the frame length,
    // while age uses the timer.
    fixFrameTime(0.1);
    frameAt(startTime + 100);
    // Gravity first, then the move with the new velocity, then the turn.
    EXPECT_FLOAT_EQ(p->getVelocity().x, 200.0f);
    // 100 * 0.1 = 10 for the velocity, and then 10 * 0.1 = 1 for the move. If the move came before
    // gravity, y would not change in this first frame.
    EXPECT_FLOAT_EQ(p->getVelocity().y, 10.0f);
    EXPECT_NEAR(p->getPosition().x - start.x, 20.0f, 1e-4f);
    EXPECT_NEAR(p->getPosition().y - start.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p->getRotation(), 0.2f, 1e-6f);
}

TEST_F(particleEmission, startValuesAreDrawnFromTheirRanges)
{
    make(200);
    emitterValues v;
    v.emission = rect(10.0f, 20.0f, 30.0f, 40.0f);
    v.direction = vector2(0.0f, -1.0f);
    // The deviation is at most 0.5 on each axis, so from (0, -1) the y part stays at -0.5 or less,
    // and the particles keep going up.
    v.spread = vector2(0.5f, 0.5f);
    v.speedMin = 100.0f;
    v.speedMax = 250.0f;
    v.lifetimeMin = 700;
    v.lifetimeMax = 900;
    v.rotationMin = 0.0f;
    v.rotationMax = 6.0f;
    v.startRadiusMin = 10.0f;
    v.startRadiusMax = 15.0f;
    v.endRadiusMin = 20.0f;
    v.endRadiusMax = 25.0f;
    startGroup(group, v);
    for (int i = 0; i < 200; ++i)
    {
        g_particle* p = group.getParticle(i);
        // Positions use randomFloat, which reaches one past the maximum.
        EXPECT_GE(p->getPosition().x, 10.0f);
        EXPECT_LE(p->getPosition().x, 31.0f);
        EXPECT_GE(p->getPosition().y, 20.0f);
        EXPECT_LE(p->getPosition().y, 41.0f);
        // The speed stays within its range although the direction deviates, so the deviated
        // direction is brought back to length one before it is multiplied. The small margin covers
        // float rounding.
        float speed = p->getVelocity().length();
        EXPECT_GE(speed, 100.0f - 1e-3f);
        EXPECT_LE(speed, 250.0f + 1e-3f);
        EXPECT_LT(p->getVelocity().y, 0.0f) << "upward, deviated by at most half";
        EXPECT_GE(p->getLifetime(), 700u);
        EXPECT_LE(p->getLifetime(), 900u);
        EXPECT_GE(p->getRotation(), 0.0f);
        EXPECT_LE(p->getRotation(), 6.0f);
        EXPECT_GE(p->getStartRadius(), 10.0f);
        EXPECT_LE(p->getStartRadius(), 15.0f);
        EXPECT_GE(p->getEndRadius(), 20.0f);
        EXPECT_LE(p->getEndRadius(), 25.0f);
    }
}

TEST_F(particleEmission, theFadeRisesHoldsAndFallsOverTheLife)
{
    struct row
    {
        unsigned age, lifetime, fadeIn, fadeOut;
        float fade;
    };
    // Where the fades overlap, the fade-in wins until it is over. At 299 it gives 299 / 300, and
    // at 300 the fade-out takes over with (500 - 300) / 400 = 0.5, so the value drops in one step.
    // In the plain case, age 900 of 1000 gives 100 / 200 = 0.5.
    const row rows[] = {
        // Lifetime 500, fade-in 300, fade-out 400: the fade-in is tested first.
        {0, 500, 300, 400, 0.0f},
        {150, 500, 300, 400, 0.5f},
        {299, 500, 300, 400, 299.0f / 300.0f},
        {300, 500, 300, 400, 0.5f},
        {400, 500, 300, 400, 0.25f},
        {500, 500, 300, 400, 0.0f},
        // Plain hold between the two fades.
        {100, 1000, 50, 200, 1.0f},
        {800, 1000, 50, 200, 1.0f},
        {900, 1000, 50, 200, 0.5f},
        // A fade-out longer than the life never applies.
        {450, 500, 0, 600, 1.0f},
        // No fades at all, and a particle that lives only for its spawn frame.
        {0, 100, 0, 0, 1.0f},
        {0, 0, 0, 0, 1.0f},
        // Drawn past its end without an update: gone, not wrapped around.
        {510, 500, 0, 0, 0.0f},
    };
    for (const row& r : rows)
        EXPECT_NEAR(g_particle::fadeAt(r.age, r.lifetime, r.fadeIn, r.fadeOut), r.fade, 1e-6f)
            << "age " << r.age << " life " << r.lifetime << " in " << r.fadeIn << " out " << r.fadeOut;
}

TEST_F(particleEmission, aParticleWithoutLifetimeLivesOnlyItsSpawnFrameAtItsEndValues)
{
    // A lifetime of zero counts as a finished life and gives 1, which selects the end values and
    // avoids dividing zero by zero.
    EXPECT_EQ(g_particle::lifeFraction(0, 0), 1.0f);
    EXPECT_EQ(g_particle::lifeFraction(250, 500), 0.5f);

    make(5);
    emitterValues v;
    v.lifetimeMin = 0;
    v.lifetimeMax = 0;
    startGroup(group, v);
    EXPECT_EQ(group.countActiveParticles(), 5);
    // Age 0 does not exceed lifetime 0, so an update at the time of the spawn keeps all five. One
    // millisecond later they are gone.
    frameAt(startTime);
    EXPECT_EQ(group.countActiveParticles(), 5) << "alive through its spawn frame";
    frameAt(startTime + 1);
    EXPECT_EQ(group.countActiveParticles(), 0);
    EXPECT_FALSE(group.isActive());
}

TEST_F(particleEmission, anAttachedBurstEmitsFromItsParticleAlongItsMotion)
{
    struct row
    {
        vector2 velocity;
        vector2 spread;
    };
    // Three cases: a moving particle, one at rest with spread, and one at rest without spread. The
    // last has no direction at all.
    const row rows[] = {{vector2(6.0f, 8.0f), vector2(0.0f, 0.0f)},
                        {vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)},
                        {vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)}};
    for (const row& r : rows)
    {
        // Declared before the burst, so it is still there when the burst that points to it is
        // destroyed.
        p_particle followed;
        followed.create(vector2(500.0f, 200.0f), 5.0f, 1.0f, false, false);
        followed.setVelocity(r.velocity);

        g_particleGroup burst;
        ASSERT_TRUE(burst.create(50, nullptr, &timer, nullptr, nullptr, nullptr, nullptr, nullptr));
        emitterValues v;
        v.attached = true;
        v.followed = &followed;
        // The area is replaced by the followed particle's position. Left in place, it would
        // scatter the particles by up to 50, but they are expected between 500 and 501, the one
        // extra unit of the random position.
        v.emission = rect(-50.0f, -50.0f, 50.0f, 50.0f);
        v.direction = vector2(-1.0f, 0.0f); // replaced by the particle's motion
        v.spread = r.spread;
        startGroup(burst, v);
        ASSERT_EQ(burst.countActiveParticles(), 50);
        for (int i = 0; i < 50; ++i)
        {
            g_particle* p = burst.getParticle(i);
            EXPECT_GE(p->getPosition().x, 500.0f);
            EXPECT_LE(p->getPosition().x, 501.0f);
            EXPECT_GE(p->getPosition().y, 200.0f);
            EXPECT_LE(p->getPosition().y, 201.0f);
            vector2 velocity = p->getVelocity();
            if (r.velocity.length() > 0.0f)
            {
                // (6, 8) has length 10, so the direction is (0.6, 0.8), and at a speed of 100 that
                // gives (60, 80). How fast the followed particle moves does not matter.
                EXPECT_NEAR(velocity.x, 60.0f, 1e-3f);
                EXPECT_NEAR(velocity.y, 80.0f, 1e-3f);
            }
            else if (r.spread.x > 0.0f)
            {
                // At rest only the random deviation gives a direction.
                EXPECT_NEAR(velocity.length(), 100.0f, 1e-2f);
            }
            else
            {
                // Normalising a zero direction has to give zero. A division by its length would
                // give NaN, which fails this comparison.
                EXPECT_EQ(velocity.length(), 0.0f);
            }
        }
    }
}

TEST_F(particleEmission, anAttachedGroupFollowsItsParticleEachFrame)
{
    p_particle followed;
    followed.create(vector2(0.0f, 0.0f), 5.0f, 1.0f, false, false);
    make(100);
    emitterValues v;
    v.attached = true;
    v.followed = &followed;
    v.centerFollows = true;
    v.continuous = true;
    // The same as the time between the frames below, so each frame brings exactly one new
    // particle.
    v.interval = 25;
    startGroup(group, v);

    for (int step = 0; step < 4; ++step)
    {
        vector2 at(100.0f * (float)step, 50.0f);
        // The followed particle is moved before the group's update, so the group has to pick up
        // the new place and motion in this very frame and not in the next.
        followed.setPosition(at);
        followed.setVelocity(vector2(0.0f, -3.0f));
        unsigned now = startTime + 25 * (unsigned)step;
        frameAt(now);
        // minX and maxY belong to opposite sides, so finding the particle's x and y in them checks
        // that the area has moved with the particle.
        EXPECT_EQ(group.getEmissionRect().minX, at.x);
        EXPECT_EQ(group.getEmissionRect().maxY, at.y);
        EXPECT_EQ(group.getGroupCenter().x, at.x);
        EXPECT_EQ(group.getGroupCenter().y, at.y);
        EXPECT_NEAR(group.getDirection().y, -1.0f, 1e-6f);

        // The particle born this frame starts at the followed particle and
        // moves along its motion.
        for (int i = 0; i < group.getParticleCount(); ++i)
        {
            g_particle* p = group.getParticle(i);
            // Particles from earlier frames started where the followed particle was then, so just
            // those born in this frame can be compared with its current place.
            if (!p->isActive() || p->getSpawnTime() != now)
                continue;
            EXPECT_GE(p->getPosition().x, at.x);
            EXPECT_LE(p->getPosition().x, at.x + 1.0f);
            EXPECT_NEAR(p->getVelocity().y, -100.0f, 1e-3f);
        }
        EXPECT_EQ(countSpawnedAt(group, now), 1);
    }
}

TEST_F(particleEmission, aBadPoolSizeFailsCreationCleanly)
{
    // A negative size makes create() return false with no particles in the group. destroy() must
    // accept that state, and the same object must then be usable for another create().
    EXPECT_FALSE(group.create(-1, nullptr, &timer, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(group.getParticleCount(), 0);
    group.destroy();
    // Zero is a valid size, unlike a negative one: the group exists and can be started, it just
    // has nothing to emit.
    EXPECT_TRUE(group.create(0, nullptr, &timer, nullptr, nullptr, nullptr, nullptr, nullptr));
    emitterValues v;
    startGroup(group, v);
    group.update();
    EXPECT_FALSE(group.isActive()) << "an empty burst ends at its first update";
}
}
