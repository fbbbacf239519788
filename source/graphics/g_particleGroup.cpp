/*
 * Runs one emitter over a fixed array of particles. create allocates the particles and a vertex
 * buffer; start stores the emission settings, then fires a burst at once or leaves a continuous
 * group to update. Both routes pass through emitWhenDue to spawnParticle, which draws the start
 * values from the stored ranges. render packs the visible particles into the vertex buffer and
 * submits them in one draw. create has to succeed before start, because a burst reads the timer
 * stored there.
 */
#include "graphics/g_particleGroup.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_random.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "physics/p_particle.h"
#include "platform/pf_device.h"

#include <cmath>

namespace
{
// Has to be defined before verticesTexts, whose initializer reads noMemory from it.
const c_factoryTexts particlesTexts = {"Allocating memory for particle group particles.",
                                       "Failed to allocate memory for particle group particles.", nullptr, nullptr};
// The vertices come with the particles, under the same two texts.
const c_factoryTexts verticesTexts = {nullptr, particlesTexts.noMemory, nullptr, nullptr};
}

g_particleGroup::g_particleGroup()
    : m_particleCount(0), m_particles(nullptr), m_vertices(nullptr), m_renderSystem(nullptr), m_timer(nullptr), m_quadMesh(nullptr),
      m_surface(nullptr), m_system(nullptr), m_effect(nullptr), m_owner(nullptr)
{
    clearEmitter();
}

// Defined here rather than in the header, where pf_vertex is only declared: unique_ptr needs the
// full type to delete the vertex array.
g_particleGroup::~g_particleGroup()
{
    LOG_DEBUG("Destroying particle group in deconstructor.");
    destroy();
}

// Resets the emission settings but leaves the arrays, the particle count and the borrowed pointers
// alone, so the constructor, create and destroy can share it.
void g_particleGroup::clearEmitter()
{
    m_attached = false;
    m_followedParticle = nullptr;
    m_emissionRect = rect(0.0f, 0.0f, 0.0f, 0.0f);
    m_grouped = false;
    m_centerFollowsParticle = false;
    m_groupRadius = 0.0f;
    m_groupCenter = vector2(0.0f, 0.0f);
    m_active = false;
    m_direction = vector2(0.0f, 0.0f);
    m_spread = vector2(0.0f, 0.0f);
    m_speedMax = 0.0f;
    m_speedMin = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        m_startColor[i] = 0;
        m_endColor[i] = 0;
    }
    m_fadeInTime = 0;
    m_fadeOutTime = 0;
    m_lifetimeMin = 0;
    m_lifetimeMax = 0;
    m_rotationMin = 0.0f;
    m_rotationMax = 0.0f;
    m_rotationSpeedMin = 0.0f;
    m_rotationSpeedMax = 0.0f;
    m_startRadiusMin = 0.0f;
    m_startRadiusMax = 0.0f;
    m_endRadiusMin = 0.0f;
    m_endRadiusMax = 0.0f;
    m_emissionInterval = 0;
    m_lastEmission = 0;
    m_continuous = false;
    m_gravity = 0.0f;
}

bool g_particleGroup::create(int particleCount, g_renderSystem* renderSystem, c_timer* timer, g_mesh* quadMesh,
                             g_surface* surface, g_particleSystem* system, g_effect* effect,
                             l_effectSystem* owner)
{
    m_renderSystem = renderSystem;
    m_timer = timer;
    m_quadMesh = quadMesh;
    m_surface = surface;
    m_system = system;
    m_effect = effect;
    m_owner = owner;
    clearEmitter();

    // A negative count (a bad pool size in the configuration) cannot be allocated.
    m_particles = c_makeOwnedArray<g_particle>(particleCount, particlesTexts, C_LOG_SITE);
    if (!m_particles)
        return false;
    // Six vertices are two triangles without shared corners. The LL suffix makes the product
    // 64-bit: 400,000,000 particles would need 2,400,000,000 vertices, more than a 32-bit int
    // holds.
    m_vertices = c_makeOwnedArray<pf_vertex>(particleCount * 6LL, verticesTexts, C_LOG_SITE);
    if (!m_vertices)
        return false;
    // Set once both arrays exist, so a failed allocation in a new group leaves the count at 0 and
    // the loops over particles touch nothing.
    m_particleCount = particleCount;

    LOG_DEBUG("Creating each particle for particle group.");
    for (int i = 0; i < m_particleCount; ++i)
    {
        if (!m_particles[i].create(renderSystem, quadMesh, surface, timer, system, this, effect, owner))
        {
            LOG_ERROR("Faild to create particle group particle.");
            return false;
        }
    }
    return true;
}

