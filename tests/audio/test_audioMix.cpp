/*
 * Judges the audio core by its output: render() pulls frames straight from the mixer, and rms,
 * level and decibels turn them into numbers to compare. Apart from the test without an output
 * device, time advances by the frames rendered and not by the clock. A change to a filter,
 * position or channel shows in the next render, whose lead-in is normally dropped while things
 * settle. Tests with streams or ending sounds also call updateAudioCore between renders.
 */
#include "audioFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using audioMix = audioTest;

TEST_F(audioMix, aPlayingSoundIsHeardAndAStoppedOneIsNot)
{
    setup();
    std::string path = tone("loop.wav", {440.0});
    int slot = createSound(path.c_str(), false, true, 1.0f, 10000.0f);
    // The mix is silent before anything plays, so what is measured later comes from the sound.
    EXPECT_LT(rms(render(4096), 0), 1e-6);

    audioChannel channel = playSound(slot, -1, 2, false);
    ASSERT_NE(channel, 0u);
    std::vector<float> mix = render(8192);
    EXPECT_GT(rms(mix, 0), 0.05);
    // The tone is written with a peak of 0.5, an rms of about 0.35, so these limits leave room for
    // losses on the way to one channel.
    EXPECT_GT(level(mix, 0, 440.0), 0.1);
    EXPECT_TRUE(isChannelPlaying(channel));

    stopChannel(channel);
    EXPECT_FALSE(isChannelPlaying(channel));
    EXPECT_LT(rms(render(4096), 0), 1e-6);
}

TEST_F(audioMix, aOneShotEndsAndAStaleHandleLeavesTheChannelsNextSoundAlone)
{
    setup();
    std::string path = tone("short.wav", {440.0}, 0.05);
    int slot = createSound(path.c_str(), false, true, 1.0f, 10000.0f);
    audioChannel once = playSound(slot, 0, 2, false);
    ASSERT_NE(once, 0u);
    // The sound lasts 0.05 s, or 2205 frames; this renders 10240 with the lead-in, well past its
    // end.
    render(8192);
    updateAudioCore();
    EXPECT_FALSE(isChannelPlaying(once));

    // The freed channel is taken again; the old handle no longer reaches it.
    audioChannel again = playSound(slot, -1, 2, false);
    ASSERT_NE(again, 0u);
    // The low eight bits name the channel and are the same again, while the whole handle differs.
    // That difference is how a stale handle is told apart.
    EXPECT_EQ(again & 0xFFu, once & 0xFFu);
    EXPECT_NE(again, once);
    stopChannel(once);
    setChannelVolume(once, 0.0f);
    EXPECT_TRUE(isChannelPlaying(again));
    EXPECT_GT(rms(render(4096), 0), 0.05);
}

TEST_F(audioMix, lowpassCutsATenKilohertzToneByMoreThanSixDecibels)
{
    setup();
    std::string path = tone("high.wav", {10000.0});
    playSound(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1, 2, false);
    double open = rms(render(8192), 0);

    enableLowpassFilter(true);
    double once = rms(render(8192), 0);
    // Positive means quieter than open; 6 dB is about half the amplitude.
    EXPECT_GT(decibels(open, once), 6.0);

    // Switched on twice it is in the chain once.
    enableLowpassFilter(true);
    // A second low-pass in the chain would cut the tone further, so an unchanged reading shows
    // there is one.
    EXPECT_NEAR(decibels(open, rms(render(8192), 0)), decibels(open, once), 0.5);

    enableLowpassFilter(false);
    EXPECT_NEAR(decibels(open, rms(render(8192), 0)), 0.0, 0.5);
}

TEST_F(audioMix, highpassRaisesTheShareOfHighFrequencies)
{
    setup();
    std::string path = tone("mixed.wav", {200.0, 10000.0});
    playSound(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1, 2, false);
    std::vector<float> open = render(8192);
    enableHighpassFilter(true);
    std::vector<float> filtered = render(8192);
    // Comparing the two tones within one mix cancels any change in overall loudness. The factor of
    // 10 below is 20 dB.
    double before = level(open, 0, 10000.0) / level(open, 0, 200.0);
    double after = level(filtered, 0, 10000.0) / level(filtered, 0, 200.0);
    EXPECT_GT(after, before * 10.0);
}

