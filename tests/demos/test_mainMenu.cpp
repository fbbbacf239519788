// The main menu's stages: the title sequence on its timers, the main screen's
// choices, transitions that block choices but not movement, and the exits.

#include "demos/menuFixture.h"

#include "demos/d_mainMenu.h"
#include "graphics/g_renderSystem.h"

namespace
{
// Plays the main menu on a clock the tests set and checks its current and next stage, the
// transition times, the config values it writes and the demo it hands over to. The test hands its
// own menu object to the game, so the game drives it while the test reads its getters directly.
// Most tests begin with openOnMainScreen, which cuts the title short and returns the time that
// later frames count from, and choose then walks the selection down and presses Enter. A stage
// changes only when a frame runs, so each step names its time, and times within a test must not go
// back.
class mainMenu : public menuFixture
{
protected:
    d_mainMenu menu;

    void SetUp() override
    {
        // The second list names the demos the tests here leave the menu for; current() is compared
        // with these names.
        start({&menu}, {"Debug Menu", "Credits", "Intro"});
        at(clock);
    }

    // An ASSERT inside a helper returns from that helper only, so a test that calls this still
    // goes on to its next step after a failure here.
    void setUpMenu()
    {
        ASSERT_TRUE(game->setup());
        ASSERT_EQ(game->getCurrentDemo(), &menu);
    }

    // From the black stage straight to the main screen standing alone.
    unsigned openOnMainScreen()
    {
        setUpMenu();
        unsigned t = clock;
        frameAt(t + 3700);  // the first splash line stands
        // Space is released 1 ms after the first line stands. It starts a 1500 ms transition, so
        // the frame at 3701 + 1500 = 5201 ms is the first on which the main screen stands alone.
        releaseAt(t + 3701, {keySpace});
        frameAt(t + 3701 + 1500);
        EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageMain);
        EXPECT_EQ(menu.getNextStage(), d_mainMenu::stageMain);
        return clock;
    }

    // The stage that a transition from the main screen shows once it ends.
    unsigned choose(unsigned t, int selection)
    {
        // Only Down is pressed, so the wanted row must not lie above the present one. From row 0,
        // a selection of 3 takes three Downs and then Enter, all at the same t, which makes t the
        // start of the transition.
        for (int i = menu.getMainSelection(); i < selection; ++i)
            pressAt(t, {keyDown});
        pressAt(t, {keyEnter});
        return t;
    }
};
}

TEST_F(mainMenu, titleSequenceRunsOnItsTimersAndSkipIntroOpensOnTheMainScreen)
{
    const struct
    {
        bool skipIntro;
        // Time after set-up at which each stage stands alone.
        std::vector<std::pair<unsigned, int>> stands;
        // Whether the wind loop must hold a channel at the end: it does after the whole title
        // sequence, and does not when the menu opens straight on the main screen.
        bool windy;
    } cases[] = {
        // Black for 3700 ms into the first line, which stands 4000 ms, then
        // 1500 ms into the second (5000 ms), 2000 into the title (6000),
        // 2000 into the main screen.
        {false, {{3700, 0}, {3700 + 4001 + 1500, 1}, {9201 + 5001 + 2000, 2}, {16202 + 6001 + 2000, 3}}, true},
        {true, {{2000, 3}}, false},
    };
    for (const auto& c : cases)
    {
        // With "debugMode" on the game would open on the debug menu instead.
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->setup());
        setConfigBool("skip_intro", c.skipIntro);
        // c_main::setup clears "skip_intro"; the menu reads it at its set-up.
        game->changeDemo("Main Menu");
        unsigned base = clock;
        frameAt(base);
        ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageBlack);
        for (const auto& stands : c.stands)
        {
            // A frame on each side of the limit pins it to the millisecond: at 3699 the first line
            // is not yet the current stage, at 3700 it is.
            frameAt(base + stands.first - 1);
            EXPECT_NE(menu.getCurrentStage(), stands.second) << "not yet at " << stands.first;
            frameAt(base + stands.first);
            EXPECT_EQ(menu.getCurrentStage(), stands.second) << stands.first;
            EXPECT_EQ(menu.getNextStage(), stands.second);
            // The stage's own timer counts from here.
            frameAt(base + stands.first + 1);
            // The main screen, stage 3, has no timer to test: it waits for a choice.
            if (stands.second < 3)
            {
                frameAt(base + stands.first + (stands.second == 0 ? 4000 : stands.second == 1 ? 5000 : 6000));
                EXPECT_EQ(menu.getNextStage(), stands.second) << "a stage stands its full time";
                // The time must be exceeded, not just reached. The first line stands from 3700, is
                // still the next stage at 7700 and gives way at 7701; 1500 ms of transition then
                // end at 9201, the second row of the table.
                frameAt(clock + 1);
                EXPECT_EQ(menu.getNextStage(), stands.second + 1);
                frameAt(clock + 1);
            }
        }
        EXPECT_EQ(menu.getWindyChannel() != 0, c.windy);
        // The next case sets the game up again, so this one has to be shut down first.
        game->shutdown();
    }
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(mainMenu, spaceOnASplashLineJumpsToTheMainScreenAndStartsTheWindyLoop)
{
    setUpMenu();
    unsigned t = clock;
    frameAt(t + 3700);
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageSplash1);
    frameAt(t + 3700 + 4001);
    frameAt(t + 3700 + 4001 + 1500);
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageSplash2);
    ASSERT_EQ(menu.getWindyChannel(), 0u);

    // The second line has stood alone since 9201 ms, so Space comes 799 ms into its 5000 and
    // cannot be mistaken for the timer running out.
    releaseAt(t + 10000, {keySpace});
    EXPECT_EQ(menu.getNextStage(), d_mainMenu::stageMain);
    EXPECT_EQ(menu.getTransitionDuration(), 1500);
    // Channel 0 means that no loop was started, so the number is checked first and then whether
    // that channel really plays.
    EXPECT_NE(menu.getWindyChannel(), 0u);
    EXPECT_TRUE(isChannelPlaying(menu.getWindyChannel()));
    frameAt(t + 11500);
    EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageMain);
}

