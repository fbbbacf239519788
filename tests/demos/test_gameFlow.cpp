// The game's own demo list with the shipped configuration, played through
// from the main menu: a new game reaches level 1 through the intro, and the
// ending leads through the credits back to the main menu.

#include "demos/menuFixture.h"
#include "demos/observedLevels.h"

#include <cstring>

namespace
{
class gameFlow : public menuFixture
{
protected:
    void SetUp() override
    {
        start({}, {});
        ASSERT_TRUE(game->setup());
    }

    // Whether the game's list, as its maker made it, holds the demo.
    static bool hasDemo(const char* name)
    {
        for (d_baseDemo* demo : observedDemos)
            if (std::strcmp(demo->getName(), name) == 0)
                return true;
        return false;
    }
};
}

TEST_F(gameFlow, aNewGameReachesLevelOneThroughTheIntroAndEscapeThereReturnsToTheMenu)
{
    ASSERT_EQ(current(), "Main Menu");
    setConfigInt("score", 23);  // what an earlier game left
    unsigned t = clock;
    frameAt(t += 3700);
    releaseAt(t += 1, {keySpace});  // past the title sequence
    frameAt(t += 1500);
    ASSERT_TRUE(pictureAt(t += 1).alone().startsWith({{2, "new game"}}));
    pressAt(t += 1, {keyEnter});  // "new game"
    frameAt(t += 2000);
    ASSERT_TRUE(pictureAt(t += 1).alone().startsWith({{1, "Difficulty"}, {2, "mate"}}));
    pressAt(t += 1, {keyDown});
    pressAt(t += 1, {keyEnter});  // "captain"
    frameAt(t += 2000);
    frameAt(t += 1);  // "Loading.", then the intro is asked for
    frameAt(t += 1);
    ASSERT_EQ(current(), "Intro");
    EXPECT_EQ(getConfigInt("numLives"), 3);
    EXPECT_EQ(getConfigInt("difficulty"), 1);

    frameAt(t += 5000);
    releaseAt(t += 1, {keySpace});
    EXPECT_TRUE(getConfigBool("skip_intro"));
    frameAt(t += 1);
    ASSERT_TRUE(hasDemo("Level 1"));
    ASSERT_EQ(current(), "Level 1");
    EXPECT_EQ(getConfigInt("score"), 0) << "a new game starts from nothing";
    frameAt(t += 16);
    pressAt(t += 16, {keyEscape});
    releaseAt(t += 16, {keyEscape});
    frameAt(t += 16);
    ASSERT_EQ(current(), "Main Menu");
    // Back from a level the menu opens on its main screen.
    frameAt(t += 2000);
    EXPECT_TRUE(pictureAt(t += 1).alone().startsWith({{2, "new game"}}));
}

TEST_F(gameFlow, theEndingLeadsThroughTheCreditsBackToTheMainScreen)
{
    setConfigInt("score", 23);
    game->changeDemo("Ending");
    unsigned t = clock;
    frameAt(t += 1);
    ASSERT_EQ(current(), "Ending");
    frameAt(t += 7001);
    frameAt(t += 1);
    ASSERT_EQ(current(), "Credits");
    frameAt(t += 3000);
    releaseAt(t += 1, {keyEscape});
    frameAt(t += 1);
    ASSERT_EQ(current(), "Main Menu");
    frameAt(t += 1);
    frameAt(t += 2000);
    EXPECT_TRUE(pictureAt(t += 1).alone().startsWith({{2, "new game"}}));
    EXPECT_TRUE(currentLog("Error").empty());
    EXPECT_FALSE(quitPosted());
}
