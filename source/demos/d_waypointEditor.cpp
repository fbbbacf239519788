/*
 * Turns mouse drags and clicks into the start, end, enemy and waypoint areas of a level, and draws
 * those areas back as quads. The current mode decides what place and remove act on and what
 * drawOverlays shows. The level holds the areas in world coordinates; drawQuad takes the scroll
 * off for drawing. m_lastEnemy links the two enemy modes: a drag in Enemy Start sets it, drags in
 * Enemy Secondary add waypoints to it, and it must not outlive the enemy it points to.
 */
#include "demos/d_waypointEditor.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "level/l_player.h"

namespace
{
const d_toolTexts texts = {"Waypoint Editor", "effect_waypointEditor", "Creating waypoint editor effect.",
                           "Creating the default font for waypoint editor",
                           "Destroying default font for waypoint editor.",
                           "Freeing custom effect for waypoint editor.", 600, 430,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Exit", "Arrow Keys = Scroll",
                            "M = Change Mode", "E = Change Enemy Type", "Middle Click + Drag = Place",
                            "Right Click = Remove"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for waypoint editor.", "Creating level for waypoint editor.",
                                     "Destroying level for waypoint editor.",
                                     "Failed to load level for waypoint editor."};
const d_levelToolRules rules = {false, true, true, true, false, true, true, true, true};

// M steps through the modes in this order, and the values index modeTexts. modeCount must stay
// last, since it sizes that table and wraps the step: (3 + 1) % 4 is Player Start again.
enum mode { modePlayerStart, modePlayerEnd, modeEnemyStart, modeEnemySecondary, modeCount };
const char* const modeTexts[modeCount] = {"Player Start", "Player End", "Enemy Start", "Enemy Secondary"};
// The index of the chosen text is what addPlayer receives as the enemy's type, so reordering the
// table changes the type a name stands for.
const int enemyTypeCount = 5;
const char* const enemyTypeTexts[enemyTypeCount] = {"Primary Player", "Basic Zombie", "Constant Zombie",
                                                    "Pace Zombie", "Undefined Zombie"};

const int quadPass = 3;
const uint32_t otherEnemyColour = 0x88FF0000u;
const uint32_t selectedColour = 0x8800FF00u;
const uint32_t waypointColour = 0x880000FFu;
const vector2 enemySize(20.0f, 80.0f);
}

d_waypointEditor::d_waypointEditor()
    : d_levelTool(texts, levelTexts, rules), m_mode(0), m_enemyType(0), m_otherEnemyMesh(nullptr),
      m_selectedMesh(nullptr), m_waypointMesh(nullptr), m_lastEnemy(nullptr), m_dragStart(0.0f, 0.0f)
{
}

// A quad made before a failure stays in its member, where customShutdown finds it and gives it
// back.
bool d_waypointEditor::setupOwn()
{
    LOG_DEBUG("Creating Non-Type Mesh");
    if (!(m_otherEnemyMesh = createQuad(otherEnemyColour)))
        return false;
    LOG_DEBUG("Creating Active Type Mesh");
    if (!(m_selectedMesh = createQuad(selectedColour)))
        return false;
    LOG_DEBUG("Creating Inactive Type Mesh");
    if (!(m_waypointMesh = createQuad(waypointColour)))
        return false;
    m_mode = modePlayerStart;
    m_enemyType = 0;
    return true;
}

// A unit quad over two bones, its top edge on bone 0 and its bottom edge on
// bone 1, so setting the bones to a rectangle's edges stretches it over them.
g_mesh* d_waypointEditor::createQuad(uint32_t colour)
{
    g_mesh* mesh = m_renderSystem->createMesh(4, 2, 2);
    if (!mesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return nullptr;
    }
    // Vertices 0 and 1 follow bone 0, vertices 2 and 3 bone 1; the two triangles share the
    // diagonal from vertex 0 to vertex 2.
    mesh->setVertex(0, vector2(0, 0), colour, vector2(0, 0), 0, 0, 1, 0);
    mesh->setVertex(1, vector2(1, 0), colour, vector2(1, 0), 0, 0, 1, 0);
    mesh->setVertex(2, vector2(1, 1), colour, vector2(1, 1), 1, 0, 1, 0);
    mesh->setVertex(3, vector2(0, 1), colour, vector2(0, 1), 1, 0, 1, 0);
    mesh->setTriangle(0, 0, 1, 2, 0);
    mesh->setTriangle(1, 0, 2, 3, 0);
    mesh->setInitialBone(0, vector2(0, 0), vector2(1, 0));
    mesh->setInitialBone(1, vector2(0, 1), vector2(1, 1));
    mesh->setTransformedBone(0, vector2(0, 0), vector2(1, 0));
    mesh->setTransformedBone(1, vector2(0, 1), vector2(1, 1));
    return mesh;
}

