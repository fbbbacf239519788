// The storm behind the main menu: its loops, thunder at random intervals and
// lightning on its own timer, on the real sound chain.

#include "app/appTestSupport.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "demos/d_menuStorm.h"
#include "platform/pf_soundSystem.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// Runs d_menuStorm on a working sound system and judges it by the channels that play, their
// volumes and flashAlpha. SetUp reads the configuration first, then creates the audio core, then
// loads the storm, as each step builds on the one before; TearDown goes the other way. The storm
// takes its time as an argument, so the tests step through many seconds a millisecond at a time
// without waiting.
class menuStorm : public ::testing::Test
{
protected:
    d_menuStorm storm;

    void SetUp() override
    {
        recordMessageBoxes(pf_resultNo);
        logger.open();
        ASSERT_TRUE(readConfigFile("base/config/global.cfg"));
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        // Set after both files are read, so that a value in them cannot override it.
        setConfigBool("audioEnabled", true);
        ASSERT_TRUE(setupAudioCore(100.0f));
        ASSERT_TRUE(storm.load());
    }

    void TearDown() override
    {
        // The sounds go back while the audio core still exists. A test may have released the storm
        // already, so release must bear being called twice.
        storm.release();
        shutdownAudioCore();
        logger.close();
        stopRecordingMessageBoxes();
    }

    // The channels playing now.
    std::set<pf_channel> playing() const
    {
        std::set<pf_channel> channels;
        for (int i = 0; i < numAudioChannels; ++i)
        {
            // The result is not checked: channel starts at 0, and a slot that yields no channel is
            // skipped below.
            pf_channel channel = 0;
            getAudioSoundSystem()->getChannel(i, &channel);
            if (channel && isChannelPlaying(channel))
                channels.insert(channel);
        }
        return channels;
    }

    std::vector<float> volumes() const
    {
        std::vector<float> out;
        for (pf_channel channel : playing())
        {
            float volume = 0.0f;
            getAudioSoundSystem()->getVolume(channel, &volume);
            out.push_back(volume);
        }
        // The set is ordered by channel, not by volume; sorting lets the tests compare against a
        // fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
};
}

TEST_F(menuStorm, theLoopsPlayAtTheirVolumesAndReleaseGivesEverySoundBack)
{
    EXPECT_TRUE(playing().empty());
    storm.startLoops();
    EXPECT_EQ(volumes(), (std::vector<float>{0.3f, 1.0f})) << "rain and wind";
    // The windy loop joins the two already playing, so 0.75 appears between their volumes.
    storm.startWindyLoop();
    EXPECT_EQ(volumes(), (std::vector<float>{0.3f, 0.75f, 1.0f}));

    storm.release();
    EXPECT_TRUE(playing().empty());
    // Every slot came back, so the first free one is the first.
    int slot = createSound(getConfigString("sound_wind").c_str(), false, true, 1.0f, 10000.0f);
    EXPECT_EQ(slot, 0);
    releaseSound(slot);
    storm.release();  // twice is harmless
}

TEST_F(menuStorm, thunderComesAtOnceThenAfterOneToElevenSeconds)
{
    const unsigned start = 50000;
    storm.startThunderTimer(start);
    std::set<pf_channel> heard = playing();
    ASSERT_EQ(heard.size(), 1u) << "one thunder at once";

    // Each thunder is a new channel; count them over the next intervals.
    std::vector<unsigned> thunders;
    // The longest gap allowed is 11001, and three of them make 33003, so 40000 milliseconds must
    // bring at least three thunders whatever the random intervals are.
    for (unsigned now = start; now <= start + 40000; ++now)
    {
        storm.updateThunder(now);
        // insert reports true just for a channel not heard before, so a thunder that plays on over
        // many steps is counted once.
        for (pf_channel channel : playing())
            if (heard.insert(channel).second)
                thunders.push_back(now);
    }
    ASSERT_GE(thunders.size(), 3u);
    unsigned last = start;
    for (unsigned at : thunders)
    {
        // Gaps of 1001 to 11001 pass: a wait of 1000 to 11000 has to be exceeded, and the clock
        // moves by 1.
        EXPECT_GT(at - last, 1000u);
        EXPECT_LE(at - last, 11001u);
        last = at;
    }
}

TEST_F(menuStorm, aFlashComesAfterOneToElevenSecondsAndFadesAtFivePerSecond)
{
    const unsigned start = 50000;
    storm.startLightning(start);
    EXPECT_FLOAT_EQ(storm.flashAlpha(), 0.0f);
    unsigned now = start;
    // A frame time of 0 fades nothing, so the flash is still at its full 1 when the loop sees it.
    // The limit of 20000 ends the loop if no flash comes.
    while (storm.flashAlpha() == 0.0f && now < start + 20000)
        storm.updateLightning(++now, 0.0f);
    EXPECT_GT(now - start, 1000u);
    EXPECT_LE(now - start, 11001u);
    EXPECT_FLOAT_EQ(storm.flashAlpha(), 1.0f);

    // The stamp stays the same, so just the fade acts: 0.1 s at 5 per second takes off 0.5. The
    // next 0.2 s would take off 1.0 and reach -0.5, which is held at 0.
    storm.updateLightning(now, 0.1f);
    EXPECT_FLOAT_EQ(storm.flashAlpha(), 0.5f);
    storm.updateLightning(now, 0.2f);
    EXPECT_FLOAT_EQ(storm.flashAlpha(), 0.0f) << "never below 0";
    // No thunder comes with it: the two timers are apart.
    EXPECT_TRUE(playing().empty());
}