TEST_F(audioMix, everyFilterRunsAndTheEqualiserAtUnityChangesNothing)
{
    setup();
    std::string path = tone("loop.wav", {440.0});
    playSound(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1, 2, false);
    double open = rms(render(8192), 0);

    enableParameqFilter(true);
    // The equaliser is in the chain but must leave the level within 0.1 dB.
    EXPECT_NEAR(decibels(rms(render(8192), 0), open), 0.0, 0.1);
    enableParameqFilter(false);

    void (*others[])(bool) = {enableEchoFilter, enableFlangeFilter, enableDistortionFilter, enableChorusFilter};
    for (auto enable : others)
    {
        enable(true);
        std::vector<float> mix = render(8192);
        double level = rms(mix, 0);
        // A filter that runs away ends in infinities or NaN, which this catches.
        EXPECT_TRUE(std::isfinite(level));
        EXPECT_GT(level, 0.01);
        // Switched off again, so each effect is measured alone.
        enable(false);
    }
}

TEST_F(audioMix, filtersRunInTheOrderTheyWereSwitchedOn)
{
    setup();
    std::string path = tone("high.wav", {10000.0});
    playSound(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1, 2, false);
    // The distortion squeezes loud signals more than quiet ones, so the tone
    // comes out louder when the low-pass has quietened it first (about
    // 2.7 dB here); were the order ignored, both readings would match.
    enableDistortionFilter(true);
    enableLowpassFilter(true);
    // Measured at the tone's own frequency, so what the distortion adds elsewhere does not count.
    double distortionFirst = level(render(16384), 0, 10000.0);
    // Off and on again moves it to the end of the chain.
    enableDistortionFilter(false);
    enableDistortionFilter(true);
    double lowpassFirst = level(render(16384), 0, 10000.0);
    // The limit lies between 0, which an ignored order would give, and the expected difference.
    EXPECT_GT(decibels(lowpassFirst, distortionFirst), 1.5);
}

TEST_F(audioMix, filtersDoNothingWithAudioEffectsOff)
{
    // Must come before setup, where the filters are created.
    setConfigBool("audioEffects", false);
    setup();
    EXPECT_EQ(count(logText(), "DSP filter"), 0);
    std::string path = tone("high.wav", {10000.0});
    playSound(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1, 2, false);
    double open = rms(render(8192), 0);
    enableLowpassFilter(true);
    EXPECT_NEAR(decibels(open, rms(render(8192), 0)), 0.0, 0.5);
}

TEST_F(audioMix, aSourceOnTheListenersRightIsLouderOnTheRight)
{
    setup(100.0f);
    // A stereo file: positioned sounds are mixed down to mono to be placed.
    std::string path = tone("stereo.wav", {440.0}, 1.0, 2);
    int slot = createSound(path.c_str(), false, false, 10.0f, 2000.0f);
    vector2 listener(1000.0f, 500.0f), still(0.0f, 0.0f), up(0.0f, 1.0f);
    setAudioListener(&listener, &still, &up);
    audioChannel channel = playSound(slot, -1, 2, false);

    struct
    {
        float offset;
        // Channel index in the interleaved mix, 0 left and 1 right; 1 - louder is the other side.
        int louder;
    } cases[] = {{300.0f, 1}, {-300.0f, 0}};
    for (const auto& c : cases)
    {
        vector2 at(listener.x + c.offset, listener.y);
        setChannelPosition(channel, &at, &still);
        std::vector<float> mix = render(8192);
        EXPECT_GT(rms(mix, c.louder), 2.0 * rms(mix, 1 - c.louder)) << c.offset;
    }
}

TEST_F(audioMix, distanceFadesLinearlyBetweenTheScaledMinimumAndMaximum)
{
    setup(100.0f);
    std::string path = tone("loop.wav", {440.0});
    int slot = createSound(path.c_str(), false, false, 100.0f, 1100.0f);
    vector2 origin(0.0f, 0.0f), up(0.0f, 1.0f);
    setAudioListener(&origin, &origin, &up);
    audioChannel channel = playSound(slot, -1, 2, false);

    // Straight above the listener, so both channels get the same share.
    auto loudnessAt = [&](float distance) {
        vector2 at(0.0f, distance);
        setChannelPosition(channel, &at, &origin);
        std::vector<float> mix = render(8192);
        // Both channels are added, so the way the sound is shared between them does not matter.
        return rms(mix, 0) + rms(mix, 1);
    };
    // 50 is inside the minimum of 100, so this is full loudness and serves as the reference. At
    // 600 the fade gives (1100 - 600) / (1100 - 100) = 0.5, and 1500 is past the maximum, so
    // nearly nothing is left.
    double near = loudnessAt(50.0f);
    EXPECT_NEAR(loudnessAt(600.0f) / near, 0.5, 0.05);
    EXPECT_LT(loudnessAt(1500.0f) / near, 0.01);
}

