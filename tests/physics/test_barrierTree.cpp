/*
 * Builds barrier trees by hand and checks which cell lists each barrier, what a box query calls
 * back, and which barrier ends are marked as joined. Several cases run at depth 0, where the root
 * holds everything as one flat list, and again at depth 8, because the subdivision may change
 * where a barrier is listed but not what a query reports. Barriers are allocated here and handed
 * to the tree, which frees them on destroy or on a removal with true. Join marks are read only
 * after updateJoins, which has to run again after barriers move or go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "physicsTestSupport.h"
#include "physics/p_barrier.h"
#include "physics/p_barrierTree.h"
#include "physics/p_collision.h"

namespace
{
// 20000 wide and centred on the origin, so the first split runs along x = 0 and y = 0 and eight
// halvings still give a width that float holds exactly.
const rect sceneBounds(-10000.0f, -10000.0f, 10000.0f, 10000.0f);

// The query takes a plain function plus an untyped context, so the result vector travels through
// the void pointer.
void collect(p_barrier* barrier, void* context)
{
    static_cast<std::vector<p_barrier*>*>(context)->push_back(barrier);
}

// Keeps callback order and repeats, so a barrier reported twice or out of turn shows up in the
// size or the comparison.
std::vector<p_barrier*> query(const p_barrierTree& tree, const rect& box)
{
    std::vector<p_barrier*> found;
    tree.query(box, collect, &found);
    return found;
}

// The cell that lists a barrier, or null.
const p_barrierTree::treeNode* cellOf(const p_barrierTree::treeNode* cell, const p_barrier* barrier)
{
    // A null child ends the recursion below the last level of cells.
    if (!cell)
        return nullptr;
    const std::vector<p_barrier*>& list = cell->getBarriers();
    if (std::find(list.begin(), list.end(), barrier) != list.end())
        return cell;
    for (int i = 0; i < 4; ++i)
        if (const p_barrierTree::treeNode* found = cellOf(cell->getChild(i), barrier))
            return found;
    return nullptr;
}

// Counts list entries, not distinct barriers: one listed in two cells counts twice, which is how a
// stale entry would be noticed.
int listedCount(const p_barrierTree::treeNode* cell)
{
    if (!cell)
        return 0;
    int count = static_cast<int>(cell->getBarriers().size());
    for (int i = 0; i < 4; ++i)
        count += listedCount(cell->getChild(i));
    return count;
}

// The tree takes ownership of the returned barrier, so callers must not delete it unless they
// removed it with false.
p_barrier* newBarrier(p_barrierTree& tree, vector2 a, vector2 b)
{
    p_barrier* barrier = new p_barrier();
    barrier->create(a, b, 0.5f, 0.5f, &tree);
    tree.addBarrier(barrier);
    return barrier;
}
}

TEST(barrierTree, InsertionRule)
{
    // A barrier goes to the deepest cell that wholly contains its bounds, and stays in the root
    // when no quadrant does.
    for (int depth : {0, 8})
    {
        p_barrierTree tree;
        ASSERT_TRUE(tree.create(sceneBounds, depth));
        p_barrier* small = newBarrier(tree, vector2(100, 100), vector2(150, 120));
        // Spans x from -50 to 50, so it crosses the first split and fits no quadrant at any depth.
        p_barrier* acrossCentre = newBarrier(tree, vector2(-50, 10), vector2(50, 10));
        // Starts at x = 20000, beyond the scene edge at 10000, and must still be kept.
        p_barrier* outside = newBarrier(tree, vector2(20000, 0), vector2(20100, 0));
        tree.addBarrier(small); // a second insert lists it once
        EXPECT_EQ(listedCount(tree.getRoot()), 3);
        EXPECT_EQ(cellOf(tree.getRoot(), acrossCentre), tree.getRoot());
        EXPECT_EQ(cellOf(tree.getRoot(), outside), tree.getRoot());
        const p_barrierTree::treeNode* cell = cellOf(tree.getRoot(), small);
        ASSERT_NE(cell, nullptr);
        // At depth 8 the box 100..150 by 100..120 fits the cell that covers 78.125..156.25 on both
        // axes, so it reaches the lowest level.
        EXPECT_EQ(cell->getDepth(), depth);
        EXPECT_TRUE(cell->getBounds().containsRect(small->getBounds()));
        if (depth == 8)
        {
            // 20000 / 2^8 = 78.125, exact in binary, so plain equality holds.
            EXPECT_EQ(cell->getBounds().maxX - cell->getBounds().minX, 78.125f);
        }
        // This query box lies wholly outside the root's bounds, so a query may not give up just
        // because the box misses the scene.
        EXPECT_EQ(query(tree, outside->getBounds()).size(), 1u);
    }
}

TEST(barrierTree, BoundaryLineGoesToTheLowerNumberedChild)
{
    p_barrierTree tree;
    ASSERT_TRUE(tree.create(sceneBounds, 1));
    // On the vertical centre line, wholly inside quadrants 0 and 1 alike.
    p_barrier* onLine = newBarrier(tree, vector2(0, -500), vector2(0, -100));
    // Containment has to count shared edges, or the line would fit neither child and stay in the
    // root. The first child that fits wins, so the choice is always the same.
    EXPECT_EQ(cellOf(tree.getRoot(), onLine), tree.getRoot()->getChild(0));
}

TEST(barrierTree, QueriesMatchBruteForceInInsertionOrderAtEveryDepth)
{
    // A fixed seed makes a failure repeatable. The generator runs on from one depth to the next,
    // so each depth gets different barriers.
    std::mt19937 random(1234);
    // Reaches 2000 past the scene on every side, so barriers and query boxes also fall outside the
    // root.
    std::uniform_real_distribution<float> coordinate(-12000.0f, 12000.0f);
    std::uniform_real_distribution<float> extent(-400.0f, 400.0f);
    for (int depth : {0, 3, 8})
    {
        p_barrierTree tree;
        ASSERT_TRUE(tree.create(sceneBounds, depth));
        std::vector<p_barrier*> all;
        for (int i = 0; i < 600; ++i)
        {
            vector2 a(coordinate(random), coordinate(random));
            vector2 b = a + vector2(extent(random), extent(random));
            all.push_back(newBarrier(tree, a, b));
        }
        // Removing and moving barriers keeps the lists and their order right.
        for (int i = 0; i < 100; ++i)
        {
            // Even rounds shorten the list by one, but the index stays in range: at i = 99 it is
            // 495, with 550 barriers left.
            p_barrier* barrier = all[static_cast<size_t>(i) * 5];
            if (i % 2 == 0)
            {
                tree.removeBarrier(barrier, true);
                all.erase(std::find(all.begin(), all.end(), barrier));
            }
            else
            {
                // A moved barrier counts as newly inserted, so the expected list puts it at the
                // end. Leaving it in its old place would make the order comparison below fail.
                barrier->translate(vector2(extent(random), extent(random)));
                all.erase(std::find(all.begin(), all.end(), barrier));
                all.push_back(barrier);
            }
        }
        for (int q = 0; q < 300; ++q)
        {
            vector2 c(coordinate(random), coordinate(random));
            // The point c is the minimum corner; the absolute values keep the box from turning
            // inside out, with sides of up to 1200.
            rect box(c.x, c.y, c.x + std::abs(extent(random)) * 3.0f, c.y + std::abs(extent(random)) * 3.0f);
            std::vector<p_barrier*> found = query(tree, box);
            std::vector<p_barrier*> expected;
            for (p_barrier* barrier : all)
                if (barrier->getBounds().overlaps(box))
                    expected.push_back(barrier);
            // Called back in insertion order at every depth, whichever cells
            // hold them: the order decides which barrier a particle meets
            // first, so the tree's bounds and depth must not change it.
            ASSERT_EQ(found, expected) << "depth " << depth << " query " << q;
        }
    }
}

TEST(barrierTree, TouchingEdgesAreFound)
{
    p_barrierTree tree;
    ASSERT_TRUE(tree.create(sceneBounds, 8));
    newBarrier(tree, vector2(100, 100), vector2(200, 150));
    // Shares only the corner point (200, 150) with the barrier's box, so overlap has to include
    // equal edges.
    EXPECT_EQ(query(tree, rect(200, 150, 300, 300)).size(), 1u);
    EXPECT_EQ(query(tree, rect(200.01f, 150, 300, 300)).size(), 0u);

    // In a long list, a box whose width rounds off in float (20000.0001 wide)
    // still reaches a query that touches only its right edge.
    p_barrierTree flat;
    ASSERT_TRUE(flat.create(sceneBounds, 0));
    // The fillers lie at y = -500, away from the query at y -1..1, so they lengthen the list
    // without adding results.
    for (int i = 0; i < 40; ++i)
        newBarrier(flat, vector2(-5000.0f + 10.0f * i, -500), vector2(-4995.0f + 10.0f * i, -500));
    // Near 20000 neighbouring floats are about 0.002 apart, so the extra 0.0001 of width is lost.
    // A test that works from the width instead of the two edges could then miss the contact at x =
    // 20000.
    p_barrier* wide = newBarrier(flat, vector2(-0.0001f, 0), vector2(20000, 0));
    std::vector<p_barrier*> found = query(flat, rect(20000, -1, 20010, 1));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], wide);
}

TEST(barrierTree, TranslateMovesTheBarrierToItsNewCell)
{
    p_barrierTree tree;
    ASSERT_TRUE(tree.create(sceneBounds, 8));
    p_barrier* barrier = newBarrier(tree, vector2(100, 100), vector2(120, 110));
    // Kept only to compare cell addresses after the move.
    const p_barrierTree::treeNode* before = cellOf(tree.getRoot(), barrier);
    barrier->translate(vector2(-5000, 3000));
    const p_barrierTree::treeNode* after = cellOf(tree.getRoot(), barrier);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->getBounds().containsRect(barrier->getBounds()));
    // One entry in total shows that the old cell let go of the barrier when the new one took it.
    EXPECT_EQ(listedCount(tree.getRoot()), 1);
    // The box moved from (100, 100) to (-4900, 3100), so this query meets its corner and the next
    // one looks at the place it left.
    EXPECT_EQ(query(tree, rect(-4900, 3100, -4890, 3105)).size(), 1u);
    EXPECT_EQ(query(tree, rect(100, 100, 120, 110)).size(), 0u);
    EXPECT_EQ(barrier->getPointA().x, -4900.0f);
}

TEST(barrierTree, RemovalAndDestroy)
{
    openTestLog();
    p_barrierTree tree;
    ASSERT_TRUE(tree.create(sceneBounds, 8));
    p_barrier* kept = newBarrier(tree, vector2(10, 10), vector2(20, 20));
    // Lives on the stack and belongs to no tree. The removal below asks for deletion, so
    // membership must be settled before anything is freed.
    p_barrier stranger;
    stranger.create(vector2(0, 0), vector2(1, 1), 1, 1, nullptr);
    // Compared as a difference, so events logged during setup do not matter.
    int events = countLogged("Warning") + countLogged("Error");
    tree.removeBarrier(&stranger, true); // not in the tree: nothing happens
    EXPECT_EQ(countLogged("Warning") + countLogged("Error"), events);
    EXPECT_EQ(listedCount(tree.getRoot()), 1);
    // With false the barrier is only unlisted and stays allocated, which is what allows adding it
    // again below.
    tree.removeBarrier(kept, false);
    EXPECT_EQ(listedCount(tree.getRoot()), 0);
    tree.addBarrier(kept);
    // Crosses the centre and so sits in the root, while kept sits in a deep cell: destroy has to
    // free barriers at both levels.
    newBarrier(tree, vector2(-3000, 50), vector2(3000, 60));
    tree.destroy(); // frees every barrier (the leak check sees any left)
    EXPECT_EQ(tree.getRoot(), nullptr);
    // A query on a destroyed tree has no root to start from and must simply find nothing.
    EXPECT_EQ(query(tree, sceneBounds).size(), 0u);
}

TEST(barrierTree, LineOfSightAtDepthsZeroAndEight)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> extent(-300.0f, 300.0f);
    for (bool useTree : {false, true})
    {
        p_scene scene;
        ASSERT_TRUE(createToolScene(scene, useTree));
        std::vector<std::pair<vector2, vector2>> segments;
        for (int i = 0; i < 300; ++i)
        {
            vector2 a(coordinate(random), coordinate(random));
            vector2 b = a + vector2(extent(random), extent(random));
            scene.createBarrier(a, b, 1, 1);
            segments.push_back(std::make_pair(a, b));
        }
        // Guards against an empty comparison: if nearly every line were clear, a function that
        // always returned false would almost pass.
        int blockedCount = 0;
        for (int q = 0; q < 300; ++q)
        {
            vector2 from(coordinate(random), coordinate(random));
            vector2 to = from + vector2(extent(random), extent(random)) * 2.0f;
            bool expected = false;
            for (const auto& s : segments)
                expected = expected || segmentsIntersect(from, to, s.first, s.second);
            ASSERT_EQ(scene.isLineBlocked(from, to), expected) << "tree " << useTree << " line " << q;
            blockedCount += expected ? 1 : 0;
        }
        EXPECT_GT(blockedCount, 20);
        // A line of zero length blocks nothing, even when it lies exactly on a barrier's end
        // point.
        EXPECT_FALSE(scene.isLineBlocked(segments[0].first, segments[0].first + vector2(0, 0)));
    }
}

TEST(barrierTree, ABrokenBarrierDoesNotHideItsNeighbours)
{
    // A barrier file with "nan" in it makes a box that overlaps nothing.
    const float nan = std::nanf("");
    for (int depth : {0, 8})
    {
        p_barrierTree tree;
        ASSERT_TRUE(tree.create(sceneBounds, depth));
        std::vector<p_barrier*> good;
        newBarrier(tree, vector2(nan, 100), vector2(120, nan));
        for (int i = 0; i < 40; ++i)
        {
            // One broken barrier comes first and one in the middle of the list, so a NaN spreading
            // into bounds shared by several barriers would lose good ones beside either.
            if (i == 20)
                newBarrier(tree, vector2(130, nan), vector2(nan, 110));
            good.push_back(newBarrier(tree, vector2(100.0f + i * 3.0f, 100), vector2(102.0f + i * 3.0f, 104)));
        }
        std::vector<p_barrier*> found = query(tree, rect(90, 90, 300, 120));
        // Sorted by address because only the set matters here; a missing or repeated barrier still
        // shows.
        std::sort(found.begin(), found.end());
        std::sort(good.begin(), good.end());
        EXPECT_EQ(found, good) << "depth " << depth;
    }
}

TEST(barrierTree, JoinsMarkTheEndsWhereBarriersContinueALine)
{
    // Over a run of 50 these slopes give a rise of about 1.75 and 4.37, one on each side of the
    // largest bend that still joins.
    const float tan2 = std::tan(2.0f * 3.14159265f / 180.0f);
    const float tan5 = std::tan(5.0f * 3.14159265f / 180.0f);
    struct joinCase
    {
        const char* what;
        vector2 a1, b1, a2, b2;
        // Expected marks, with end A at index 0 and end B at index 1.
        bool first[2];
        bool second[2];
    };
    // A join needs ends that nearly meet and a line that carries on past them. Drawing direction
    // does not matter: when the second is drawn backwards, both meet at their B ends. Folding back
    // shares a point but returns over the same ground, so it does not join. The gap allowed lies
    // somewhere between 0.01 and 0.2.
    const joinCase cases[] = {
        {"end to end", vector2(0, 0), vector2(50, 0), vector2(50, 0), vector2(100, 0), {false, true}, {true, false}},
        {"second drawn backwards", vector2(0, 0), vector2(50, 0), vector2(100, 0), vector2(50, 0), {false, true},
         {false, true}},
        {"bend of 2 degrees", vector2(0, 0), vector2(50, 0), vector2(50, 0), vector2(100, -50 * tan2), {false, true},
         {true, false}},
        {"bend of 5 degrees", vector2(0, 0), vector2(50, 0), vector2(50, 0), vector2(100, -50 * tan5),
         {false, false}, {false, false}},
        {"wall", vector2(0, 0), vector2(50, 0), vector2(50, 0), vector2(50, -100), {false, false}, {false, false}},
        {"folding back", vector2(0, 0), vector2(50, 0), vector2(50, 0), vector2(20, 0), {false, false},
         {false, false}},
        {"end points 0.01 apart", vector2(0, 0), vector2(50, 0), vector2(50.01f, 0), vector2(100, 0), {false, true},
         {true, false}},
        {"a gap of 0.2", vector2(0, 0), vector2(50, 0), vector2(50.2f, 0), vector2(100, 0), {false, false},
         {false, false}},
    };
    for (const joinCase& c : cases)
    {
        for (int depth : {0, 8})
        {
            p_barrierTree tree;
            ASSERT_TRUE(tree.create(sceneBounds, depth));
            p_barrier* first = new p_barrier();
            p_barrier* second = new p_barrier();
            first->create(c.a1, c.b1, 1.0f, 0.0f, &tree);
            second->create(c.a2, c.b2, 1.0f, 0.0f, &tree);
            tree.addBarrier(first);
            tree.addBarrier(second);
            // Runs once both barriers are listed, since each end's mark depends on its neighbour.
            tree.updateJoins();
            EXPECT_EQ(first->isJoinedAtA(), c.first[0]) << c.what;
            EXPECT_EQ(first->isJoinedAtB(), c.first[1]) << c.what;
            EXPECT_EQ(second->isJoinedAtA(), c.second[0]) << c.what;
            EXPECT_EQ(second->isJoinedAtB(), c.second[1]) << c.what;
        }
    }
}

TEST(barrierTree, JoinsFollowBarriersMovedAndRemoved)
{
    p_barrierTree tree;
    ASSERT_TRUE(tree.create(sceneBounds, 8));
    p_barrier* barriers[3];
    for (int i = 0; i < 3; ++i)
    {
        barriers[i] = new p_barrier();
        // Three pieces of one line: 0..50, 50..100 and 100..150, so the middle one has a neighbour
        // at both ends.
        barriers[i]->create(vector2(i * 50.0f, 0), vector2(i * 50.0f + 50.0f, 0), 1.0f, 0.0f, &tree);
        tree.addBarrier(barriers[i]);
    }
    tree.updateJoins();
    EXPECT_TRUE(barriers[1]->isJoinedAtA() && barriers[1]->isJoinedAtB());

    // Moved off the line, the last one no longer continues the middle one.
    barriers[2]->translate(vector2(0, -30));
    // The update must also clear marks that no longer hold, on the barrier that moved and on the
    // one left behind.
    tree.updateJoins();
    EXPECT_TRUE(barriers[1]->isJoinedAtA());
    EXPECT_FALSE(barriers[1]->isJoinedAtB());
    EXPECT_FALSE(barriers[2]->isJoinedAtA());

    // The neighbour is freed here, so the middle barrier's mark has to be worked out afresh from
    // what is still listed.
    tree.removeBarrier(barriers[0], true);
    tree.updateJoins();
    EXPECT_FALSE(barriers[1]->isJoinedAtA());
}
