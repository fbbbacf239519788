#pragma once

#include "demos/d_levelTool.h"

// "Waypoint Editor": sets a level's player start and end areas, its enemies and their waypoints.
class d_waypointEditor : public d_levelTool
{
public:
    d_waypointEditor();
};
