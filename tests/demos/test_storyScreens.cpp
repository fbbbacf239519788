// The intro, the ending and the credits: how long each stands, where each
// leads with and without "debugMode", what stands where on screen, and the
// credits' music slot.

#include "demos/menuFixture.h"

#include "demos/d_credits.h"
#include "demos/d_ending.h"
#include "demos/d_intro.h"

namespace
{
class storyScreens : public menuFixture
{
protected:
    d_intro intro;
    d_ending ending;
    d_credits credits;
    unsigned t = 0;

    void SetUp() override
    {
        start({&intro, &ending, &credits}, {"Main Menu", "Debug Menu", "Level 1"});
        ASSERT_TRUE(game->setup());
    }

    // Switches to the demo; its clock starts at the returned time.
    unsigned open(const char* name)
    {
        game->changeDemo(name);
        frameAt(t = clock + 1);
        EXPECT_EQ(current(), name);
        return t;
    }

    static bool isText(const std::vector<uint8_t>& rgba, int x, int y)
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * 800 + x) * 4];
        return p[0] + p[1] + p[2] > 200;
    }

    int textPixels(int x0, int y0, int x1, int y1)
    {
        std::vector<uint8_t> rgba = backBuffer();
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += isText(rgba, x, y);
        return count;
    }

    // The first row of the screen that holds text; -1 for none.
    int topTextRow()
    {
        std::vector<uint8_t> rgba = backBuffer();
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (isText(rgba, x, y))
                    return y;
        return -1;
    }
};
}

