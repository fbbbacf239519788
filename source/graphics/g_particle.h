#pragma once

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_effect;
class g_mesh;
class g_particleGroup;
class g_particleSystem;
class g_renderSystem;
class g_surface;
class l_effectSystem;

// What one particle shows this frame: the values its effect pass takes,
// positions relative to the view's top-left corner.
struct g_particleLook
{
    vector2 center;
    float radius = 0.0f;
    float rotation = 0.0f;
    vector2 groupCenter;
    float groupRadius = 0.0f;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// One visual particle: a textured, coloured, turning quad that moves
// ballistically and changes size and colour over its life. Its group owns it
// and supplies the colours, fades and the optional shared group centre.
class g_particle
{
public:
    g_particle();
    ~g_particle();

    bool create(g_renderSystem* renderSystem, g_mesh* quadMesh, g_surface* surface, c_timer* timer,
                g_particleSystem* system, g_particleGroup* group, g_effect* effect, l_effectSystem* owner);
    void spawn(const vector2& position, const vector2& velocity, float rotationSpeed, unsigned lifetime,
               float rotation, float startRadius, float endRadius);
    void update(float gravity);
    void render(const rect& view);
    // False when the particle is inactive or its square misses the view.
    bool look(const rect& view, g_particleLook& out) const;
    void destroy();
    bool isActive() const { return m_active; }

    const vector2& getPosition() const { return m_position; }
    const vector2& getVelocity() const { return m_velocity; }
    float getRotation() const { return m_rotation; }
    unsigned getLifetime() const { return m_lifetime; }
    unsigned getSpawnTime() const { return m_spawnTime; }
    float getStartRadius() const { return m_startRadius; }
    float getEndRadius() const { return m_endRadius; }

    // Alpha multiplier for an age (ms): rises over the fade-in, holds at 1,
    // falls to 0 at the end of the life over the fade-out.
    static float fadeAt(unsigned age, unsigned lifetime, unsigned fadeIn, unsigned fadeOut);
    // How far through its life a particle of this age is, 0 to 1.
    static float lifeFraction(unsigned age, unsigned lifetime);

private:
    vector2 m_position;
    vector2 m_velocity;
    float m_rotationSpeed;
    unsigned m_lifetime;
    bool m_active;
    unsigned m_spawnTime;
    float m_rotation;
    float m_startRadius;
    float m_endRadius;
    g_renderSystem* m_renderSystem;
    g_mesh* m_quadMesh;
    g_surface* m_surface;
    c_timer* m_timer;
    g_particleSystem* m_system;
    g_particleGroup* m_group;
    g_effect* m_effect;
    l_effectSystem* m_owner;
};
