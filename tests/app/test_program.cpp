// The real program, started as a player would start it, headless.

#include "appTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// posix_spawn is handed this environment, so a setenv or unsetenv made before start() reaches the
// started program.
extern char** environ;

namespace
{
// The program is looked for beside the running test binary: "/b/bin/tests" gives
// "/b/bin/ostvallenmir". The path is absolute, so it still holds after a chdir. If readlink fails,
// path is empty, rfind yields npos, npos + 1 wraps to 0 and the bare name is left.
std::string programPath()
{
    char self[4096] = {};
    // readlink writes no terminator, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string path(self, n > 0 ? n : 0);
    return path.substr(0, path.rfind('/') + 1) + "ostvallenmir";
}

class program : public ::testing::Test
{
protected:
    std::string userFolder;
    std::string scratch;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(access(programPath().c_str(), X_OK), 0) << "build " << programPath() << " first";
        userFolder = std::string(std::getenv("XDG_DATA_HOME")) + "/ostvallenmir/";
        // The result is ignored because the folder may be there already. mkdir makes one level, so
        // the data folder itself must exist.
        mkdir(userFolder.c_str(), 0700);
        // A hardware profile, so the profiler is not started.
        std::ofstream(userFolder + "defaults.cfg") << readTextFile("tests/app/fixtures/defaults.cfg");
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char folder[] = "/tmp/ostv-program.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        scratch = folder;
        // The single-instance lock of these copies only.
        setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
    }

    void TearDown() override
    {
        // rmdir removes empty folders only. A test that leaves a new kind of file in scratch must
        // add its name here; names that were not created do no harm.
        for (const char* name : {"/frame.ppm", "/qhtr517.lock", "/qhtr517.sock", "/errors.txt"})
            unlink((scratch + name).c_str());
        rmdir(scratch.c_str());
    }

