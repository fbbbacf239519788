// The main menu's stage machine: a transition runs its full time and no
// longer, and each type of transition places and fades the two stages.

#include "demos/d_menuStages.h"

#include <gtest/gtest.h>

#include <string>

// Drives d_menuStages with hand-picked time stamps instead of a clock, so each expected value can
// be worked out on paper. The first test takes one object through show, change and settle: change
// names the next stage, and settle makes it current once the duration has passed. The second test
// calls the static transitionQuad with a table of types, directions and times, and needs no object
// state.
TEST(menuStages, aTransitionEndsOnceItsTimeIsUpAndRecordsWhenTheStageCameIn)
{
    d_menuStages stages;
    stages.show(d_menuStages::stageBlack);
    EXPECT_FALSE(stages.inTransition());
    EXPECT_FALSE(stages.settle(5000)) << "nothing to settle";

    stages.change(d_menuStages::stageMain, 1, 3, 2000, 1000);
    EXPECT_TRUE(stages.inTransition());
    EXPECT_EQ(stages.current(), d_menuStages::stageBlack);
    EXPECT_EQ(stages.next(), d_menuStages::stageMain);
    EXPECT_EQ(stages.incomingType(), 1);
    EXPECT_EQ(stages.outgoingType(), 3);
    EXPECT_EQ(stages.enteredAt(d_menuStages::stageMain), 1000u);
    // The transition started at 1000 and lasts 2000, so at 2000 the progress is (2000 - 1000) /
    // 2000 = 0.5.
    EXPECT_FLOAT_EQ(stages.progress(2000), 0.5f);
    // A clock that stands before the start does not end it.
    EXPECT_FALSE(stages.settle(999));
    // The end is 1000 + 2000 = 3000: one tick earlier must leave the transition running, and 3000
    // itself must end it.
    EXPECT_FALSE(stages.settle(2999));
    EXPECT_TRUE(stages.settle(3000));
    EXPECT_FALSE(stages.inTransition());
    EXPECT_EQ(stages.current(), d_menuStages::stageMain);
    EXPECT_EQ(stages.duration(), 2000);

    // A stage entered again counts from its new entry.
    stages.change(d_menuStages::stageConfig, 1, 3, 2000, 4000);
    // 4000 + 2000 is up here, so stageConfig becomes current before the next change starts from
    // it.
    stages.settle(6000);
    stages.change(d_menuStages::stageMain, 1, 3, 2000, 7000);
    EXPECT_EQ(stages.enteredAt(d_menuStages::stageMain), 7000u);
    EXPECT_EQ(stages.enteredAt(d_menuStages::stageConfig), 4000u);
    // Neither -1 nor stageCount is the index of a stage, and both must give 0.
    EXPECT_EQ(stages.enteredAt(-1), 0u);
    EXPECT_EQ(stages.enteredAt(d_menuStages::stageCount), 0u);
}

TEST(menuStages, transitionQuadsAndAlphasAtTheStartMiddleAndEndOfEachType)
{
    // Alpha follows a square, t * t coming in and (1 - t) * (1 - t) going out, so both directions
    // give 0.25 at 0.5. Type 2 grows the quad by up to 150 on each side and type 3 by up to 300:
    // type 2 at 0.5 starts at -75 and is 800 + 2 * 75 = 950 wide. Type 0 leaves both stages full
    // size and opaque.
    const struct
    {
        int type;
        bool incoming;
        float t;
        d_menuStages::quadPlacement quad;
    } cases[] = {
        {0, false, 0.5f, {0, 0, 800, 600, 1}},
        {0, true, 0.5f, {0, 0, 800, 600, 1}},
        {1, false, 0.0f, {0, 0, 800, 600, 1}},
        {1, false, 0.5f, {0, 0, 800, 600, 0.25f}},
        {1, false, 1.0f, {0, 0, 800, 600, 0}},
        {1, true, 0.0f, {0, 0, 800, 600, 0}},
        {1, true, 0.5f, {0, 0, 800, 600, 0.25f}},
        {1, true, 1.0f, {0, 0, 800, 600, 1}},
        {2, false, 0.0f, {0, 0, 800, 600, 1}},
        {2, false, 0.5f, {-75, -75, 950, 750, 0.25f}},
        {2, false, 1.0f, {-150, -150, 1100, 900, 0}},
        {2, true, 0.0f, {-150, -150, 1100, 900, 0}},
        {2, true, 0.5f, {-75, -75, 950, 750, 0.25f}},
        {2, true, 1.0f, {0, 0, 800, 600, 1}},
        {3, false, 0.0f, {0, 0, 800, 600, 1}},
        {3, false, 0.5f, {-150, -150, 1100, 900, 0.25f}},
        {3, false, 1.0f, {-300, -300, 1400, 1200, 0}},
        {3, true, 0.0f, {-300, -300, 1400, 1200, 0}},
        {3, true, 0.5f, {-150, -150, 1100, 900, 0.25f}},
        {3, true, 1.0f, {0, 0, 800, 600, 1}},
        // t outside 0 to 1 is held at the ends.
        {3, false, 1.5f, {-300, -300, 1400, 1200, 0}},
        {1, true, -0.5f, {0, 0, 800, 600, 0}},
    };
    for (const auto& c : cases)
    {
        // Zeroed for each case, so that numbers from the row before cannot make this one pass.
        d_menuStages::quadPlacement quad = {};
        ASSERT_TRUE(d_menuStages::transitionQuad(c.type, c.incoming, c.t, quad));
        std::string where = "type " + std::to_string(c.type) + (c.incoming ? " in" : " out") + " t " +
                            std::to_string(c.t);
        EXPECT_FLOAT_EQ(quad.x, c.quad.x) << where;
        EXPECT_FLOAT_EQ(quad.y, c.quad.y) << where;
        EXPECT_FLOAT_EQ(quad.width, c.quad.width) << where;
        EXPECT_FLOAT_EQ(quad.height, c.quad.height) << where;
        EXPECT_FLOAT_EQ(quad.alpha, c.quad.alpha) << where;
    }
    d_menuStages::quadPlacement quad = {};
    // Types 0 to 3 are known; the numbers just outside that range must be refused through the
    // return value.
    EXPECT_FALSE(d_menuStages::transitionQuad(4, false, 0.5f, quad));
    EXPECT_FALSE(d_menuStages::transitionQuad(-1, true, 0.5f, quad));
}