TEST_F(mainMenu, aTransitionBlocksEnterButNotDown)
{
    unsigned t = openOnMainScreen();
    choose(t, 1);
    ASSERT_EQ(menu.getNextStage(), d_mainMenu::stageConfig);
    // Half-way: Down moves both screens' selections, Enter chooses nothing.
    pressAt(t + 1000, {keyDown});
    // Choosing row 1 left the main selection at 1. The one Down takes it to 2 and the config
    // screen's own selection from 0 to 1.
    EXPECT_EQ(menu.getMainSelection(), 2);
    EXPECT_EQ(menu.getScreenSelection(d_mainMenu::stageConfig), 1);
    pressAt(t + 1001, {keyEnter});
    EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageMain);
    EXPECT_EQ(menu.getNextStage(), d_mainMenu::stageConfig);
    // A transition that Enter had begun anew would start at t + 1001 and end later than the frame
    // at t + 2000 below.
    EXPECT_EQ(menu.getTransitionStart(), t);
    // Selections stop at their ends.
    for (int i = 0; i < 6; ++i)
        pressAt(t + 1002, {keyDown});
    // Six more Downs would give 8 and 7 without a limit; the last rows are 3 and 4.
    EXPECT_EQ(menu.getMainSelection(), 3);
    EXPECT_EQ(menu.getScreenSelection(d_mainMenu::stageConfig), 4);
    frameAt(t + 2000);
    EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageConfig);
}

TEST_F(mainMenu, newGameGoesThroughTheDifficultyScreenToTheIntroWithThreeLives)
{
    unsigned t = openOnMainScreen();
    // Both values start at 0 so that the 2 and the 3 found later can only have come from the menu.
    setConfigInt("numLives", 0);
    setConfigInt("difficulty", 0);
    choose(t, 0);
    ASSERT_EQ(menu.getNextStage(), d_mainMenu::stageDifficulty);
    frameAt(t + 2000);
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageDifficulty);

    // Escape goes back over 1000 ms; coming again resets the choice.
    pressAt(t + 2001, {keyDown});
    EXPECT_EQ(menu.getDifficultyChoice(), 1);
    pressAt(t + 2002, {keyEscape});
    EXPECT_EQ(menu.getNextStage(), d_mainMenu::stageMain);
    EXPECT_EQ(menu.getTransitionDuration(), 1000);
    // Escape at 2002 plus 1000 ms ends here. The choice made at 3003 then takes the usual 2000 ms,
    // up to 5003.
    frameAt(t + 3002);
    choose(t + 3003, 0);
    frameAt(t + 5003);
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageDifficulty);
    EXPECT_EQ(menu.getDifficultyChoice(), 0);

    // The choice wraps both ways: Up on "mate" is "master".
    pressAt(t + 5004, {keyUp});
    EXPECT_EQ(menu.getDifficultyChoice(), 2);
    pressAt(t + 5005, {keyDown});
    EXPECT_EQ(menu.getDifficultyChoice(), 0);
    pressAt(t + 5006, {keyUp});
    pressAt(t + 5007, {keyEnter});
    EXPECT_EQ(getConfigInt("difficulty"), 2);
    EXPECT_EQ(menu.getNextStage(), d_mainMenu::stageLoading);
    EXPECT_EQ(getConfigInt("numLives"), 0) << "the lives are given when loading";

    frameAt(t + 7007);  // the transition ends
    EXPECT_EQ(current(), "Main Menu");
    // "Loading." stays up a second, then the intro is asked for.
    at(t + 7008);
    uint64_t before = pf_performanceCounter();
    game->frame();
    EXPECT_EQ(pf_performanceCounter() - before, 1000u * 1000000u);
    EXPECT_EQ(getConfigInt("numLives"), 3);
    frameAt(t + 7009);
    EXPECT_EQ(current(), "Intro");
}