    // Starts the program; with errorsTo, its standard error goes to that file.
    pid_t start(const std::vector<std::string>& arguments, const std::string& errorsTo = "")
    {
        // This vector owns the text that argv points into. It must be complete before the first
        // pointer is taken, since growing it could move the strings.
        std::vector<std::string> all = {programPath()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 is replaced in the child alone; the test's own standard error stays as it
        // is.
        if (!errorsTo.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorsTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Gives the exit code, or 128 plus the signal number when a signal killed the program, so an
    // unhandled SIGTERM (15) reads as 143. The call reaps the child, so a pid can be waited for
    // once.
    static int wait(pid_t pid)
    {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string log() { return readTextFile(userFolder + "log.xml"); }

    // Rereads the whole log about every 50 ms and returns as soon as the text is there; 60 seconds
    // means up to 1200 looks.
    bool waitForLog(const std::string& text, int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i)
        {
            if (log().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

// Binary PPM as the program writes it.
struct picture
{
    // Three bytes per pixel, row after row from the top left.
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool read(const std::string& path)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return false;
        int maxValue = 0;
        // The fgetc takes the single whitespace byte that ends the header. A trailing space in the
        // format would also swallow pixel bytes that happen to look like whitespace.
        bool ok = std::fscanf(file, "P6 %d %d %d", &width, &height, &maxValue) == 3 && std::fgetc(file) != EOF;
        if (ok)
        {
            // The cast makes the product size_t. An 800 by 600 picture needs 1,440,000 bytes, and
            // a shorter file makes read() fail.
            rgb.resize(static_cast<size_t>(width) * height * 3);
            ok = std::fread(rgb.data(), 1, rgb.size(), file) == rgb.size();
        }
        std::fclose(file);
        return ok;
    }
    // No bounds check: callers stay inside width and height. In an 800 wide picture (700, 500)
    // starts at byte (500 * 800 + 700) * 3 = 1,202,100.
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // Pixels in the rectangle that are close to black (text).
    int darkPixels(int x0, int y0, int x1, int y1) const
    {
        // The right and bottom edges are excluded. A pixel counts when its channels sum to less
        // than 150; the menu background, 255 + 200 + 150 = 605, is far from that.
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                dark += at(x, y)[0] + at(x, y)[1] + at(x, y)[2] < 150;
        return dark;
    }
};
}

TEST_F(program, shippedConfigurationOpensOnTheMainMenu)
{
    // wait() returns after the program has ended, so the log read next is complete.
    ASSERT_EQ(wait(start({"--frames", "10"})), 0);
    std::string text = log();
    EXPECT_NE(text.find("Creating main menu effect."), std::string::npos);
    EXPECT_EQ(text.find("Creating debug menu effect."), std::string::npos);
    EXPECT_EQ(text.find("<type>Error</type>"), std::string::npos) << text;
}

TEST_F(program, opensOnTheDebugMenuInDebugModeAndEndsWithACleanLog)
{
    // The developers' way in, as the README gives it.
    std::ofstream(userFolder + "defaults.cfg", std::ios::app) << "debugMode true\n";
    std::string capture = scratch + "/frame.ppm";
    ASSERT_EQ(wait(start({"--frames", "10", "--capture", capture})), 0);

    std::string text = log();
    EXPECT_NE(text.find("Setting up current demo."), std::string::npos);
    EXPECT_EQ(text.find("<type>Error</type>"), std::string::npos) << text;
    EXPECT_NE(text.find("Shutting down global configuration."), std::string::npos);

    picture frame;
    ASSERT_TRUE(frame.read(capture));
    // The size is asserted before any pixel is sampled, because the coordinates below are fixed.
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    // The menu's background colour where no text is...
    const unsigned char* empty = frame.at(700, 500);
    EXPECT_NEAR(empty[0], 255, 2);
    EXPECT_NEAR(empty[1], 200, 2);
    EXPECT_NEAR(empty[2], 150, 2);
    EXPECT_EQ(frame.darkPixels(0, 370, 800, 600), 0);
    EXPECT_EQ(frame.darkPixels(300, 0, 800, 600), 0);
    // ...and black text on the title line, the "Controls" line and the last entry.
    EXPECT_GT(frame.darkPixels(0, 0, 120, 16), 20);
    EXPECT_GT(frame.darkPixels(0, 50, 120, 66), 20);
    EXPECT_GT(frame.darkPixels(0, 350, 120, 366), 20);
    // The gap between the title and the next line is blank, so the text counted above sits on
    // separate lines.
    EXPECT_EQ(frame.darkPixels(0, 20, 300, 48), 0);
}

TEST_F(program, secondCopyExitsAtOnceRaisesTheFirstAndLeavesItsLogAlone)
{
    pid_t first = start({"--frames", "100000"});
    // The first copy must be up before the second starts, or the two would race for the lock.
    ASSERT_TRUE(waitForLog("Setting up current demo.", 60));
    std::string before = log();

    // No frame limit is given, so this returns only because the second copy gives up by itself.
    EXPECT_EQ(wait(start({})), 0);
    EXPECT_TRUE(waitForLog("Another instance asked to raise the window.", 30));
    std::string after = log();
    // The first copy goes on logging, so just the part already written is compared.
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the running copy's log was rewritten";

    kill(first, SIGTERM);
    wait(first);
}

TEST_F(program, withoutADisplayItSaysSoAndExitsWithAFailure)
{
    // No display and no driver asked for: nothing may run unseen.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string errors = scratch + "/errors.txt";
    EXPECT_EQ(wait(start({"--frames", "10"}, errors)), 1);
    std::string said = readTextFile(errors);
    // Position 0 means the message opens the output. This also catches empty output, for which the
    // next check would compare npos with npos and pass.
    EXPECT_EQ(said.find("No display could be opened"), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_NE(log().find("<type>Error</type>"), std::string::npos);
}

TEST_F(program, startedFromAnotherFolderFindsTheGameFolder)
{
    // The child inherits this folder. SetUp has already read its fixture through a relative path
    // by now.
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    EXPECT_EQ(wait(start({"--frames", "10"})), 0);
    std::string text = log();
    EXPECT_NE(text.find("Setting up current demo."), std::string::npos) << text;
    EXPECT_EQ(text.find("<type>Error</type>"), std::string::npos) << text;
}

TEST_F(program, withoutASoundCardItRunsSilentAndQuiet)
{
    // The sound library's own device search, which on a machine without a
    // sound card fails with a run of lines on standard error.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string errors = scratch + "/errors.txt";
    EXPECT_EQ(wait(start({"--frames", "5"}, errors)), 0);
    // The program's own log tells whether a device was found; the exit code above is checked
    // either way.
    if (log().find("the game runs silent") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(readTextFile(errors), "");
}

TEST_F(program, aTerminationSignalEndsTheRunCleanly)
{
    pid_t running = start({"--frames", "100000"});
    ASSERT_TRUE(waitForLog("Setting up current demo.", 60));
    kill(running, SIGTERM);
    // Zero shows that the signal was handled; its default action would give 143 here.
    EXPECT_EQ(wait(running), 0);
    std::string text = log();
    EXPECT_NE(text.find("Shutting down global configuration."), std::string::npos);
    EXPECT_EQ(text.compare(text.size() - 7, 7, "</log>\n"), 0) << "the log is closed";
    EXPECT_TRUE(std::ifstream(userFolder + "custom.cfg").good());
}