bool g_particleGroup::start(bool attached, p_particle* followedParticle, const rect& emissionRect, bool grouped,
                            bool centerFollowsParticle, float groupRadius, const vector2& groupCenter,
                            const vector2& direction, const vector2& spread, float speedMin, float speedMax,
                            unsigned char startR, unsigned char startG, unsigned char startB,
                            unsigned char startA, unsigned char endR, unsigned char endG, unsigned char endB,
                            unsigned char endA, unsigned fadeInTime, unsigned fadeOutTime, int lifetimeMin,
                            int lifetimeMax, float rotationMin, float rotationMax, float rotationSpeedMin,
                            float rotationSpeedMax, float startRadiusMin, float startRadiusMax,
                            float endRadiusMin, float endRadiusMax, unsigned emissionInterval, bool continuous,
                            float gravity)
{
    // Following needs a particle to follow; without one the group stays where it was put.
    m_attached = attached && followedParticle != nullptr;
    m_followedParticle = followedParticle;
    m_emissionRect = emissionRect;
    m_grouped = grouped;
    m_centerFollowsParticle = centerFollowsParticle;
    m_groupRadius = groupRadius;
    m_groupCenter = groupCenter;
    // Only the heading is kept, so (3, 4) becomes (0.6, 0.8); the speed comes from its own range
    // at spawn.
    m_direction = direction.normalized();
    m_spread = spread;
    m_speedMin = speedMin;
    m_speedMax = speedMax;
    m_startColor[0] = startR;
    m_startColor[1] = startG;
    m_startColor[2] = startB;
    m_startColor[3] = startA;
    m_endColor[0] = endR;
    m_endColor[1] = endG;
    m_endColor[2] = endB;
    m_endColor[3] = endA;
    m_fadeInTime = fadeInTime;
    m_fadeOutTime = fadeOutTime;
    m_lifetimeMin = lifetimeMin;
    m_lifetimeMax = lifetimeMax;
    m_rotationMin = rotationMin;
    m_rotationMax = rotationMax;
    m_rotationSpeedMin = rotationSpeedMin;
    m_rotationSpeedMax = rotationSpeedMax;
    m_startRadiusMin = startRadiusMin;
    m_startRadiusMax = startRadiusMax;
    m_endRadiusMin = endRadiusMin;
    m_endRadiusMax = endRadiusMax;
    m_emissionInterval = emissionInterval;
    m_continuous = continuous;
    m_gravity = gravity;
    // With 0 here the first emission is due as soon as the timer reads at least one interval.
    m_lastEmission = 0;
    m_active = true;

    // A continuous group emits from its update.
    if (m_continuous)
        return true;

    // A burst spawns before the first update, so the followed position and heading must replace
    // the passed rectangle and direction now.
    if (m_attached)
        followParticle();

    // Every particle of the burst shares this frame's time stamp, so an
    // interval above 0 lets only the first one out.
    unsigned now = m_timer->getTime(false, false);
    for (int i = 0; i < m_particleCount; ++i)
    {
        if (!m_particles[i].isActive())
            emitWhenDue(m_particles[i], now);
    }
    return true;
}

void g_particleGroup::followParticle()
{
    vector2 position = m_followedParticle->getPosition();
    m_emissionRect = rect(position.x, position.y, position.x, position.y);
    m_direction = m_followedParticle->getVelocity().normalized();
}

void g_particleGroup::emitWhenDue(g_particle& particle, unsigned now)
{
    // The unsigned difference stays right when the timer wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // With an interval of 50 and the last emission at 1000, a call at 1040 is refused and one at
    // 1050 spawns.
    if (now - m_lastEmission < m_emissionInterval)
        return;
    // Takes the current time, not the due time, so a long frame is not made up for with extra
    // particles.
    m_lastEmission = now;
    spawnParticle(particle);
}

void g_particleGroup::spawnParticle(g_particle& particle)
{
    vector2 position(randomFloat(m_emissionRect.minX, m_emissionRect.maxX),
                     randomFloat(m_emissionRect.minY, m_emissionRect.maxY));
    float speed = randomFloatRange(m_speedMin, m_speedMax);
    vector2 deviation(randomFloatRange(-m_spread.x, m_spread.x), randomFloatRange(-m_spread.y, m_spread.y));
    // Normalizing after adding the deviation lets the spread bend the heading without changing the
    // speed: direction (1, 0), deviation (0, 1) and speed 10 give about (7.07, 7.07), still of
    // length 10.
    vector2 velocity = (m_direction + deviation).normalized() * speed;
    float rotationSpeed = randomFloatRange(m_rotationSpeedMin, m_rotationSpeedMax);
    int lifetime = randomInt(m_lifetimeMin, m_lifetimeMax);
    float rotation = randomFloatRange(m_rotationMin, m_rotationMax);
    float startRadius = randomFloatRange(m_startRadiusMin, m_startRadiusMax);
    float endRadius = randomFloatRange(m_endRadiusMin, m_endRadiusMax);
    particle.spawn(position, velocity, rotationSpeed, (unsigned)lifetime, rotation, startRadius, endRadius);
}

