/*
 * Checks that programs get their arguments unparsed and hand back output and exit status, and that
 * a termination signal ends the one being waited on. The middle test records its starts, so no
 * document or profiler really opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/pf_folders.h"
#include "platform/pf_shell.h"
#include "platform/pf_termination.h"
#include "support/seams.h"

TEST(shell, ProgramsGetTheirArgumentsVerbatim)
{
    // No shell sits between: quotes, ';' and '$' reach the program as they are.
    std::string output;
    int status = -1;
    // printf repeats its format while arguments remain, so "%s|" prints both, each followed by a
    // bar.
    ASSERT_TRUE(pf_runProgram("printf", {"%s|", "a; echo pwned", "$(id) 'q'"}, output, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "a; echo pwned|$(id) 'q'|");

    // A program that ran and failed still returns true, with its status; false means it could not
    // be started.
    ASSERT_TRUE(pf_runProgram("false", {}, output, status));
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(pf_runProgram("/no/such/program", {}, output, status));
    EXPECT_FALSE(pf_runProgram("no-such-program-anywhere", {}, output, status));
}

TEST(shell, DocumentsAndTheProfilerAreStartedDirectly)
{
    recordProgramStarts(true);
    EXPECT_TRUE(pf_openDocument("/tmp/log.xml"));
    EXPECT_TRUE(pf_openDocument("-rf.xml"));
    EXPECT_FALSE(pf_openDocument(""));
    EXPECT_TRUE(pf_startProfiler());
    const std::vector<programStart>& starts = recordedProgramStarts();
    // Four calls but three starts: the empty path is refused before anything is started.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"/tmp/log.xml"});
    EXPECT_EQ(starts[1].arguments, std::vector<std::string>{"./-rf.xml"}) << "never read as an option";
    EXPECT_EQ(starts[2].program, pf_executableFolder() + "calibrix");

    recordProgramStarts(false);
    EXPECT_FALSE(pf_startProfiler());
    stopRecordingProgramStarts();
}

TEST(terminationSignals, EndTheProgramADialogWaitsOnAndOnlySetAFlag)
{
    // Must come before the signal is sent, as SIGTERM would otherwise end the test process.
    pf_catchTerminationSignals();
    EXPECT_FALSE(pf_terminationRequested());
    // As a player's "kill" while a dialog is up: the dialog ends, the game does not.
    std::thread sender([] {
        // Gives the main thread time to be waiting in pf_runProgram.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(getpid(), SIGTERM);
    });
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::string output;
    int status = 0;
    pf_runProgram("/bin/sleep", {"30"}, output, status);
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(pf_terminationRequested());
}
