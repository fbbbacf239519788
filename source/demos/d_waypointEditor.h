#pragma once

#include "demos/d_levelTool.h"
#include "maths/rect.h"

class g_mesh;
class l_player;

// "Waypoint Editor": sets a level's player start and end areas, its enemies and their waypoints.
// M picks what a middle drag places, E the type of the next enemy; the
// rectangles show as translucent quads over the paused level.
class d_waypointEditor : public d_levelTool
{
public:
    d_waypointEditor();

protected:
    bool setupOwn() override;
    void resetSelection() override { m_lastEnemy = nullptr; }
    bool ownCommands() override;
    void drawOverlays() override;
    void drawReadouts() override;
    void customShutdown() override;

private:
    g_mesh* createQuad(uint32_t colour);
    void place(const rect& area);
    void remove(const vector2& point);
    void drawQuad(g_mesh* mesh, const rect& area);

    int m_mode;
    int m_enemyType;
    g_mesh* m_otherEnemyMesh;
    g_mesh* m_selectedMesh;
    g_mesh* m_waypointMesh;
    // The enemy placed last, the one a waypoint drag adds to; the level owns it.
    l_player* m_lastEnemy;
    // World point of the last middle press; kept for the whole run.
    vector2 m_dragStart;
};
