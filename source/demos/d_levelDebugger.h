#pragma once

#include "demos/d_levelTool.h"

// "Level Debugger": shows a level with its enemies' start and waypoint areas.
class d_levelDebugger : public d_levelTool
{
public:
    d_levelDebugger();
};
