/*
 * Builds a scene in code, runs it for a fixed number of steps with events at set step numbers, and
 * folds the results into one 64-bit value. The helpers make walking animations, crates and shots,
 * and run() calls them in a fixed order. Flags are hashed during the steps, positions and totals
 * after the last. The hash depends on each value and on the order in which values are added, so
 * reordering bodies, events or add() calls changes it even when the physics stays the same.
 */
#pragma once

// A scripted scene of skeletons, objects and projectiles, stepped at a fixed
// 1/60 s, and a hash of the state it ends in. Shared by the determinism test
// and by the same check built from optimised, unsanitised physics code.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/c_config.h"
#include "core/c_timer.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"
#include "platform/pf_testSeams.h"

namespace determinism
{
// Ten seconds of play at 1/60 s a step.
const int steps = 600;
// A relative path, so the program has to be started from the folder that contains tests.
const char* const skeletonFile = "tests/physics/fixtures/determinism.skel";

// Frames of exactly 1/60 s while it lives. The scene is also built into a
// program without the tests' support, so it brings its own seams and gives
// back whatever seams were installed before.
struct sixtiethFrames : pf_testSeams
{
    // Read before the constructor's body runs, so it still sees the earlier seams. Were it read
    // after the installation, it would point to this object and the destructor would leave a
    // dangling pointer installed.
    pf_testSeams* previous = pf_installedTestSeams();

    sixtiethFrames() { pf_installTestSeams(this); }
    ~sixtiethFrames() override { pf_installTestSeams(previous); }

    bool fixesFrameTime(double& seconds) override
    {
        seconds = 1.0 / 60.0;
        return true;
    }
};

// Mixes bytes into a running value: xor first, then a multiplication that wraps at 64 bits. A
// change to the start value, the multiplier or the order of the two changes the expected hash.
struct hasher
{
    uint64_t value = 1469598103934665603ull;

