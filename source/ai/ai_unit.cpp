/*
 * Shared base of the zombie brains. The public setup, frame and shutdown keep the pointers to
 * player, level and scene and pass control to the ai_ hooks, which a derived brain overrides. The
 * pointers are borrowed and never deleted here. The helpers below use the owner unchecked, so they
 * may run only between setup and shutdown.
 */
#include "ai/ai_unit.h"

#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "level/l_player.h"

ai_unit::ai_unit() : m_owner(nullptr), m_level(nullptr), m_scene(nullptr) {}

ai_unit::~ai_unit()
{
    LOG_DEBUG("Destroying AI unit in deconstructor.");
    // Inside a destructor the derived part is already gone, so an override of ai_shutdown is not
    // reached from here; a brain that must release something needs shutdown called first.
    ai_unit::ai_shutdown();
    m_owner = nullptr;
    m_level = nullptr;
    m_scene = nullptr;
}

void ai_unit::ai_setAnimations(l_player* player)
{
    static const char* const keys[l_player::animationKeyCount] = {
        "anim_pirate_still",    "anim_pirate_walk",     "anim_pirate_fall",     "anim_pirate_run",
        "anim_pirate_jump",     "anim_pirate_backwalk", "anim_pirate_backrun",  "anim_pirate_crouch",
        "anim_pirate_uncrouch", "anim_pirate_walkarms", "anim_pirate_runarms",  "anim_pirate_stillarms"};
    writeAnimationKeys(player, keys);
}

void ai_unit::writeAnimationKeys(l_player* player, const char* const* keys)
{
    // Reads exactly animationKeyCount pointers, so the caller's array must hold that many.
    for (int i = 0; i < l_player::animationKeyCount; ++i)
        player->setAnimationKey(i, keys[i]);
}

void ai_unit::ai_setMovement(l_player* player) { player->setMovement(650.0f, 240.0f, 115.0f, 30.0f); }

bool ai_unit::setup(l_player* ownerPlayer, l_level* ownerLevel, p_scene* physicsScene)
{
    m_owner = ownerPlayer;
    m_level = ownerLevel;
    m_scene = physicsScene;
    // The pointers are stored first because the hook may already need them, as when it arms the
    // owner.
    return ai_setup();
}

void ai_unit::frame() { ai_frame(); }

void ai_unit::shutdown()
{
    ai_shutdown();
    m_owner = nullptr;
    m_level = nullptr;
    m_scene = nullptr;
}

bool ai_unit::ai_setup() { return true; }

void ai_unit::ai_frame() {}

void ai_unit::ai_shutdown() {}

bool ai_unit::patrol(int& waypointIndex, vector2& lookPoint)
{
    int count = m_owner->getWaypointCount();
    if (count == 0)
        return false;
    if (waypointIndex < 0 || waypointIndex >= count)
        waypointIndex = 0;
    rect waypoint = m_owner->getWaypoint(waypointIndex);
    if (waypoint.overlaps(m_owner->getBounds()))
    {
        // Arrival costs one frame without a step. With three waypoints index 2 goes back to 0;
        // with a single one the player stays where it is.
        waypointIndex = (waypointIndex + 1) % count;
        return false;
    }
    vector2 position = m_owner->getPosition();
    float dx = waypoint.getCenter().x - position.x;
    if (dx > 0.0f)
    {
        m_owner->walkRight();
        lookPoint = position + vector2(100.0f, -25.0f);
        return true;
    }
    if (dx < 0.0f)
    {
        m_owner->walkLeft();
        lookPoint = position + vector2(-100.0f, -25.0f);
        return true;
    }
    // Level with the centre but not touching the waypoint, for instance below it: no step, and the
    // index stays.
    return false;
}

bool ai_unit::giveRocketLauncher(const char* message)
{
    (void)message; // the release build drops Debug events
    LOG_DEBUG(message);
    std::string weapon = getConfigString("weapon_rocketLauncher");
    if (!m_owner->giveWeapon(weapon.c_str(), getConfigInt("ammo_rocketLauncher")))
    {
        LOG_DEBUG("Failed to give player a weapon.");
        return false;
    }
    return true;
}
