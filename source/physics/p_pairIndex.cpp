/*
 * Finds possible collision partners by a sweep along x. A build sorts bodies into per-group lists
 * by left edge, and a query binary-searches the partner group's list, then walks right until left
 * edges pass the box. Bounds and list positions are read back from the same body list, so its
 * order must not change between the two. Each query overwrites the result of the one before.
 */
#include "physics/p_pairIndex.h"

#include <algorithm>
#include <cmath>

#include "physics/p_body.h"
#include "physics/p_collision.h"

namespace
{
bool leftEdgeBefore(const std::pair<float, size_t>& a, const std::pair<float, size_t>& b) { return a.first < b.first; }
}

p_pairIndex::p_pairIndex()
{
    // A group has no initialiser for its width, and find reads it even before a first build.
    for (group& g : m_groups)
        g.widest = 0.0f;
}

void p_pairIndex::build(const std::vector<std::unique_ptr<p_body>>& bodies)
{
    for (group& g : m_groups)
    {
        g.byLeftEdge.clear();
        g.widest = 0.0f;
    }
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        const p_body* body = bodies[i].get();
        int slot = body->getCollisionGroup();
        const rect& bounds = body->getBounds();
        // Bounds with a NaN edge overlap nothing, so such a body meets no one.
        if (slot < 0 || slot >= groupSlots || !body->isActive() || hasNaNEdge(bounds))
            continue;
        group& g = m_groups[slot];
        g.byLeftEdge.push_back(std::make_pair(bounds.minX, i));
        g.widest = std::max(g.widest, bounds.maxX - bounds.minX);
    }
    for (group& g : m_groups)
        std::sort(g.byLeftEdge.begin(), g.byLeftEdge.end());
    m_found.reserve(bodies.size());
}

const std::vector<size_t>& p_pairIndex::find(const std::vector<std::unique_ptr<p_body>>& bodies, size_t i,
                                             size_t after, const rect& box)
{
    m_found.clear();
    int partner = p_body::partnerGroup(bodies[i]->getCollisionGroup());
    if (partner < 0 || partner >= groupSlots || hasNaNEdge(box))
        return m_found;
    // With widest 4 and a box from 10 to 12, left edges from just under 6 up to 12 are tried; a
    // body starting at 5 ends by 9.
    const group& g = m_groups[partner];
    // Bounds that reach the box start within the widest bounds' width of it;
    // the search starts a little further left for float rounding.
    float slack = (std::abs(box.minX) + g.widest) * 1e-6f;
    std::pair<float, size_t> from(box.minX - g.widest - slack, 0);
    for (std::vector<std::pair<float, size_t>>::const_iterator it =
             std::lower_bound(g.byLeftEdge.begin(), g.byLeftEdge.end(), from, leftEdgeBefore);
         it != g.byLeftEdge.end() && it->first <= box.maxX; ++it)
        if (it->second > after && bodies[it->second]->getBounds().overlaps(box))
            m_found.push_back(it->second);
    // Hits were gathered by left edge, so sorting restores list order.
    std::sort(m_found.begin(), m_found.end());
    return m_found;
}
