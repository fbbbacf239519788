/*
 * Hands its waypoint index to patrol each frame and turns the player to the look point that comes
 * back.
 */
#include "ai/ai_pacezombie.h"

#include "level/l_player.h"

ai_pacezombie::ai_pacezombie() : m_waypointIndex(0) {}

void ai_pacezombie::ai_setAnimations(l_player* player)
{
    static const char* const keys[l_player::animationKeyCount] = {
        "anim_pacezombie_still",    "anim_pacezombie_walk",     "anim_pacezombie_fall",
        "anim_pacezombie_run",      "anim_pacezombie_jump",     "anim_pacezombie_backwalk",
        "anim_pacezombie_backrun",  "anim_pacezombie_crouch",   "anim_pacezombie_uncrouch",
        "anim_basiczombie_walkarms", "anim_basiczombie_runarms", "anim_basiczombie_stillarms"};
    writeAnimationKeys(player, keys);
}

bool ai_pacezombie::ai_setup()
{
    m_waypointIndex = 0;
    return true;
}

void ai_pacezombie::ai_frame()
{
    // Unarmed, aiming only turns it and its head.
    vector2 lookPoint;
    // lookPoint is set only when patrol returns true; on a frame without a step the earlier aim
    // stays.
    if (patrol(m_waypointIndex, lookPoint))
        m_owner->aimAt(lookPoint);
}
