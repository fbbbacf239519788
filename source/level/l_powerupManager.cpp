/*
 * Owns the level's powerups from creation to the end of their fade. addPowerup builds one with the
 * services stored by create, so create must come first. collide marks a touched powerup as
 * collected, but it stays in the list and is drawn while active; update removes it once it has
 * gone inactive.
 */
#include "level/l_powerupManager.h"

#include <algorithm>

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "level/l_powerup.h"

namespace
{
const c_factoryTexts powerupTexts = {"Allocating memory for new powerup.", "Failed to allocate memory for new powerup.",
                                     "Creating new powerup.", "Failed to create new powerup."};
}

l_powerupManager::l_powerupManager()
    : m_timer(nullptr), m_renderSystem(nullptr), m_effect(nullptr), m_effectSystem(nullptr), m_level(nullptr)
{
}

l_powerupManager::~l_powerupManager()
{
    LOG_DEBUG("Destroying powerup manager in deconstructor.");
    destroy();
}

bool l_powerupManager::create(c_timer* timer, g_renderSystem* renderSystem, g_effect* effect,
                              l_effectSystem* effectSystem, l_level* level)
{
    m_timer = timer;
    m_renderSystem = renderSystem;
    m_effect = effect;
    m_effectSystem = effectSystem;
    m_level = level;
    m_powerups.clear();
    return true;
}

bool l_powerupManager::addPowerup(const vector2& position, const char* fileName)
{
    return c_keepOwned(m_powerups, c_makeOwned<l_powerup>(powerupTexts, C_LOG_SITE, [&](l_powerup& made) {
               return made.createFromFile(position, fileName, m_timer, m_renderSystem, m_effect, m_effectSystem,
                                          m_level);
           })) != nullptr;
}

bool l_powerupManager::collide(const rect& box, int& type)
{
    for (const std::unique_ptr<l_powerup>& powerup : m_powerups)
    {
        // A collected powerup can stay active while it fades, so both flags are tested; without
        // the second it could be picked up again.
        if (powerup->isActive() && !powerup->isCollected() && powerup->getBounds().overlaps(box))
        {
            powerup->collect();
            // type is written only on a hit. The search ends at the first overlap, so a box
            // touching two powerups collects the earlier one and needs another call for the other.
            type = powerup->getType();
            return true;
        }
    }
    return false;
}

void l_powerupManager::update()
{
    for (const std::unique_ptr<l_powerup>& powerup : m_powerups)
        if (powerup->isActive())
            powerup->update();
    // Those whose fade has ended leave the list, keeping the others' order.
    for (std::unique_ptr<l_powerup>& powerup : m_powerups)
    {
        // Comes after the update loop, so a powerup that goes inactive there is removed in the
        // same call.
        if (!powerup->isActive())
        {
            powerup->destroy();
            powerup.reset();
        }
    }
    // The loop above left null entries, and the other loops use each entry without a null test, so
    // they must be gone before update returns.
    m_powerups.erase(std::remove(m_powerups.begin(), m_powerups.end(), nullptr), m_powerups.end());
}

void l_powerupManager::render()
{
    for (const std::unique_ptr<l_powerup>& powerup : m_powerups)
        if (powerup->isActive())
            powerup->render();
}

void l_powerupManager::destroy()
{
    LOG_DEBUG("Destroying each powerup.");
    for (std::unique_ptr<l_powerup>& powerup : m_powerups)
    {
        // Each powerup is destroyed explicitly before its memory is released; after this the list
        // is empty, and a second call from the destructor finds nothing to loop over.
        powerup->destroy();
        powerup.reset();
    }
    m_powerups.clear();
    m_powerups.shrink_to_fit();
    m_timer = nullptr;
    m_renderSystem = nullptr;
    m_effect = nullptr;
    m_effectSystem = nullptr;
    m_level = nullptr;
}
