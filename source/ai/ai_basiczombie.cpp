/*
 * Each frame the zombie either shoots at the primary player or patrols, and both branches feed the
 * same aimPoint. That point outlives the frame, so when patrol has no new direction the zombie
 * goes on looking at the old one.
 */
#include "ai/ai_basiczombie.h"

#include "level/l_level.h"
#include "level/l_player.h"
#include "physics/p_scene.h"

namespace
{
// A crouching hero is aimed at this much lower.
const float crouchAimDrop = 50.0f;
}

ai_basiczombie::ai_basiczombie() : waypointIndex(0) {}

void ai_basiczombie::ai_setAnimations(l_player* player)
{
    static const char* const keys[l_player::animationKeyCount] = {
        "anim_basiczombie_still",     "anim_basiczombie_walk",     "anim_basiczombie_fall",
        "anim_basiczombie_run",       "anim_basiczombie_jump",     "anim_basiczombie_backwalk",
        "anim_basiczombie_backrun",   "anim_basiczombie_crouch",   "anim_basiczombie_uncrouch",
        "anim_basiczombie_walkarms",  "anim_basiczombie_runarms",  "anim_basiczombie_stillarms"};
    writeAnimationKeys(player, keys);
}

bool ai_basiczombie::ai_setup()
{
    if (!giveRocketLauncher("Giving basic zombie a rocket launcher."))
        return false;
    waypointIndex = 0;
    aimPoint = vector2(0.0f, 0.0f);
    return true;
}

void ai_basiczombie::ai_frame()
{
    l_player* target = nullptr;
    // Stops at the first primary player; without a level, target stays null and the zombie
    // patrols.
    for (int i = 0; level && i < level->getNumPlayers() && !target; ++i)
        if (level->getPlayer(i)->getType() == l_player::typePrimary)
            target = level->getPlayer(i);

    vector2 position = owner->getPosition();
    if (target && target->isAlive() && scene && !scene->isLineBlocked(target->getPosition(), position))
    {
        aimPoint = target->getPosition();
        // Y grows downwards, so adding lowers the aim: a target at y 500 is aimed at 550.
        if (target->isCrouched())
            aimPoint.y += crouchAimDrop;
        // Turned before firing, so that the shot uses this frame's aim.
        owner->aimAt(aimPoint);
        owner->fire();
    }
    else
        patrol(waypointIndex, aimPoint);
    // A standing zombie keeps looking at the last point.
    owner->aimAt(aimPoint);
}

void ai_basiczombie::ai_shutdown() { aimPoint = vector2(0.0f, 0.0f); }
