#pragma once

// A game object holding the title screens under test beside stand-ins for
// the demos they lead to, on the real display and sound, with the shipped
// configuration and a clock the test sets.

#include "support/pixels.h"
#include "app/appTestSupport.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_main.h"
#include "demos/observedLevels.h"
#include "graphics/g_display.h"
#include "graphics/g_font.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "platform/pf_clock.h"
#include "platform/pf_device.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_soundSystem.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A text as the menu draws it: in font 1, 2 or 3 (the fonts in the order the
// demo made them).
typedef std::pair<int, std::string> drawnText;

// One scene of a pass as the device recorded it.
struct menuScene
{
    std::string target;  // "back" or "tex<id>"
    std::string clear;   // the clear colour as ARGB hex
    // Its texts as runs of glyphs, one run per font change: texts in the
    // same font one after another join into one run.
    std::vector<std::pair<int, int>> glyphRuns;
    // The y of each selected row: its selection bar is drawn 10 below it.
    std::vector<float> selectedRows;
    // The alpha of each quad drawn, in order.
    std::vector<float> quadAlphas;

    // True when the scene's texts are these, in this order.
    bool shows(const std::vector<drawnText>& texts) const { return glyphRuns == runsOf(texts); }
    // True when the scene's texts begin with these.
    bool startsWith(const std::vector<drawnText>& texts) const
    {
        std::vector<std::pair<int, int>> runs = runsOf(texts);
        if (runs.empty() || runs.size() > glyphRuns.size())
            return runs.empty();
        for (size_t i = 0; i + 1 < runs.size(); ++i)
            if (runs[i] != glyphRuns[i])
                return false;
        // The last text given may run on into the next one in its font.
        return runs.back().first == glyphRuns[runs.size() - 1].first &&
               runs.back().second <= glyphRuns[runs.size() - 1].second;
    }

    static std::vector<std::pair<int, int>> runsOf(const std::vector<drawnText>& texts)
    {
        std::vector<std::pair<int, int>> runs;
        for (const drawnText& text : texts)
        {
            int glyphs = static_cast<int>(text.second.size());
            if (!runs.empty() && runs.back().first == text.first)
                runs.back().second += glyphs;
            else
                runs.push_back({text.first, glyphs});
        }
        return runs;
    }
};

// What one pass of the game drew: nothing, one scene on the back buffer, or
// a transition's two stage pictures and the scene that blends them.
struct menuPicture
{
    std::vector<menuScene> scenes;

    bool drewNothing() const { return scenes.empty(); }
    bool blended() const { return scenes.size() == 3 && scenes[0].target != "back"; }
    // The scene of a stage standing alone; of the outgoing and the incoming
    // stage of a transition; the blend.
    const menuScene& alone() const { return scenes.at(0); }
    const menuScene& outgoing() const { return scenes.at(0); }
    const menuScene& incoming() const { return scenes.at(1); }
    const menuScene& blend() const { return scenes.at(2); }

