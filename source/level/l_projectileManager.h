#pragma once

#include <memory>

#include "level/l_projectileType.h"
#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_renderSystem;
class l_effectSystem;
class l_projectileInstance;
class l_soundManager;
class p_body;
class p_scene;

// The level's shots: a fixed pool of projectiles, the rocket and shell
// types, and two bodies holding the particles: one for the primary
// player's shots (group 1) and one for everyone else's (group 5).
class l_projectileManager
{
public:
    l_projectileManager();
    ~l_projectileManager();

    bool create(int count, g_renderSystem* renderSystem, p_scene* scene, c_timer* timer,
                l_effectSystem* effectSystem, l_soundManager* soundManager);
    // Launches the first projectile not in flight; false when there is none
    // or the type index is neither 0 nor 1.
    bool fire(const vector2& position, const vector2& direction, int typeIndex, p_body* shooter,
              float damageFactor);
    void update();
    void render(const rect& view);
    void destroy();

    int getCount() const { return m_count; }
    l_projectileInstance* getProjectile(int index);
    l_projectileType* getType(int index) { return &m_types[index]; }
    p_body* getOurBody() const { return m_ourBody; }
    p_body* getTheirBody() const { return m_theirBody; }

    static const int numTypes = 2;

private:
    l_projectileManager(const l_projectileManager&) = delete;
    l_projectileManager& operator=(const l_projectileManager&) = delete;

    p_body* createBody(int group);

    l_projectileType m_types[numTypes];
    std::unique_ptr<l_projectileInstance[]> m_projectiles;
    int m_count;
    p_body* m_ourBody;
    p_body* m_theirBody;
    g_renderSystem* m_renderSystem;
    c_timer* m_timer;
    p_scene* m_scene;
    l_effectSystem* m_effectSystem;
    l_soundManager* m_soundManager;
};
