/*
 * Fills in the hooks of d_levelTool for a viewer of enemy areas. In a frame ownCommands fixes the
 * world point under the pointer, drawOverlays tests the areas against it while drawing them, and
 * drawReadouts prints the outcome, so the three depend on being called in that order. One unit
 * quad, made in setupOwn, serves for all the areas.
 */
#include "demos/d_levelDebugger.h"

#include <sstream>
#include <string>

#include "core/c_logger.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_player.h"
#include "maths/rect.h"

namespace
{
const d_toolTexts texts = {"Level Debugger", "effect_levelDebugger", "Creating level debugger effect.",
                           "Creating the default font for level debugger",
                           "Destroying default font for level debugger.",
                           "Freeing custom effect for level debugger.", 600, 430,
                           {"F2 = New", "F3 = Open", "Escape = Exit", "Arrow Keys = Scroll"}};
const d_levelToolTexts levelTexts = {"Creating physics scene for level debugger.", "Creating level for level debugger.",
                                     "Destroying level for level debugger.",
                                     "Failed to load level for level debugger."};
// The flags are positional, so they must stay in the order in which d_levelToolRules declares its
// members.
const d_levelToolRules rules = {true, true, true, true, false, true, true, true, false};

const int quadPass = 3;

std::string readout(const char* label, int value)
{
    std::ostringstream text;
    text << label << value;
    return text.str();
}
}

d_levelDebugger::d_levelDebugger()
    : d_levelTool(texts, levelTexts, rules), m_quad(nullptr), m_target(0.0f, 0.0f), m_selected(-1)
{
}

bool d_levelDebugger::setupOwn()
{
    LOG_DEBUG("Creating quad mesh for level debugger.");
    // The mesh helper logs the Error when the render system gives no mesh.
    m_quad = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, 1.0f, 1.0f), 0xFFFFFFFFu);
    return m_quad != nullptr;
}

bool d_levelDebugger::ownCommands()
{
    // The same point the main light and the cursor are given next.
    m_target = pointerTarget();
    // True lets the base frame go on to the light, the camera and the drawing; false would end the
    // frame here.
    return true;
}

// Stretches the unit quad to the area's size and shifts it by the distance from the view's corner:
// an area from x 500 to 628 in a view starting at 400 gets width 128 and shift 100.
void d_levelDebugger::drawArea(const rect& area, const rect& view, float red, float green)
{
    m_effect->setFloat("quadWidth", area.maxX - area.minX);
    m_effect->setFloat("quadHeight", area.maxY - area.minY);
    m_effect->setFloat("quadShiftX", area.minX - view.minX);
    m_effect->setFloat("quadShiftY", area.minY - view.minY);
    m_effect->setFloat("quadAlpha", 0.5f);
    m_effect->setFloat("quadColorR", red);
    m_effect->setFloat("quadColorG", green);
    m_effect->setFloat("quadColorB", 0.0f);
    m_renderSystem->renderMesh(m_quad, false, 0);
}

void d_levelDebugger::drawOverlays()
{
    m_renderSystem->setPass(quadPass);
    rect view = m_level.getCameraViewRect();
    // Cleared on every draw, so a pointer that has left all the areas reads -1.
    m_selected = -1;
    for (int i = 0; i < m_level.getNumPlayers(); ++i)
    {
        l_player* player = m_level.getPlayer(i);
        // Players of type 0 are passed over before either test, so they are neither outlined nor
        // selectable.
        if (player->getType() == 0)
            continue;
        rect start = player->getStartRect();
        // The -1 test lets the lowest index win where areas overlap: with players 2 and 5 both
        // under the pointer, 2 is kept.
        if (m_selected == -1 && start.containsPoint(m_target))
            m_selected = i;
        drawArea(start, view, 1.0f, 0.0f);
        for (int w = 0; w < player->getWaypointCount(); ++w)
        {
            rect waypoint = player->getWaypoint(w);
            if (m_selected == -1 && waypoint.containsPoint(m_target))
                m_selected = i;
            drawArea(waypoint, view, 0.0f, 1.0f);
        }
    }
}

void d_levelDebugger::drawReadouts()
{
    std::ostringstream target;
    target << "Target = (" << m_target.x << ", " << m_target.y << ")";
    drawText(target.str().c_str(), 600, 0);
    // The temporary string lives to the end of the statement, so its c_str() pointer holds for the
    // whole drawText call.
    drawText(readout("Selected Barrier: ", m_level.findBarrierAt(m_target)).c_str(), 600, 15);
    drawText(readout("Selected Player: ", m_selected).c_str(), 600, 30);
}

void d_levelDebugger::customShutdown()
{
    d_levelTool::customShutdown();
    // The quad goes last, after the effect.
    giveBack(m_quad, "Destroying quad mesh for level debugger.");
    m_selected = -1;
}
