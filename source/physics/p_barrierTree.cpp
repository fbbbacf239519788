/*
 * Keeps barriers in a quadtree and hands those whose boxes overlap a query to a callback, oldest
 * first. An added barrier gets a rising serial and sinks from the root to the deepest cell that
 * holds its box; on the way back up, every cell it passed renews its count and reach box, and
 * removal does the same. A query uses those counts and boxes to skip branches, gathers its finds
 * in one shared list, sorts them by serial and only then calls back. The root must be made by
 * create first; until then adding, removing and querying do nothing.
 */
#include "physics/p_barrierTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "physics/p_barrier.h"
#include "physics/p_collision.h"

namespace
{
const c_factoryTexts nodeTexts = {nullptr, "Failed to allocate memory for tree node", nullptr, nullptr};
const c_factoryTexts rootTexts = {"Allocating memory for root node in physics barrier tree.",
                                  "Failed to allocate memory for root node for physics barrier tree.", nullptr,
                                  nullptr};

// Shorter lists are simply scanned.
const size_t indexedListLength = 16;

bool leftEdgeBefore(const std::pair<float, size_t>& a, const std::pair<float, size_t>& b) { return a.first < b.first; }

// Each add call takes a new serial, so two finds do not tie and the unstable std::sort still gives
// one fixed order.
bool addedBefore(const p_barrierTree::found& a, const p_barrierTree::found& b) { return a.first < b.first; }

// Grows a reach box; a box with a NaN edge overlaps nothing and is left out.
void grow(rect& reach, bool& empty, const rect& box)
{
    if (hasNaNEdge(box))
        return;
    // The first usable box replaces the default one instead of being merged with it, so the
    // default's own position never stretches the reach.
    reach = empty ? box : reach.merged(box);
    empty = false;
}
}

p_barrierTree::treeNode::treeNode()
    : m_widest(0.0f), m_subtreeCount(0), m_depth(0), m_created(false)
{
}

p_barrierTree::treeNode::~treeNode()
{
    destroy();
}

void p_barrierTree::treeNode::allocateChildren()
{
    vector2 c = m_bounds.getCenter();
    // collect lists its reach flags in this same order, so the two must change together. With
    // bounds 0..100 on both axes, child 1 covers x 50..100, y 0..50.
    const rect quadrants[4] = {rect(m_bounds.minX, m_bounds.minY, c.x, c.y), rect(c.x, m_bounds.minY, m_bounds.maxX, c.y),
                               rect(m_bounds.minX, c.y, c.x, m_bounds.maxY), rect(c.x, c.y, m_bounds.maxX, m_bounds.maxY)};
    for (int i = 0; i < 4; ++i)
    {
        if (m_children[i])
            continue;
        m_children[i] = c_makeOwned<treeNode>(nodeTexts, C_LOG_SITE);
        if (m_children[i])
            m_children[i]->m_bounds = quadrants[i];
    }
}

// Allocates the four children but leaves them uncreated; each gets its own children when an add
// first passes through its parent. So the tree deepens one level at a time where barriers are, and
// a second call on a created cell changes nothing.
bool p_barrierTree::treeNode::create(rect newBounds, int newDepth)
{
    if (m_created)
        return true;
    m_bounds = newBounds;
    m_barriers.clear();
    m_barrierBounds.clear();
    m_serials.clear();
    m_byLeftEdge.clear();
    m_widest = 0.0f;
    allocateChildren();
    m_depth = newDepth;
    m_created = true;
    return true;
}

bool p_barrierTree::treeNode::addBarrier(p_barrier* barrier, int maxDepth, unsigned long long serial)
{
    // With a maxDepth of 2, cells at depths 0 and 1 try to pass the barrier down and a cell at
    // depth 2 keeps whatever reaches it.
    if (m_depth < maxDepth)
    {
        if (m_children[0])
        {
            for (int i = 0; i < 4; ++i)
                if (m_children[i] && !m_children[i]->m_created)
                    m_children[i]->create(m_children[i]->m_bounds, m_depth + 1);
            // The first child that wholly holds the box takes it; a box across
            // a quadrant line stays here.
            for (int i = 0; i < 4; ++i)
            {
                if (m_children[i] && m_children[i]->m_bounds.containsRect(barrier->getBounds()))
                {
                    // A refusal goes up before any count changes, so a barrier already listed
                    // leaves the cells above as they were.
                    if (!m_children[i]->addBarrier(barrier, maxDepth, serial))
                        return false;
                    ++m_subtreeCount;
                    updateReach();
                    return true;
                }
            }
        }
        else
        {
            LOG_ERROR("Oops. Error in quadtree.");
            allocateChildren();
        }
    }
    if (std::find(m_barriers.begin(), m_barriers.end(), barrier) != m_barriers.end())
        return false;
    listBarrier(barrier, serial);
    ++m_subtreeCount;
    updateReach();
    return true;
}

