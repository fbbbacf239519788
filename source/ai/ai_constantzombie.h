#pragma once

#include "ai/ai_unit.h"

// Stands and fires its rocket launcher at its waypoints in turn: waypoint 0
// (its own start area) first, then 1 to the last over and over.
class ai_constantzombie : public ai_unit
{
public:
    ai_constantzombie();

    void ai_setAnimations(l_player* player) override;

    int getWaypointIndex() const { return m_waypointIndex; }

protected:
    bool ai_setup() override;
    void ai_frame() override;

private:
    int m_waypointIndex;
};
