/*
 * Checks how c_main changes from one demo to another, calling setup(), frame() and shutdown() by
 * hand instead of run(). changeDemo() merely notes a request; the next frame() carries it out by
 * shutting the old demo down and setting the new one up, and runs no demo frame in that pass. The
 * scripted demos write their calls into a shared journal, which shows the exact order. When a
 * switch fails, the game is left without a current demo, marked as failed and with a quit message
 * in the queue.
 */
#include "appTestSupport.h"

#include "core/c_config.h"
#include "core/c_main.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_window.h"
#include "support/seams.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> lines;

class demoSwitching : public ::testing::Test
{
protected:
    lines journal;
    testDemo debugMenu{"Debug Menu", journal};
    testDemo mainMenu{"Main Menu", journal};
    testDemo other{"Other", journal};
    c_main game{std::vector<d_baseDemo*>{&debugMenu, &mainMenu, &other}};

    void SetUp() override
    {
        logger.open();
        // The log's prompt after an Error answers itself.
        recordMessageBoxes(pf_resultNo);
        mainApp = &game;
        // Makes "Debug Menu" the first demo, which start() relies on.
        setConfigBool("debugMode", true);
        // The tests call setup() without run(), so the display has to be there beforehand.
        ASSERT_TRUE(game.getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
    }

    void TearDown() override
    {
        // The demo is shut down while its display still exists. Destroying the window sends
        // pf_msgDestroy, which can post a quit message, so the queue is emptied after that.
        game.shutdown();
        game.getDisplay()->destroy();
        pf_clearMessages();
        mainApp = nullptr;
        logger.close();
    }

    // Asks SDL for the title the window really has; as a std::string it is compared by its text,
    // not by its address.
    std::string title() { return SDL_GetWindowTitle(game.getDisplay()->getWindow()->getSdlWindow()); }

    // Sets up the first demo and forgets what that wrote.
    void start()
    {
        ASSERT_TRUE(game.setup());
        ASSERT_EQ(game.getCurrentDemo(), &debugMenu);
        journal.clear();
    }
};
}

