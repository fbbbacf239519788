/*
 * Decides which part of the level is shown. Each update picks a target, the followed player or the
 * camera's own position, may lean it toward a focus point, moves part of the way there and builds
 * the view rectangle around the result. The player and timer are only borrowed, so they must stay
 * alive while set here.
 */
#include "level/l_camera.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "level/l_player.h"

const float l_camera::halfViewWidth = 400.0f;
const float l_camera::halfViewHeight = 300.0f;
const float l_camera::waterStrip = 200.0f;

l_camera::l_camera() { reset(); }

l_camera::~l_camera()
{
    LOG_DEBUG("Destroying level camera in deconstructor.");
    destroy();
}

// create runs this too, so following has to be set up after create.
void l_camera::reset()
{
    m_position = vector2();
    m_view = rect();
    m_focusEnabled = false;
    m_focusPoint = vector2();
    m_following = false;
    m_player = nullptr;
    m_clampToBounds = true;
    m_timer = nullptr;
}

bool l_camera::create(c_timer* timer)
{
    reset();
    m_timer = timer;
    return true;
}

void l_camera::destroy() { reset(); }

void l_camera::followPlayer(l_player* player)
{
    m_following = true;
    m_player = player;
}

void l_camera::stopFollowing()
{
    m_following = false;
    m_player = nullptr;
}

vector2 l_camera::catchUp(const vector2& from, const vector2& target, float fraction)
{
    // Above 1, as after a long frame, the camera would overshoot the target. At 0.25, going from
    // 100 to 200 gives 125.
    if (fraction > 1.0f)
        fraction = 1.0f;
    if (fraction < 0.0f)
        fraction = 0.0f;
    return from + (target - from) * fraction;
}

vector2 l_camera::leanToward(const vector2& target, const vector2& from, const vector2& focusPoint,
                             float minLength, float maxLength)
{
    // Direction and distance are measured from the camera but added to the target. With the camera
    // at (0, 0), target (10, 0), focus (500, 0) and limits 100 and 300, the result is (310, 0).
    vector2 d = focusPoint - from;
    float length = d.length();
    if (length > maxLength)
        length = maxLength;
    if (length < minLength)
        length = minLength;
    return target + d.normalized() * length;
}

rect l_camera::viewAround(const vector2& centre, const rect& bounds, bool clamp)
{
    rect view(centre.x - halfViewWidth, centre.y - halfViewHeight, centre.x + halfViewWidth,
              centre.y + halfViewHeight);
    if (!clamp)
        return view;
    // Left and top first, then right and bottom: a level narrower than the
    // view ends up aligned to its right edge.
    if (view.minX < bounds.minX)
    {
        float shift = bounds.minX - view.minX;
        view.minX += shift;
        view.maxX += shift;
    }
    if (view.minY < bounds.minY)
    {
        float shift = bounds.minY - view.minY;
        view.minY += shift;
        view.maxY += shift;
    }
    if (view.maxX > bounds.maxX)
    {
        // Both edges move together to keep the width: in a level 512 wide, a view of 0 to 800
        // becomes -288 to 512.
        float shift = view.maxX - bounds.maxX;
        view.minX -= shift;
        view.maxX -= shift;
    }
    if (view.maxY > bounds.maxY + waterStrip)
    {
        float shift = view.maxY - (bounds.maxY + waterStrip);
        view.minY -= shift;
        view.maxY -= shift;
    }
    return view;
}

void l_camera::update(const rect& bounds)
{
    vector2 prev = m_position;
    vector2 target = prev;
    if (m_following && m_player)
        target = m_player->getPosition();
    if (m_focusEnabled)
        target = leanToward(target, prev, m_focusPoint, getConfigFloat("minCameraFocusLength"),
                            getConfigFloat("maxCameraFocusLength"));
    // Without a timer the camera stays put, but the view is still rebuilt.
    float frameTime = m_timer ? (float)m_timer->getFrameTime() : 0.0f;
    m_position = catchUp(prev, target, frameTime * getConfigFloat("cameraCatchupFactor"));
    // Only the view is held inside the level; m_position keeps tracking the target past the edge.
    m_view = viewAround(m_position, bounds, m_clampToBounds);
}
