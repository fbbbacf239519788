// The main menu's screens of rows: where each row leads, what moves during a
// transition, and the difficulty screen's wrap, Escape and choice.

#include "core/c_config.h"
#include "demos/d_menuScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives d_menuScreens on its own, without a display or timers: each call to update names a stage,
// the keys of one pass and whether a transition is running, and the returned request names the
// stage to go to and the milliseconds to take, with -1 for no request. The selected rows live
// inside the screens object between calls, and the settings and the chosen difficulty go to the
// global config, which the tests read back.
typedef d_menuStages s;
// These fill d_menuKeys by position: up first, down second, confirm fifth, escape sixth. The
// fields are all bools, so reordering them there would still compile and press other keys here.
const d_menuKeys none = {false, false, false, false, false, false};
const d_menuKeys up = {true, false, false, false, false, false};
const d_menuKeys down = {false, true, false, false, false, false};
const d_menuKeys confirm = {false, false, false, false, true, false};
const d_menuKeys escape = {false, false, false, false, false, true};

// Down this many times on the stage, then Enter or Space.
d_menuRequest choose(d_menuScreens& screens, int stage, int downs, bool inTransition = false)
{
    // Requests from the Down passes are dropped; the confirm alone decides the result.
    for (int i = 0; i < downs; ++i)
        screens.update(stage, down, inTransition);
    return screens.update(stage, confirm, inTransition);
}
}

TEST(menuScreens, eachLinkLeadsToItsStageAndTheBottomRowHoldsAtTheEnd)
{
    // Counts past the last row test the stop at the end: 9 downs on the main screen's four rows
    // still give row 3, run away. Config row 3, "set defaults", is left out because it leads to no
    // other stage.
    const struct
    {
        int stage;
        int downs;
        int target;
    } cases[] = {
        {s::stageMain, 0, s::stageDifficulty},   {s::stageMain, 1, s::stageConfig},
        {s::stageMain, 2, s::stageCredits},      {s::stageMain, 3, s::stageRunAway},
        {s::stageMain, 9, s::stageRunAway},      {s::stageConfig, 0, s::stageGraphics},
        {s::stageConfig, 1, s::stageInput},      {s::stageConfig, 2, s::stageAudio},
        {s::stageConfig, 4, s::stageMain},       {s::stageGraphics, 10, s::stageConfig},
        {s::stageInput, 1, s::stageConfig},      {s::stageAudio, 2, s::stageConfig},
        {s::stageAudio, 7, s::stageConfig},
    };
    for (const auto& c : cases)
    {
        // A new object per case, since selections persist and would add to the next case's downs.
        d_menuScreens screens;
        d_menuRequest request = choose(screens, c.stage, c.downs);
        EXPECT_EQ(request.stage, c.target) << c.stage << " down " << c.downs;
        EXPECT_EQ(request.duration, 2000);
    }
    // Up stops at the top row; a stage without rows asks for nothing.
    d_menuScreens screens;
    // Had Up wrapped from row 0, the confirm would ask for stageRunAway instead.
    screens.update(s::stageMain, up, false);
    EXPECT_EQ(screens.update(s::stageMain, confirm, false).stage, s::stageDifficulty);
    EXPECT_EQ(choose(screens, s::stageSplash1, 0).stage, -1);
    EXPECT_EQ(choose(screens, s::stageBlack, 0).stage, -1);
}

TEST(menuScreens, duringATransitionSettingsScreensMoveButActOnNothing)
{
    d_menuScreens screens;
    // The graphics screen starts on "windowed mode", so a confirm that got through would turn this
    // to false.
    setConfigBool("_windowed", true);
    EXPECT_EQ(choose(screens, s::stageConfig, 2, true).stage, -1);
    EXPECT_EQ(screens.update(s::stageConfig, confirm, false).stage, s::stageAudio) << "the moves stayed";
    EXPECT_EQ(screens.update(s::stageGraphics, confirm, true).stage, -1);
    EXPECT_TRUE(getConfigBool("_windowed")) << "no switch toggled";

    // The difficulty screen takes no key at all then.
    EXPECT_EQ(choose(screens, s::stageDifficulty, 2, true).stage, -1);
    EXPECT_EQ(screens.update(s::stageDifficulty, escape, true).stage, -1);
    // 9 is no valid choice, so reading 0 afterwards proves that the confirm wrote the value. Had
    // the two downs counted, it would be 2.
    setConfigInt("difficulty", 9);
    EXPECT_EQ(screens.update(s::stageDifficulty, confirm, false).stage, s::stageLoading);
    EXPECT_EQ(getConfigInt("difficulty"), 0) << "Down did not move it in the transition";

    // "reset" starts every screen on its first row.
    screens.update(s::stageMain, down, false);
    // Without the reset the main screen would still be on row 1 and the confirm would lead to
    // stageConfig.
    screens.reset();
    EXPECT_EQ(screens.update(s::stageMain, confirm, false).stage, s::stageDifficulty);
}

TEST(menuScreens, theDifficultyWrapsGoesBackOnEscapeAndStartsOnMateWhenEntered)
{
    const struct
    {
        std::vector<d_menuKeys> keys;
        int difficulty;
    } cases[] = {
        {{}, 0},
        {{down}, 1},
        {{down, down}, 2},
        {{down, down, down}, 0},
        {{up}, 2},
        {{up, up}, 1},
    };
    for (const auto& c : cases)
    {
        d_menuScreens screens;
        // Moves off "mate" first, so that enter has something to undo; otherwise the case without
        // keys would store 1.
        screens.update(s::stageDifficulty, down, false);
        screens.enter(s::stageDifficulty);
        for (const d_menuKeys& key : c.keys)
            EXPECT_EQ(screens.update(s::stageDifficulty, key, false).stage, -1);
        setConfigInt("difficulty", 9);
        d_menuRequest request = screens.update(s::stageDifficulty, confirm, false);
        EXPECT_EQ(request.stage, s::stageLoading);
        EXPECT_EQ(request.duration, 2000);
        EXPECT_EQ(getConfigInt("difficulty"), c.difficulty) << c.keys.size();
    }
    d_menuScreens screens;
    d_menuRequest back = screens.update(s::stageDifficulty, escape, false);
    EXPECT_EQ(back.stage, s::stageMain);
    EXPECT_EQ(back.duration, 1000);
    // The Escape was answered by the pass that took it; a later pass without keys repeats no
    // request.
    EXPECT_EQ(screens.update(s::stageMain, none, false).stage, -1);
}