    void bytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    // Takes the bits of the float and not its numeric value, so a difference in the last bit
    // counts, and 0 and -0 differ. Copying with memcpy avoids reading a float through a pointer of
    // another type.
    void add(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void add(int i) { bytes(&i, sizeof i); }
};

// Adds a looping walk of 0.8 s with keyframes 0, 5, 10 and 15. The points are offsets from the
// skeleton's position, taken from its pose at the time of the call, so the skeleton must be in its
// rest pose by then.
inline void walkCycle(p_skeleton* skeleton, const char* name)
{
    p_skeleton::animation* anim = skeleton->addAnimation(name, 20, 0.8f, true);
    p_particle* const* particles = skeleton->getParticles();
    for (int f = 0; f < 20; f += 5)
    {
        anim->frames[f].enabled = true;
        // 0, 12, 0 and -12 for the four keyframes: one swing each way with the rest pose between.
        float swing = (f == 5 ? 1.0f : (f == 15 ? -1.0f : 0.0f)) * 12.0f;
        for (int j = 0; j < 11; ++j)
        {
            vector2 rest = particles[j]->getPosition() - skeleton->getPosition();
            // Particles 2, 3, 7 and 9 swing one way, 4, 5, 6, 8 and 10 the other, 0 and 1 stay. At
            // frame 5 particle 7 is 12 to the right of its rest place and particle 8 is 12 to the
            // left.
            float side = (j == 7 || j == 9 || j == 2 || j == 3) ? 1.0f : (j >= 4 ? -1.0f : 0.0f);
            anim->frames[f].points[j] = rest + vector2(swing * side, 0.0f);
        }
    }
    anim->locked[0] = true;
}

// A square of four particles, joined along its sides and both diagonals. The corners are added in
// turn around the square, which the joint indices below depend on.
inline p_body* crate(p_scene& scene, vector2 at, float size, bool elastic)
{
    p_body* body = scene.createBody();
    body->setCollisionGroup(p_body::groupObjects);
    body->addParticle(at, 4.0f, 1.0f, false, false);
    body->addParticle(at + vector2(size, 0), 4.0f, 1.0f, false, false);
    body->addParticle(at + vector2(size, size), 4.0f, 1.0f, false, false);
    body->addParticle(at + vector2(0, size), 4.0f, 0.5f, false, false);
    float stiffness = elastic ? 40.0f : p_joint::rigid;
    // The remainder closes the ring: the fourth joint runs from corner 3 back to corner 0. The
    // joints take their length from the present distance, so the corners must already be in place.
    for (int i = 0; i < 4; ++i)
        body->addJointByIndex(i, (i + 1) % 4, p_joint::currentDistance, stiffness, 0);
    body->addJointByIndex(0, 2, p_joint::currentDistance, stiffness, 0);
    // This diagonal is rigid even in an elastic crate, and differs from the other joints in its
    // last argument too.
    body->addJointByIndex(1, 3, p_joint::currentDistance, p_joint::rigid, 2);
    for (p_particle* p : body->getParticles())
    {
        p->setBounciness(0.3f);
        p->setFriction(0.8f);
    }
    return body;
}

// Makes a body with a single particle of size 0 for each shot. The owner is the body of the
// skeleton that fires.
inline void fire(p_scene& scene, int group, p_body* owner, vector2 from, vector2 velocity)
{
    p_body* shot = scene.createBody();
    shot->setCollisionGroup(group);
    shot->setMaxIterations(1);
    p_particle* p = shot->addParticle(from, 0.0f, 1.0f, true, false);
    p->setDamage(10);
    p->setOwner(owner);
    p->setAffectedByDrag(false);
    p->setVelocity(velocity);
}

// Runs the script; false when the scene could not be built.
inline bool run(uint64_t& hash)
{
    // Set before the scene is created, so that the outcome does not depend on what the
    // configuration held before.
    setConfigBool("collidePhysicsParticles", true);
    p_scene scene;
    if (!scene.create(true, vector2(0.0f, 1200.0f), 50.0f, 3, rect(-10000, -10000, 10000, 10000)))
        return false;

    // Ten floor pieces from x = -1500 to 1500 with heights of 400, 404 and 408 in turn. Each ends
    // at the height the next one begins with; piece 2 falls from 408 back to 400. This gives
    // slopes without gaps.
    for (int i = 0; i < 10; ++i)
    {
        float x = -1500.0f + static_cast<float>(i) * 300.0f;
        scene.createBarrier(vector2(x, 400.0f + static_cast<float>(i % 3) * 4.0f),
                            vector2(x + 300.0f, 400.0f + static_cast<float>((i + 1) % 3) * 4.0f), 0.6f, 0.2f);
    }
    // The walls reach down to 420, below the floor's lowest point at 408, so the corners are
    // closed.
    scene.createBarrier(vector2(-1500, -400), vector2(-1500, 420), 0.5f, 0.5f);
    scene.createBarrier(vector2(1500, -400), vector2(1500, 420), 0.5f, 0.5f);
    scene.createBarrier(vector2(200, 400), vector2(500, 300), 0.7f, 0.1f);

    std::vector<p_skeleton*> zombies;
    for (int i = 0; i < 3; ++i)
    {
        p_skeleton* zombie = scene.createSkeleton(skeletonFile, vector2(37.05f, 200.0f));
        if (!zombie)
            return false;
        zombie->setCollisionGroup(p_body::groupZombieSkeletons);
        zombie->setPosition(vector2(300.0f + static_cast<float>(i) * 250.0f, 280.0f));
        walkCycle(zombie, "walk");
        zombie->setRagdoll(false);
        // The second zombie is pulled towards its animation and the other two are snapped to it,
        // so both ways of posing enter the hash.
        zombie->playAnimation("walk", i != 1);
        zombies.push_back(zombie);
    }
    p_skeleton* player = scene.createSkeleton(skeletonFile, vector2(37.05f, 200.0f));
    if (!player)
        return false;
    player->setCollisionGroup(p_body::groupPlayerSkeleton);
    player->setPosition(vector2(-600.0f, 150.0f));
    // An additional particle on the player's body with half the skeleton's scale as its extents:
    // 18.525 of 37.05 and 100 of 200.
    p_particle* box = player->getBody()->addParticle(vector2(-600.0f, 12.2f + 150.0f), vector2(18.525f, 100.0f),
                                                     1.0f, false, true);
    box->setBounciness(0.0f);
    box->setParticleCollision(false);

    // Six crates from x = -400 to 250, each 40 higher and 4 larger than the one before, with
    // elastic and rigid ones in turn.
    std::vector<p_body*> crates;
    for (int i = 0; i < 6; ++i)
        crates.push_back(crate(scene, vector2(-400.0f + static_cast<float>(i) * 130.0f, 200.0f - i * 40.0f),
                               30.0f + static_cast<float>(i) * 4.0f, i % 2 == 0));

    c_timer timer;
    {
        // The seams are needed for this one frame only. The timer is not advanced again, so every
        // step below sees the same 1/60 s, whatever the real time is.
        sixtiethFrames frames;
        timer.frame();
    }
    hasher h;
    int damage = 0;
    for (int step = 0; step < steps; ++step)
    {
        // 24 shots during the run, from four heights in turn: 150, 175, 200 and 225.
        if (step % 25 == 0)
            fire(scene, p_body::groupPlayerProjectiles, player->getBody(), vector2(-500.0f, 150.0f + (step % 100)),
                 vector2(30.0f, -1.0f + static_cast<float>(step % 7) * 0.3f));
        if (step % 40 == 10)
            fire(scene, p_body::groupEnemyProjectiles, zombies[0]->getBody(), vector2(200.0f, 200.0f),
                 vector2(-25.0f, -3.0f));
        if (step == 120)
            crates[2]->translate(vector2(40.0f, -150.0f));
        if (step == 200)
            zombies[2]->mirror();
        if (step == 300)
        {
            // The animation ends before the skeleton goes limp. From here on the second zombie is
            // also left out of the regular pushes, having had five of them, at steps 30 to 270.
            zombies[1]->stopAllAnimations();
            zombies[1]->setRagdoll(true);
        }
        if (step % 60 == 30)
            for (p_skeleton* zombie : zombies)
                if (!zombie->isRagdoll())
                    zombie->translate(vector2(-6.0f, 0.0f));

        scene.update(&timer);

        // These flags can change from step to step, so they are hashed in every step; a contact
        // that comes and goes would not show in the final state.
        for (const std::unique_ptr<p_particle>& p : scene.getParticles())
        {
            damage += p->takeDamage();
            h.add(p->hasCollided() ? 1 : 0);
            h.add(p->isOnGround() ? 1 : 0);
        }
    }
    for (const std::unique_ptr<p_particle>& p : scene.getParticles())
    {
        h.add(p->getPosition().x);
        h.add(p->getPosition().y);
        // The previous position tells apart particles that end in the same place but arrived there
        // differently.
        h.add(p->getPreviousPosition().x);
        h.add(p->getPreviousPosition().y);
        h.add(p->getContactCounter());
    }
    h.add(damage);
    h.add(static_cast<int>(scene.getParticles().size()));
    // Written on success alone; after a failed build the caller's value is unchanged.
    hash = h.value;
    return true;
}
}