    // Reads a draw recording; fontPages names the font of each page texture.
    static menuPicture read(const std::vector<std::string>& recording, const std::map<std::string, int>& fontPages)
    {
        menuPicture picture;
        int glyphFont = 0;       // the font whose page is bound, 0 for none
        bool runOpen = false;    // the last line drawn was a glyph
        bool barHeight = false;  // the quad being set up is 20 high
        for (const std::string& line : recording)
        {
            auto starts = [&](const char* prefix) { return line.compare(0, strlen(prefix), prefix) == 0; };
            auto value = [&]() { return std::stof(line.substr(line.rfind(' ') + 1)); };
            if (starts("target "))
            {
                picture.scenes.push_back(menuScene());
                picture.scenes.back().target = line.substr(7);
                continue;
            }
            if (picture.scenes.empty())
                continue;
            menuScene& scene = picture.scenes.back();
            if (starts("clear "))
                scene.clear = line.substr(6);
            if (starts("texture texture0 "))
            {
                auto font = fontPages.find(line.substr(17));
                glyphFont = font == fontPages.end() ? 0 : font->second;
                if (glyphFont && runOpen && scene.glyphRuns.back().first == glyphFont)
                    continue;
            }
            if (line == "drawUser 2" && glyphFont)
            {
                if (runOpen && scene.glyphRuns.back().first == glyphFont)
                    ++scene.glyphRuns.back().second;
                else
                    scene.glyphRuns.push_back({glyphFont, 1});
                runOpen = true;
                continue;
            }
            if (starts("float quadHeight "))
                barHeight = value() == 20.0f;
            if (starts("float quadShiftY ") && barHeight)
                scene.selectedRows.push_back(value() - 10.0f);
            if (starts("float quadAlpha "))
                scene.quadAlphas.push_back(value());
            if (!starts("texture texture0 "))
                runOpen = false;
        }
        return picture;
    }
};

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

    // A new game on the game's own demos, not yet set up: three lives, the
    // first difficulty, no score; "debugMode" picks the first demo.
    void startNewGame(bool debugMode)
    {
        start({}, {});
        setConfigBool("debugMode", debugMode);
        setConfigInt("numLives", 3);
        setConfigInt("difficulty", 0);
        setConfigInt("score", 0);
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
        m_demos = all;
        makeGame();
    }

    // A game on the demos given to start, with its display, timer and sound.
    void makeGame()
    {
        // No demos given: the game's own list.
        game.reset(m_demos.empty() ? new c_main(makeObservedDemos) : new c_main(m_demos));
        mainApp = game.get();
        ASSERT_TRUE(game->getDisplay()->create("Ostvallenmir", true, 800, 600, 32, nullptr));
        ASSERT_TRUE(game->getTimer()->setup());
        fixFrameTime(1.0 / 60.0);
        game->getTimer()->frame();
        ASSERT_TRUE(setupAudioCore(100.0f));
    }

    // Ends the game as a run ends and makes a new one, not yet set up, on the
    // same demos, with the log, the clock and the configuration as they
    // stand: how a test goes on after an exit it provoked.
    void remakeGame()
    {
        game->shutdown();
        shutdownAudioCore();
        game->getDisplay()->destroy();
        pf_clearMessages();
        makeGame();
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
        measureFrameTime();
        mainApp = nullptr;
        logger.close();
    }

    // Sets the frame's time stamp to t milliseconds.
    void at(unsigned t)
    {
        clock = t;
        stepTimer(*game->getTimer(), t);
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

    // What the pass drew, read from the device's draw recording.
    menuPicture picture(const std::function<void()>& pass)
    {
        startRecordingDraws();
        pass();
        stopRecordingDraws();
        std::map<std::string, int> fontPages;
        const std::vector<std::unique_ptr<g_font>>& fonts = game->getDisplay()->getRenderSystem()->getFonts();
        for (size_t i = 0; i < fonts.size(); ++i)
            for (int page = 0; page < fonts[i]->getPageCount(); ++page)
                fontPages[pf_device::describeTexture(fonts[i]->getPage(page)->getTexture())] = int(i) + 1;
        menuPicture drawn = menuPicture::read(recordedDraws(), fontPages);
        clearRecordedDraws();
        return drawn;
    }
    menuPicture pictureAt(unsigned t)
    {
        return picture([&] { frameAt(t); });
    }

    // The volumes of the channels playing now, in channel order.
    std::vector<float> playingVolumes()
    {
        std::vector<float> volumes;
        pf_soundSystem* sound = getAudioSoundSystem();
        for (int i = 0; sound && i < numAudioChannels; ++i)
        {
            pf_channel channel = 0;
            float volume = 0.0f;
            sound->getChannel(i, &channel);
            if (channel && isChannelPlaying(channel) && sound->getVolume(channel, &volume) == 0)
                volumes.push_back(volume);
        }
        return volumes;
    }

    // Free sound slots, counted by filling them with a short sound.
    int freeSoundSlots()
    {
        std::vector<int> taken;
        for (int slot; (slot = createSound("base/sounds/shotgun_pump.wav", false, true, 1.0f, 100.0f)) != -1;)
            taken.push_back(slot);
        for (int slot : taken)
            releaseSound(slot);
        return static_cast<int>(taken.size());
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

private:
    std::vector<d_baseDemo*> m_demos;
};
