#pragma once

#include "ai/ai_unit.h"

// Walks its waypoints unarmed, looking where it goes.
class ai_pacezombie : public ai_unit
{
public:
    ai_pacezombie();

    void ai_setAnimations(l_player* player) override;

    int getWaypointIndex() const { return m_waypointIndex; }

protected:
    bool ai_setup() override;
    void ai_frame() override;

private:
    int m_waypointIndex;
};
