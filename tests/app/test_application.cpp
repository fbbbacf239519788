/*
 * Runs the whole application object, c_main, with two scripted menus in place of real demos and
 * checks how runs start, pause and end. The menus write each set-up, frame and shutdown into a
 * shared journal, while the application's own steps are read back from the log; most tests compare
 * both with the exact order expected. Window messages are handed straight to WinProc, which
 * reaches the game through the global mainApp, so that pointer must be set before anything runs.
 * Runs that need a process of their own take place in a child, which reports its verdict as an
 * exit code.
 */
#include "appTestSupport.h"

#include "core/c_config.h"
#include "core/c_main.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shell.h"
#include "platform/pf_window.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
typedef std::vector<std::string> lines;

// The log lines of a full shutdown, in order. The parts go down in the reverse of the start-up
// order, the configuration last.
const lines shutdownSteps = {
    "Shutting down game.",
    "Shutting down audio core.",
    "Shutting down input state manager.",
    "Shutting down input core.",
    "Shutting down random number generator.",
    "Shutting down timer.",
    "Shutting down display.",
    "Shutting down global configuration.",
};

// True when `wanted` appears in `all` in this order, other lines between.
bool inOrder(const lines& all, const lines& wanted, size_t from = 0)
{
    // Counts the wanted lines matched so far. A start of all.size(), which indexOf gives for a
    // missing line, matches nothing and so yields false for a non-empty list.
    size_t next = 0;
    for (size_t i = from; i < all.size() && next < wanted.size(); ++i)
        if (all[i] == wanted[next])
            ++next;
    return next == wanted.size();
}

// Gives the position of the first line equal to the whole text, or all.size() when there is none;
// callers test for that value.
size_t indexOf(const lines& all, const std::string& line)
{
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == line)
            return i;
    return all.size();
}

bool anyShutdownStep(const lines& all)
{
    for (const std::string& step : shutdownSteps)
        if (indexOf(all, step) != all.size())
            return true;
    return false;
}

class application : public ::testing::Test
{
protected:
    // The order of these members matters: the demos keep a reference to the journal and the game
    // is given pointers to the demos, so each is declared before its user and destroyed after it.
    lines journal;
    testDemo debugMenu{"Debug Menu", journal};
    testDemo mainMenu{"Main Menu", journal};
    c_main game{std::vector<d_baseDemo*>{&debugMenu, &mainMenu}};
    std::string userFolder;

    void SetUp() override
    {
        logger.open();
        mainApp = &game;
        // The log's prompt after an Error answers itself.
        recordMessageBoxes(pf_resultNo);
        userFolder = pf_userFolder();
        // With an empty folder name the path below would be a plain "defaults.cfg" in the working
        // directory.
        ASSERT_FALSE(userFolder.empty());
        // Written anew for each test, since one of them deletes it.
        ASSERT_TRUE(pf_writeFileReplacing(userFolder + "defaults.cfg",
                                          readTextFile("tests/app/fixtures/defaults.cfg")));
    }

    void TearDown() override
    {
        // The game dies with the fixture, so the global must not keep its address. The queue
        // outlives the fixture too: a quit message left in it would reach the next test.
        mainApp = nullptr;
        pf_clearMessages();
        // So that each test reads a log of its own.
        logger.close();
    }

    // Both menus behave alike, whichever the configuration starts with.
    void onEitherMenuSetup(std::function<void()> action)
    {
        debugMenu.onSetup = action;
        mainMenu.onSetup = action;
    }
    void onEitherMenuFrame(std::function<void()> action)
    {
        debugMenu.onFrame = action;
        mainMenu.onFrame = action;
    }
    size_t framesRun() const
    {
        // Each comparison adds 0 or 1. testDemo writes a frame as its name plus " frame", so "Main
        // Menu frame" counts and "Main Menu setup" does not.
        size_t frames = 0;
        for (const std::string& line : journal)
            frames += line.find(" frame") != std::string::npos;
        return frames;
    }
};
}

