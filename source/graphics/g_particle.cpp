/*
 * Moves one quad through its life and works out what it shows on a given frame. spawn stamps the
 * start time, update applies gravity and ends the particle once its lifetime has passed, and look
 * turns age into radius, colour and fade. The colours, fade times and shared centre are read back
 * from the group on each look, so changing them there also changes particles already in flight.
 * create must come before spawn, because the clock is reached through the stored timer.
 */
#include "graphics/g_particle.h"

#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_particleGroup.h"
#include "graphics/g_renderSystem.h"

// Starts inactive, so update and look return before they touch any of the null pointers.
g_particle::g_particle()
    : m_rotationSpeed(0.0f), m_lifetime(0), m_active(false), m_spawnTime(0), m_rotation(0.0f),
      m_startRadius(0.0f), m_endRadius(0.0f), m_renderSystem(nullptr), m_quadMesh(nullptr),
      m_surface(nullptr), m_timer(nullptr), m_system(nullptr), m_group(nullptr), m_effect(nullptr),
      m_owner(nullptr)
{
}

g_particle::~g_particle()
{
    LOG_DEBUG("Destroying particle in deconstructor.");
    destroy();
}

// Only stores the pointers; destroy clears them without deleting, so the objects must outlive the
// particle's use of them.
bool g_particle::create(g_renderSystem* renderSystem, g_mesh* quadMesh, g_surface* surface, c_timer* timer,
                        g_particleSystem* system, g_particleGroup* group, g_effect* effect,
                        l_effectSystem* owner)
{
    m_renderSystem = renderSystem;
    m_quadMesh = quadMesh;
    m_surface = surface;
    m_timer = timer;
    m_system = system;
    m_group = group;
    m_effect = effect;
    m_owner = owner;
    m_active = false;
    return true;
}

void g_particle::spawn(const vector2& position, const vector2& velocity, float rotationSpeed, unsigned lifetime,
                       float rotation, float startRadius, float endRadius)
{
    m_position = position;
    m_velocity = velocity;
    m_rotationSpeed = rotationSpeed;
    m_lifetime = lifetime;
    m_rotation = rotation;
    m_startRadius = startRadius;
    m_endRadius = endRadius;
    m_spawnTime = m_timer->getTime(false, false);
    m_active = true;
}

void g_particle::update(float gravity)
{
    if (!m_active)
        return;
    // The test is strict: with a lifetime of 500, a particle spawned at 1000 is still active at
    // 1500 and ends at 1501.
    if (m_timer->getTime(false, false) - m_spawnTime > m_lifetime)
    {
        m_active = false;
        return;
    }
    float dt = (float)m_timer->getFrameTime();
    // Velocity changes before position, so gravity already acts in this step: from rest, gravity
    // 10 and dt 0.5 give a speed of 5 and a move of 2.5.
    m_velocity.y += gravity * dt;
    m_position.x += m_velocity.x * dt;
    m_position.y += m_velocity.y * dt;
    m_rotation += m_rotationSpeed * dt;
}

float g_particle::lifeFraction(unsigned age, unsigned lifetime)
{
    // A particle without a lifetime lives only for its spawn frame, shown at its end values.
    if (lifetime == 0)
        return 1.0f;
    return (float)age / (float)lifetime;
}

float g_particle::fadeAt(unsigned age, unsigned lifetime, unsigned fadeIn, unsigned fadeOut)
{
    // Fade-in is tested first. The comparisons are unsigned, so a fade-out
    // longer than the lifetime wraps around and never applies.
    if (age < fadeIn)
        return (float)age / (float)fadeIn;
    // With lifetime 1000, fade-in 100 and fade-out 200, age 50 gives 0.5, age 800 still gives 1,
    // and age 900 gives 100 / 200 = 0.5. Zero fade times never reach a division.
    if (age <= lifetime - fadeOut)
        return 1.0f;
    // Past the end of the life (only when drawn without an update) the
    // particle is gone rather than wrapped to a huge alpha.
    if (age >= lifetime)
        return 0.0f;
    return (float)(lifetime - age) / (float)fadeOut;
}

bool g_particle::look(const rect& view, g_particleLook& out) const
{
    if (!m_active)
        return false;

    unsigned age = m_timer->getTime(false, false) - m_spawnTime;
    float t = lifeFraction(age, m_lifetime);
    float radius = m_startRadius + (m_endRadius - m_startRadius) * t;

    // The square around the particle must overlap the view; touching counts.
    rect square(m_position.x - radius, m_position.y - radius, m_position.x + radius, m_position.y + radius);
    // On a miss, out is left unwritten, so callers must check the result before using it.
    if (!square.overlaps(view))
        return false;

    // An ungrouped particle acts as its own group, with a radius a fifth larger than its own.
    vector2 groupCenter = m_position;
    float groupRadius = radius * 1.2f;
    if (m_group->isGrouped())
    {
        groupCenter = m_group->getGroupCenter();
        groupRadius = m_group->getGroupRadius();
    }

    // Bytes are blended as floats and then scaled: 100 to 200 at t 0.5 is 150 / 255, about 0.59.
    // The fade multiplies alpha only.
    const unsigned char* start = m_group->getStartColor();
    const unsigned char* end = m_group->getEndColor();
    for (int i = 0; i < 3; ++i)
        out.color[i] = ((float)start[i] + ((float)end[i] - (float)start[i]) * t) / 255.0f;
    float fade = fadeAt(age, m_lifetime, m_group->getFadeInTime(), m_group->getFadeOutTime());
    out.color[3] = ((float)start[3] + ((float)end[3] - (float)start[3]) * t) / 255.0f * fade;

    out.center = vector2(m_position.x - view.minX, m_position.y - view.minY);
    out.radius = radius;
    out.rotation = m_rotation;
    out.groupCenter = vector2(groupCenter.x - view.minX, groupCenter.y - view.minY);
    out.groupRadius = groupRadius;
    return true;
}

void g_particle::render(const rect& view)
{
    // Draws this particle alone; the group's render batches through look instead. The effect
    // values must be set before the mesh is drawn.
    g_particleLook l;
    if (!look(view, l))
        return;
    float center[2] = {l.center.x, l.center.y};
    float sharedCenter[2] = {l.groupCenter.x, l.groupCenter.y};
    m_effect->setFloatArray("particleCenter", center, 2);
    m_effect->setFloat("particleRadius", l.radius);
    m_effect->setFloat("particleRotation", l.rotation);
    m_effect->setFloatArray("particleGroupCenter", sharedCenter, 2);
    m_effect->setFloat("particleGroupRadius", l.groupRadius);
    m_effect->setFloatArray("particleColor", l.color, 4);
    m_renderSystem->renderMesh(m_quadMesh, false, 0);
}

// Nothing is freed here, so repeated calls do no harm.
void g_particle::destroy()
{
    m_position = vector2(0.0f, 0.0f);
    m_velocity = vector2(0.0f, 0.0f);
    m_rotationSpeed = 0.0f;
    m_lifetime = 0;
    m_active = false;
    m_spawnTime = 0;
    m_rotation = 0.0f;
    m_startRadius = 0.0f;
    m_endRadius = 0.0f;
    m_renderSystem = nullptr;
    m_quadMesh = nullptr;
    m_surface = nullptr;
    m_timer = nullptr;
    m_system = nullptr;
    m_group = nullptr;
    m_effect = nullptr;
    m_owner = nullptr;
}
