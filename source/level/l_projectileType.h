#pragma once

#include <istream>

#include "maths/rect.h"
#include "maths/vector2.h"

class g_mesh;
class g_renderSystem;
class g_surface;
class l_effectSystem;

// One kind of projectile read from a projectile file: its picture on a
// one-bone quad, its flight and its damage.
class l_projectileType
{
public:
    enum
    {
        typeRocket = 0,
        typeShell = 1
    };

    l_projectileType();
    ~l_projectileType();

    bool createFromFile(const char* fileName, g_renderSystem* renderSystem, l_effectSystem* effectSystem);
    // Inside a scene: the quad along the velocity (per step), its x = 0 edge leading.
    void render(const vector2& position, const vector2& velocity, const rect& view);
    void destroy();

    g_surface* getSurfaceMap() const { return m_surfaceMap; }
    g_mesh* getMesh() const { return m_mesh; }
    g_renderSystem* getRenderSystem() const { return m_renderSystem; }
    l_effectSystem* getEffectSystem() const { return m_effectSystem; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    float getSpeed() const { return m_speed; }
    float getDamage() const { return m_damage; }
    float getRadius() const { return m_radius; }
    bool isAffectedByGravity() const { return m_affectedByGravity; }
    bool isAffectedByDrag() const { return m_affectedByDrag; }
    bool explodesOnImpact() const { return m_explodeOnImpact; }
    float getBounciness() const { return m_bounciness; }
    float getFriction() const { return m_friction; }
    int getLifespan() const { return m_lifespan; }
    int getType() const { return m_type; }

private:
    l_projectileType(const l_projectileType&) = delete;
    l_projectileType& operator=(const l_projectileType&) = delete;

    bool buildQuad(g_renderSystem* renderSystem);
    // The file's records in order; throws the message of the first fault.
    void read(std::istream& in);

    g_surface* m_surfaceMap;
    g_mesh* m_mesh;
    g_renderSystem* m_renderSystem;
    l_effectSystem* m_effectSystem;
    float m_width;
    float m_height;
    float m_speed;
    float m_damage;
    float m_radius;
    bool m_affectedByGravity;
    bool m_affectedByDrag;
    bool m_explodeOnImpact;
    float m_bounciness;
    float m_friction;
    int m_lifespan;
    int m_type;
};
