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

bool addedBefore(const p_barrierTree::found& a, const p_barrierTree::found& b) { return a.first < b.first; }

// Grows a reach box; a box with a NaN edge overlaps nothing and is left out.
void grow(rect& reach, bool& empty, const rect& box)
{
    if (hasNaNEdge(box))
        return;
    reach = empty ? box : reach.merged(box);
    empty = false;
}
}

p_barrierTree::treeNode::treeNode()
    : widest(0.0f), subtreeCount(0), depth(0), created(false)
{
}

p_barrierTree::treeNode::~treeNode()
{
    destroy();
}

void p_barrierTree::treeNode::allocateChildren()
{
    vector2 c = bounds.getCenter();
    const rect quadrants[4] = {rect(bounds.minX, bounds.minY, c.x, c.y), rect(c.x, bounds.minY, bounds.maxX, c.y),
                               rect(bounds.minX, c.y, c.x, bounds.maxY), rect(c.x, c.y, bounds.maxX, bounds.maxY)};
    for (int i = 0; i < 4; ++i)
    {
        if (children[i])
            continue;
        children[i] = c_makeOwned<treeNode>(nodeTexts, C_LOG_SITE);
        if (children[i])
            children[i]->bounds = quadrants[i];
    }
}

bool p_barrierTree::treeNode::create(rect newBounds, int newDepth)
{
    if (created)
        return true;
    bounds = newBounds;
    barriers.clear();
    barrierBounds.clear();
    serials.clear();
    byLeftEdge.clear();
    widest = 0.0f;
    allocateChildren();
    depth = newDepth;
    created = true;
    return true;
}

