// Per-user settings damaged the way a crash, a full disk or a hand edit
// leaves them, through the whole start-up into level 1: a broken hardware
// profile is made again by the real profiler, a number the game cannot take
// keeps the earlier file's value, and either way level 1 plays and says so
// in its Warnings.

#include "app/appTestSupport.h"

#include "core/c_config.h"
#include "core/c_main.h"
#include "demos/d_gameDemos.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shell.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The game with its own demos, sent into level 1 at its first frame.
class levelOneRun : public c_main
{
public:
    // The limit counts passes of the whole run, so passes spent before level 1 is current come out
    // of the same budget.
    explicit levelOneRun(unsigned passes) : c_main(d_makeGameDemos) { limitFrames(passes); }

    void frame() override
    {
        // The demo is asked for before the first base frame runs, so no input has to lead through
        // the menus. The counter goes up in the test itself, so the request is made once.
        if (m_passes++ == 0)
            changeDemo("Level 1");
        c_main::frame();
        // Counted after the base frame, so the pass belongs to the demo that frame left current. A
        // pass with no demo at all counts for nothing, which is how a run that stops for the
        // profiler comes to 0.
        if (getCurrentDemo() && std::string(getCurrentDemo()->getName()) == "Level 1")
            ++m_levelPasses;
    }

    unsigned levelPasses() const { return m_levelPasses; }

private:
    unsigned m_passes = 0;
    unsigned m_levelPasses = 0;
};

// The bytes look random but are the same in every run, so a failure can be repeated.
std::string garbage()
{
    std::string bytes;
    // The unsigned product wraps at 32 bits by definition, and the cast keeps bits 16 to 23 of
    // each new x. From 2024 the first x is 131874305; shifted it is 2012, and its low byte is 220.
    for (unsigned i = 0, x = 2024; i < 4096; ++i)
        bytes += char((x = x * 1103515245u + 12345u) >> 16);
    return bytes;
}

std::string goodProfile()
{
    // The path is relative, so the tests have to run from the folder that holds "tests".
    return readTextFile("tests/app/fixtures/defaults.cfg");
}

// The good profile with one line changed: value "-800" gives the line "maxCreateTextureSizeX
// -800", and an empty value takes the line out altogether. The key has to be in the profile and
// its line has to end in a newline, since both positions are used unchecked.
std::string profileWith(const std::string& key, const std::string& value)
{
    std::string profile = goodProfile();
    // The space after the key keeps a longer key that begins with the same letters from matching.
    size_t at = profile.find(key + " ");
    size_t end = profile.find('\n', at);
    return profile.substr(0, at) + (value.empty() ? "" : key + " " + value + "\n") + profile.substr(end + 1);
}

// One row of the table: the files put in place before the start, and what the run must then say
// and write.
struct damage
{
    const char* name;
    // The whole text of defaults.cfg. A row counts as a broken profile as soon as this differs
    // from the good one by a single byte.
    std::string defaults;
    std::string custom;  // none when empty and `hasCustom` is false
    bool hasCustom;
    // The Warnings of the run, "@" standing for the per-user folder; with a
    // broken profile those of the run that starts the profiler.
    std::vector<std::string> warnings;
    // Null skips the check. The newline belongs to the text sought, so "mouseSensitivity 1" is not
    // found in "mouseSensitivity 10".
    const char* customLine;  // a line the custom.cfg written at the end holds
};

// Cases print by name.
void PrintTo(const damage& d, std::ostream* out)
{
    *out << d.name;
}

const char* const profiledAgain = "; it is made again.";

