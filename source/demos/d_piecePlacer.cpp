/*
 * Runs the load, carry, drop and clear cycle for one layer of a level. ownCommands() reads the
 * buttons, changes m_carried, and finally moves the carried piece to carryPoint(). The private
 * helpers map the same four operations onto the level's calls for the chosen layer, so a new layer
 * needs a case in add(), count(), move() and clear().
 */
#include "demos/d_piecePlacer.h"

#include "core/c_logger.h"
#include "core/c_main.h"
#include "input/i_keys.h"
#include "input/i_state.h"

d_piecePlacer::d_piecePlacer(layer which, const d_toolTexts& texts, const d_levelToolTexts& levelTexts,
                             const d_levelToolRules& rules, const d_placerTexts& placerTexts)
    : d_levelTool(texts, levelTexts, rules), m_layer(which), m_placerTexts(placerTexts), m_carried(0)
{
}

bool d_piecePlacer::ownCommands()
{
    if (clicked(i_state::buttonMiddle))
    {
        LOG_DEBUG(m_placerTexts.loading);
        c_string path;
        // Cancelling leaves m_carried alone, so a piece already in hand stays there.
        if (!askOpen(path, m_placerTexts.title, "All Files (*.*)", "*.*"))
            LOG_WARNING("Failed to get open file dialog.");
        else
        {
            int x, y;
            pointer(x, y);
            // The raw screen position is just a start; unless the piece is dropped or cleared in
            // this same call, the move at the end puts it at carryPoint().
            if (!add(path.c_str(), static_cast<float>(x), static_cast<float>(y)))
            {
                LOG_ERROR(m_placerTexts.failed);
                m_carried = -1;
                mainApp->exit();
                return false;
            }
            // Relies on the level appending new pieces, which makes the last index the new one:
            // with three pieces before, count() is now 4 and index 3 is carried.
            m_carried = count() - 1;
        }
    }
    if (clicked(i_state::buttonRight))
    {
        LOG_DEBUG(m_placerTexts.placing);
        m_carried = -1;
    }
    if (released(keyDelete))
    {
        LOG_DEBUG(m_placerTexts.clearing);
        clear();
        // The carried piece went with the layer, so its index must not be used again.
        m_carried = -1;
    }
    if (m_carried != -1)
        move(m_carried, carryPoint());
    return true;
}

vector2 d_piecePlacer::carryPoint() const
{
    // The object placer's view stays clamped, so the point under the pointer
    // is the camera's, not pointer plus scroll offset.
    if (m_layer == objectLayer)
    {
        int x, y;
        pointer(x, y);
        return m_level.screenToWorld(vector2(static_cast<float>(x), static_cast<float>(y)));
    }
    return pointerInWorld();
}

bool d_piecePlacer::add(const char* file, float x, float y)
{
    switch (m_layer)
    {
    case barrierLayer:
        return m_level.addBarrier(file, x, y);
    case foregroundLayer:
        return m_level.addForegroundObject(file, x, y);
    case objectLayer:
        return m_level.addObject(file, x, y);
    }
    return false;
}

int d_piecePlacer::count() const
{
    switch (m_layer)
    {
    case barrierLayer:
        return m_level.getNumBarriers();
    case foregroundLayer:
        return m_level.getNumForegroundObjects();
    case objectLayer:
        return m_level.getNumObjects();
    }
    return 0;
}

void d_piecePlacer::move(int index, const vector2& to)
{
    // Refuses an index outside the layer; in an empty one count() is 0, so even index 0 does
    // nothing.
    if (index < 0 || index >= count())
        return;
    switch (m_layer)
    {
    case barrierLayer:
        m_level.setBarrierPosition(index, to.x, to.y);
        break;
    case foregroundLayer:
        m_level.setForegroundObjectPosition(index, to.x, to.y);
        break;
    case objectLayer:
        m_level.setObjectPosition(index, to.x, to.y);
        break;
    }
}

void d_piecePlacer::clear()
{
    switch (m_layer)
    {
    case barrierLayer:
        m_level.clearBarriers();
        break;
    case foregroundLayer:
        m_level.clearForegroundObjects();
        break;
    case objectLayer:
        m_level.clearObjects();
        break;
    }
}