TEST_F(audioMix, twoDimensionalChannelsIgnorePositionsWithoutAnError)
{
    // All sounds are 2-D with positioned sounds off, even those asked as 3-D.
    setConfigBool("positionedSounds", false);
    setup();
    std::string path = tone("stereo.wav", {440.0}, 1.0, 2);
    int slot = createSound(path.c_str(), false, false, 1.0f, 10000.0f);
    EXPECT_EQ(count(logText(), "Setting min/max sound properties."), 0);
    audioChannel channel = playSound(slot, -1, 2, false);
    vector2 far(100000.0f, 0.0f), still(0.0f, 0.0f);
    // Repeated as a game loop would, since an error logged on each call would pile up.
    for (int frame = 0; frame < 10; ++frame)
        setChannelPosition(channel, &far, &still);
    std::vector<float> mix = render(8192);
    EXPECT_GT(rms(mix, 0), 0.05);
    // A placed source this far to the right would be faint or one-sided; equal channels show the
    // position was ignored.
    EXPECT_NEAR(rms(mix, 0), rms(mix, 1), 0.01);
    EXPECT_FALSE(logger.errorLogged());
}

TEST_F(audioMix, anMp3DecodesAndPlays)
{
    setup();
    std::string path = tone("tune.mp3", {440.0}, 1.0, 2, pf_soundFile::typeMp3);
    for (bool stream : {false, true})
    {
        int slot = createSound(path.c_str(), stream, true, 1.0f, 10000.0f);
        ASSERT_GE(slot, 0) << stream;
        playSound(slot, -1, 2, false);
        // The longer lead-in skips the short silence that MP3 encoding puts before the sound.
        std::vector<float> mix = render(8192, 8192);
        EXPECT_GT(level(mix, 0, 440.0), 0.1) << stream;
        stopAllSounds();
        releaseSound(slot);
    }
}

TEST_F(audioMix, aStreamKeepsPlayingAcrossItsLoopAndEndsWhenPlayedOnce)
{
    setup();
    std::string path = tone("stream.ogg", {440.0}, 0.5, 1, pf_soundFile::typeOgg);
    int slot = createSound(path.c_str(), true, true, 1.0f, 10000.0f);
    ASSERT_GE(slot, 0);

    audioChannel looping = playSound(slot, -1, 2, false);
    // Sixteen blocks of 4096 are 65536 frames, nearly three passes of the 22050 frame file. With
    // no lead-in dropped, a gap at the loop point cannot slip by unmeasured.
    for (int block = 0; block < 16; ++block)
    {
        EXPECT_GT(rms(render(4096, 0), 0), 0.05) << block;
        // Called between blocks so that the stream's queue can be topped up.
        updateAudioCore();
    }
    EXPECT_TRUE(isChannelPlaying(looping));
    stopChannel(looping);

    audioChannel once = playSound(slot, 0, 2, false);
    // The same length is far more than one pass, so a stream played once must have ended by then.
    for (int block = 0; block < 16; ++block)
    {
        render(4096, 0);
        updateAudioCore();
    }
    EXPECT_FALSE(isChannelPlaying(once));
    EXPECT_LT(rms(render(4096), 0), 1e-6);
}

// A stream shorter than the blocks queued ahead plays its one pass, not
// the repeats that a looping queue would already hold.
TEST_F(audioMix, aShortStreamPlayedOnceIsHeardOnce)
{
    setup();
    std::string path = tone("short.ogg", {440.0}, 0.25, 1, pf_soundFile::typeOgg);
    audioChannel once = playSound(createSound(path.c_str(), true, true, 1.0f, 10000.0f), 0, 2, false);
    ASSERT_NE(once, 0u);
    EXPECT_GT(rms(render(4096, 0), 0), 0.05);
    updateAudioCore();
    // One pass is 11025 frames, and 4096 are already rendered, so this block runs past the end.
    // Anything heard afterwards would be a repeat.
    render(44100 / 4, 0);
    updateAudioCore();
    EXPECT_LT(rms(render(8192, 0), 0), 1e-6);
}

TEST_F(audioMix, withoutAnOutputDeviceTheGameRunsSilent)
{
    // Names an output SDL does not have, as on a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    // The output is opened here, so the driver name has to be in the environment first.
    setup();
    EXPECT_FALSE(getAudioSoundSystem()->hasOutput());
    EXPECT_EQ(count(logText(), "No audio output device could be opened"), 1);
    EXPECT_FALSE(logger.errorLogged());

    // The mix still runs at the clock's pace, so a one-shot ends.
    std::string path = tone("short.wav", {440.0}, 0.05);
    audioChannel once = playSound(createSound(path.c_str(), false, true, 1.0f, 10000.0f), 0, 2, false);
    EXPECT_TRUE(isChannelPlaying(once));
    // Allows at least a second for a sound of 0.05 s and stops early once it has ended. With no
    // device pulling the mix, updateAudioCore is what moves it on.
    for (int frame = 0; frame < 100 && isChannelPlaying(once); ++frame)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        updateAudioCore();
    }
    EXPECT_FALSE(isChannelPlaying(once));
}