TEST_F(application, failedStartUpStepLogsItsErrorThenEveryShutdownStep)
{
    const struct
    {
        pf_startupStep step;
        const char* error;
    } steps[] = {
        {pf_startupDisplay, "Failed to create the display."},
        {pf_startupTimer, "Failed to setup the game timer."},
        {pf_startupRandom, "Failed to initialize the random number generator."},
        {pf_startupInputCore, "Failed to create the input core."},
        {pf_startupInputState, "Failed to initialize input state manager."},
        {pf_startupAudio, "Failed to setup audio core."},
        {pf_startupGame, "Failed to setup game."},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.error);
        // The child process keeps the forced failure and the ended run away from the next step. It
        // exits with 0 when the step's error is the sole Error, all the shutdown lines follow it
        // in order, no frame ran and the game counts as failed. Even a display failure, the first
        // in the table, must be followed by the complete list.
        ASSERT_EXIT(
            {
                // A log of this step's run alone.
                logger.close();
                logger.open();
                failStartupStep(s.step);
                game.run(nullptr);
                lines all = currentLog();
                bool ok = currentLog("Error") == lines{s.error} &&
                          inOrder(all, shutdownSteps, indexOf(all, s.error)) && !game.isRunning() &&
                          framesRun() == 0 && game.failed();
                logger.close();
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(application, configurationFailureAndProfilerStartRunNoShutdownStep)
{
    // Settings of the user's own, compared after each run below: a run that ends this early must
    // leave custom.cfg as it was.
    const std::string custom = "windowed false\n";
    ASSERT_TRUE(pf_writeFileReplacing(userFolder + "custom.cfg", custom));

    // No defaults.cfg: the profiler is started and the run ends quietly.
    ASSERT_EQ(unlink((userFolder + "defaults.cfg").c_str()), 0);
    recordProgramStarts(true);
    // Replaces the No that SetUp gave as the answer to message boxes.
    recordMessageBoxes(pf_resultOk);
    game.run(nullptr);
    EXPECT_EQ(recordedProgramStarts().size(), 1u);
    EXPECT_FALSE(game.failed());
    EXPECT_TRUE(currentLog("Error").empty());
    EXPECT_FALSE(anyShutdownStep(currentLog()));
    EXPECT_EQ(readTextFile(userFolder + "custom.cfg"), custom);
    EXPECT_TRUE(journal.empty());

    // A missing required file: one Error, and still no shutdown step.
    ASSERT_EXIT(
        {
            char empty[] = "/tmp/ostv-empty.XXXXXX";
            if (!mkdtemp(empty) || chdir(empty) != 0)
                std::exit(2);
            c_main other{std::vector<d_baseDemo*>{}};
            mainApp = &other;
            other.run(nullptr);
            bool ok = currentLog("Error") == lines{"Failed to setup the global configuration log."} &&
                      !anyShutdownStep(currentLog()) && readTextFile(userFolder + "custom.cfg") == custom &&
                      other.isRunning() && other.failed();
            logger.close();
            rmdir(empty);
                std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(application, quitDuringTheFirstSetUpRunsNoFrameButTheWholeShutdown)
{
    // Exit is asked for while the first demo is still being set up, before the first frame.
    onEitherMenuSetup([&] { mainApp->exit(); });
    game.run(nullptr);
    EXPECT_EQ(framesRun(), 0u);
    // The shipped configuration starts the main menu, "debugMode" the debug menu.
    EXPECT_TRUE(journal == (lines{"Main Menu setup", "Main Menu shutdown"}) ||
                journal == (lines{"Debug Menu setup", "Debug Menu shutdown"}))
        << ::testing::PrintToString(journal);
    EXPECT_TRUE(inOrder(currentLog(), shutdownSteps));
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(application, exitAskedForInAFrameEndsTheRunWithThatFrame)
{
    // Messages waiting ahead of the quit message (window events) must not
    // buy the demo more frames.
    onEitherMenuFrame([&] {
        // The queue hands out one message per call, so a loop that took a single message per frame
        // would run further frames before it reached the quit message.
        for (int i = 0; i < 3; ++i)
            pf_postMessage(game.getDisplay()->getWindow(), pf_msgActivate);
        mainApp->exit();
    });
    // A backstop: if the exit were missed, the run would still end, and the frame count would show
    // it.
    limitFrames(20);
    game.run(nullptr);
    EXPECT_EQ(framesRun(), 1u);
    EXPECT_FALSE(game.failed());
    EXPECT_TRUE(inOrder(currentLog(), shutdownSteps));
}

TEST_F(application, frameLimitEndsTheRunAndPausingSkipsOnlyTheGameFrame)
{
    int frames = 0;
    onEitherMenuFrame([&] {
        if (++frames == 2)
        {
            // Asking a running application to run again changes nothing.
            mainApp->run(nullptr);
            mainApp->pause(true);
        }
    });
    // The limit counts paused passes as well. The demo pauses in its second frame, so the other
    // four passes run no demo frame, yet the run ends.
    limitFrames(6);
    game.run(nullptr);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(currentLog("Error"), lines{"Application cannot be ran twice."});
    EXPECT_TRUE(inOrder(currentLog(), shutdownSteps));
    EXPECT_FALSE(game.isRunning());
}

TEST_F(application, pauseAndResumeActOnlyOnAChange)
{
    game.pause(true);
    game.pause(true);
    EXPECT_TRUE(game.isPaused());
    game.pause(false);
    game.pause(false);
    EXPECT_FALSE(game.isPaused());
    // Activation while running logs the message and resumes nothing.
    WinProc(nullptr, pf_msgActivate);
    // Deactivation pauses the game and the next activation resumes it, with no call to pause() by
    // the test.
    WinProc(nullptr, pf_msgDeactivate);
    EXPECT_TRUE(game.isPaused());
    WinProc(nullptr, pf_msgActivate);
    EXPECT_FALSE(game.isPaused());

    lines seen;
    // Keeps the lines about pausing and activation and drops any other debug output, so that the
    // list can be compared whole.
    for (const std::string& line : currentLog("Debug"))
        if (line.find("application.") != std::string::npos || line.find("WM_ACTIVATE") == 0)
            seen.push_back(line);
    // The doubled calls above leave one line each. The first activation has no "Resuming" line
    // after it because nothing was paused; for the later two messages the handler logs the message
    // before it acts.
    EXPECT_EQ(seen, (lines{
                                       "Pausing application.",
                                       "Resuming application.",
                                       "WM_ACTIVATE message received. Window activated.",
                                       "WM_ACTIVATE message received. Window going inactive.",
                                       "Pausing application.",
                                       "WM_ACTIVATE message received. Window activated.",
                                       "Resuming application.",
                                   }));
}

TEST_F(application, closingOrDestroyingTheWindowPostsTheQuitMessage)
{
    for (pf_messageType type : {pf_msgClose, pf_msgDestroy})
    {
        // Emptied each time round, so that the quit message found belongs to this type and not to
        // the one before.
        pf_clearMessages();
        WinProc(nullptr, type);
        EXPECT_TRUE(quitPosted()) << type;
    }
}
