/*
 * Checks the configuration store from single values up to a whole start and shutdown of the game.
 * Setup reads global.cfg, resources.cfg, game.cfg, the hardware profile defaults.cfg and the
 * player's custom.cfg, with later files winning, then derives the underscore keys the game works
 * with; shutdown turns those back into custom.cfg and empties the store. The fixture gives each
 * test its own folders and replaces the shader probe, message boxes and program starts with
 * recorded ones. The store is shared by the whole process, so a test that sets up again without a
 * shutdown has to clear it itself. Setup's result is 1 to go on, 0 for failure and 2 when the
 * profiler was started instead.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shaderProbe.h"
#include "platform/pf_shell.h"
#include "support/logReader.h"
#include "support/testFiles.h"
#include "support/seams.h"

namespace
{
// The stream is a temporary: it replaces the old content and is closed at the end of the
// statement, so the text is on disk before the next call reads it.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// A game folder of its own (the working directory) with small configuration
// files, a per-user defaults.cfg and a hardware probe that answers 2.0.
class config : public ::testing::Test
{
protected:
    // The order matters: the folders must exist before the change of directory, and the relative
    // base/config paths written below depend on that change.
    void SetUp() override
    {
        std::string game = std::string(getenv("XDG_DATA_HOME")) + "/game";
        ASSERT_TRUE(pf_createFolder(game));
        ASSERT_TRUE(pf_createFolder(game + "/base"));
        ASSERT_TRUE(pf_createFolder(game + "/base/config"));
        ASSERT_EQ(chdir(game.c_str()), 0);
        user = pf_userFolder();
        ASSERT_FALSE(user.empty());
        // The key "shared" belongs to no setting; tests repeat it in later files to see which one
        // wins.
        writeFile("base/config/global.cfg", "windowed true\nmouseSensitivity 1.5\nvsyncOn false\nshared global\n");
        writeFile("base/config/resources.cfg", "font_tm base/fonts/tm.fnt\n");
        writeFile("base/config/game.cfg", "numLights 64\n");
        writeDefaults(tierHigh);
        setShaderProbeAnswer(true, pf_gfxOk, 0x200);
        recordMessageBoxes(pf_resultOk);
        recordProgramStarts(true);
    }

    // Both maps outlive the test, and keys left in them would show up in the next one run by the
    // same process.
    void TearDown() override
    {
        globalConfig().clear();
        defaultConfig().clear();
    }

    // A whole profile as the profiler writes it for the high tier.
    static constexpr const char* tierHigh =
        "maxLoadTextureSizeX 512\nmaxLoadTextureSizeY 512\nmaxCreateTextureSizeX 2048\nmaxCreateTextureSizeY 2048\n"
        "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water true\n"
        "ps_rocket_numParticleGroups 15\nps_rocket_numParticlesPerGroup 50\n"
        "ps_smoke_numParticleGroups 15\nps_smoke_numParticlesPerGroup 50\n"
        "ps_blood_numParticleGroups 10\nps_blood_numParticlesPerGroup 50\n"
        "ps_water_numParticleGroups 10\nps_water_numParticlesPerGroup 50\n"
        "lighting true\nnormalMaps true\nbackShadows true\nbloomFilter true\nmotionBlur true\n"
        "waterReflections true\ndistortions true\ntexQuality 2\nparticleQuality 3\nlightingQuality 2\n"
        "shadows true\nreflections true\naudioEffects true\npositionedSounds true\n";

    // Replaces the whole profile. Tests vary it by appending to tierHigh, which works because a
    // key read again replaces its earlier value.
    void writeDefaults(const std::string& text) { writeFile(user + "defaults.cfg", text); }
    std::string customCfg() const { return readTextFile(user + "custom.cfg"); }

    // The per-user folder with its closing separator, so file names are appended directly.
    std::string user;
};

// The first five lines of a written custom.cfg, in their order. Mouse, window and vsync values
// come from the fixture's global.cfg, the two sound switches from tierHigh.
const char* const customHead = "mouseSensitivity 1.5\naudioEffects true\npositionedSounds true\nwindowed true\n"
                               "vsyncOn false\n";
}

// A value is kept as text and each getter parses that text anew. So a bool read as a number is 0,
// the number 5 is not true, and a float survives only with the six significant digits it was
// written with: 1.2345678 becomes 1.23457.
TEST(configValue, ReadingsComeFromTheStoredText)
{
    setConfigBool("b", true);
    EXPECT_EQ(getConfigString("b"), "true");
    EXPECT_EQ(getConfigInt("b"), 0);
    EXPECT_EQ(getConfigFloat("b"), 0.0f);
    setConfigInt("i", 5);
    EXPECT_FALSE(getConfigBool("i"));
    EXPECT_EQ(getConfigFloat("i"), 5.0f);
    setConfigFloat("f", 1.2345678f);
    EXPECT_EQ(getConfigString("f"), "1.23457");
    EXPECT_EQ(getConfigFloat("f"), 1.23457f);
    EXPECT_EQ(getConfigInt("f"), 1);
    setConfigString("s", "TRUE");
    EXPECT_TRUE(getConfigBool("s"));
    EXPECT_EQ(getConfigInt("s"), 0);

    // This count has to come before the lookup, because the lookup itself inserts the key with
    // empty text.
    EXPECT_EQ(globalConfig().count("missing"), 0u);
    EXPECT_EQ(getConfigString("missing"), "");
    EXPECT_EQ(globalConfig().count("missing"), 1u) << "a looked-up key stays in the map";

    // Defaults live in a map of their own: setting "d" there leaves the current value unset, which
    // reads as 0.
    setDefaultConfigInt("d", 3);
    EXPECT_EQ(getDefaultConfigInt("d"), 3);
    EXPECT_EQ(getConfigInt("d"), 0);
}

TEST(readConfigFile, ReadsWordPairsOfAnyLength)
{
    // Any white space separates words, so line ends mean nothing: "a 3" is read as a pair although
    // it follows another on the same line. The final "last" has no partner and is stored with
    // empty text.
    std::string path = std::string(getenv("XDG_DATA_HOME")) + "/words.cfg";
    // Used once as a value and once as a key, so neither side may have a fixed length limit.
    std::string longWord(300, 'w');
    writeFile(path, "a 1\n\tb   2.5  a 3\nlong " + longWord + "\n" + longWord + " x\nflag TRUE\nlast");
    ASSERT_TRUE(readConfigFile(path));
    EXPECT_EQ(getConfigInt("a"), 3) << "a key read again replaces the earlier value";
    EXPECT_EQ(getConfigFloat("b"), 2.5f);
    EXPECT_EQ(getConfigString("long"), longWord);
    EXPECT_EQ(getConfigString(longWord.c_str()), "x");
    EXPECT_TRUE(getConfigBool("flag"));
    ASSERT_EQ(globalConfig().count("last"), 1u);
    EXPECT_EQ(getConfigString("last"), "");
    EXPECT_FALSE(readConfigFile(path + ".missing"));

    // An editor's byte-order mark is no part of the first key.
    writeFile(path, "\xEF\xBB\xBF" "first 7\nsecond 8\n");
    ASSERT_TRUE(readConfigFile(path));
    EXPECT_EQ(getConfigInt("first"), 7);
    // The literal is split because a hex escape takes in every hex digit that follows, and the f
    // of "first" is one.
    EXPECT_EQ(globalConfig().count("\xEF\xBB\xBF" "first"), 0u);
    // Without one, the first bytes are the first key's.
    writeFile(path, "\xEF\xBBx 1\n");
    // Just the complete three-byte mark is dropped. Two of its bytes followed by x stay in the
    // key.
    ASSERT_TRUE(readConfigFile(path));
    EXPECT_EQ(getConfigInt("\xEF\xBBx"), 1);
}

// The key "shared" is set in global.cfg, game.cfg and custom.cfg and ends as "custom", while the
// defaults hold "game", the value from before custom.cfg was read. numLights goes from 64 to 32
// because the profile is read after game.cfg.
TEST_F(config, LaterFilesWinAndDefaultsKeepTheEarlierValues)
{
    writeFile("base/config/game.cfg", "numLights 64\nshared game\n");
    writeDefaults(std::string(tierHigh) + "numLights 32\n");
    writeFile(user + "custom.cfg", "windowed false\nshared custom\nmouseSensitivity 0.5\n");
    ASSERT_EQ(setupGlobalConfig(), 1);
    EXPECT_EQ(getConfigString("shared"), "custom");
    EXPECT_EQ(getConfigInt("numLights"), 32);
    EXPECT_EQ(getConfigString("font_tm"), "base/fonts/tm.fnt");
    // The underscore keys are derived from the plain ones after reading: custom.cfg's false
    // reaches _windowed, while its default keeps the true of global.cfg.
    EXPECT_FALSE(getConfigBool("_windowed"));
    EXPECT_EQ(getConfigFloat("_mouseSensitivity"), 0.5f);
    EXPECT_TRUE(getDefaultConfigBool("_windowed"));
    EXPECT_EQ(getDefaultConfigFloat("_mouseSensitivity"), 1.5f);
    EXPECT_EQ(defaultConfig()["shared"].text, "game");
    EXPECT_TRUE(getConfigBool("high_shader_ver"));
}

TEST_F(config, RequiredFilesDecideTheResult)
{
    unlink("base/config/resources.cfg");
    EXPECT_EQ(setupGlobalConfig(), 1) << "resources.cfg may be missing";
    // Without this, values from the successful run could hide that a file is missing.
    globalConfig().clear();
    unlink("base/config/game.cfg");
    EXPECT_EQ(setupGlobalConfig(), 0);
    // An empty game.cfg is enough to count as present, so the next failure can be put down to
    // global.cfg alone.
    writeFile("base/config/game.cfg", "");
    unlink("base/config/global.cfg");
    EXPECT_EQ(setupGlobalConfig(), 0);
    // A missing required file is reported by the result alone: no box is shown and no profiler
    // started.
    EXPECT_TRUE(recordedMessageBoxes().empty());
    EXPECT_TRUE(recordedProgramStarts().empty());
}

// Each table follows one setting through setup and shutdown: the profile's values give a quality
// level, and custom.cfg receives the fixed values of that level, not those read.
TEST_F(config, UserKeysAreDerivedAndWrittenBackAsTheirTier)
{
    struct textureCase
    {
        int size, quality;
        const char* lines;
    };
    // The cases sit on both sides of each limit. 129 is above 128, so it becomes quality 1 and is
    // written as 256; 2048 is quality 2 and comes back as 512.
    const textureCase textures[] = {
        {128, 0, "maxLoadTextureSizeX 128\nmaxLoadTextureSizeY 128\n"},
        {129, 1, "maxLoadTextureSizeX 256\nmaxLoadTextureSizeY 256\n"},
        {256, 1, "maxLoadTextureSizeX 256\nmaxLoadTextureSizeY 256\n"},
        {257, 2, "maxLoadTextureSizeX 512\nmaxLoadTextureSizeY 512\n"},
        {512, 2, "maxLoadTextureSizeX 512\nmaxLoadTextureSizeY 512\n"},
        {2048, 2, "maxLoadTextureSizeX 512\nmaxLoadTextureSizeY 512\n"},
    };
    for (const textureCase& c : textures)
    {
        // The added line overrides the 512 inside tierHigh.
        writeDefaults(std::string(tierHigh) + "maxLoadTextureSizeX " + std::to_string(c.size) + "\n");
        ASSERT_EQ(setupGlobalConfig(), 1);
        EXPECT_EQ(getConfigInt("_texQuality"), c.quality) << c.size;
        shutdownGlobalConfig();
        EXPECT_NE(customCfg().find(c.lines), std::string::npos) << c.size;
        // custom.cfg is read after the profile, so the file just written would override the next
        // case: its 128 would hide the 129 under test.
        unlink((user + "custom.cfg").c_str());
    }

    // rocket, smoke, blood, water -> quality, the lines written
    struct particleCase
    {
        // Four words in the order rocket, smoke, blood, water; the loop below splits them.
        const char* switches;
        int quality;
        const char* lines;
    };
    // The expected text runs on into "lighting" to show that nothing else is written in between.
    // At quality 0 this proves that the group and particle counts are left out altogether.
    const particleCase particles[] = {
        {"true true true true", 3,
         "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water true\n"
         "ps_rocket_numParticleGroups 15\nps_rocket_numParticlesPerGroup 50\n"
         "ps_smoke_numParticleGroups 15\nps_smoke_numParticlesPerGroup 50\n"
         "ps_blood_numParticleGroups 10\nps_blood_numParticlesPerGroup 50\n"
         "ps_water_numParticleGroups 10\nps_water_numParticlesPerGroup 50\nlighting"},
        {"true true true false", 2,
         "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water false\n"
         "ps_rocket_numParticleGroups 8\nps_rocket_numParticlesPerGroup 30\n"
         "ps_smoke_numParticleGroups 8\nps_smoke_numParticlesPerGroup 30\n"
         "ps_blood_numParticleGroups 8\nps_blood_numParticlesPerGroup 30\n"
         "ps_water_numParticleGroups 8\nps_water_numParticlesPerGroup 30\nlighting"},
        {"true false true false", 1,
         "ps_rocketFire true\nps_smoke false\nps_blood true\nps_water false\n"
         "ps_rocket_numParticleGroups 5\nps_rocket_numParticlesPerGroup 20\n"
         "ps_smoke_numParticleGroups 5\nps_smoke_numParticlesPerGroup 20\n"
         "ps_blood_numParticleGroups 5\nps_blood_numParticlesPerGroup 20\n"
         "ps_water_numParticleGroups 5\nps_water_numParticlesPerGroup 20\nlighting"},
        {"true false true true", 0, "ps_rocketFire false\nps_smoke false\nps_blood false\nps_water false\nlighting"},
        {"false true true true", 0, "ps_rocketFire false\nps_smoke false\nps_blood false\nps_water false\nlighting"},
        {"true true false false", 0, "ps_rocketFire false\nps_smoke false\nps_blood false\nps_water false\nlighting"},
    };
    for (const particleCase& c : particles)
    {
        std::istringstream words(c.switches);
        std::string rocket, smoke, blood, water;
        words >> rocket >> smoke >> blood >> water;
        // Written on one line, which the reader takes as pairs just the same. The counts in
        // tierHigh stay at 15, 10 and 50, so the 8 and 30 expected for quality 2 can only come
        // from the level.
        writeDefaults(std::string(tierHigh) + "ps_rocketFire " + rocket + " ps_smoke " + smoke + " ps_blood " +
                      blood + " ps_water " + water);
        ASSERT_EQ(setupGlobalConfig(), 1);
        EXPECT_EQ(getConfigInt("_particleQuality"), c.quality) << c.switches;
        shutdownGlobalConfig();
        EXPECT_NE(customCfg().find(c.lines), std::string::npos) << c.switches << "\n" << customCfg();
        unlink((user + "custom.cfg").c_str());
    }

    struct lightingCase
    {
        const char* lighting;
        const char* normalMaps;
        int quality;
        const char* lines;
    };
    // Normal maps count only with lighting on: false with true gives quality 0, and both are
    // written back as false.
    const lightingCase lightings[] = {
        {"true", "true", 2, "lighting true\nnormalMaps true\n"},
        {"true", "false", 1, "lighting true\nnormalMaps false\n"},
        {"false", "true", 0, "lighting false\nnormalMaps false\n"},
        {"false", "false", 0, "lighting false\nnormalMaps false\n"},
    };
    for (const lightingCase& c : lightings)
    {
        writeDefaults(std::string(tierHigh) + "lighting " + c.lighting + " normalMaps " + c.normalMaps);
        ASSERT_EQ(setupGlobalConfig(), 1);
        EXPECT_EQ(getConfigInt("_lightingQuality"), c.quality);
        shutdownGlobalConfig();
        EXPECT_NE(customCfg().find(c.lines), std::string::npos) << c.lighting << " " << c.normalMaps;
        unlink((user + "custom.cfg").c_str());
    }
}

// Compares the whole of custom.cfg, so an extra, missing or reordered line fails here where the
// searches for parts of the text would pass.
TEST_F(config, CustomCfgOfEachTierIsExact)
{
    // The other tiers over the high one: later keys win.
    const std::string tierMedium = std::string(tierHigh) + "maxLoadTextureSizeX 256\nps_rocketFire true\nps_smoke true\nps_blood true\n"
                                   "ps_water false\nlighting true\nnormalMaps false\nbackShadows false\n"
                                   "bloomFilter true\nmotionBlur false\nwaterReflections false\ndistortions true\n"
                                   "audioEffects true\npositionedSounds true\n";
    // Leaves the high tier's particle counts in place; the 5 and 20 expected below follow from the
    // switches.
    const std::string tierLow = std::string(tierHigh) + "maxLoadTextureSizeX 128\nps_rocketFire true\nps_smoke false\nps_blood true\n"
                                "ps_water false\nlighting false\nnormalMaps false\nbackShadows false\n"
                                "bloomFilter false\nmotionBlur false\nwaterReflections false\ndistortions false\n"
                                "audioEffects true\npositionedSounds true\n";
    struct tierCase
    {
        std::string defaults;
        std::string custom;
    };
    // The last case has everything off. Size 64 is raised to 128, the smallest size written, and
    // rocketFire off switches off the other three effects although tierHigh has them on.
    // normalMaps is not overridden either, yet goes false with lighting.
    const tierCase tiers[] = {
        {tierHigh, std::string(customHead) +
                       "maxLoadTextureSizeX 512\nmaxLoadTextureSizeY 512\n"
                       "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water true\n"
                       "ps_rocket_numParticleGroups 15\nps_rocket_numParticlesPerGroup 50\n"
                       "ps_smoke_numParticleGroups 15\nps_smoke_numParticlesPerGroup 50\n"
                       "ps_blood_numParticleGroups 10\nps_blood_numParticlesPerGroup 50\n"
                       "ps_water_numParticleGroups 10\nps_water_numParticlesPerGroup 50\n"
                       "lighting true\nnormalMaps true\nbackShadows true\nbloomFilter true\nmotionBlur true\n"
                       "waterReflections true\ndistortions true\n"},
        {tierMedium, std::string(customHead) +
                         "maxLoadTextureSizeX 256\nmaxLoadTextureSizeY 256\n"
                         "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water false\n"
                         "ps_rocket_numParticleGroups 8\nps_rocket_numParticlesPerGroup 30\n"
                         "ps_smoke_numParticleGroups 8\nps_smoke_numParticlesPerGroup 30\n"
                         "ps_blood_numParticleGroups 8\nps_blood_numParticlesPerGroup 30\n"
                         "ps_water_numParticleGroups 8\nps_water_numParticlesPerGroup 30\n"
                         "lighting true\nnormalMaps false\nbackShadows false\nbloomFilter true\nmotionBlur false\n"
                         "waterReflections false\ndistortions true\n"},
        {tierLow, std::string(customHead) +
                      "maxLoadTextureSizeX 128\nmaxLoadTextureSizeY 128\n"
                      "ps_rocketFire true\nps_smoke false\nps_blood true\nps_water false\n"
                      "ps_rocket_numParticleGroups 5\nps_rocket_numParticlesPerGroup 20\n"
                      "ps_smoke_numParticleGroups 5\nps_smoke_numParticlesPerGroup 20\n"
                      "ps_blood_numParticleGroups 5\nps_blood_numParticlesPerGroup 20\n"
                      "ps_water_numParticleGroups 5\nps_water_numParticlesPerGroup 20\n"
                      "lighting false\nnormalMaps false\nbackShadows false\nbloomFilter false\nmotionBlur false\n"
                      "waterReflections false\ndistortions false\n"},
        {std::string(tierHigh) + "maxLoadTextureSizeX 64 ps_rocketFire false lighting false backShadows false "
                                 "bloomFilter false motionBlur false waterReflections false distortions false",
         std::string(customHead) +
              "maxLoadTextureSizeX 128\nmaxLoadTextureSizeY 128\n"
              "ps_rocketFire false\nps_smoke false\nps_blood false\nps_water false\n"
              "lighting false\nnormalMaps false\nbackShadows false\nbloomFilter false\nmotionBlur false\n"
              "waterReflections false\ndistortions false\n"},
    };
    for (const tierCase& c : tiers)
    {
        writeDefaults(c.defaults);
        // Setup reads this sentence too, as pairs of words that name no setting, so it changes no
        // expected value. Any of it left after shutdown would break the exact comparison.
        writeFile(user + "custom.cfg", "an old and much longer custom.cfg that must be replaced whole\n");
        ASSERT_EQ(setupGlobalConfig(), 1);
        shutdownGlobalConfig();
        EXPECT_EQ(customCfg(), c.custom);
        // Shutdown empties both maps, which is why this loop needs no clearing between cases.
        EXPECT_TRUE(globalConfig().empty());
        EXPECT_TRUE(defaultConfig().empty());
    }

    // Only custom.cfg and the profile are left in the folder: no temporary files.
    DIR* folder = opendir(user.c_str());
    ASSERT_NE(folder, nullptr);
    for (dirent* entry = readdir(folder); entry; entry = readdir(folder))
    {
        std::string name = entry->d_name;
        EXPECT_TRUE(name == "." || name == ".." || name == "custom.cfg" || name == "defaults.cfg") << name;
    }
    closedir(folder);
}

// Settings files must mean the same on every machine. The global C++ locale and the C library's
// numeric locale are both switched to a decimal comma, since streams follow the first and
// functions such as strtof the second.
TEST_F(config, NumbersAreWrittenAndReadInTheCLocale)
{
    // Under these rules a stream would write 1234567 as 1.234.567, which the reader could not take
    // back as the same number.
    struct commaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
        char do_thousands_sep() const override { return '.'; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here. Streams created
    // from now on use it unless given another locale.
    std::locale::global(std::locale(std::locale::classic(), new commaDecimal));
    // Returns null where the system lacks this locale. The test then goes on with the C++ half and
    // says so at the end.
    bool cCommaLocale = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;

    writeFile(user + "custom.cfg", "mouseSensitivity 0.75\n");
    ASSERT_EQ(setupGlobalConfig(), 1);
    // A parser that followed the comma locale would stop at the point and give 0.
    EXPECT_EQ(getConfigFloat("mouseSensitivity"), 0.75f);
    setConfigFloat("_mouseSensitivity", 1234.5f);
    EXPECT_EQ(getConfigString("_mouseSensitivity"), "1234.5");
    setConfigInt("big", 1234567);
    EXPECT_EQ(getConfigString("big"), "1234567");
    shutdownGlobalConfig();
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the line.
    EXPECT_EQ(customCfg().rfind("mouseSensitivity 1234.5\n", 0), 0u) << customCfg();

    // Both locales belong to the process and are put back for the tests that follow.
    std::locale::global(std::locale::classic());
    setlocale(LC_NUMERIC, "C");
    if (!cCommaLocale)
        std::cout << "(no de_DE locale here: the C library part ran in the C locale)\n";
}

TEST_F(config, HardwareCheckFollowsThePixelShaderVersion)
{
    // Holds the plain keys that are written to custom.cfg as well as derived underscore keys,
    // since a lower shader version has to switch off both.
    const char* switches[] = {"lighting",    "normalMaps",   "backShadows",  "bloomFilter",
                              "motionBlur",  "waterReflections", "distortions", "_shadows",
                              "_bloomFilter", "_motionBlur", "_reflections", "_distortions"};
    // One answer of the probe and all that must follow from it: the result, the feature level, the
    // box and the log entry.
    struct probeCase
    {
        bool createSucceeds;
        pf_graphicsResult result;
        unsigned version;
        bool force11;
        int setupResult;
        bool high;
        const char* box; // caption of the box shown, "" for none
        const char* event; // the event that says what happened
    };
    // The version is compared as a number: 0x200 and above give all features, 0x101 starts with a
    // warning and fewer features, 0x100 and 0 refuse to start. Forcing 1.1 takes the features away
    // even at 0x200, but without a box. When the probe itself fails, its version does not matter.
    const probeCase cases[] = {
        {true, pf_gfxOk, 0x200, false, 1, true, "", "Checking to see if the hardware supports the game."},
        {true, pf_gfxOk, 0x300, false, 1, true, "", "Checking to see if the hardware supports the game."},
        {true, pf_gfxOk, 0x101, false, 1, false, "Warning",
         "Your hardware does not support pixel shader version 2.0. The game will still run but you will lack "
         "graphical features."},
        {true, pf_gfxOk, 0x200, true, 1, false, "",
         "Forcing shader version to 1.1 according to configuration settings."},
        {true, pf_gfxOk, 0x100, false, 0, false, "Sorry",
         "Your hardware does not support pixel shader version 1.1 which is required to run this game. The game "
         "will now exit. Sorry."},
        {true, pf_gfxOk, 0, false, 0, false, "Sorry",
         "Your hardware does not support pixel shader version 1.1 which is required to run this game. The game "
         "will now exit. Sorry."},
        {false, pf_gfxOk, 0x200, false, 0, false, "", "Failed to create Direct3D 9 interface."},
        {true, pf_gfxNotAvailable, 0x200, false, 0, false, "", "Failed to query d3d device capabilities."},
    };
    // Opened before the first case because each case finds its event in the log file.
    logger.open();
    for (const probeCase& c : cases)
    {
        SCOPED_TRACE(c.event);
        setShaderProbeAnswer(c.createSucceeds, c.result, c.version);
        recordMessageBoxes(pf_resultOk);
        writeFile("base/config/game.cfg", std::string("forceShader11 ") + (c.force11 ? "true" : "false"));
        // Emptied, not deleted: switches that an earlier case wrote as false must not be read
        // back, and a failed start is later recognised by the file still being empty.
        std::ofstream(user + "custom.cfg", std::ios::trunc).close();
        // Buffered text has to reach the file before it is measured, or an event of the previous
        // case would land behind logStart and be taken for this one's.
        logger.flush();
        size_t logStart = readTextFile(logger.getPath()).size();
        ASSERT_EQ(setupGlobalConfig(), c.setupResult);
        if (c.box[0])
        {
            ASSERT_EQ(recordedMessageBoxes().size(), 1u);
            EXPECT_EQ(recordedMessageBoxes()[0].caption, c.box);
            EXPECT_EQ(recordedMessageBoxes()[0].text, c.event);
            EXPECT_FALSE(recordedMessageBoxes()[0].owned);
        }
        else
            EXPECT_TRUE(recordedMessageBoxes().empty());

        logger.flush();
        std::string events = readTextFile(logger.getPath()).substr(logStart);
        EXPECT_NE(events.find(std::string("<message>") + c.event + "</message>"), std::string::npos) << events;

        if (c.setupResult == 1)
        {
            EXPECT_EQ(getConfigBool("high_shader_ver"), c.high);
            // The profile has these features on in every case, so a false here comes from the
            // shader version and not from the file.
            for (const char* key : switches)
                EXPECT_EQ(getConfigBool(key), c.high) << key;
            EXPECT_EQ(getConfigInt("_lightingQuality"), c.high ? 2 : 0);
            shutdownGlobalConfig();
            // The reduced features also reach custom.cfg, which is read last at the next start.
            if (!c.high)
            {
                std::string custom = customCfg();
                for (const char* line : {"lighting false\n", "normalMaps false\n", "backShadows false\n",
                                         "bloomFilter false\n", "motionBlur false\n", "waterReflections false\n",
                                         "distortions false\n"})
                    EXPECT_NE(custom.find(line), std::string::npos) << line;
            }
        }
        else
        {
            EXPECT_EQ(customCfg(), "") << "a failed start writes no custom.cfg";
            // This branch runs no shutdown, so the maps are cleared by hand before the next case.
            globalConfig().clear();
            defaultConfig().clear();
        }
    }
    logger.close();
}

// The result 2 sets this apart from a failure: the player is told once, the profiler is started
// without arguments from beside the program, and no custom.cfg is written.
TEST_F(config, MissingProfileStartsTheProfilerAndEndsQuietly)
{
    unlink((user + "defaults.cfg").c_str());
    EXPECT_EQ(setupGlobalConfig(), 2);
    ASSERT_EQ(recordedMessageBoxes().size(), 1u);
    const shownMessageBox& box = recordedMessageBoxes()[0];
    EXPECT_EQ(box.caption, "FYI");
    EXPECT_EQ(box.text, "Your computer has not been profiled for optimum\ngame performance. It will be profiled "
                        "now. After\nyour computer is profiled run Ostvallenmir again.\n");
    EXPECT_FALSE(box.owned);
    ASSERT_EQ(recordedProgramStarts().size(), 1u);
    EXPECT_EQ(recordedProgramStarts()[0].program, pf_executableFolder() + "calibrix");
    EXPECT_TRUE(recordedProgramStarts()[0].arguments.empty());
    EXPECT_FALSE(pf_fileExists(user + "custom.cfg"));
}

// The same missing profile, but the start is refused. The result is then 0 instead of 2, and an
// error is logged.
TEST_F(config, AProfilerThatCannotStartIsAnError)
{
    unlink((user + "defaults.cfg").c_str());
    // Replaces the fixture's setting: program starts are still recorded but now report failure.
    recordProgramStarts(false);
    logger.open();
    EXPECT_EQ(setupGlobalConfig(), 0);
    EXPECT_TRUE(logger.errorLogged());
    logger.close();
    ASSERT_EQ(recordedMessageBoxes().size(), 3u) << "FYI, the failure, then the log prompt";
    EXPECT_EQ(recordedMessageBoxes()[1].caption, "Sorry");
}

namespace
{
// The profile without the line of key (and its value).
std::string withoutKey(const std::string& profile, const std::string& key)
{
    // The key must be in the profile. If it were not, both searches would end at npos, and npos +
    // 1 wraps to 0, so the profile would come back twice over.
    size_t at = profile.find(key + " ");
    return profile.substr(0, at) + profile.substr(profile.find('\n', at) + 1);
}
}

// A profile that exists but cannot be used must be treated like a missing one: result 2, the same
// box and one start of the profiler, plus a warning that names the first fault and counts the
// others.
TEST_F(config, AProfileLackingAKeyOrHoldingABadValueIsProfiledAgain)
{
    // Bytes from a generator with a fixed seed, so each run tests the same 4096. Unsigned overflow
    // wraps by definition, so the sequence is the same everywhere.
    std::string garbage;
    for (unsigned i = 0, x = 12345; i < 4096; ++i)
        garbage += char((x = x * 1103515245u + 12345u) >> 16);
    const std::string high = tierHigh;
    const std::string path = user + "defaults.cfg";
    struct profileCase
    {
        std::string profile;
        std::string fault;  // what the Warning says of it
    };
    // An empty profile lacks 28 keys: the one named and 27 more. Cut off before "lighting true",
    // it still has the first 16 and lacks 12, and the stump "light" counts for none of them. The
    // later cases append a bad value behind a good one, so the bad one is in force. 5e2 is refused
    // although it equals 500, because whole numbers must be written out.
    const profileCase cases[] = {
        {"", "has no \"maxLoadTextureSizeX\" (and 27 more keys are missing or bad)"},
        {high.substr(0, high.find("lighting true")) + "light",
         "has no \"lighting\" (and 11 more keys are missing or bad)"},
        {garbage, "has no \"maxLoadTextureSizeX\" (and 27 more keys are missing or bad)"},
        {withoutKey(high, "maxCreateTextureSizeY"), "has no \"maxCreateTextureSizeY\""},
        {high + "maxCreateTextureSizeX inf\n",
         "holds \"maxCreateTextureSizeX inf\", not a whole number from 800 to 16384"},
        {high + "maxLoadTextureSizeY nan\n", "holds \"maxLoadTextureSizeY nan\", not a whole number from 1 to 16384"},
        {high + "maxLoadTextureSizeX -512\n",
         "holds \"maxLoadTextureSizeX -512\", not a whole number from 1 to 16384"},
        {high + "maxCreateTextureSizeY 99999999\n",
         "holds \"maxCreateTextureSizeY 99999999\", not a whole number from 600 to 16384"},
        {high + "ps_blood_numParticleGroups 1e39\n",
         "holds \"ps_blood_numParticleGroups 1e39\", not a whole number from 0 to 100"},
        {high + "maxLoadTextureSizeX 5e2\n", "holds \"maxLoadTextureSizeX 5e2\", not a whole number from 1 to 16384"},
        {high + "lighting yes\n", "holds \"lighting yes\", neither true nor false"},
    };
    logger.open();
    for (const profileCase& c : cases)
    {
        SCOPED_TRACE(c.fault);
        writeDefaults(c.profile);
        recordMessageBoxes(pf_resultOk);
        recordProgramStarts(true);
        // Remembers how much is already logged, so that messages of earlier cases are left out
        // below.
        size_t skip = readLog().size();
        EXPECT_EQ(setupGlobalConfig(), 2);
        // Comparing whole lists also demands that there is exactly one warning.
        EXPECT_EQ(messagesOfType("Warning", skip),
                  std::vector<std::string>{"The hardware profile " + path + " " + c.fault + "; it is made again."});
        ASSERT_EQ(recordedMessageBoxes().size(), 1u);
        EXPECT_EQ(recordedMessageBoxes()[0].caption, "FYI");
        EXPECT_EQ(recordedProgramStarts().size(), 1u);
        EXPECT_FALSE(pf_fileExists(user + "custom.cfg"));
        // No shutdown follows a result of 2 here. Keys left from this profile could otherwise
        // stand in for those the next one lacks.
        globalConfig().clear();
    }

    // A whole profile, its bools in any letter case, is taken as it stands.
    writeDefaults(high + "lighting TRUE\n");
    recordProgramStarts(true);
    size_t skip = readLog().size();
    EXPECT_EQ(setupGlobalConfig(), 1);
    EXPECT_TRUE(recordedProgramStarts().empty());
    EXPECT_TRUE(messagesOfType("Warning", skip).empty());
    logger.close();
}

// Unlike a bad profile value that the hardware check needs, a bad number here does not stop the
// start. It is refused by itself, with a warning, and the value read before it stays.
TEST_F(config, ANumberItsUsersCannotTakeKeepsTheEarlierFilesValueAndIsNotWrittenBack)
{
    // 60 and 400 are the good values that later files fail to replace.
    writeFile("base/config/game.cfg", "numLights 64\nFPSlimit 60\nshadowSurfaceWidth 400\n");
    // One bad and one good value in the same file: FPSlimit stays at 60, while the mouse
    // sensitivity moves from 1.5 to 2.
    writeDefaults(std::string(tierHigh) + "FPSlimit 0.001\nmouseSensitivity 2\n");
    const std::string custom = user + "custom.cfg";
    // Each entry is judged separately, so 1024 and windowed false are taken from among the bad
    // ones. The last key has no value at all and is refused as empty text.
    writeFile(custom, "mouseSensitivity inf\nmaxLoadTextureSizeX -512\nshadowSurfaceWidth 1e39\n"
                      "ps_smoke_numParticlesPerGroup 99999999\nmaxCreateTextureSizeX 1024\nFPSlimit nan\n"
                      "windowed false\nmaxLoadTextureSizeY");
    logger.open();
    size_t skip = readLog().size();
    ASSERT_EQ(setupGlobalConfig(), 1);
    const std::string defaults = user + "defaults.cfg";
    // The warnings come in reading order, first the profile's and then those of custom.cfg line by
    // line. Each names the value in force at that moment, so the mouse sensitivity keeps the
    // profile's 2 and not the 1.5 of the fixture's first file.
    EXPECT_EQ(messagesOfType("Warning", skip),
              (std::vector<std::string>{
                  "Setting \"FPSlimit\" in " + defaults + " is \"0.001\", not a number from 10 to 1000; keeping 60.",
                  "Setting \"mouseSensitivity\" in " + custom + " is \"inf\", not a number from 0.1 to 10; keeping 2.",
                  "Setting \"maxLoadTextureSizeX\" in " + custom +
                      " is \"-512\", not a whole number from 1 to 16384; keeping 512.",
                  "Setting \"shadowSurfaceWidth\" in " + custom +
                      " is \"1e39\", not a whole number from 1 to 2048; keeping 400.",
                  "Setting \"ps_smoke_numParticlesPerGroup\" in " + custom +
                      " is \"99999999\", not a whole number from 0 to 500; keeping 50.",
                  "Setting \"FPSlimit\" in " + custom + " is \"nan\", not a number from 10 to 1000; keeping 60.",
                  "Setting \"maxLoadTextureSizeY\" in " + custom +
                      " is \"\", not a whole number from 1 to 16384; keeping 512.",
              }));
    EXPECT_EQ(getConfigFloat("mouseSensitivity"), 2.0f);
    EXPECT_EQ(getConfigFloat("_mouseSensitivity"), 2.0f);
    EXPECT_EQ(getConfigInt("maxCreateTextureSizeX"), 1024) << "a good value still wins";
    EXPECT_FALSE(getConfigBool("_windowed"));
    EXPECT_EQ(getConfigInt("_texQuality"), 2);
    shutdownGlobalConfig();
    // Shutdown writes the kept value, so the bad entry is gone from custom.cfg and the next start
    // does not warn of it again.
    EXPECT_EQ(customCfg().rfind("mouseSensitivity 2\n", 0), 0u) << customCfg();
    EXPECT_NE(customCfg().find("maxLoadTextureSizeX 512\n"), std::string::npos);

    // Bad in the first file that names it: the value the game ships with.
    writeFile("base/config/global.cfg", "windowed true\nmouseSensitivity -3\nFPSlimit 1e39\n");
    // Written again without FPSlimit, so no later file supplies a good value in place of the bad
    // one.
    writeFile("base/config/game.cfg", "numLights 64\n");
    // The shutdown above left a custom.cfg with sensitivity 2, which would win over the value
    // under test.
    unlink(custom.c_str());
    writeDefaults(tierHigh);
    skip = readLog().size();
    ASSERT_EQ(setupGlobalConfig(), 1);
    // With no earlier value to keep, the wording changes from "keeping" to "using" and a built-in
    // value steps in.
    EXPECT_EQ(messagesOfType("Warning", skip),
              (std::vector<std::string>{
                  "Setting \"mouseSensitivity\" in base/config/global.cfg is \"-3\", not a number from 0.1 to 10; "
                  "using 1.0.",
                  "Setting \"FPSlimit\" in base/config/global.cfg is \"1e39\", not a number from 10 to 1000; "
                  "using 60.",
              }));
    EXPECT_EQ(getConfigFloat("mouseSensitivity"), 1.0f);
    EXPECT_EQ(getConfigFloat("FPSlimit"), 60.0f);
    logger.close();
}

// Reading and writing must agree on the replacement folder. The profile is found there, the
// changed setting is saved there, and the player hears of it once although both setup and shutdown
// need the folder.
TEST_F(config, APerUserFolderThatIsAFileSendsTheSettingsToBaseConfigAndSaysSoOnce)
{
    // The per-user folder's name taken by a file.
    std::string folder = user.substr(0, user.size() - 1);
    // rmdir removes only empty folders, so the profile inside has to go first.
    ASSERT_EQ(unlink((user + "defaults.cfg").c_str()), 0);
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    // The name is used without its closing separator, so this makes a plain file where the folder
    // was.
    writeFile(folder, "not a folder\n");
    // Needs to be a whole profile, or setup would start the profiler and return 2.
    writeFile("base/config/defaults.cfg", tierHigh);
    ASSERT_TRUE(pf_createFolder("base/logs"));
    logger.open();

    // Capturing begins after the logger has opened and lasts until after shutdown, so it covers
    // both the reading and the writing of settings.
    testing::internal::CaptureStderr();
    ASSERT_EQ(setupGlobalConfig(), 1) << "the profile is read from base/config/";
    // Differs from the 1.5 of global.cfg, so finding 2.5 in the file proves that this shutdown
    // wrote it.
    setConfigFloat("_mouseSensitivity", 2.5f);
    shutdownGlobalConfig();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(readTextFile("base/config/custom.cfg").find("mouseSensitivity 2.5\n"), std::string::npos);

    std::vector<std::string> warnings = currentLog("Warning");
    logger.close();
    ASSERT_EQ(warnings.size(), 1u);
    // The message has to give the full path, since a relative one would not tell the player where
    // to look.
    std::string fallback = pf_currentDirectory() + "/base/config/";
    for (const std::string& text : {warnings[0], said})
    {
        EXPECT_NE(text.find(user), std::string::npos) << text;
        EXPECT_NE(text.find(fallback), std::string::npos) << text;
    }
    // The first line end must also be the last character. Empty output would pass this alone, as 0
    // - 1 wraps to npos, but the loop above has already required both paths in the text.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}
