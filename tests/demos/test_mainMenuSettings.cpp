// The settings screens: what each key does to each row's "_" key, the way
// back, and "set defaults" bringing back what the hardware profile gave.

#include "demos/menuFixture.h"

#include "demos/d_mainMenu.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
// Walks the real menu through its settings screens with key presses and checks two things after
// each: the "_" key in the config and the picture drawn. The fixture opens the menu past its
// intro, and its helpers share one clock value that they push forward with every pass. The tests
// go down from the main screen to a settings screen, change rows there and return through "back".
// A derived fixture first loads config files written for it, to see "set defaults" replace the
// user's values.
const drawnText graphicsHeading = {1, "config :: graphics"};

class mainMenuSettings : public menuFixture
{
protected:
    d_mainMenu menu;
    // Time in milliseconds of the latest pass. The helpers advance it before each pass, so a test
    // should go through them or advance it itself; a pass at an old time would upset the
    // transition timing.
    unsigned t = 0;

    void SetUp() override { start({&menu}, {"Debug Menu", "Credits", "Intro"}); }

    void openMenu()
    {
        // Settings are placed around game->setup() on purpose: skip_intro has to follow it,
        // because the set-up clears that key, and has to precede the first frame, in which the
        // switch to the menu reads it.
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->setup());
        setConfigBool("skip_intro", true);
        game->changeDemo("Main Menu");
        t = clock;
        frameAt(t);
        // Lands exactly on the end of the 2000 ms transition from black. That frame draws nothing,
        // so the main screen is first seen one millisecond later.
        frameAt(t += 2000);
        ASSERT_TRUE(pictureAt(++t).alone().startsWith({{2, "new game"}}));
    }

    // Presses the keys one pass each, lets any transition they began run
    // out, and gives the picture of the stage that stands then.
    menuPicture press(const std::vector<unsigned char>& keys)
    {
        for (unsigned char key : keys)
            pressAt(++t, {key});
        // With no keys this simply draws the current stage, which press({}) relies on. A blended
        // picture means that the last key began a transition.
        menuPicture after = pictureAt(++t);
        if (!after.blended())
            return after;
        // Enter at 100 gives the blended picture at 101, the frame at 2101 ends the 2000 ms
        // transition without drawing, and the picture at 2102 shows the new stage alone.
        frameAt(t += 2000);
        return pictureAt(++t);
    }

    // The config screen's row, then its screen, standing alone.
    menuPicture openScreen(int configRow)
    {
        // Expects the main screen and the config screen both on their first rows, as they are
        // after openMenu; one Down then selects "config". Selections are kept, so a second call in
        // the same test would start from other rows.
        press({keyDown, keyEnter});
        for (int i = 0; i < configRow; ++i)
            press({keyDown});
        // For "set defaults" no transition begins, and this gives the config screen itself.
        return press({keyEnter});
    }

    // Up to the top row, which Up cannot pass, then down to the row.
    void selectRow(int row, int rowCount)
    {
        // Going to the top first makes the result independent of the row selected before. It works
        // only on screens whose selection stops at the ends, not on one that wraps.
        for (int i = 0; i < rowCount; ++i)
            pressAt(++t, {keyUp});
        for (int i = 0; i < row; ++i)
            pressAt(++t, {keyDown});
    }
};

// The lengths of the selected row's texts: its label, then its value.
std::vector<int> selectedTexts(const menuScene& scene)
{
    // Font 2 draws the selected row. The scene holds the length of each text and not its letters,
    // so "none" and "high" both count as 4; the tests check the stored value separately.
    std::vector<int> lengths;
    for (const auto& run : scene.glyphRuns)
        if (run.first == 2)
            lengths.push_back(run.second);
    return lengths;
}
}

