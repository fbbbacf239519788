/*
 * Starts the real calibrix program as a child process and judges it by its exit status, its
 * printed text and whether defaults.cfg appears. A written profile is loaded back through the
 * game's own configuration reader, so writer and reader are held to the same format. The tests
 * change environment variables and the working directory first, because the child inherits both.
 * The refused arguments and the missing display must leave no profile behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/c_config.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shaderProbe.h"
#include "platform/pf_shell.h"
#include "support/seams.h"

// The profiler runs for real here, as the game starts it: from beside the
// test program, into the fresh per-user folder of this test.
TEST(calibrix, WritesAProfileTheStoreReadsBackWhole)
{
    // The profile must be absent before the run, or an old file could pass for the one calibrix
    // writes.
    std::string profile = pf_userFolder() + "defaults.cfg";
    ASSERT_FALSE(pf_fileExists(profile));
    // Mesa's software driver leaves a small leak at exit that LeakSanitizer cannot name.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::string output;
    // Starts at -1 so that a status nobody filled in cannot pass for success.
    int status = -1;
    ASSERT_TRUE(pf_runProgram(pf_executableFolder() + "calibrix", {}, output, status));
    ASSERT_EQ(status, 0) << output;
    ASSERT_TRUE(readConfigFile(profile));

    const char* keys[] = {"maxLoadTextureSizeX", "maxLoadTextureSizeY", "maxCreateTextureSizeX",
                          "maxCreateTextureSizeY", "ps_rocketFire", "ps_smoke", "ps_blood", "ps_water",
                          "ps_rocket_numParticleGroups", "ps_rocket_numParticlesPerGroup",
                          "ps_smoke_numParticleGroups", "ps_smoke_numParticlesPerGroup",
                          "ps_blood_numParticleGroups", "ps_blood_numParticlesPerGroup",
                          "ps_water_numParticleGroups", "ps_water_numParticlesPerGroup", "lighting", "normalMaps",
                          "backShadows", "bloomFilter", "motionBlur", "waterReflections", "distortions",
                          "texQuality", "particleQuality", "lightingQuality", "shadows", "reflections"};
    // Indexing the map adds a missing key with empty text, so an absent key and an empty value
    // fail alike.
    for (const char* key : keys)
        EXPECT_FALSE(globalConfig()[key].text.empty()) << key;
    // 800 and 600 are also the lowest sizes the game accepts when it checks a profile; a smaller
    // one would be made again at every start.
    EXPECT_GE(getConfigInt("maxCreateTextureSizeX"), 800);
    EXPECT_GE(getConfigInt("maxCreateTextureSizeY"), 600);
    EXPECT_GT(getConfigInt("ps_blood_numParticleGroups"), 0);

    // One consistent tier: the plain keys are what the derivation gives.
    int size = getConfigInt("maxLoadTextureSizeX");
    // The limits are inclusive: 256 gives quality 1, 257 gives 2.
    EXPECT_EQ(getConfigInt("texQuality"), size <= 128 ? 0 : size <= 256 ? 1 : 2);
    bool rocket = getConfigBool("ps_rocketFire"), smoke = getConfigBool("ps_smoke");
    bool blood = getConfigBool("ps_blood"), water = getConfigBool("ps_water");
    // Just three combinations have a tier of their own. Rocket, blood and water without smoke, for
    // example, falls through to 0.
    int particles = rocket && smoke && blood && water   ? 3
                    : rocket && smoke && blood && !water ? 2
                    : rocket && blood && !smoke && !water ? 1
                                                          : 0;
    EXPECT_EQ(getConfigInt("particleQuality"), particles);
    int lighting = !getConfigBool("lighting") ? 0 : getConfigBool("normalMaps") ? 2 : 1;
    EXPECT_EQ(getConfigInt("lightingQuality"), lighting);
    EXPECT_EQ(getConfigBool("shadows"), getConfigBool("backShadows"));
    EXPECT_EQ(getConfigBool("reflections"), getConfigBool("waterReflections"));
    EXPECT_EQ(output.find("high tier"), std::string::npos) << "the software renderer of the tests gets a lower tier";
}

// Without a per-user folder the game reads its profile from base/config/; the
// profiler must write it there, or every start would ask to profile again.
TEST(calibrix, WithoutAUserFolderWritesWhereTheGameLooks)
{
    // The path is built while XDG_DATA_HOME is still set; it is removed further down.
    std::string game = std::string(getenv("XDG_DATA_HOME")) + "/game";
    ASSERT_TRUE(pf_createFolder(game));
    ASSERT_TRUE(pf_createFolder(game + "/base"));
    ASSERT_TRUE(pf_createFolder(game + "/base/config"));
    // Both this process and the child look for base/config/ relative to the working directory.
    ASSERT_EQ(chdir(game.c_str()), 0);
    std::ofstream("base/config/global.cfg") << "windowed true\n";
    std::ofstream("base/config/game.cfg") << "numLights 64\n";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    ASSERT_EQ(pf_userFolder(), "");

    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::string output;
    int status = -1;
    ASSERT_TRUE(pf_runProgram(pf_executableFolder() + "calibrix", {}, output, status));
    ASSERT_EQ(status, 0) << output;
    EXPECT_TRUE(pf_fileExists("base/config/defaults.cfg"));

    // The second half plays the game's start in this process, with prepared answers from the
    // probe, the message boxes and the program starter. A result of 2 would mean the profile was
    // not found.
    setShaderProbeAnswer(true, pf_gfxOk, 0x200);
    recordMessageBoxes(pf_resultOk);
    recordProgramStarts(true);
    EXPECT_EQ(setupGlobalConfig(), 1) << "the profile is found: the profiler is not started again";
    EXPECT_TRUE(recordedProgramStarts().empty());
}

namespace
{
// Runs calibrix with its standard error joined to its output.
bool runCalibrix(const std::vector<std::string>& arguments, std::string& output, int& status)
{
    // After -c, the shell takes the next word as $0, here the program's path, and the rest as $@.
    // The quotes keep each argument whole, and exec lets calibrix replace the shell, so the status
    // is its own.
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" 2>&1", pf_executableFolder() + "calibrix"};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    return pf_runProgram("/bin/sh", shell, output, status);
}
}

TEST(calibrix, ArgumentsGiveUsageOrAreRefusedAndTouchNothing)
{
    struct argumentCase
    {
        std::vector<std::string> arguments;
        int status;
    };
    // Help is given for the exact single argument --help; a short form or an extra word is refused
    // with status 2.
    const argumentCase cases[] = {
        {{"--help"}, 0},
        {{"--frobnicate"}, 2},
        {{"-h"}, 2},
        {{"--help", "extra"}, 2},
    };
    std::string profile = pf_userFolder() + "defaults.cfg";
    for (const argumentCase& c : cases)
    {
        std::string output;
        int status = -1;
        ASSERT_TRUE(runCalibrix(c.arguments, output, status));
        EXPECT_EQ(status, c.status) << c.arguments[0];
        EXPECT_NE(output.find("usage: calibrix"), std::string::npos) << output;
        EXPECT_FALSE(pf_fileExists(profile)) << c.arguments[0];
    }
}

TEST(calibrix, WithoutADisplaySaysSoAndWritesNoProfile)
{
    // SDL_VIDEODRIVER goes too, since it can name a driver that needs no display.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string output;
    int status = -1;
    ASSERT_TRUE(runCalibrix({}, output, status));
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("No display could be opened"), std::string::npos) << output;
    EXPECT_FALSE(pf_fileExists(pf_userFolder() + "defaults.cfg"));
}
