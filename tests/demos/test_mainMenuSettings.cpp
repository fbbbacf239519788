// The settings screens: what each key does to each row's "_" key, the way
// back, and "set defaults" bringing back what the hardware profile gave.

#include "demos/menuFixture.h"

#include "demos/d_mainMenu.h"

#include <fstream>
#include <sstream>

namespace
{
// Drives the settings screens with single key presses and reads the result back from the config
// store, where each row has a key that starts with "_". The helpers build on each other: openMenu
// brings up the main screen, openScreen goes on through the config screen, and selectRow moves to
// a row of the screen now standing. They share one running time, so the presses of a test stay in
// order without naming times. The derived fixture first fills the store from two config files, so
// that "set defaults" has something to bring back.
class mainMenuSettings : public menuFixture
{
protected:
    d_mainMenu menu;
    // The time of the last press or frame; press raises it before each key.
    unsigned t = 0;

    void SetUp() override { start({&menu}, {"Debug Menu", "Credits", "Intro"}); }

    void openMenu()
    {
        // The playing of the menu has to start with "debugMode" off, as the game opens on the
        // debug menu otherwise.
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->setup());
        setConfigBool("skip_intro", true);
        game->changeDemo("Main Menu");
        t = clock;
        frameAt(t);
        frameAt(t += 2000);
        ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageMain);
    }

    // Presses the keys one pass each, then lets any transition they began
    // run out.
    void press(const std::vector<unsigned char>& keys)
    {
        // The keys are 1 ms apart, so a key that begins a transition has to be the last one in the
        // list; one after it would arrive while choices are blocked.
        for (unsigned char key : keys)
            pressAt(++t, {key});
        // 2000 ms cover the way into a screen as well as the shorter way back. Without a
        // transition the time stays where it is.
        if (menu.getNextStage() != menu.getCurrentStage())
            frameAt(t += 2000);
    }

    // The config screen's row, then its screen, standing alone.
    void openScreen(int configRow)
    {
        // One Down reaches the config row only from the first row, so this has to follow openMenu
        // directly. configRow is likewise counted from the config screen's first row.
        press({keyDown, keyEnter});
        ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageConfig);
        for (int i = 0; i < configRow; ++i)
            press({keyDown});
        press({keyEnter});
    }

    // Reads the selection again after each press, so it works from whichever row is selected. The
    // row must be one the selection can reach, or the loop never ends.
    void selectRow(int screen, int row)
    {
        while (menu.getScreenSelection(screen) > row)
            press({keyUp});
        while (menu.getScreenSelection(screen) < row)
            press({keyDown});
    }
};
}