// Rebuilt from nothing, so it can shrink after a removal. It reads only one level down, which is
// enough because the recursion updates the child before its parent.
void p_barrierTree::treeNode::updateReach()
{
    bool empty = true;
    m_ownReach = rect();
    for (const rect& box : m_barrierBounds)
        grow(m_ownReach, empty, box);
    m_subtreeReach = m_ownReach;
    for (int i = 0; i < 4; ++i)
        if (m_children[i] && m_children[i]->m_subtreeCount > 0)
            grow(m_subtreeReach, empty, m_children[i]->m_subtreeReach);
}

void p_barrierTree::treeNode::listBarrier(p_barrier* barrier, unsigned long long serial)
{
    const rect& box = barrier->getBounds();
    m_barriers.push_back(barrier);
    // This is a copy: a barrier that moves keeps its old box here until it is removed and added
    // again.
    m_barrierBounds.push_back(box);
    m_serials.push_back(serial);
    // A box with a NaN edge overlaps nothing; it goes to the end of the index.
    float left = std::isnan(box.minX) ? std::numeric_limits<float>::infinity() : box.minX;
    std::pair<float, size_t> entry(left, m_barriers.size() - 1);
    m_byLeftEdge.insert(std::upper_bound(m_byLeftEdge.begin(), m_byLeftEdge.end(), entry, leftEdgeBefore), entry);
    // The argument order matters: std::max returns its first argument when the comparison involves
    // NaN, so a NaN width never gets into m_widest.
    m_widest = std::max(m_widest, box.maxX - box.minX);
}

void p_barrierTree::treeNode::unlistBarrier(size_t position)
{
    m_barriers.erase(m_barriers.begin() + position);
    m_barrierBounds.erase(m_barrierBounds.begin() + position);
    m_serials.erase(m_serials.begin() + position);
    // Erasing shifts later list positions down, so the index must follow. Removing position 1 of
    // 0..3 drops its entry and turns 2 and 3 into 1 and 2; the left edges are untouched, so the
    // order holds.
    for (size_t i = 0; i < m_byLeftEdge.size();)
    {
        if (m_byLeftEdge[i].second == position)
        {
            m_byLeftEdge.erase(m_byLeftEdge.begin() + i);
            continue;
        }
        if (m_byLeftEdge[i].second > position)
            --m_byLeftEdge[i].second;
        ++i;
    }
    m_widest = 0.0f;
    for (const rect& box : m_barrierBounds)
        m_widest = std::max(m_widest, box.maxX - box.minX);
}

void p_barrierTree::treeNode::collectOwn(const rect& box, std::vector<found>& out) const
{
    if (m_barriers.size() <= indexedListLength)
    {
        for (size_t i = 0; i < m_barriers.size(); ++i)
            if (m_barrierBounds[i].overlaps(box))
                out.push_back(found(m_serials[i], m_barriers[i]));
        return;
    }
    // Only boxes whose left edge lies within the widest box's width of the
    // query can reach it. The search starts a little further left, since the
    // width and the subtraction both round in float and a box touching the
    // query by its right edge still counts.
    float slack = (std::abs(box.minX) + m_widest) * 1e-6f;
    // With a query starting at x 100 and a widest box of 20, the search starts just below 80: a
    // box starting at 79 ends by 99 and cannot touch it. The loop stops once left edges pass the
    // query's right edge.
    std::pair<float, size_t> from(box.minX - m_widest - slack, 0);
    for (std::vector<std::pair<float, size_t>>::const_iterator it =
             std::lower_bound(m_byLeftEdge.begin(), m_byLeftEdge.end(), from, leftEdgeBefore);
         it != m_byLeftEdge.end() && it->first <= box.maxX; ++it)
        if (m_barrierBounds[it->second].overlaps(box))
            out.push_back(found(m_serials[it->second], m_barriers[it->second]));
}

bool p_barrierTree::treeNode::removeBarrier(p_barrier* barrier, bool deleteIt)
{
    if (!m_created)
        return false;
    // Searched by pointer through the cells rather than by box, so a barrier whose box has changed
    // since it was added is still found.
    std::vector<p_barrier*>::iterator it = std::find(m_barriers.begin(), m_barriers.end(), barrier);
    if (it != m_barriers.end())
    {
        // The lists let go of the barrier before it may be deleted, and the updates after that use
        // only stored boxes. With deleteIt false the barrier lives on and the tree will no longer
        // delete it.
        unlistBarrier(static_cast<size_t>(it - m_barriers.begin()));
        if (deleteIt)
            delete barrier;
        --m_subtreeCount;
        updateReach();
        return true;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (m_children[i] && m_children[i]->removeBarrier(barrier, deleteIt))
        {
            --m_subtreeCount;
            updateReach();
            return true;
        }
    }
    return false;
}

