#pragma once

#include <cstdint>
#include <istream>

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_mesh;
class g_renderSystem;
class g_surface;
class l_projectileManager;
class p_body;

// A gun held by an actor: a two-bone mesh drawn along the aim segment from
// the back hand (origin) to the front hand (muzzle), ammunition, a least
// time between shots and the projectile type it fires.
class l_weapon
{
public:
    l_weapon();
    ~l_weapon();

    bool create(const char* fileName, unsigned int ammunition, g_renderSystem* renderSystem, c_timer* timer,
                l_projectileManager* projectileManager, p_body* ownerBody);
    void destroy();
    void aim(const vector2& origin, const vector2& muzzle, bool facingLeft);
    // True when a shot was taken (even when the projectile pool was full).
    bool fire(float damageFactor);
    unsigned int getAmmo() const { return m_ammunition; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    float getRecoilPower() const { return m_recoilPower; }
    int getRecoilTime() const { return m_recoilTime; }
    int getProjectileType() const { return m_projectileType; }
    const vector2& getOrigin() const { return m_origin; }
    const vector2& getMuzzle() const { return m_muzzle; }
    bool isFacingLeft() const { return m_facingLeft; }
    g_mesh* getMesh() const { return m_mesh; }
    // Inside a scene: triangle group 0 for the first layer, else group 1.
    void render(bool firstLayer, const rect& view);

private:
    l_weapon(const l_weapon&) = delete;
    l_weapon& operator=(const l_weapon&) = delete;

    // The file's records in order; throws the message of the first fault.
    void read(std::istream& in);

    g_surface* m_surfaceMap;
    g_surface* m_normalMap;
    g_mesh* m_mesh;
    int m_recoilTime;
    float m_recoilPower;
    int m_width;
    int m_height;
    int m_projectileType;
    uint32_t m_lastFireTime;
    bool m_facingLeft;
    vector2 m_origin;
    vector2 m_muzzle;
    unsigned int m_ammunition;
    p_body* m_ownerBody;
    g_renderSystem* m_renderSystem;
    c_timer* m_timer;
    l_projectileManager* m_projectileManager;
};