TEST_F(storyScreens, eachScreenEndsOnTimeAndLeadsOnByDebugMode)
{
    const struct
    {
        const char* demo;
        bool debugMode;
        unsigned stays;  // ms after the start: still shown
        unsigned leaves; // ms after the start: the next demo is asked for
        const char* next;
        bool skipIntro;
    } cases[] = {
        // (600 + 1600) / 15 per second: about 146.7 s.
        {"Intro", false, 146666, 146668, "Level 1", true},
        {"Intro", true, 146666, 146668, "Debug Menu", false},
        // (615 + 1500) / 50 per second: 42.3 s.
        {"Credits", false, 42300, 42301, "Main Menu", true},
        {"Credits", true, 42300, 42301, "Debug Menu", false},
        // Always the credits, also in debug mode.
        {"Ending", false, 7000, 7001, "Credits", false},
        {"Ending", true, 7000, 7001, "Credits", false},
    };
    for (const auto& c : cases)
    {
        setConfigBool("debugMode", c.debugMode);
        setConfigBool("skip_intro", false);
        unsigned begin = open(c.demo);
        frameAt(begin + c.stays);
        frameAt(clock + 0);
        EXPECT_EQ(current(), c.demo) << c.demo << " " << c.debugMode;
        frameAt(begin + c.leaves);
        frameAt(clock + 0);
        EXPECT_EQ(current(), c.next) << c.demo << " " << c.debugMode;
        EXPECT_EQ(getConfigBool("skip_intro"), c.skipIntro) << c.demo << " " << c.debugMode;
    }
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(storyScreens, escapeSpaceOrEnterReleasedLeavesAtOnce)
{
    const struct
    {
        const char* demo;
        unsigned char key;
        const char* next;
    } cases[] = {
        {"Intro", keyEscape, "Level 1"}, {"Intro", keyEnter, "Level 1"},   {"Credits", keySpace, "Main Menu"},
        {"Ending", keyEnter, "Credits"}, {"Ending", keyEscape, "Credits"}, {"Credits", keyEscape, "Main Menu"},
    };
    for (const auto& c : cases)
    {
        unsigned begin = open(c.demo);
        pressAt(begin + 10, {c.key});
        frameAt(begin + 11);
        EXPECT_EQ(current(), c.demo) << "pressing is not enough";
        releaseAt(begin + 12, {c.key});
        frameAt(begin + 13);
        EXPECT_EQ(current(), c.next) << c.demo << " " << int(c.key);
    }
}

TEST_F(storyScreens, creditsScrollHoldsTheClosingBlockForItsLastFourSeconds)
{
    // 50 rows a second from 615, below the screen, up to -1300, reached at 38.3 s.
    unsigned begin = open("Credits");
    auto rowAt = [&](unsigned at) {
        frameAt(begin + at);
        return topTextRow();
    };
    EXPECT_EQ(rowAt(0), -1);
    int heading = rowAt(1000);
    EXPECT_GE(heading, 565);
    EXPECT_LT(heading, 575);
    EXPECT_EQ(rowAt(2000), heading - 50);
    int moving = rowAt(38200);
    int held = rowAt(38300);
    EXPECT_EQ(moving, held + 5);
    std::vector<uint8_t> picture = backBuffer();
    for (unsigned at : {40000u, 42300u})
    {
        frameAt(begin + at);
        EXPECT_EQ(backBuffer(), picture) << at;
    }
    // Held, the closing block stands in the middle of the screen.
    EXPECT_GT(textPixels(300, 270, 500, 292), 30);
    EXPECT_GT(textPixels(250, 300, 550, 352), 30);
    EXPECT_EQ(textPixels(0, 360, 800, 600), 0);
}

TEST_F(storyScreens, linesStandWhereTheyBelong)
{
    const struct
    {
        const char* demo;
        unsigned at;
        int textX0, textY0, textX1, textY1;
        int emptyY0, emptyY1;
    } cases[] = {
        // Ten seconds in, the heading is at 450 and the first line at 510.
        {"Intro", 10000, 375, 450, 460, 472, 0, 445},
        {"Intro", 10000, 100, 510, 500, 532, 0, 445},
        {"Ending", 100, 135, 200, 600, 224, 0, 195},
        {"Ending", 100, 350, 400, 450, 424, 230, 395},
        {"Credits", 1000, 375, 565, 460, 587, 0, 560},
    };
    setConfigInt("score", 12);
    for (const auto& c : cases)
    {
        unsigned begin = open(c.demo);
        frameAt(begin + c.at);
        EXPECT_GT(textPixels(c.textX0, c.textY0, c.textX1, c.textY1), 30) << c.demo << " " << c.textY0;
        EXPECT_EQ(textPixels(0, c.emptyY0, 800, c.emptyY1), 0) << c.demo << " " << c.emptyY0;
    }
    // The intro's last line, "Ostvallenmir." alone, ends the story 1500 below the heading.
    EXPECT_STREQ(d_intro::story[d_intro::storyLineCount - 1], "Ostvallenmir.");
}

TEST_F(storyScreens, everyVisitToTheCreditsGivesItsMusicSlotBack)
{
    // More visits than there are slots: one kept would soon leave the music none.
    open("Main Menu");
    int free = freeSoundSlots();
    open("Credits");
    EXPECT_EQ(freeSoundSlots(), free - 1);
    for (int visit = 0; visit < numAudioSounds + 6; ++visit)
    {
        open("Main Menu");
        open("Credits");
        ASSERT_EQ(current(), "Credits") << "visit " << visit;
    }
    open("Main Menu");
    EXPECT_EQ(freeSoundSlots(), free);
}

TEST_F(storyScreens, creditsWithoutTheirMusicFailToSetUpAndEndTheRun)
{
    // No free sound slot: the music cannot be loaded.
    std::vector<int> slots;
    for (int i = 0; i < numAudioSounds; ++i)
        slots.push_back(createSound(getConfigString("sound_thunder").c_str(), false, true, 1.0f, 10000.0f));
    ASSERT_NE(slots.back(), -1);

    game->changeDemo("Credits");
    frameAt(clock + 1);
    EXPECT_EQ(current(), "");
    std::vector<std::string> errors = currentLog("Error");
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(errors.end() - 2, errors.end()),
              (std::vector<std::string>{"Failed to load background music.", "Failed to create demo."}));
    EXPECT_TRUE(quitPosted());
    for (int slot : slots)
        releaseSound(slot);
    EXPECT_EQ(freeSoundSlots(), numAudioSounds);
}