bool d_waypointEditor::ownCommands()
{
    if (released(keyM))
        m_mode = (m_mode + 1) % modeCount;
    if (released(keyE))
        m_enemyType = (m_enemyType + 1) % enemyTypeCount;
    // The press is tested before the release, so when both fall in one frame the drag still starts
    // at this frame's point. Both ends are world points, so scrolling during a drag does not shift
    // its start.
    if (m_inputState->wasMouseButtonPressed(i_state::buttonMiddle))
        m_dragStart = pointerInWorld();
    if (clicked(i_state::buttonMiddle))
    {
        // Taken as dragged, not reordered: a drag up or left holds no point.
        vector2 end = pointerInWorld();
        place(rect(m_dragStart.x, m_dragStart.y, end.x, end.y));
    }
    if (clicked(i_state::buttonRight))
        remove(pointerInWorld());
    return true;
}

void d_waypointEditor::place(const rect& area)
{
    switch (m_mode)
    {
    case modePlayerStart:
        m_level.setPlayerStart(area);
        break;
    case modePlayerEnd:
        m_level.setPlayerEnd(area);
        break;
    case modeEnemyStart:
        m_lastEnemy = m_level.addPlayer(getConfigString("actor_sampleMale").c_str(), enemySize, area, m_enemyType);
        break;
    case modeEnemySecondary:
        // Without a last enemy there is nothing to add a waypoint to, and the drag is ignored.
        if (m_lastEnemy)
            m_level.addPlayerWaypoint(m_lastEnemy, area);
        break;
    }
}

// Acts only on what the current mode places; Enemy Secondary has no case, so a right click does
// nothing there. The player's start and end are not deleted but set to a zero rectangle.
void d_waypointEditor::remove(const vector2& point)
{
    switch (m_mode)
    {
    case modePlayerStart:
        if (m_level.getPlayerStart().containsPoint(point))
            m_level.setPlayerStart(rect(0, 0, 0, 0));
        break;
    case modePlayerEnd:
        if (m_level.getPlayerEnd().containsPoint(point))
            m_level.setPlayerEnd(rect(0, 0, 0, 0));
        break;
    case modeEnemyStart:
        for (int i = 0; i < m_level.getNumPlayers(); ++i)
        {
            l_player* player = m_level.getPlayer(i);
            if (player->getStartRect().containsPoint(point))
            {
                m_level.removePlayer(player);
                // Cleared whichever enemy was removed, so it cannot point to one the level has
                // dropped. After placing A and B and removing A, B is no longer selected, and
                // waypoint drags do nothing until another enemy is placed.
                m_lastEnemy = nullptr;
                // Leaves only the loop. The list has changed, so the index must not be used
                // further; where areas overlap, the first enemy in the level's order goes.
                break;
            }
        }
        break;
    }
}

void d_waypointEditor::drawQuad(g_mesh* mesh, const rect& area)
{
    // One mesh serves many rectangles, as its bones are set again before each draw. With the
    // scroll at 300, an area from x 500 to 620 is drawn from 200 to 320.
    float left = area.minX - m_scroll.x;
    float right = area.maxX - m_scroll.x;
    mesh->setTransformedBone(0, vector2(left, area.minY - m_scroll.y), vector2(right, area.minY - m_scroll.y));
    mesh->setTransformedBone(1, vector2(left, area.maxY - m_scroll.y), vector2(right, area.maxY - m_scroll.y));
    m_renderSystem->renderMesh(mesh, true, 0);
}

void d_waypointEditor::drawOverlays()
{
    m_renderSystem->setPass(quadPass);
    if (m_mode == modePlayerStart)
    {
        drawQuad(m_selectedMesh, m_level.getPlayerStart());
        return;
    }
    if (m_mode == modePlayerEnd)
    {
        drawQuad(m_selectedMesh, m_level.getPlayerEnd());
        return;
    }
    // Both enemy modes show the start area of every enemy, but waypoints only for the last one.
    // While m_lastEnemy is null, all are drawn with the other-enemy quad.
    for (int i = 0; i < m_level.getNumPlayers(); ++i)
    {
        l_player* player = m_level.getPlayer(i);
        if (player != m_lastEnemy)
        {
            drawQuad(m_otherEnemyMesh, player->getStartRect());
            continue;
        }
        drawQuad(m_selectedMesh, player->getStartRect());
        // Waypoint 0 is the start area itself, already shown as selected.
        for (int w = 1; w < player->getWaypointCount(); ++w)
            drawQuad(m_waypointMesh, player->getWaypoint(w));
    }
}

void d_waypointEditor::drawReadouts()
{
    drawText(modeTexts[m_mode], 600, 0);
    drawText(enemyTypeTexts[m_enemyType], 600, 15);
}

void d_waypointEditor::customShutdown()
{
    // The meshes go first, before the level and the frame's own resources.
    giveBack(m_waypointMesh, "Destroying inactive type mesh for waypoint editor.");
    giveBack(m_selectedMesh, "Destroying active type mesh for waypoint editor.");
    giveBack(m_otherEnemyMesh, "Destroying non-type mesh for waypoint editor.");
    d_levelTool::customShutdown();
    m_mode = modePlayerStart;
    m_enemyType = 0;
}
