#pragma once

#include <memory>
#include <vector>

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_effect;
class g_renderSystem;
class l_effectSystem;
class l_level;
class l_powerup;

// The level's powerups: placed by the game modes, bobbing, collected by the
// primary player's pickup test and removed once their fade has ended.
class l_powerupManager
{
public:
    l_powerupManager();
    ~l_powerupManager();

    bool create(c_timer* timer, g_renderSystem* renderSystem, g_effect* effect, l_effectSystem* effectSystem,
                l_level* level);
    bool addPowerup(const vector2& position, const char* fileName);
    // Collects the first active, uncollected powerup overlapping the box and gives its type.
    bool collide(const rect& box, int& type);
    void update();
    void render();
    void destroy();

    int getNumPowerups() const { return (int)m_powerups.size(); }
    l_powerup* getPowerup(int index) const { return m_powerups[index].get(); }

private:
    l_powerupManager(const l_powerupManager&) = delete;
    l_powerupManager& operator=(const l_powerupManager&) = delete;

    std::vector<std::unique_ptr<l_powerup>> m_powerups;
    c_timer* m_timer;
    g_renderSystem* m_renderSystem;
    g_effect* m_effect;
    l_effectSystem* m_effectSystem;
    l_level* m_level;
};
