// Which barrier ends continue into a neighbour along the same line. A floor
// drawn as many segments end to end must carry a particle as one surface:
// without this the sweep meets the next segment's end point first and turns
// the particle up along the rounded corner, so running bodies hop at every
// joint. (Chain shapes with ghost vertices do the same in other 2-D engines.)
#include <limits>
#include <vector>

#include "physics/p_barrier.h"
#include "physics/p_barrierTree.h"

namespace
{
// End points this close are one point: barrier files keep six significant
// digits, and placed barriers add their offsets in float.
const float sharedPointDistance = 0.05f;
// Directions at most 3 degrees apart continue one line (cos 3 degrees).
const float continuingCosine = 0.99863f;

void collect(p_barrier* barrier, void* context) { static_cast<std::vector<p_barrier*>*>(context)->push_back(barrier); }

bool samePoint(const vector2& a, const vector2& b)
{
    return (a - b).lengthSquared() <= sharedPointDistance * sharedPointDistance;
}

// Whether `other` starts at `end` and goes on in the direction from `from` to `end`.
bool continuesPast(const vector2& from, const vector2& end, const p_barrier* other)
{
    vector2 beyond;
    if (samePoint(other->getPointA(), end))
        beyond = other->getPointB();
    else if (samePoint(other->getPointB(), end))
        beyond = other->getPointA();
    else
        return false;
    vector2 in = end - from;
    vector2 out = beyond - end;
    float lengths = in.length() * out.length();
    return lengths > 0.0f && in.dot(out) >= continuingCosine * lengths;
}
}

void p_barrierTree::updateJoins()
{
    if (!m_joinsStale || !m_root)
        return;
    m_joinsStale = false;

    const float inf = std::numeric_limits<float>::infinity();
    std::vector<p_barrier*> all;
    query(rect(-inf, -inf, inf, inf), collect, &all);

    std::vector<p_barrier*> near;
    for (p_barrier* barrier : all)
    {
        const vector2& a = barrier->getPointA();
        const vector2& b = barrier->getPointB();
        bool joined[2] = {false, false};
        const vector2* ends[2] = {&a, &b};
        for (int e = 0; e < 2; ++e)
        {
            const vector2& end = *ends[e];
            const vector2& from = *ends[1 - e];
            near.clear();
            query(rect(end.x - sharedPointDistance, end.y - sharedPointDistance, end.x + sharedPointDistance,
                       end.y + sharedPointDistance),
                  collect, &near);
            for (const p_barrier* other : near)
                if (other != barrier && continuesPast(from, end, other))
                    joined[e] = true;
        }
        barrier->setJoins(joined[0], joined[1]);
    }
}