void g_particleGroup::update()
{
    if (!m_active)
        return;

    // Done before the particle loop, so that anything emitted this frame starts from the current
    // position. The followed particle is not owned and must stay valid while an attached group is
    // active.
    if (m_attached)
    {
        followParticle();
        if (m_centerFollowsParticle)
            m_groupCenter = m_followedParticle->getPosition();
    }

    unsigned now = m_timer->getTime(false, false);
    bool anyActive = false;
    for (int i = 0; i < m_particleCount; ++i)
    {
        g_particle& particle = m_particles[i];
        // Runs before the activity test below, so a slot found idle after its update can be
        // refilled in the same pass.
        particle.update(m_gravity);
        if (!m_continuous)
        {
            anyActive = anyActive || particle.isActive();
        }
        else if (!particle.isActive())
        {
            // At most one particle per interval; every free one each frame when the interval is 0.
            emitWhenDue(particle, now);
        }
    }

    // This frees the group for startParticleGroup to reuse. A continuous group stays active even
    // with no live particles; after setContinuous(false) it emits nothing more and ends here once
    // its last particle has gone.
    if (!m_continuous && !anyActive)
        m_active = false;
}

void g_particleGroup::render(const rect& view)
{
    if (!m_active || !m_quadMesh || !m_effect || !m_renderSystem)
        return;
    // One draw for the whole group: each particle's placement and colour
    // travel in its vertices, and the pass's own placement is the identity.
    int drawn = 0;
    g_particleLook look;
    for (int i = 0; i < m_particleCount; ++i)
    {
        // The offset counts drawn particles, not array slots, so the quads lie without gaps. If
        // the second of three particles misses the view, the others land at vertices 0 and 6 and
        // four triangles are drawn.
        if (m_particles[i].look(view, look))
            writeQuad(look, m_vertices.get() + 6 * drawn++);
    }
    if (drawn == 0)
        return;
    const float origin[2] = {0.0f, 0.0f};
    const float untinted[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // writeQuad has already applied centre, radius, rotation and colour to the vertices, so the
    // pass gets neutral values; anything else would be applied on top. They must be set before the
    // draw call.
    m_effect->setFloatArray("particleCenter", origin, 2);
    m_effect->setFloat("particleRadius", 1.0f);
    m_effect->setFloat("particleRotation", 0.0f);
    m_effect->setFloatArray("particleColor", untinted, 4);
    m_renderSystem->renderTriangles(m_vertices.get(), 2 * drawn);
}

void g_particleGroup::writeQuad(const g_particleLook& look, pf_vertex* out) const
{
    uint32_t colour = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Clamping keeps a component inside its byte: 1.5 would give 383, which spills into the
        // next one. Red 1, green 0.5, blue 0 and alpha 1 pack to 0xFFFF8000.
        float c = look.color[i] < 0.0f ? 0.0f : (look.color[i] > 1.0f ? 1.0f : look.color[i]);
        // Alpha in the top byte, then red, green and blue.
        colour |= (uint32_t)(c * 255.0f + 0.5f) << (i == 3 ? 24 : 16 - 8 * i);
    }
    float c = std::cos(look.rotation);
    float s = std::sin(look.rotation);
    // The quad mesh must hold at least two triangles; their indices are expanded into six separate
    // vertices.
    const g_meshVertex* corners = m_quadMesh->getVertices();
    const g_meshTriangle* triangles = m_quadMesh->getTriangles();
    for (int t = 0; t < 2; ++t)
    {
        const int index[3] = {triangles[t].a, triangles[t].b, triangles[t].c};
        for (int k = 0; k < 3; ++k)
        {
            const g_meshVertex& corner = corners[index[k]];
            // Scale comes first, then rotation, then the move to the centre. With radius 2 and a
            // quarter turn, corner (1, 0) becomes (2, 0), then (0, 2) from the centre.
            float x = corner.position.x * look.radius;
            float y = corner.position.y * look.radius;
            pf_vertex& v = out[3 * t + k];
            v.x = look.center.x + (x * c - y * s);
            v.y = look.center.y + (x * s + y * c);
            v.z = 0.0f;
            v.colour = colour;
            v.u = corner.texCoords.x;
            v.v = corner.texCoords.y;
        }
    }
}

int g_particleGroup::countActiveParticles() const
{
    int count = 0;
    for (int i = 0; i < m_particleCount; ++i)
    {
        if (m_particles[i].isActive())
            ++count;
    }
    return count;
}

// Puts the group back in its constructed state, so it can be called twice or be followed by
// another create. The borrowed objects are dropped, not destroyed.
void g_particleGroup::destroy()
{
    if (m_particles)
    {
        LOG_DEBUG("Destroying particle group particles.");
        m_particles.reset();
    }
    m_vertices.reset();
    m_particleCount = 0;
    clearEmitter();
    m_renderSystem = nullptr;
    m_timer = nullptr;
    m_quadMesh = nullptr;
    m_surface = nullptr;
    m_system = nullptr;
    m_effect = nullptr;
    m_owner = nullptr;
}
