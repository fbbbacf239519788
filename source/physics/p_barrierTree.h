#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "maths/rect.h"

class p_barrier;

// Called for every barrier a query finds, with the context the query was given.
// A callback must not start another query of the same tree.
typedef void (*p_barrierCallback)(p_barrier* barrier, void* context);

// Quadtree over the scene bounds that owns the scene's barriers. A barrier is
// listed in the deepest cell that wholly contains its box. A query calls back
// in the order the barriers were added (a moved one counts as added again),
// whichever cells hold them: the order decides which barrier a particle
// meets first, so it must not change with the tree's bounds or depth.
class p_barrierTree
{
public:
    // A barrier found by a query and when it was added.
    typedef std::pair<unsigned long long, p_barrier*> found;

    class treeNode
    {
    public:
        treeNode();
        ~treeNode();

        bool create(rect bounds, int depth);
        // True when the barrier was listed (here or below); false when it
        // already was. serial: when it was added.
        bool addBarrier(p_barrier* barrier, int maxDepth, unsigned long long serial);
        // True when the barrier was found (and removed) in this cell or below.
        bool removeBarrier(p_barrier* barrier, bool deleteIt);
        // Appends the barriers here and below whose boxes overlap box.
        void collect(rect box, std::vector<found>& out) const;
        void destroy();

        const std::vector<p_barrier*>& getBarriers() const { return m_barriers; }
        const treeNode* getChild(int i) const { return m_children[i].get(); }
        const rect& getBounds() const { return m_bounds; }
        int getDepth() const { return m_depth; }
        bool isCreated() const { return m_created; }

    private:
        void allocateChildren();
        void listBarrier(p_barrier* barrier, unsigned long long serial);
        void unlistBarrier(size_t position);
        void collectOwn(const rect& box, std::vector<found>& out) const;
        void updateReach();

        std::vector<p_barrier*> m_barriers;
        // The barriers' boxes beside them, so a query tests them without
        // visiting every barrier.
        std::vector<rect> m_barrierBounds;
        std::vector<unsigned long long> m_serials;
        // List positions sorted by the boxes' left edges, and the widest box:
        // a long list (the root holds every barrier outside the tree's
        // bounds) is searched in the span a query can reach.
        std::vector<std::pair<float, size_t>> m_byLeftEdge;
        float m_widest;
        // The box around every barrier listed here, and around every barrier
        // here and below, with the count below: a query skips a list or a
        // subtree its box cannot reach.
        rect m_ownReach;
        rect m_subtreeReach;
        int m_subtreeCount;
        std::unique_ptr<treeNode> m_children[4];
        rect m_bounds;
        int m_depth;
        bool m_created;
    };

    p_barrierTree();
    ~p_barrierTree();

    bool create(rect bounds, int maxDepth);
    void addBarrier(p_barrier* barrier);
    void removeBarrier(p_barrier* barrier, bool deleteIt);
    void query(rect box, p_barrierCallback callback, void* context) const;
    void destroy();
    // Marks the ends where barriers continue each other's line (a shared end
    // point, directions a few degrees apart at most), so that a chain of
    // segments meets particles as one smooth surface. Works only when
    // barriers were added, moved or removed since the last call.
    void updateJoins();

    const treeNode* getRoot() const { return m_root.get(); }
    const rect& getBounds() const { return m_bounds; }
    int getMaxDepth() const { return m_maxDepth; }

private:
    std::unique_ptr<treeNode> m_root;
    rect m_bounds;
    int m_maxDepth;
    bool m_joinsStale;
    unsigned long long m_nextSerial;
    // A query's finds, kept between queries so that none allocates.
    mutable std::vector<found> m_found;
};