std::vector<damage> damages()
{
    std::string profile = goodProfile();
    std::string bad = "The hardware profile @defaults.cfg ";
    // The first eight rows break the profile; the rest keep it good and damage custom.cfg.
    // Expected Warnings are compared in order, which for custom.cfg is the order of its lines. An
    // empty profile lacks 28 keys: the one named and 27 more. The truncated one is cut ten
    // characters into a key, at "ps_blood_n", so that key counts as missing too. Among the huge
    // numbers, 1e39 is past the range of a float and 2147483648 is one more than a 32-bit int
    // holds.
    return {
        {"emptyProfile", "", "", false,
         {bad + "has no \"maxLoadTextureSizeX\" (and 27 more keys are missing or bad)" + profiledAgain}, nullptr},
        {"truncatedProfile", profile.substr(0, profile.find("ps_blood_numParticleGroups") + 10), "", false,
         {bad + "has no \"ps_blood_numParticleGroups\" (and 15 more keys are missing or bad)" + profiledAgain},
         nullptr},
        {"garbageProfile", garbage(), "", false,
         {bad + "has no \"maxLoadTextureSizeX\" (and 27 more keys are missing or bad)" + profiledAgain}, nullptr},
        {"profileMissingAKey", profileWith("maxCreateTextureSizeX", ""), "", false,
         {bad + "has no \"maxCreateTextureSizeX\"" + profiledAgain}, nullptr},
        {"infiniteProfileSize", profileWith("maxCreateTextureSizeY", "inf"), "", false,
         {bad + "holds \"maxCreateTextureSizeY inf\", not a whole number from 600 to 16384" + profiledAgain},
         nullptr},
        {"nanProfileSize", profileWith("maxLoadTextureSizeX", "nan"), "", false,
         {bad + "holds \"maxLoadTextureSizeX nan\", not a whole number from 1 to 16384" + profiledAgain}, nullptr},
        {"negativeProfileSize", profileWith("maxCreateTextureSizeX", "-800"), "", false,
         {bad + "holds \"maxCreateTextureSizeX -800\", not a whole number from 800 to 16384" + profiledAgain},
         nullptr},
        {"hugeProfileCount", profileWith("ps_rocket_numParticlesPerGroup", "99999999"), "", false,
         {bad + "holds \"ps_rocket_numParticlesPerGroup 99999999\", not a whole number from 0 to 500" +
          profiledAgain},
         nullptr},

        {"emptyCustom", profile, "", true, {}, "mouseSensitivity 1\n"},
        {"truncatedCustom", profile, "windowed true\nmouseSensitivity", true,
         {"Setting \"mouseSensitivity\" in @custom.cfg is \"\", not a number from 0.1 to 10; keeping 1.0."},
         "mouseSensitivity 1\n"},
        {"garbageCustom", profile, garbage(), true, {}, "mouseSensitivity 1\n"},
        {"infiniteCustomSensitivity", profile, "mouseSensitivity inf\nFPSlimit 1e39\n", true,
         {"Setting \"mouseSensitivity\" in @custom.cfg is \"inf\", not a number from 0.1 to 10; keeping 1.0.",
          "Setting \"FPSlimit\" in @custom.cfg is \"1e39\", not a number from 10 to 1000; keeping 60."},
         "mouseSensitivity 1\n"},
        {"nanCustomNumbers", profile, "mouseSensitivity nan\nFPSlimit nan\nmaxLoadTextureSizeX nan\n", true,
         {"Setting \"mouseSensitivity\" in @custom.cfg is \"nan\", not a number from 0.1 to 10; keeping 1.0.",
          "Setting \"FPSlimit\" in @custom.cfg is \"nan\", not a number from 10 to 1000; keeping 60.",
          "Setting \"maxLoadTextureSizeX\" in @custom.cfg is \"nan\", not a whole number from 1 to 16384; "
          "keeping 128."},
         "maxLoadTextureSizeX 128\n"},
        {"negativeCustomSizes", profile,
         "backShadows true\nbloomFilter true\nmaxLoadTextureSizeY -128\nshadowSurfaceWidth -400\n"
         "ps_blood_numParticleGroups -5\nmouseSensitivity -1\n",
         true,
         {"Setting \"maxLoadTextureSizeY\" in @custom.cfg is \"-128\", not a whole number from 1 to 16384; "
          "keeping 128.",
          "Setting \"shadowSurfaceWidth\" in @custom.cfg is \"-400\", not a whole number from 1 to 2048; "
          "keeping 400.",
          "Setting \"ps_blood_numParticleGroups\" in @custom.cfg is \"-5\", not a whole number from 0 to 100; "
          "keeping 5.",
          "Setting \"mouseSensitivity\" in @custom.cfg is \"-1\", not a number from 0.1 to 10; keeping 1.0."},
         "backShadows true\n"},
        {"hugeCustomSizes", profile,
         "backShadows true\nbloomFilter true\nmaxCreateTextureSizeX 99999999\nblurSurfaceHeight 1e39\n"
         "ps_blood_numParticlesPerGroup 99999999\nmaxLoadTextureSizeX 2147483648\n",
         true,
         {"Setting \"maxCreateTextureSizeX\" in @custom.cfg is \"99999999\", not a whole number from 800 to "
          "16384; keeping 800.",
          "Setting \"blurSurfaceHeight\" in @custom.cfg is \"1e39\", not a whole number from 1 to 2048; "
          "keeping 300.",
          "Setting \"ps_blood_numParticlesPerGroup\" in @custom.cfg is \"99999999\", not a whole number from 0 "
          "to 500; keeping 20.",
          "Setting \"maxLoadTextureSizeX\" in @custom.cfg is \"2147483648\", not a whole number from 1 to "
          "16384; keeping 128."},
         "maxLoadTextureSizeX 128\n"},
    };
}

class damagedSettings : public ::testing::TestWithParam<damage>
{
protected:
    // File names are appended directly, so the folder has to end in its separator.
    std::string user;

