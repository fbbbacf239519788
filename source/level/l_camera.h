#pragma once

#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class l_player;

// Decides which 800 by 600 window of the world is drawn: follows a player,
// leans toward a focus point, catches up smoothly and stays inside the level
// but for a strip below its bottom where the water shows.
class l_camera
{
public:
    static const float halfViewWidth;
    static const float halfViewHeight;
    // How far below the level's bottom the view may reach (the water).
    static const float waterStrip;

    l_camera();
    ~l_camera();

    bool create(c_timer* timer);
    void destroy();

    void followPlayer(l_player* player);
    void stopFollowing();
    void setPosition(const vector2& centre) { m_position = centre; }
    void setFocusPoint(const vector2& point) { m_focusPoint = point; }
    void setFocusEnabled(bool enabled) { m_focusEnabled = enabled; }
    void setClampToBounds(bool clamp) { m_clampToBounds = clamp; }

    rect getViewRect() const { return m_view; }
    vector2 getPosition() const { return m_position; }
    bool isFollowing() const { return m_following; }
    l_player* getFollowedPlayer() const { return m_player; }

    void update(const rect& bounds);

    // The centre one catch-up step takes from `from` toward `target`; the
    // step's fraction is at most 1, so a long frame lands on the target
    // instead of overshooting it.
    static vector2 catchUp(const vector2& from, const vector2& target, float fraction);
    // The target leaned from `target` toward the focus point by a length
    // kept between the two limits (the minimum wins when they cross).
    static vector2 leanToward(const vector2& target, const vector2& from, const vector2& focusPoint,
                              float minLength, float maxLength);
    // The 800 by 600 view around centre, shifted into the bounds when clamping.
    static rect viewAround(const vector2& centre, const rect& bounds, bool clamp);

private:
    l_camera(const l_camera&) = delete;
    l_camera& operator=(const l_camera&) = delete;

    void reset();

    vector2 m_position;
    rect m_view;
    bool m_focusEnabled;
    vector2 m_focusPoint;
    bool m_following;
    l_player* m_player;
    bool m_clampToBounds;
    c_timer* m_timer;
};
