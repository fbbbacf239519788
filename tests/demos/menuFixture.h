#pragma once

// A game object holding the title screens under test beside stand-ins for
// the demos they lead to, on the real display and sound, with the shipped
// configuration and a clock the test sets.

#include "support/pixels.h"
#include "app/appTestSupport.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_main.h"
#include "demos/d_gameDemos.h"
#include "demos/d_keys.h"
#include "graphics/g_display.h"
#include "input/i_state.h"
#include "platform/pf_clock.h"
#include "platform/pf_device.h"
#include "platform/pf_messageBox.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class menuFixture : public ::testing::Test
{
protected:
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<testDemo>> standIns;
    std::unique_ptr<c_main> game;
    unsigned clock = 100000;

    // The shipped configuration with a hardware profile of the high tier.
    void readConfiguration()
    {
        ASSERT_TRUE(readConfigFile("base/config/global.cfg"));
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        ASSERT_TRUE(readConfigFile("base/config/game.cfg"));
        setConfigInt("maxLoadTextureSizeX", 512);
        setConfigInt("maxLoadTextureSizeY", 512);
        setConfigInt("maxCreateTextureSizeX", 2048);
        setConfigInt("maxCreateTextureSizeY", 2048);
    }

    // Starts a game whose list holds these demos and stand-ins for the
    // names given; the first demo is chosen by "debugMode" as in the game.
    void start(const std::vector<d_baseDemo*>& demos, const std::vector<const char*>& standInNames)
    {
        logger.open();
        recordMessageBoxes(pf_resultNo);
        setTestClock(uint64_t(clock) * 1000000u);
        readConfiguration();
        std::vector<d_baseDemo*> all = demos;
        for (const char* name : standInNames)
        {
            standIns.emplace_back(new testDemo(name, journal));
            all.push_back(standIns.back().get());
        }
        // No demos given: the game's own list.
        game.reset(all.empty() ? new c_main(d_makeGameDemos) : new c_main(all));
        mainApp = game.get();
        ASSERT_TRUE(game->getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
        ASSERT_TRUE(game->getTimer()->setup());
        game->getTimer()->setFrameTime(1.0 / 60.0);
        ASSERT_TRUE(setupAudioCore(100.0f));
    }

    void TearDown() override
    {
        if (game)
        {
            game->shutdown();
            shutdownAudioCore();
            game->getDisplay()->destroy();
        }
        pf_clearMessages();
        clearTestClock();
        mainApp = nullptr;
        logger.close();
    }

    // Sets the frame's time stamp to t milliseconds.
    void at(unsigned t)
    {
        clock = t;
        setTestClock(uint64_t(t) * 1000000u);
        game->getTimer()->setTime(t);
    }

    // One pass of the game at time t with no key edges.
    void frameAt(unsigned t)
    {
        at(t);
        game->frame();
        game->getInputState()->clearEvents();
    }

    // One pass at time t in which these keys went down.
    void pressAt(unsigned t, const std::vector<unsigned char>& keys)
    {
        at(t);
        i_state* input = game->getInputState();
        input->clearEvents();
        for (unsigned char key : keys)
            input->setKey(key, true);
        game->frame();
        input->clearEvents();
        for (unsigned char key : keys)
            input->setKey(key, false);
        input->clearEvents();
    }

    // One pass at time t in which these keys came up.
    void releaseAt(unsigned t, const std::vector<unsigned char>& keys)
    {
        at(t);
        i_state* input = game->getInputState();
        for (unsigned char key : keys)
            input->setKey(key, true);
        input->clearEvents();
        for (unsigned char key : keys)
            input->setKey(key, false);
        game->frame();
        input->clearEvents();
    }

    std::string current() const
    {
        return game->getCurrentDemo() ? game->getCurrentDemo()->getName() : "";
    }

    // The back buffer as RGBA rows, top row first.
    std::vector<uint8_t> backBuffer()
    {
        std::vector<uint8_t> rgba = readPixels(game->getDisplay()->getDevice());
        EXPECT_FALSE(rgba.empty());
        return rgba;
    }
};
