/*
 * Owns the pickups as heap objects from loading until their fade is over. create stores the shared
 * systems that addPowerup passes to each new pickup, so it has to come first. collide starts a
 * pickup's fade, update carries it on and deletes the pickup when it goes inactive, and render
 * draws what is left. A pointer taken from the list is therefore good only until the next update
 * or destroy.
 */
#include "level/l_powerupManager.h"

#include "core/c_logger.h"
#include "level/l_powerup.h"

#include <new>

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

// Only a fully created powerup enters the list, so the loops below need no null test. One that
// fails is deleted here and the list stays unchanged.
bool l_powerupManager::addPowerup(const vector2& position, const char* fileName)
{
    LOG_DEBUG("Allocating memory for new powerup.");
    l_powerup* powerup = new (std::nothrow) l_powerup;
    if (!powerup)
    {
        LOG_ERROR("Failed to allocate memory for new powerup.");
        return false;
    }
    LOG_DEBUG("Creating new powerup.");
    if (!powerup->createFromFile(position, fileName, m_timer, m_renderSystem, m_effect, m_effectSystem, m_level))
    {
        LOG_ERROR("Failed to create new powerup.");
        delete powerup;
        return false;
    }
    m_powerups.push_back(powerup);
    return true;
}

// On false, type keeps the caller's value. A fading powerup is passed over, so it cannot be
// collected twice.
bool l_powerupManager::collide(const rect& box, int& type)
{
    for (l_powerup* powerup : m_powerups)
    {
        if (powerup->isActive() && !powerup->isCollected() && powerup->getBounds().overlaps(box))
        {
            powerup->collect();
            type = powerup->getType();
            return true;
        }
    }
    return false;
}

void l_powerupManager::update()
{
    for (l_powerup* powerup : m_powerups)
        if (powerup->isActive())
            powerup->update();
    // Those whose fade has ended leave the list, keeping the others' order.
    size_t kept = 0;
    // kept never runs ahead of the element being read, so nothing unread is overwritten: from A,
    // ended B, C the list becomes A, C and shrinks to 2. The resize waits until the loop is over
    // because it would upset the iteration.
    for (l_powerup* powerup : m_powerups)
    {
        if (powerup->isActive())
            m_powerups[kept++] = powerup;
        else
        {
            powerup->destroy();
            delete powerup;
        }
    }
    m_powerups.resize(kept);
}

void l_powerupManager::render()
{
    for (l_powerup* powerup : m_powerups)
        if (powerup->isActive())
            powerup->render();
}

// Has to run while the render and effect systems still exist, since each powerup gives its
// resources back to them. A later call from the destructor finds an empty list.
void l_powerupManager::destroy()
{
    LOG_DEBUG("Destroying each powerup.");
    for (l_powerup* powerup : m_powerups)
    {
        powerup->destroy();
        delete powerup;
    }
    m_powerups.clear();
    m_powerups.shrink_to_fit();
    m_timer = nullptr;
    m_renderSystem = nullptr;
    m_effect = nullptr;
    m_effectSystem = nullptr;
    m_level = nullptr;
}
