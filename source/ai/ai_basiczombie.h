#pragma once

#include "ai/ai_unit.h"

// Shoots the primary player on sight with its rocket launcher; otherwise
// patrols its waypoints, looking where it walks.
class ai_basiczombie : public ai_unit
{
public:
    ai_basiczombie();

    void ai_setAnimations(l_player* player) override;

    vector2 getAimPoint() const { return m_aimPoint; }
    int getWaypointIndex() const { return m_waypointIndex; }

protected:
    bool ai_setup() override;
    void ai_frame() override;
    void ai_shutdown() override;

private:
    vector2 m_aimPoint;
    int m_waypointIndex;
};