void p_barrierTree::treeNode::collect(rect box, std::vector<found>& out) const
{
    if (!m_created)
    {
        if (!m_barriers.empty())
            LOG_ERROR("Quadtree error: barriers in uncreated cell.");
        return;
    }
    // A cell's own barriers are tested whatever its bounds, so barriers
    // outside the tree's bounds (kept in the root) are still found.
    if (!m_barriers.empty() && m_ownReach.overlaps(box))
        collectOwn(box, out);
    if (!m_bounds.overlaps(box) || !m_children[0])
        return;
    // A child lists only barriers inside its quadrant, so a quadrant the box
    // misses is skipped without touching the child.
    vector2 c = m_bounds.getCenter();
    // Both sides include the centre line, so a box touching it visits both. With the centre at
    // (50, 50), a query of x 10..50, y 60..70 reaches children 2 and 3.
    const bool left = box.minX <= c.x, right = box.maxX >= c.x;
    const bool top = box.minY <= c.y, bottom = box.maxY >= c.y;
    const bool reach[4] = {left && top, right && top, left && bottom, right && bottom};
    for (int i = 0; i < 4; ++i)
        if (m_children[i] && reach[i] && m_children[i]->m_subtreeCount > 0 && m_children[i]->m_subtreeReach.overlaps(box))
            m_children[i]->collect(box, out);
}

// Deletes the barriers as well as the cells, then returns the cell to its uncreated state. The
// destructor calls it again, which finds the lists already empty.
void p_barrierTree::treeNode::destroy()
{
    for (int i = 0; i < 4; ++i)
    {
        if (m_children[i])
        {
            m_children[i]->destroy();
            m_children[i].reset();
        }
    }
    for (p_barrier* barrier : m_barriers)
        delete barrier;
    m_barriers.clear();
    m_barrierBounds.clear();
    m_serials.clear();
    m_byLeftEdge.clear();
    m_widest = 0.0f;
    m_ownReach = rect();
    m_subtreeReach = rect();
    m_subtreeCount = 0;
    m_bounds = rect();
    m_depth = 0;
    m_created = false;
}

p_barrierTree::p_barrierTree() : m_root(nullptr), m_maxDepth(0), m_joinsStale(false), m_nextSerial(0) {}

p_barrierTree::~p_barrierTree()
{
    LOG_DEBUG("Destroying physics barrier tree in deconstructor");
    destroy();
}

bool p_barrierTree::create(rect bounds, int maxDepth)
{
    // Any earlier tree goes first, along with the barriers it owns, and serials start again from
    // 0.
    destroy();
    m_root = c_makeOwned<treeNode>(rootTexts, C_LOG_SITE);
    if (!m_root)
        return false;
    m_root->create(bounds, 0);
    m_bounds = bounds;
    m_maxDepth = maxDepth;
    return true;
}

void p_barrierTree::addBarrier(p_barrier* barrier)
{
    if (m_root && barrier)
    {
        // A refused duplicate still uses up a serial; gaps do no harm, since only the order of
        // serials counts.
        m_root->addBarrier(barrier, m_maxDepth, m_nextSerial++);
        m_joinsStale = true;
    }
}

void p_barrierTree::removeBarrier(p_barrier* barrier, bool deleteIt)
{
    if (m_root && barrier && m_root->removeBarrier(barrier, deleteIt))
        m_joinsStale = true;
}

void p_barrierTree::query(rect box, p_barrierCallback callback, void* context) const
{
    if (!m_root || !callback)
        return;
    // Gathered first, since the cells visited in the tree's own order would
    // hand a barrier listed higher up ahead of an older one further down.
    m_found.clear();
    m_root->collect(box, m_found);
    std::sort(m_found.begin(), m_found.end(), addedBefore);
    // This loop walks m_found itself, and a nested query would clear and refill it underneath,
    // which is why a callback may not start one.
    for (const found& barrier : m_found)
        callback(barrier.second, context);
}

void p_barrierTree::destroy()
{
    if (m_root)
    {
        m_root->destroy();
        m_root.reset();
    }
    m_bounds = rect();
    m_maxDepth = 0;
    m_joinsStale = false;
    m_nextSerial = 0;
}
