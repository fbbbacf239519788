#include "app/appTestSupport.h"

#include "core/c_config.h"
#include "core/c_main.h"
#include "demos/d_debugMenu.h"
#include "graphics/g_display.h"
#include "graphics/g_renderSystem.h"
#include "input/i_state.h"
#include "platform/pf_device.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_window.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned char keyEscape = 1;

class debugMenu : public ::testing::Test
{
protected:
    std::vector<std::string> journal;
    d_debugMenu menu;
    std::vector<std::unique_ptr<testDemo>> others;
    std::unique_ptr<c_main> game;

    void SetUp() override
    {
        logger.open();
        recordMessageBoxes(pf_resultNo);
        ASSERT_TRUE(readConfigFile("base/config/global.cfg"));
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        // Decides which demo the game starts with, so it is set before setup; the last check below
        // confirms that this is the menu.
        setConfigBool("debugMode", true);

        // A stand-in for every demo the menu reaches.
        std::vector<d_baseDemo*> demos = {&menu};
        for (int i = 0; i < d_debugMenu::entryCount; ++i)
        {
            others.emplace_back(new testDemo(d_debugMenu::entries[i].demo, journal));
            demos.push_back(others.back().get());
        }
        game.reset(new c_main(demos));
        mainApp = game.get();
        ASSERT_TRUE(game->getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
        ASSERT_TRUE(game->setup());
        ASSERT_EQ(game->getCurrentDemo(), &menu);
    }

    void TearDown() override
    {
        // The game lets go of its demos first, while the display and its render system still
        // exist.
        game->shutdown();
        game->getDisplay()->destroy();
        // Drops a quit request left by the escape test, so that it cannot reach the next one.
        pf_clearMessages();
        mainApp = nullptr;
        logger.close();
    }

    // Keys that went down in an earlier pass and come up in this one.
    void release(const std::vector<unsigned char>& keys)
    {
        i_state* input = game->getInputState();
        for (unsigned char key : keys)
            input->setKey(key, true);
        // Forgets the presses but keeps the keys down, so the lines below leave release edges
        // only.
        input->clearEvents();
        for (unsigned char key : keys)
            input->setKey(key, false);
    }

    // One pass of the menu with these keys released, then the pass that
    // performs any switch it asked for.
    std::string choose(const std::vector<unsigned char>& keys)
    {
        release(keys);
        game->frame();
        // Without this the second pass would see the same releases again.
        game->getInputState()->clearEvents();
        game->frame();
        std::string chosen = game->getCurrentDemo() ? game->getCurrentDemo()->getName() : "";
        if (game->getCurrentDemo() != &menu)
        {
            // This only asks for the switch and the frame after it performs it, so each call
            // starts and ends in the menu.
            game->changeDemo("Debug Menu");
            game->frame();
        }
        return chosen;
    }
};
}

TEST_F(debugMenu, everyKeyOfTheTableReachesItsDemo)
{
    // Written out by hand instead of read from the menu's entries, so a key or name changed there
    // fails here.
    const struct
    {
        unsigned char key;
        const char* demo;
    } table[] = {
        {2, "Actor Animation Editor"}, {3, "Normal Map Tester"}, {4, "Actor Creator"},
        {5, "Barrier Editor"}, {6, "Object Editor"}, {7, "Background Editor"},
        {8, "Barrier Placer"}, {9, "Object Placer"}, {10, "Foreground Editor"},
        {11, "Waypoint Editor"}, {30, "Sample Level"}, {48, "Level 1"},
        {46, "Main Menu"}, {32, "Level Debugger"}, {18, "Level 2"},
        {33, "Credits"}, {34, "Intro"}, {35, "Ending"},
    };
    for (const auto& entry : table)
    {
        // None of these values equals what a fresh game sets (3, 0 and 0), so both a reset and a
        // missing one show up.
        setConfigInt("numLives", 7);
        setConfigInt("difficulty", 2);
        setConfigInt("score", 99);
        EXPECT_EQ(choose({entry.key}), entry.demo);
        // Only the two levels start a fresh game.
        bool level = std::string(entry.demo) == "Level 1" || std::string(entry.demo) == "Level 2";
        EXPECT_EQ(getConfigInt("numLives"), level ? 3 : 7) << entry.demo;
        EXPECT_EQ(getConfigInt("difficulty"), level ? 0 : 2) << entry.demo;
        EXPECT_EQ(getConfigInt("score"), level ? 0 : 99) << entry.demo;
    }
    EXPECT_FALSE(quitPosted());
}