TEST_F(demoSwitching, firstDemoFollowsDebugModeAndSkipIntroIsReset)
{
    // One window class, one window at a time.
    game.getDisplay()->destroy();
    for (bool debugMode : {true, false})
    {
        c_main fresh{std::vector<d_baseDemo*>{&debugMenu, &mainMenu}};
        mainApp = &fresh;
        setConfigBool("debugMode", debugMode);
        // Set to true so that the reset done by setup() can be seen.
        setConfigBool("skip_intro", true);
        ASSERT_TRUE(fresh.getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
        ASSERT_TRUE(fresh.setup());
        testDemo* expected = debugMode ? &debugMenu : &mainMenu;
        EXPECT_EQ(fresh.getCurrentDemo(), expected);
        EXPECT_FALSE(getConfigBool("skip_intro"));
        EXPECT_EQ(SDL_GetWindowTitle(fresh.getDisplay()->getWindow()->getSdlWindow()),
                  std::string("Ostvallenmir - ") + expected->getName());
        // Windows are created hidden; a successful setup() is what shows this one.
        EXPECT_TRUE(fresh.getDisplay()->getWindow()->isVisible());
        fresh.shutdown();
        fresh.getDisplay()->destroy();
        pf_clearMessages();
    }
    // The last `fresh` is gone by now, and TearDown still shuts `game` down.
    mainApp = &game;
}

TEST_F(demoSwitching, lastRequestWinsAndTheSwitchingPassRunsNoFrame)
{
    start();
    game.frame();
    game.changeDemo("Main Menu");
    game.changeDemo("Other");
    game.frame();
    EXPECT_EQ(game.getCurrentDemo(), &other);
    EXPECT_EQ(title(), "Ostvallenmir - Other");
    game.frame();
    // Three calls of frame() give a frame, a switch and a frame. "Main Menu" does not appear, as
    // the later request replaced it before the switch.
    EXPECT_EQ(journal, (lines{"Debug Menu frame", "Debug Menu shutdown", "Other setup", "Other frame"}));

    // The current demo's own name runs it through shutdown and set-up again.
    journal.clear();
    game.changeDemo("Other");
    game.frame();
    EXPECT_EQ(journal, (lines{"Other shutdown", "Other setup"}));
    EXPECT_FALSE(quitPosted());
}

TEST_F(demoSwitching, unknownNameEndsTheRunAndTheOldDemoIsShutDownOnlyAtItsEnd)
{
    game.getDisplay()->destroy();
    // Two of the names differ from real ones in case alone: a name has to match exactly.
    for (const char* name : {"No Such Demo", "debug menu", "Main menu"})
    {
        // A game of its own per name, as each is a run of its own.
        c_main run{std::vector<d_baseDemo*>{&debugMenu, &mainMenu, &other}};
        mainApp = &run;
        ASSERT_TRUE(run.getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
        ASSERT_TRUE(run.setup());
        journal.clear();
        run.changeDemo(name);
        run.frame();
        EXPECT_EQ(run.getCurrentDemo(), nullptr) << name;
        // An empty journal means the old demo was not shut down by the failed switch, although it
        // is no longer the current one.
        EXPECT_TRUE(journal.empty()) << name;
        EXPECT_TRUE(quitPosted()) << name;
        EXPECT_TRUE(run.failed()) << name;
        // Nothing runs after it; the run's end gives the old demo back.
        run.frame();
        EXPECT_TRUE(journal.empty()) << name;
        run.shutdown();
        EXPECT_EQ(journal, lines{"Debug Menu shutdown"}) << name;
        run.getDisplay()->destroy();
    }
    mainApp = &game;
    lines errors = currentLog("Error");
    // One Error for each of the three names, so the second frame() of a run does not try the
    // request again.
    EXPECT_EQ(errors, lines(3, "Could not locate demo to change."));
}

TEST_F(demoSwitching, failedSetUpShutsTheNewDemoDownOnce)
{
    start();
    other.setupResult = false;
    game.changeDemo("Other");
    game.frame();
    // Here the old demo is already shut down when the new one fails, so there is none to go back
    // to.
    EXPECT_EQ(journal, (lines{"Debug Menu shutdown", "Other setup", "Other shutdown"}));
    EXPECT_EQ(game.getCurrentDemo(), nullptr);
    EXPECT_TRUE(quitPosted());
    EXPECT_TRUE(game.failed());
    EXPECT_EQ(currentLog("Error"), lines{"Failed to create demo."});
    // The window keeps the last good title.
    EXPECT_EQ(title(), "Ostvallenmir - Debug Menu");
}

TEST_F(demoSwitching, requestsMadeDuringASwitchOrTheFirstSetUpAreDropped)
{
    // This request falls into the first set-up. Had it been kept, the frame() after start() would
    // switch to the main menu instead of running a frame.
    debugMenu.onSetup = [&] { game.changeDemo("Main Menu"); };
    start();
    game.frame();
    EXPECT_EQ(journal, lines{"Debug Menu frame"});

    journal.clear();
    // Both halves of the switch now ask for another demo. The first frame() below does the switch;
    // the second would show "Other shutdown" if either request had survived.
    debugMenu.onShutdown = [&] { game.changeDemo("Main Menu"); };
    other.onSetup = [&] { game.changeDemo("Main Menu"); };
    game.changeDemo("Other");
    game.frame();
    game.frame();
    EXPECT_EQ(journal, (lines{"Debug Menu shutdown", "Other setup", "Other frame"}));
}

TEST_F(demoSwitching, failedFirstSetUpKeepsTheDemoForTheShutdown)
{
    debugMenu.setupResult = false;
    // Unlike a failed switch, a failed first set-up makes setup() return false, and the demo stays
    // with the game until shutdown() ends it. The window stays hidden.
    EXPECT_FALSE(game.setup());
    EXPECT_EQ(currentLog("Error"), lines{"Unable to setup current demo."});
    EXPECT_FALSE(game.getDisplay()->getWindow()->isVisible());
    game.shutdown();
    EXPECT_EQ(journal, (lines{"Debug Menu setup", "Debug Menu shutdown"}));
    EXPECT_EQ(game.getCurrentDemo(), nullptr);
    // The shut-down game holds no demo any more: a switch finds none.
    game.changeDemo("Debug Menu");
    game.frame();
    EXPECT_EQ(journal, (lines{"Debug Menu setup", "Debug Menu shutdown"}));
    // The log gathers over the whole test, so the first Error is still in the list.
    EXPECT_EQ(currentLog("Error"), (lines{"Unable to setup current demo.", "Could not locate demo to change."}));
}

TEST_F(demoSwitching, missingFirstDemoEndsTheRunLikeAnUnknownName)
{
    game.getDisplay()->destroy();
    // debugMode is on, so setup() looks for "Debug Menu", which this game does not have.
    c_main withoutMenus{std::vector<d_baseDemo*>{&other}};
    mainApp = &withoutMenus;
    ASSERT_TRUE(withoutMenus.getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
    // setup() still succeeds; it is the quit message that ends such a run.
    EXPECT_TRUE(withoutMenus.setup());
    EXPECT_EQ(withoutMenus.getCurrentDemo(), nullptr);
    EXPECT_TRUE(quitPosted());
    EXPECT_EQ(currentLog("Error"), lines{"Could not locate demo to change."});
    EXPECT_TRUE(journal.empty());
    withoutMenus.getDisplay()->destroy();
    pf_clearMessages();
    // Set back before `withoutMenus` goes out of scope, so that the global does not point at a
    // dead object during TearDown.
    mainApp = &game;
}