TEST_F(mainMenuSettings, graphicsRowsToggleSwitchesAndStepQualitiesWithinTheirRange)
{
    openMenu();
    ASSERT_TRUE(openScreen(0).alone().startsWith({graphicsHeading, {2, "windowed mode"}}));
    // Switches flip on Left, Right, Enter or Space alike, whichever way the key points. Qualities
    // go up on Right and down on Left, stop at their ends (2 for textures and lighting, 3 for
    // particles) and ignore Enter.
    const struct
    {
        int row;
        const char* key;
        const char* before;
        unsigned char pressed;
        const char* after;
        const char* label;
        const char* shown;  // the value the row shows then
    } cases[] = {
        {0, "_windowed", "true", keyLeft, "false", "windowed mode", "no"},
        {0, "_windowed", "false", keyRight, "true", "windowed mode", "yes"},
        {0, "_windowed", "true", keyEnter, "false", "windowed mode", "no"},
        {1, "_vsyncOn", "false", keySpace, "true", "vsync", "enabled"},
        {2, "_texQuality", "2", keyRight, "2", "texture quality", "high"},
        {2, "_texQuality", "1", keyRight, "2", "texture quality", "high"},
        {2, "_texQuality", "1", keyLeft, "0", "texture quality", "low"},
        {2, "_texQuality", "1", keyEnter, "1", "texture quality", "medium"},
        {3, "_particleQuality", "0", keyLeft, "0", "particle effects", "none"},
        {3, "_particleQuality", "2", keyRight, "3", "particle effects", "high"},
        {3, "_particleQuality", "3", keyRight, "3", "particle effects", "high"},
        {4, "_lightingQuality", "2", keyRight, "2", "lighting quality", "high"},
        {4, "_lightingQuality", "", keyRight, "1", "lighting quality", "medium"},  // written back as a number
        {5, "_shadows", "false", keyRight, "true", "shadows", "enabled"},
        {6, "_bloomFilter", "true", keyEnter, "false", "bloom filter", "disabled"},
        {7, "_motionBlur", "true", keyLeft, "false", "motion blur", "disabled"},
        {8, "_reflections", "false", keySpace, "true", "reflections", "enabled"},
        {9, "_distortions", "true", keyRight, "false", "distortions", "disabled"},
    };
    for (const auto& c : cases)
    {
        selectRow(c.row, 11);
        // Written straight to the store while the screen is open, so the key press must work from
        // the current config value and not from one read when the screen opened.
        setConfigString(c.key, c.before);
        menuPicture after = press({c.pressed});
        EXPECT_EQ(getConfigString(c.key), c.after) << c.key << " " << c.before << " key " << int(c.pressed);
        // The screen stays, the row selected, with its new value.
        ASSERT_FALSE(after.blended()) << c.key;
        EXPECT_TRUE(after.alone().startsWith({graphicsHeading})) << c.key;
        std::vector<int> selected = {int(strlen(c.label)), int(strlen(c.shown))};
        EXPECT_EQ(selectedTexts(after.alone()), selected) << c.key << " " << c.shown;
        // Rows are 30 apart from 150, so row 9 stands at 420. "back" does not follow this: it is
        // at 470, not 450.
        EXPECT_EQ(after.alone().selectedRows, std::vector<float>{150.0f + 30.0f * c.row}) << c.key;
    }
    // A level outside its range shows as the highest.
    selectRow(4, 11);
    setConfigInt("_lightingQuality", 7);
    // 16 is the length of "lighting quality" and 4 that of "high"; "low" would give 3 and "medium"
    // 6.
    EXPECT_EQ(selectedTexts(press({}).alone()), (std::vector<int>{16, 4}));
    // Left and Right on "back" change nothing; Enter goes back.
    selectRow(10, 11);
    menuPicture onBack = press({keyRight, keyLeft});
    EXPECT_TRUE(onBack.alone().startsWith({graphicsHeading}));
    EXPECT_EQ(onBack.alone().selectedRows, std::vector<float>{470.0f});
    // The config screen still has "graphics" selected, the row through which it was left.
    EXPECT_TRUE(press({keyEnter}).alone().startsWith({{1, "config"}, {2, "graphics"}}));
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(mainMenuSettings, mouseSensitivityStopsAtItsEndsAndAudioRowsToggle)
{
    openMenu();
    ASSERT_TRUE(openScreen(1).alone().startsWith({{1, "config :: input"}, {2, "mouse sensitivity"}}));
    // A press moves by 0.1 and stops at 0.3 and 3.0. A value already outside is not pulled in by a
    // key pointing further out: 0.2 stays on Left and 3.5 stays on Right, while Right takes 0.2 to
    // 0.3.
    const struct
    {
        float before;
        unsigned char pressed;
        float after;
    } steps[] = {
        {1.0f, keyRight, 1.1f}, {1.0f, keyLeft, 0.9f}, {0.4f, keyLeft, 0.3f},  {0.3f, keyLeft, 0.3f},
        {0.2f, keyLeft, 0.2f},  {2.9f, keyRight, 3.0f}, {3.0f, keyRight, 3.0f}, {3.5f, keyRight, 3.5f},
        {0.2f, keyRight, 0.3f},
    };
    for (const auto& s : steps)
    {
        setConfigFloat("_mouseSensitivity", s.before);
        menuPicture after = press({s.pressed});
        EXPECT_FLOAT_EQ(getConfigFloat("_mouseSensitivity"), s.after) << s.before;
        // The value shown is the stored one.
        std::vector<int> selected = {17, int(getConfigString("_mouseSensitivity").size())};
        EXPECT_EQ(selectedTexts(after.alone()), selected) << s.before;
    }
    // Walking the whole way down and up stops at 0.3 and 3.0 exactly.
    setConfigFloat("_mouseSensitivity", 1.0f);
    // Seven presses take 1.0 to 0.3 and 27 take 0.3 to 3.0; the extra ones push against the ends.
    // Comparing the strings also catches rounding drift that a float comparison would let through.
    for (int i = 0; i < 12; ++i)
        press({keyLeft});
    EXPECT_EQ(getConfigString("_mouseSensitivity"), "0.3");
    for (int i = 0; i < 30; ++i)
        press({keyRight});
    EXPECT_EQ(getConfigString("_mouseSensitivity"), "3");
    // Down reaches "back", the second and last row here. The config screen returns on "input", so
    // the next Down and Enter open the audio screen.
    ASSERT_TRUE(press({keyDown, keyEnter}).alone().startsWith({{1, "config"}, {1, "graphics"}, {2, "input"}}));

    ASSERT_TRUE(press({keyDown, keyEnter}).alone().startsWith({{1, "config :: audio"}, {2, "advanced effects"}}));
    setConfigBool("_audioEffects", true);
    setConfigBool("_positionedSounds", true);
    EXPECT_EQ(selectedTexts(press({keyLeft}).alone()), (std::vector<int>{16, 8})) << "advanced effects disabled";
    EXPECT_FALSE(getConfigBool("_audioEffects"));
    EXPECT_EQ(selectedTexts(press({keyDown, keyEnter}).alone()), (std::vector<int>{9, 8})) << "3d sounds disabled";
    EXPECT_FALSE(getConfigBool("_positionedSounds"));
    // From "3d sounds" the first Down reaches "back" and the second has nowhere to go. "graphics"
    // is in the first font because "audio" is still the selected row.
    EXPECT_TRUE(press({keyDown, keyDown, keyEnter}).alone().startsWith({{1, "config"}, {1, "graphics"}}));
}

// The store as the start-up leaves it: a high-tier profile, and a user who
// has since turned everything down. The hardware check runs before the
// display exists, as at start-up.
class mainMenuDefaults : public mainMenuSettings
{
protected:
    void SetUp() override
    {
        std::string folder = tempPath("ostvallenmir/");
        ASSERT_EQ(system(("mkdir -p " + folder).c_str()), 0);
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before setupGlobalConfig reads it. The same holds for custom.cfg.
        std::ofstream(folder + "defaults.cfg") << readTextFile("tests/app/fixtures/defaults.cfg")
                                               << "maxLoadTextureSizeX 512\nps_smoke true\nps_water true\n"
                                                  "lighting true\nnormalMaps true\nbackShadows true\n"
                                                  "bloomFilter true\nmotionBlur true\nwaterReflections true\n"
                                                  "distortions true\nmouseSensitivity 1.7\nvsyncOn true\n";
        // The user's values differ from those the test expects after "set defaults", so a key that
        // the reset missed cannot pass by already being right.
        std::ofstream(folder + "custom.cfg") << "mouseSensitivity 0.5\naudioEffects false\npositionedSounds false\n"
                                                "windowed false\nvsyncOn false\nmaxLoadTextureSizeX 128\n"
                                                "ps_smoke false\nps_water false\nlighting false\nnormalMaps false\n"
                                                "backShadows false\nbloomFilter false\nmotionBlur false\n"
                                                "waterReflections false\ndistortions false\n";
        // Has to run before the base SetUp, which starts the game with the store filled here.
        ASSERT_EQ(setupGlobalConfig(), 1);
        // Shows that the user's 128 is in force; the 2 expected later must then come from the
        // reset.
        ASSERT_EQ(getConfigInt("_texQuality"), 0);
        mainMenuSettings::SetUp();
    }
};

TEST_F(mainMenuDefaults, setDefaultsBringsBackTheHardwareProfilesValues)
{
    const struct
    {
        const char* key;
        const char* profile;
    } expected[] = {
        {"_mouseSensitivity", "1.7"}, {"_audioEffects", "true"},   {"_positionedSounds", "true"},
        {"_windowed", "true"},        {"_vsyncOn", "true"},         {"_texQuality", "2"},
        {"_particleQuality", "3"},    {"_lightingQuality", "2"},    {"_shadows", "true"},
        {"_bloomFilter", "true"},     {"_motionBlur", "true"},      {"_reflections", "true"},
        {"_distortions", "true"},
    };
    // The user's 0.5 has won over the 1.7 in defaults.cfg, so 1.7 afterwards shows that the
    // profile's value was kept apart and not lost.
    ASSERT_EQ(getConfigString("_mouseSensitivity"), "0.5");

    openMenu();
    // Row 3 is "set defaults". Its Enter acts in that same pass, so the values can be read as soon
    // as this returns.
    menuPicture after = openScreen(3);
    ASSERT_FALSE(after.blended()) << "the screen stays";
    EXPECT_TRUE(after.alone().startsWith({{1, "config"}, {1, "graphics"}, {1, "input"}, {1, "audio"},
                                           {2, "set defaults"}}));
    for (const auto& e : expected)
        EXPECT_EQ(getConfigString(e.key), e.profile) << e.key;
}