TEST_F(mainMenuSettings, graphicsRowsToggleSwitchesAndStepQualitiesWithinTheirRange)
{
    openMenu();
    openScreen(0);
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageGraphics);
    const struct
    {
        int row;
        const char* key;
        const char* before;
        unsigned char pressed;
        const char* after;
    } cases[] = {
        {0, "_windowed", "true", keyLeft, "false"},
        {0, "_windowed", "false", keyRight, "true"},
        {0, "_windowed", "true", keyEnter, "false"},
        {1, "_vsyncOn", "false", keySpace, "true"},
        {2, "_texQuality", "2", keyRight, "2"},
        {2, "_texQuality", "1", keyRight, "2"},
        {2, "_texQuality", "1", keyLeft, "0"},
        {2, "_texQuality", "1", keyEnter, "1"},
        {3, "_particleQuality", "0", keyLeft, "0"},
        {3, "_particleQuality", "2", keyRight, "3"},
        {3, "_particleQuality", "3", keyRight, "3"},
        {4, "_lightingQuality", "2", keyRight, "2"},
        {4, "_lightingQuality", "", keyRight, "1"},  // written back as a number
        {5, "_shadows", "false", keyRight, "true"},
        {6, "_bloomFilter", "true", keyEnter, "false"},
        {7, "_motionBlur", "true", keyLeft, "false"},
        {8, "_reflections", "false", keySpace, "true"},
        {9, "_distortions", "true", keyRight, "false"},
    };
    for (const auto& c : cases)
    {
        selectRow(d_mainMenu::stageGraphics, c.row);
        // Each case writes its own starting value, so it does not depend on what the case before
        // left behind.
        setConfigString(c.key, c.before);
        press({c.pressed});
        EXPECT_EQ(getConfigString(c.key), c.after) << c.key << " " << c.before << " key " << int(c.pressed);
        EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageGraphics);
    }
    // Left and Right on "back" change nothing; Enter goes back.
    selectRow(d_mainMenu::stageGraphics, 10);
    press({keyRight, keyLeft});
    EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageGraphics);
    press({keyEnter});
    EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageConfig);
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(mainMenuSettings, mouseSensitivityStopsAtItsEndsAndAudioRowsToggle)
{
    openMenu();
    openScreen(1);
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageInput);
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
        press({s.pressed});
        EXPECT_FLOAT_EQ(getConfigFloat("_mouseSensitivity"), s.after) << s.before;
    }
    // Walking the whole way down and up stops at 0.3 and 3.0 exactly.
    setConfigFloat("_mouseSensitivity", 1.0f);
    // From 1.0 down to 0.3 takes 7 steps and from 0.3 up to 3.0 takes 27, so 12 and 30 presses run
    // on against each end. The stored text is compared here, where the cases above accept a close
    // float.
    for (int i = 0; i < 12; ++i)
        press({keyLeft});
    EXPECT_EQ(getConfigString("_mouseSensitivity"), "0.3");
    for (int i = 0; i < 30; ++i)
        press({keyRight});
    EXPECT_EQ(getConfigString("_mouseSensitivity"), "3");
    press({keyDown, keyEnter});
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageConfig);

    // The config screen kept its selection on the input row, so one Down is enough for the audio
    // row.
    press({keyDown, keyEnter});
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageAudio);
    setConfigBool("_audioEffects", true);
    setConfigBool("_positionedSounds", true);
    press({keyLeft});
    EXPECT_FALSE(getConfigBool("_audioEffects"));
    press({keyDown, keyEnter});
    EXPECT_FALSE(getConfigBool("_positionedSounds"));
    press({keyDown, keyDown, keyEnter});
    EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageConfig);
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
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before setupGlobalConfig reads them.
        std::ofstream(folder + "defaults.cfg") << readTextFile("tests/app/fixtures/defaults.cfg")
                                               << "maxLoadTextureSizeX 512\nps_smoke true\nps_water true\n"
                                                  "lighting true\nnormalMaps true\nbackShadows true\n"
                                                  "bloomFilter true\nmotionBlur true\nwaterReflections true\n"
                                                  "distortions true\nmouseSensitivity 1.7\nvsyncOn true\n";
        // The user's values differ from the defaults above for each setting listed, so a setting
        // that "set defaults" leaves out is noticed.
        std::ofstream(folder + "custom.cfg") << "mouseSensitivity 0.5\naudioEffects false\npositionedSounds false\n"
                                                "windowed false\nvsyncOn false\nmaxLoadTextureSizeX 128\n"
                                                "ps_smoke false\nps_water false\nlighting false\nnormalMaps false\n"
                                                "backShadows false\nbloomFilter false\nmotionBlur false\n"
                                                "waterReflections false\ndistortions false\n";
        ASSERT_EQ(setupGlobalConfig(), 1);
        // The user's 128 has to give quality 0 here; the profile's 512 gives the 2 expected after
        // the reset.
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
    // Shows that the user's value was in force before, so that the 1.7 found later is a real
    // change.
    ASSERT_EQ(getConfigString("_mouseSensitivity"), "0.5");

    openMenu();
    openScreen(3);
    // This row acts at once and begins no transition.
    ASSERT_EQ(menu.getCurrentStage(), d_mainMenu::stageConfig) << "the screen stays";
    for (const auto& e : expected)
        EXPECT_EQ(getConfigString(e.key), e.profile) << e.key;
}