TEST_F(mainMenu, runAwayExitsFiveSecondsAfterTheChoice)
{
    unsigned t = openOnMainScreen();
    choose(t, 3);
    ASSERT_EQ(menu.getNextStage(), d_mainMenu::stageRunAway);
    frameAt(t + 2000);
    // The five seconds count from the choice, not from the end of the 2000 ms transition, and must
    // be exceeded: 5000 still waits, 5001 quits.
    frameAt(t + 5000);
    EXPECT_FALSE(quitPosted());
    frameAt(t + 5001);
    EXPECT_TRUE(quitPosted());
    EXPECT_EQ(current(), "Main Menu");
}

TEST_F(mainMenu, creditsAreReachedAfterTheTransition)
{
    unsigned t = openOnMainScreen();
    choose(t, 2);
    // Frames on both sides of the transition's end show that the frame that completes it does not
    // yet change the demo.
    frameAt(t + 1999);
    frameAt(t + 2000);
    EXPECT_EQ(current(), "Main Menu");
    frameAt(t + 2001);
    frameAt(t + 2002);
    EXPECT_EQ(current(), "Credits");
}

TEST_F(mainMenu, escapeOnTheMainScreenOpensTheDebugMenuOnlyInDebugMode)
{
    unsigned t = openOnMainScreen();
    releaseAt(t + 1, {keyEscape});
    frameAt(t + 2);
    EXPECT_EQ(current(), "Main Menu");
    EXPECT_FALSE(quitPosted());

    setConfigBool("debugMode", true);
    // The menu acts on the release of Escape, and the new demo is seen one frame later.
    releaseAt(t + 3, {keyEscape});
    frameAt(t + 4);
    EXPECT_EQ(current(), "Debug Menu");
}

TEST_F(mainMenu, aMissingResourceFailsTheSetUpAndTheShutdownGivesEverythingBack)
{
    const struct
    {
        const char* key;
        const char* error;
    } cases[] = {
        {"effect_mainMenu_11", "Invalid effect returned from render system."},
        {"font_tm3", "Invalid font returned from render system."},
        {"surf_mainmenu_background_landscape", "Failed to load background landscape."},
        {"surf_mainmenu_background_clouds", "Failed to load background clouds."},
        {"sound_windy", "Failed to load windy sound."},
        {"sound_thunder_1", "Failed to load thunder 1 sound."},
    };
    g_display* display = game->getDisplay();
    g_renderSystem* renderSystem = display->getRenderSystem();
    for (const auto& c : cases)
    {
        std::string kept = getConfigString(c.key);
        setConfigString(c.key, "base/no/such.file");
        // The menu's set-up is called directly, without the game's, so a failure stays inside the
        // menu and the resource lists hold only what the menu loaded.
        EXPECT_FALSE(menu.setup(display, game->getTimer(), game->getInputState(), renderSystem)) << c.key;
        std::vector<std::string> errors = currentLog("Error");
        ASSERT_FALSE(errors.empty()) << c.key;
        EXPECT_EQ(errors.back(), c.error);
        // Shutdown has to cope with a set-up that stopped part of the way and release just what
        // had been loaded by then.
        menu.shutdown();
        EXPECT_TRUE(renderSystem->getEffects().empty()) << c.key;
        EXPECT_TRUE(renderSystem->getFonts().empty()) << c.key;
        EXPECT_TRUE(renderSystem->getSurfaces().empty()) << c.key;
        EXPECT_TRUE(renderSystem->getMeshes().empty()) << c.key;
        // The key gets its value back, or the next case would already fail on this one.
        setConfigString(c.key, kept.c_str());
    }
    // Every sound slot came back, so the first free one is the first.
    int slot = createSound(getConfigString("sound_wind").c_str(), false, true, 1.0f, 10000.0f);
    EXPECT_EQ(slot, 0);
    releaseSound(slot);
}