TEST_F(debugMenu, severalKeysInOneFrameTakeTheLastOfTheTable)
{
    // "1" comes before "C" in the table, so the main menu wins.
    EXPECT_EQ(choose({2, 46}), "Main Menu");
    // The same keys in the opposite order give the same demo: the position in the table decides,
    // not the order of release.
    EXPECT_EQ(choose({46, 2}), "Main Menu");
    // Held or pressed keys choose nothing; only a release does.
    game->getInputState()->setKey(48, true);
    // Two passes, as one alone would not yet show a switch that the press had asked for.
    game->frame();
    game->frame();
    EXPECT_EQ(game->getCurrentDemo(), &menu);
}

TEST_F(debugMenu, escapeEndsTheProgramAndNoDemoIsRequested)
{
    // Key 48 alone would lead to Level 1. Together with escape it must be ignored.
    release({keyEscape, 48});
    game->frame();
    EXPECT_TRUE(quitPosted());
    game->getInputState()->clearEvents();
    // A switch requested in the first pass would happen here.
    game->frame();
    EXPECT_EQ(game->getCurrentDemo(), &menu);
    // Starting Level 1 would have made this 3.
    EXPECT_EQ(getConfigInt("numLives"), 0);
}

TEST_F(debugMenu, drawsItsListInBlackOnItsBackground)
{
    game->frame();
    pf_device* device = game->getDisplay()->getDevice();
    pf_texture* backBuffer = nullptr;
    ASSERT_FALSE(pf_failed(device->getBackBuffer(&backBuffer)));
    std::vector<uint8_t> rgba;
    ASSERT_FALSE(pf_failed(device->readPixels(backBuffer, rgba)));
    // The pixels are already copied, so the reference taken by getBackBuffer can be given back.
    device->releaseTexture(backBuffer);
    // Counts the pixels of a rectangle, right and bottom edges excluded, whose three colours add
    // up to less than 150. The background adds up to 255 + 200 + 150 = 605, so only text counts.
    auto dark = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint8_t* p = &rgba[(y * 800 + x) * 4];
                count += p[0] + p[1] + p[2] < 150;
            }
        return count;
    };
    // Column 700 of row 500 lies clear of the list, so it shows the plain background.
    const uint8_t* background = &rgba[(500 * 800 + 700) * 4];
    EXPECT_NEAR(background[0], 255, 2);
    EXPECT_NEAR(background[1], 200, 2);
    EXPECT_NEAR(background[2], 150, 2);
    // One line at each of the menu's rows, nothing between "Debug Menu" and
    // "Controls", nothing below the last entry at 350.
    for (int y : {0, 50, 80, 95, 110, 200, 335, 350})
        EXPECT_GT(dark(0, y, 200, y + 14), 10) << y;
    EXPECT_EQ(dark(0, 18, 800, 48), 0);
    EXPECT_EQ(dark(0, 368, 800, 600), 0);
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(debugMenu, aMissingEffectOrFontFailsTheSetUpAndShutdownFreesWhatWasMade)
{
    const struct
    {
        const char* key;
        const char* error;
    } cases[] = {
        {"effect_debugMenu", "Invalid effect returned from render system."},
        {"font_timesNewRoman", "Invalid font returned from render system."},
    };
    // SetUp has already set the menu up. Shutting down first lets the cases below call its setup
    // directly and start without loaded effects or fonts.
    game->shutdown();
    g_display* display = game->getDisplay();
    g_renderSystem* renderSystem = display->getRenderSystem();
    for (const auto& c : cases)
    {
        // Kept as a copy because the entry is overwritten next and restored at the end of the
        // pass.
        std::string kept = getConfigString(c.key);
        setConfigString(c.key, "base/no/such.file");
        size_t before = currentLog("Error").size();
        EXPECT_FALSE(menu.setup(display, game->getTimer(), game->getInputState(), renderSystem)) << c.key;
        std::vector<std::string> errors = currentLog("Error");
        // More than one new error is accepted, since loading may report its own first, but the
        // last must be the menu's.
        ASSERT_GT(errors.size(), before) << c.key;
        EXPECT_EQ(errors.back(), c.error);
        // Shutdown has to cope with a setup that stopped halfway: when the font fails, whatever
        // was made before it must still be released.
        menu.shutdown();
        EXPECT_TRUE(renderSystem->getEffects().empty()) << c.key;
        EXPECT_TRUE(renderSystem->getFonts().empty()) << c.key;
        setConfigString(c.key, kept.c_str());
    }
    // Ready for a set-up that works.
    EXPECT_TRUE(menu.setup(display, game->getTimer(), game->getInputState(), renderSystem));
    // TearDown shuts the game down a second time after this, so a repeated shutdown has to be
    // harmless.
    menu.shutdown();
}
