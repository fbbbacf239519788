#pragma once

#include "demos/d_levelTool.h"

class g_mesh;
class rect;

// "Level Debugger": shows a level with its enemies' start and waypoint areas.
// It never changes or saves the level; it reads out the world point under the
// pointer and the barrier and enemy found there.
class d_levelDebugger : public d_levelTool
{
public:
    d_levelDebugger();

protected:
    bool setupOwn() override;
    bool ownCommands() override;
    void drawOverlays() override;
    void drawReadouts() override;
    void customShutdown() override;

private:
    void drawArea(const rect& area, const rect& view, float red, float green);

    // A unit square placed and coloured through the effect when drawn.
    g_mesh* m_quad;
    // This frame's world point under the pointer, rounded down.
    vector2 m_target;
    // The first enemy (index into the level's players) whose start area or a
    // waypoint holds the target; -1 for none. Worked out as the areas are drawn.
    int m_selected;
};
