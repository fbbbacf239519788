/*
 * Carries the menu from one stage to the next over a set time. change() records the next stage and
 * the start time, settle() makes it the current one when the time is up, and transitionQuad()
 * turns a fraction of that time into a place and an opacity. A transition runs just as long as
 * m_next differs from m_current, so a change() to the current stage starts none.
 */
#include "demos/d_menuStages.h"

namespace
{
const float screenWidth = 800.0f;
const float screenHeight = 600.0f;
}

d_menuStages::d_menuStages()
    : m_current(0), m_next(0), m_incomingType(0), m_outgoingType(0), m_duration(0), m_start(0), m_entered{}
{
}

bool d_menuStages::transitionQuad(int type, bool incoming, float t, quadPlacement& out)
{
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    // The incoming stage shrinks from its swollen size as the outgoing one
    // swells: its growth runs on the remaining time.
    float s = incoming ? 1.0f - t : t;
    float alpha = incoming ? t * t : (1.0f - t) * (1.0f - t);
    float grow;
    switch (type)
    {
    case 0:
        out = {0.0f, 0.0f, screenWidth, screenHeight, 1.0f};
        return true;
    case 1:
        grow = 0.0f;
        break;
    case 2:
        grow = 300.0f;
        break;
    case 3:
        grow = 600.0f;
        break;
    default:
        return false;
    }
    // Half the growth goes to each side, which keeps the quad centred: type 2 going out at t 0.5
    // gives x and y of -75, a size of 950 by 750 and alpha 0.25.
    out = {-grow / 2.0f * s, -grow / 2.0f * s, screenWidth + grow * s, screenHeight + grow * s, alpha};
    return true;
}

void d_menuStages::show(int stage)
{
    // Making both equal also ends a running transition, and settle() then does not report it.
    m_current = stage;
    m_next = stage;
}

void d_menuStages::change(int next, int incomingType, int outgoingType, int duration, unsigned now)
{
    m_next = next;
    m_incomingType = incomingType;
    m_outgoingType = outgoingType;
    m_duration = duration;
    m_start = now;
    if (next >= 0 && next < stageCount)
        m_entered[next] = now;
}

bool d_menuStages::settle(unsigned now)
{
    // Signed: a clock that stepped back never ends a transition early.
    if (!inTransition() || static_cast<int>(now - m_start) < m_duration)
        return false;
    m_current = m_next;
    return true;
}

float d_menuStages::progress(unsigned now) const
{
    return static_cast<float>(now - m_start) / static_cast<float>(m_duration);
}

unsigned d_menuStages::enteredAt(int stage) const
{
    return stage >= 0 && stage < stageCount ? m_entered[stage] : 0;
}
