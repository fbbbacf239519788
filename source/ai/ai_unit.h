#pragma once

#include "level/l_brain.h"
#include "maths/vector2.h"

// The brain of a zombie. Made for its player by ai_makeBrain, which writes
// the player's keys and speeds from it; the player sets it up last and runs
// it once a frame while alive and physics-active. A brain steers its player
// only through the player's commands and queries.
class ai_unit : public l_brain
{
public:
    ai_unit();
    ~ai_unit() override;

    // Writes the player's twelve animation keys (the hero's, here).
    virtual void ai_setAnimations(l_player* player);
    // Jump power 650, run 240, back-run 115, walk 30 units per second.
    virtual void ai_setMovement(l_player* player);

    bool setup(l_player* owner, l_level* level, p_scene* scene) override;
    void frame() override;
    void shutdown() override;

protected:
    virtual bool ai_setup();
    virtual void ai_frame();
    virtual void ai_shutdown();

    // Walks towards waypoint waypointIndex and, once there, on to the next
    // (back to the first after the last). True when it walked, with
    // lookPoint ahead of the player in the walking direction. A player
    // without waypoints stands.
    bool patrol(int& waypointIndex, vector2& lookPoint);
    // The player's twelve keys, in its order.
    static void writeAnimationKeys(l_player* player, const char* const* keys);
    // Arms the player with the configured rocket launcher.
    bool giveRocketLauncher(const char* message);

    l_player* m_owner;
    l_level* m_level;
    p_scene* m_scene;
};
