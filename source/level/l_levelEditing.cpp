// The editing entry points the level tools use.
#include "core/c_logger.h"
#include "level/l_barrier.h"
#include "level/l_level.h"
#include "level/l_object.h"

// Used by loading as well as by the tools, so a change here should be matched in build, which
// calls the background directly.
bool l_level::changeBackgroundTile(int x, int y, const char* surfaceFile, const char* normalFile)
{
    LOG_DEBUG("Changing background tile.");
    return m_background.changeTile(x, y, surfaceFile, normalFile);
}

void l_level::setBarrierPosition(int index, float x, float y) { m_barrierLayer.getBarrier(index)->setPosition(x, y); }

// Tests barriers in index order, so where two overlap the lower index wins.
int l_level::findBarrierAt(const vector2& point) const
{
    for (int i = 0; i < m_barrierLayer.getNumBarriers(); ++i)
        if (m_barrierLayer.getBarrier(i)->getRect().containsPoint(point))
            return i;
    return -1;
}

void l_level::setObjectPosition(int index, float x, float y) { m_objectLayer.getObject(index)->setPosition(x, y); }

// The index counts foreground pieces only, separately from the barrier layer's indices.
void l_level::setForegroundObjectPosition(int index, float x, float y)
{
    m_foreground.getBarrier(index)->setPosition(x, y);
}