bool p_barrierTree::treeNode::addBarrier(p_barrier* barrier, int maxDepth, unsigned long long serial)
{
    if (depth < maxDepth)
    {
        if (children[0])
        {
            for (int i = 0; i < 4; ++i)
                if (children[i] && !children[i]->created)
                    children[i]->create(children[i]->bounds, depth + 1);
            // The first child that wholly holds the box takes it; a box across
            // a quadrant line stays here.
            for (int i = 0; i < 4; ++i)
            {
                if (children[i] && children[i]->bounds.containsRect(barrier->getBounds()))
                {
                    if (!children[i]->addBarrier(barrier, maxDepth, serial))
                        return false;
                    ++subtreeCount;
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
    if (std::find(barriers.begin(), barriers.end(), barrier) != barriers.end())
        return false;
    listBarrier(barrier, serial);
    ++subtreeCount;
    updateReach();
    return true;
}

void p_barrierTree::treeNode::updateReach()
{
    bool empty = true;
    ownReach = rect();
    for (const rect& box : barrierBounds)
        grow(ownReach, empty, box);
    subtreeReach = ownReach;
    for (int i = 0; i < 4; ++i)
        if (children[i] && children[i]->subtreeCount > 0)
            grow(subtreeReach, empty, children[i]->subtreeReach);
}

void p_barrierTree::treeNode::listBarrier(p_barrier* barrier, unsigned long long serial)
{
    const rect& box = barrier->getBounds();
    barriers.push_back(barrier);
    barrierBounds.push_back(box);
    serials.push_back(serial);
    // A box with a NaN edge overlaps nothing; it goes to the end of the index.
    float left = std::isnan(box.minX) ? std::numeric_limits<float>::infinity() : box.minX;
    std::pair<float, size_t> entry(left, barriers.size() - 1);
    byLeftEdge.insert(std::upper_bound(byLeftEdge.begin(), byLeftEdge.end(), entry, leftEdgeBefore), entry);
    widest = std::max(widest, box.maxX - box.minX);
}

void p_barrierTree::treeNode::unlistBarrier(size_t position)
{
    barriers.erase(barriers.begin() + position);
    barrierBounds.erase(barrierBounds.begin() + position);
    serials.erase(serials.begin() + position);
    for (size_t i = 0; i < byLeftEdge.size();)
    {
        if (byLeftEdge[i].second == position)
        {
            byLeftEdge.erase(byLeftEdge.begin() + i);
            continue;
        }
        if (byLeftEdge[i].second > position)
            --byLeftEdge[i].second;
        ++i;
    }
    widest = 0.0f;
    for (const rect& box : barrierBounds)
        widest = std::max(widest, box.maxX - box.minX);
}

void p_barrierTree::treeNode::collectOwn(const rect& box, std::vector<found>& out) const
{
    if (barriers.size() <= indexedListLength)
    {
        for (size_t i = 0; i < barriers.size(); ++i)
            if (barrierBounds[i].overlaps(box))
                out.push_back(found(serials[i], barriers[i]));
        return;
    }
    // Only boxes whose left edge lies within the widest box's width of the
    // query can reach it. The search starts a little further left, since the
    // width and the subtraction both round in float and a box touching the
    // query by its right edge still counts.
    float slack = (std::abs(box.minX) + widest) * 1e-6f;
    std::pair<float, size_t> from(box.minX - widest - slack, 0);
    for (std::vector<std::pair<float, size_t>>::const_iterator it =
             std::lower_bound(byLeftEdge.begin(), byLeftEdge.end(), from, leftEdgeBefore);
         it != byLeftEdge.end() && it->first <= box.maxX; ++it)
        if (barrierBounds[it->second].overlaps(box))
            out.push_back(found(serials[it->second], barriers[it->second]));
}

bool p_barrierTree::treeNode::removeBarrier(p_barrier* barrier, bool deleteIt)
{
    if (!created)
        return false;
    std::vector<p_barrier*>::iterator it = std::find(barriers.begin(), barriers.end(), barrier);
    if (it != barriers.end())
    {
        unlistBarrier(static_cast<size_t>(it - barriers.begin()));
        if (deleteIt)
            delete barrier;
        --subtreeCount;
        updateReach();
        return true;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (children[i] && children[i]->removeBarrier(barrier, deleteIt))
        {
            --subtreeCount;
            updateReach();
            return true;
        }
    }
    return false;
}

void p_barrierTree::treeNode::collect(rect box, std::vector<found>& out) const
{
    if (!created)
    {
        if (!barriers.empty())
            LOG_ERROR("Quadtree error: barriers in uncreated cell.");
        return;
    }
    // A cell's own barriers are tested whatever its bounds, so barriers
    // outside the tree's bounds (kept in the root) are still found.
    if (!barriers.empty() && ownReach.overlaps(box))
        collectOwn(box, out);
    if (!bounds.overlaps(box) || !children[0])
        return;
    // A child lists only barriers inside its quadrant, so a quadrant the box
    // misses is skipped without touching the child.
    vector2 c = bounds.getCenter();
    const bool left = box.minX <= c.x, right = box.maxX >= c.x;
    const bool top = box.minY <= c.y, bottom = box.maxY >= c.y;
    const bool reach[4] = {left && top, right && top, left && bottom, right && bottom};
    for (int i = 0; i < 4; ++i)
        if (children[i] && reach[i] && children[i]->subtreeCount > 0 && children[i]->subtreeReach.overlaps(box))
            children[i]->collect(box, out);
}

void p_barrierTree::treeNode::destroy()
{
    for (int i = 0; i < 4; ++i)
    {
        if (children[i])
        {
            children[i]->destroy();
            children[i].reset();
        }
    }
    for (p_barrier* barrier : barriers)
        delete barrier;
    barriers.clear();
    barrierBounds.clear();
    serials.clear();
    byLeftEdge.clear();
    widest = 0.0f;
    ownReach = rect();
    subtreeReach = rect();
    subtreeCount = 0;
    bounds = rect();
    depth = 0;
    created = false;
}

p_barrierTree::p_barrierTree() : m_root(nullptr), m_maxDepth(0), m_joinsStale(false), m_nextSerial(0) {}

p_barrierTree::~p_barrierTree()
{
    LOG_DEBUG("Destroying physics barrier tree in deconstructor");
    destroy();
}

bool p_barrierTree::create(rect bounds, int maxDepth)
{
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
