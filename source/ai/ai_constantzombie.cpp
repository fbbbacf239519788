/*
 * Keeps aiming at one waypoint until a shot goes off, then takes the next. With three waypoints
 * the shots go to 0, 1, 2, 1, 2 and so on.
 */
#include "ai/ai_constantzombie.h"

#include "level/l_player.h"

ai_constantzombie::ai_constantzombie() : m_waypointIndex(0) {}

void ai_constantzombie::ai_setAnimations(l_player* player)
{
    static const char* const keys[l_player::animationKeyCount] = {
        "anim_constantzombie_still",    "anim_constantzombie_walk",     "anim_constantzombie_fall",
        "anim_constantzombie_run",      "anim_constantzombie_jump",     "anim_constantzombie_backwalk",
        "anim_constantzombie_backrun",  "anim_constantzombie_crouch",   "anim_constantzombie_uncrouch",
        "anim_basiczombie_walkarms",    "anim_basiczombie_runarms",     "anim_basiczombie_stillarms"};
    writeAnimationKeys(player, keys);
}

bool ai_constantzombie::ai_setup()
{
    if (!giveRocketLauncher("Giving constant zombie a rocket launcher."))
        return false;
    m_waypointIndex = 0;
    return true;
}

void ai_constantzombie::ai_frame()
{
    int count = m_owner->getWaypointCount();
    // The index wraps to 1, not 0, so a second waypoint has to exist.
    if (count < 2)
        return;
    // Catches a waypoint count that has dropped since the last frame, before the index is used.
    if (m_waypointIndex >= count)
        m_waypointIndex = 1;
    m_owner->aimAt(m_owner->getWaypoint(m_waypointIndex).getCenter());
    if (m_owner->fire())
    {
        ++m_waypointIndex;
        if (m_waypointIndex >= count)
            m_waypointIndex = 1;
    }
}
