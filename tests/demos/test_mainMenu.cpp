// The main menu's stages: the title sequence on its timers, the main screen's
// choices, transitions that block choices but not movement, and the exits,
// as the menu draws and plays them.

#include "demos/menuFixture.h"

#include "demos/d_mainMenu.h"
#include "graphics/g_renderSystem.h"

#include <algorithm>

namespace
{
const std::vector<drawnText> firstLine = {{1, "The Ostvallenmir team presents"}};
const std::vector<drawnText> secondLine = {{1, "For all who sail into the storm"}};
const std::vector<drawnText> titleLine = {{1, "Ostvallenmir"}};

// The rows in the first font, the selected one in the second.
std::vector<drawnText> rows(const std::vector<const char*>& texts, int selected)
{
    std::vector<drawnText> drawn;
    for (size_t i = 0; i < texts.size(); ++i)
        drawn.push_back({int(i) == selected ? 2 : 1, texts[i]});
    return drawn;
}

std::vector<drawnText> mainScreen(int selected)
{
    std::vector<drawnText> drawn = rows({"new game", "config", "credits", "run away"}, selected);
    drawn.push_back({3, "Ostvallenmir"});
    return drawn;
}

std::vector<drawnText> configScreen(int selected)
{
    std::vector<drawnText> drawn = {{1, "config"}};
    for (const drawnText& row : rows({"graphics", "input", "audio", "set defaults", "back"}, selected))
        drawn.push_back(row);
    drawn.push_back({3, "Ostvallenmir"});
    drawn.push_back({1, "Any changes made will be applied the next time the game is run."});
    return drawn;
}

std::vector<drawnText> difficultyScreen(int selected)
{
    std::vector<drawnText> drawn = {{1, "Difficulty"}};
    for (const drawnText& row : rows({"mate", "captain", "master"}, selected))
        drawn.push_back(row);
    return drawn;
}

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
        releaseAt(t + 3701, {keySpace});
        frameAt(t + 3701 + 1500);
        EXPECT_TRUE(pictureAt(t + 3701 + 1501).alone().shows(mainScreen(0)));
        return clock;
    }

    // Chooses the row of the main screen, which stands on its first row.
    unsigned choose(unsigned t, int selection)
    {
        for (int i = 0; i < selection; ++i)
            pressAt(t, {keyDown});
        pressAt(t, {keyEnter});
        return t;
    }

    // The windy loop is the one sound playing at 0.75.
    long windyLoops()
    {
        std::vector<float> volumes = playingVolumes();
        return std::count(volumes.begin(), volumes.end(), 0.75f);
    }
};

void expectAlphas(const menuPicture& picture, float outgoing, float incoming)
{
    ASSERT_TRUE(picture.blended());
    ASSERT_EQ(picture.blend().quadAlphas.size(), 2u);
    EXPECT_FLOAT_EQ(picture.blend().quadAlphas[0], outgoing);
    EXPECT_FLOAT_EQ(picture.blend().quadAlphas[1], incoming);
}
}

TEST_F(mainMenu, titleSequenceRunsOnItsTimersAndSkipIntroOpensOnTheMainScreen)
{
    struct standing
    {
        unsigned at;  // time after set-up at which the stage stands alone
        std::vector<drawnText> texts;
        unsigned standsFor;  // 0 for the main screen, which stays
    };
    const struct
    {
        bool skipIntro;
        std::vector<standing> stands;
        long windy;
    } cases[] = {
        // Black for 3700 ms into the first line, which stands 4000 ms, then
        // 1500 ms into the second (5000 ms), 2000 into the title (6000),
        // 2000 into the main screen.
        {false,
         {{3700, firstLine, 4000},
          {3700 + 4001 + 1500, secondLine, 5000},
          {9201 + 5001 + 2000, titleLine, 6000},
          {16202 + 6001 + 2000, mainScreen(0), 0}},
         1},
        {true, {{2000, mainScreen(0), 0}}, 0},
    };
    for (const auto& c : cases)
    {
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->setup());
        setConfigBool("skip_intro", c.skipIntro);
        // c_main::setup clears "skip_intro"; the menu reads it at its set-up.
        game->changeDemo("Main Menu");
        unsigned base = clock;
        frameAt(base);  // the switch sets the menu up
        menuPicture fromBlack = pictureAt(base + 1);
        ASSERT_TRUE(fromBlack.blended());
        EXPECT_TRUE(fromBlack.outgoing().glyphRuns.empty());
        EXPECT_EQ(fromBlack.outgoing().clear, "ff000000");
        for (const auto& stands : c.stands)
        {
            EXPECT_TRUE(pictureAt(base + stands.at - 1).blended()) << "not yet at " << stands.at;
            // The frame that ends a transition draws nothing.
            EXPECT_TRUE(pictureAt(base + stands.at).drewNothing()) << stands.at;
            menuPicture alone = pictureAt(base + stands.at + 1);
            ASSERT_FALSE(alone.blended()) << stands.at;
            EXPECT_TRUE(alone.alone().shows(stands.texts)) << stands.at;
            if (stands.standsFor == 0)
                continue;
            // The stage's own timer counts from the end of the transition:
            // it stands its full time and gives way in the next pass, so the
            // next transition ends exactly at the next stands.at.
            EXPECT_FALSE(pictureAt(base + stands.at + stands.standsFor).blended());
            frameAt(clock + 1);
            menuPicture leaving = pictureAt(clock + 1);
            ASSERT_TRUE(leaving.blended());
            EXPECT_TRUE(leaving.outgoing().shows(stands.texts));
        }
        EXPECT_EQ(windyLoops(), c.windy);
        game->shutdown();
    }
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(mainMenu, spaceOnASplashLineJumpsToTheMainScreenAndStartsTheWindyLoop)
{
    setUpMenu();
    unsigned t = clock;
    frameAt(t + 3700);
    frameAt(t + 3700 + 4001);
    frameAt(t + 3700 + 4001 + 1500);
    ASSERT_TRUE(pictureAt(t + 9202).alone().shows(secondLine));
    ASSERT_EQ(windyLoops(), 0);

    releaseAt(t + 10000, {keySpace});
    EXPECT_EQ(windyLoops(), 1);
    // Half-way through 1500 ms the main screen comes in at 0.25.
    menuPicture halfWay = pictureAt(t + 10750);
    expectAlphas(halfWay, 0.25f, 0.25f);
    EXPECT_TRUE(halfWay.outgoing().shows(secondLine));
    EXPECT_TRUE(halfWay.incoming().shows(mainScreen(0)));
    EXPECT_TRUE(pictureAt(t + 11500).drewNothing());
    EXPECT_TRUE(pictureAt(t + 11501).alone().shows(mainScreen(0)));
}

