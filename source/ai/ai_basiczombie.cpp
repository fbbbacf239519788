/*
 * Each frame picks between attacking and patrolling, and both branches leave their result in one
 * shared aim point. The attack branch sets it from the target, while patrol receives it along with
 * the waypoint index. The closing aim call then applies whichever point was left there.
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

ai_basiczombie::ai_basiczombie() : m_waypointIndex(0) {}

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
    // On failure the waypoint index and aim point keep their previous values.
    if (!giveRocketLauncher("Giving basic zombie a rocket launcher."))
        return false;
    m_waypointIndex = 0;
    m_aimPoint = vector2(0.0f, 0.0f);
    return true;
}

void ai_basiczombie::ai_frame()
{
    l_player* target = nullptr;
    // Stops at the first primary player; with no level, the target stays null and the zombie
    // patrols.
    for (int i = 0; m_level && i < m_level->getNumPlayers() && !target; ++i)
        if (m_level->getPlayer(i)->getType() == l_player::typePrimary)
            target = m_level->getPlayer(i);

    vector2 position = m_owner->getPosition();
    // Sight is tested to the target's own position, not the lowered aim point.
    if (target && target->isAlive() && m_scene && !m_scene->isLineBlocked(target->getPosition(), position))
    {
        m_aimPoint = target->getPosition();
        // Y grows downwards: a crouching target at y 500 is aimed at y 550.
        if (target->isCrouched())
            m_aimPoint.y += crouchAimDrop;
        m_owner->aimAt(m_aimPoint);
        m_owner->fire();
    }
    else
        patrol(m_waypointIndex, m_aimPoint);
    // A standing zombie keeps looking at the last point.
    m_owner->aimAt(m_aimPoint);
}

void ai_basiczombie::ai_shutdown() { m_aimPoint = vector2(0.0f, 0.0f); }
