/*
 * Bundles the many settings of a particle emitter into one struct, so a test changes just the
 * fields it cares about and leaves the rest predictable. One startGroup overload starts a group
 * the test already holds and returns whether that worked; the other asks a particle system for a
 * group and returns the pointer it gets. countSpawnedAt then looks through such a group to see how
 * many particles appeared in a given frame.
 */
#pragma once

#include "core/c_timer.h"
#include "graphics/g_particleGroup.h"
#include "graphics/g_particleSystem.h"

// Emitter values for g_particleGroup::start, with defaults that make every
// particle predictable: no spread, one speed, one lifetime.
struct emitterValues
{
    bool attached = false;
    p_particle* followed = nullptr;
    rect emission = rect(100.0f, 100.0f, 100.0f, 100.0f);
    bool grouped = false;
    bool centerFollows = false;
    float groupRadius = 0.0f;
    vector2 groupCenter = vector2(400.0f, 300.0f);
    vector2 direction = vector2(1.0f, 0.0f);
    vector2 spread = vector2(0.0f, 0.0f);
    float speedMin = 100.0f;
    float speedMax = 100.0f;
    // Start and end bytes are equal, as are the start and end radii below, so neither colour nor
    // size has anywhere to move during a particle's life.
    unsigned char start[4] = {255, 255, 255, 255};
    unsigned char end[4] = {255, 255, 255, 255};
    unsigned fadeIn = 0;
    unsigned fadeOut = 0;
    int lifetimeMin = 1000;
    int lifetimeMax = 1000;
    float rotationMin = 0.0f;
    float rotationMax = 0.0f;
    float rotationSpeedMin = 0.0f;
    float rotationSpeedMax = 0.0f;
    float startRadiusMin = 10.0f;
    float startRadiusMax = 10.0f;
    float endRadiusMin = 10.0f;
    float endRadiusMax = 10.0f;
    unsigned interval = 0;
    bool continuous = false;
    float gravity = 0.0f;
};

// The fields go over by position, and many neighbours share a type, so two swapped arguments would
// still compile. Keep this list and the one in the overload below in the same order.
inline bool startGroup(g_particleGroup& group, const emitterValues& v)
{
    return group.start(v.attached, v.followed, v.emission, v.grouped, v.centerFollows, v.groupRadius,
                       v.groupCenter, v.direction, v.spread, v.speedMin, v.speedMax, v.start[0], v.start[1],
                       v.start[2], v.start[3], v.end[0], v.end[1], v.end[2], v.end[3], v.fadeIn, v.fadeOut,
                       v.lifetimeMin, v.lifetimeMax, v.rotationMin, v.rotationMax, v.rotationSpeedMin,
                       v.rotationSpeedMax, v.startRadiusMin, v.startRadiusMax, v.endRadiusMin, v.endRadiusMax,
                       v.interval, v.continuous, v.gravity);
}

inline g_particleGroup* startGroup(g_particleSystem& system, const emitterValues& v)
{
    return system.startParticleGroup(v.attached, v.followed, v.emission, v.grouped, v.centerFollows,
                                     v.groupRadius, v.groupCenter, v.direction, v.spread, v.speedMin,
                                     v.speedMax, v.start[0], v.start[1], v.start[2], v.start[3], v.end[0],
                                     v.end[1], v.end[2], v.end[3], v.fadeIn, v.fadeOut, v.lifetimeMin,
                                     v.lifetimeMax, v.rotationMin, v.rotationMax, v.rotationSpeedMin,
                                     v.rotationSpeedMax, v.startRadiusMin, v.startRadiusMax, v.endRadiusMin,
                                     v.endRadiusMax, v.interval, v.continuous, v.gravity);
}

// Particles of a group spawned in the frame now.
inline int countSpawnedAt(g_particleGroup& group, unsigned now)
{
    int count = 0;
    for (int i = 0; i < group.getParticleCount(); ++i)
    {
        g_particle* p = group.getParticle(i);
        // The spawn time must match exactly: with now at 500, a particle spawned at 499 is not
        // counted.
        if (p->isActive() && p->getSpawnTime() == now)
            ++count;
    }
    return count;
}