TEST_F(mainMenu, aTransitionBlocksEnterButNotDown)
{
    unsigned t = openOnMainScreen();
    choose(t, 1);
    // Half-way: Down moves both screens' selections, Enter chooses nothing.
    menuPicture halfWay = picture([&] { pressAt(t + 1000, {keyDown}); });
    expectAlphas(halfWay, 0.25f, 0.25f);
    EXPECT_TRUE(halfWay.outgoing().shows(mainScreen(2)));
    EXPECT_TRUE(halfWay.incoming().shows(configScreen(1)));
    menuPicture afterEnter = picture([&] { pressAt(t + 1001, {keyEnter}); });
    ASSERT_TRUE(afterEnter.blended());
    EXPECT_TRUE(afterEnter.outgoing().shows(mainScreen(2)));
    EXPECT_TRUE(afterEnter.incoming().shows(configScreen(1)));
    // Selections stop at their ends.
    for (int i = 0; i < 5; ++i)
        pressAt(t + 1002, {keyDown});
    menuPicture atTheEnds = picture([&] { pressAt(t + 1002, {keyDown}); });
    EXPECT_TRUE(atTheEnds.outgoing().shows(mainScreen(3)));
    EXPECT_TRUE(atTheEnds.incoming().shows(configScreen(4)));
    // The transition still ends 2000 ms after the choice.
    EXPECT_TRUE(pictureAt(t + 1999).blended());
    EXPECT_TRUE(pictureAt(t + 2000).drewNothing());
    EXPECT_TRUE(pictureAt(t + 2001).alone().shows(configScreen(4)));
}

TEST_F(mainMenu, newGameGoesThroughTheDifficultyScreenToTheIntroWithThreeLives)
{
    unsigned t = openOnMainScreen();
    setConfigInt("numLives", 0);
    setConfigInt("difficulty", 0);
    choose(t, 0);
    EXPECT_TRUE(pictureAt(t + 1000).incoming().shows(difficultyScreen(0)));
    frameAt(t + 2000);

    // Escape goes back over 1000 ms; coming again resets the choice.
    EXPECT_TRUE(picture([&] { pressAt(t + 2001, {keyDown}); }).alone().shows(difficultyScreen(1)));
    pressAt(t + 2002, {keyEscape});
    menuPicture back = pictureAt(t + 3001);
    ASSERT_TRUE(back.blended());
    EXPECT_TRUE(back.incoming().shows(mainScreen(0)));
    EXPECT_TRUE(pictureAt(t + 3002).drewNothing());
    choose(t + 3003, 0);
    frameAt(t + 5003);
    EXPECT_TRUE(pictureAt(t + 5004).alone().shows(difficultyScreen(0)));

    // The choice wraps both ways: Up on "mate" is "master".
    EXPECT_TRUE(picture([&] { pressAt(t + 5005, {keyUp}); }).alone().shows(difficultyScreen(2)));
    EXPECT_TRUE(picture([&] { pressAt(t + 5006, {keyDown}); }).alone().shows(difficultyScreen(0)));
    pressAt(t + 5007, {keyUp});
    pressAt(t + 5008, {keyEnter});
    EXPECT_EQ(getConfigInt("difficulty"), 2);
    EXPECT_TRUE(pictureAt(t + 5009).incoming().shows({{1, "Loading."}}));
    EXPECT_EQ(getConfigInt("numLives"), 0) << "the lives are given when loading";

    frameAt(t + 7008);  // the transition ends
    EXPECT_EQ(current(), "Main Menu");
    // "Loading." stays up a second, then the intro is asked for.
    at(t + 7009);
    uint64_t before = pf_performanceCounter();
    game->frame();
    EXPECT_EQ(pf_performanceCounter() - before, 1000u * 1000000u);
    EXPECT_EQ(getConfigInt("numLives"), 3);
    frameAt(t + 7010);
    EXPECT_EQ(current(), "Intro");
}

TEST_F(mainMenu, runAwayExitsFiveSecondsAfterTheChoice)
{
    unsigned t = openOnMainScreen();
    choose(t, 3);
    menuPicture leaving = pictureAt(t + 1000);
    EXPECT_TRUE(leaving.incoming().shows({{1, "Good Bye."}}));
    frameAt(t + 2000);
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