    void SetUp() override
    {
        user = pf_userFolder();
        // With an empty folder the test would write defaults.cfg into the working directory; a
        // fatal failure here keeps the test body from running.
        ASSERT_FALSE(user.empty());
        // The log's prompt after an Error answers itself.
        recordMessageBoxes(pf_resultNo);
        recordProgramStarts(true);
        // Mesa's software driver leaves a small leak at exit in the profiler.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    void TearDown() override
    {
        // If an exception leaves start() early, mainApp would still point at a game that is
        // already destroyed.
        mainApp = nullptr;
        pf_clearMessages();
        logger.close();
    }

    std::vector<std::string> named(const std::vector<std::string>& texts) const
    {
        std::vector<std::string> out;
        // Each text is taken by value because the replacement edits it. Only the first "@" is
        // replaced, and a text without one passes through unchanged.
        for (std::string text : texts)
        {
            size_t at = text.find('@');
            if (at != std::string::npos)
                text.replace(at, 1, user);
            out.push_back(text);
        }
        return out;
    }

    // The Warnings about settings (level 1 has Warnings of its own).
    static std::vector<std::string> settingWarnings()
    {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. The order of the log is kept for the comparison with the table.
        std::vector<std::string> out;
        for (const std::string& text : currentLog("Warning"))
            if (text.rfind("Setting \"", 0) == 0 || text.rfind("The hardware profile ", 0) == 0)
                out.push_back(text);
        return out;
    }

    // One start of the game, as a fresh process would make it; the number
    // of passes level 1 ran.
    unsigned start()
    {
        // Both configurations outlive a game object. Left filled, the second start could take its
        // values from the first one instead of from the files.
        globalConfig().clear();
        defaultConfig().clear();
        logger.open();
        levelOneRun game(60);
        // The game is a local object, so mainApp is set only around the run and cleared before the
        // object goes. The log stays open for the caller to read.
        mainApp = &game;
        game.run(nullptr);
        mainApp = nullptr;
        return game.levelPasses();
    }
};
}

TEST_P(damagedSettings, levelOnePlaysWithTheWarningsNamed)
{
    const damage& d = GetParam();
    ASSERT_TRUE(pf_writeFileReplacing(user + "defaults.cfg", d.defaults));
    if (d.hasCustom)
    {
        ASSERT_TRUE(pf_writeFileReplacing(user + "custom.cfg", d.custom));
    }
    // Decides between two starts with the profiler in between, and a single start.
    bool brokenProfile = d.defaults != goodProfile();

    if (brokenProfile)
    {
        // The first run: the box, the profiler, and nothing else.
        EXPECT_EQ(start(), 0u);
        EXPECT_EQ(settingWarnings(), named(d.warnings));
        EXPECT_TRUE(currentLog("Error").empty());
        ASSERT_EQ(recordedMessageBoxes().size(), 1u);
        EXPECT_EQ(recordedMessageBoxes()[0].caption, "FYI");
        ASSERT_EQ(recordedProgramStarts().size(), 1u);
        logger.close();

        // What the game started, run for real: a fresh profile.
        std::string program = recordedProgramStarts()[0].program;
        // Recording stands in for real starts, so it has to be off before the profiler is run. The
        // program's name was copied out beforehand.
        stopRecordingProgramStarts();
        std::string output;
        // Starts as a failure, so a status that is never filled in cannot pass for success.
        int status = -1;
        ASSERT_TRUE(pf_runProgram(program, {}, output, status));
        ASSERT_EQ(status, 0) << output;
        // On again for the second start, where any recorded program means the new profile was
        // refused.
        recordProgramStarts(true);
    }

    unsigned passes = start();
    std::vector<std::string> errors = currentLog("Error");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // Of the 60 passes at least 51 must be in level 1, which leaves up to nine for getting there.
    EXPECT_GT(passes, 50u) << "level 1 plays";
    // A broken profile had its Warnings checked after the first start; once it is made again, none
    // may be left.
    EXPECT_EQ(settingWarnings(), brokenProfile ? std::vector<std::string>{} : named(d.warnings));
    EXPECT_TRUE(recordedProgramStarts().empty()) << "the fresh profile is taken";

    // No bad value reaches the settings written at the end.
    std::string custom = readTextFile(user + "custom.cfg");
    // These three look through the whole file, names included, so a setting whose name held "inf",
    // "nan" or a dash would fail them as well. The dash also catches a small number written like
    // 1e-05.
    EXPECT_EQ(custom.find("inf"), std::string::npos) << custom;
    EXPECT_EQ(custom.find("nan"), std::string::npos) << custom;
    EXPECT_EQ(custom.find('-'), std::string::npos) << custom;
    if (d.customLine)
    {
        EXPECT_NE(custom.find(d.customLine), std::string::npos) << custom;
    }
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(table, damagedSettings, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<damage>& info) { return std::string(info.param.name); });
