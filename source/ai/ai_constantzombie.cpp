/*
 * The zombie never walks: each frame it aims at its current waypoint and tries to fire, and only a
 * successful shot moves it to the next one. With three waypoints the targets run 0, 1, 2, 1, 2.
 */
#include "ai/ai_constantzombie.h"

#include "level/l_player.h"

ai_constantzombie::ai_constantzombie() : waypointIndex(0) {}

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
    waypointIndex = 0;
    return true;
}

void ai_constantzombie::ai_frame()
{
    int count = owner->getWaypointCount();
    // With waypoint 0 alone there would be no index 1 to wrap to.
    if (count < 2)
        return;
    if (waypointIndex >= count)
        waypointIndex = 1;
    owner->aimAt(owner->getWaypoint(waypointIndex).getCenter());
    // While fire() returns false the index stays, so no waypoint loses its turn.
    if (owner->fire())
    {
        ++waypointIndex;
        if (waypointIndex >= count)
            waypointIndex = 1;
    }
}
