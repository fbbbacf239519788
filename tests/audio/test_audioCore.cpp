/*
 * Checks the bookkeeping of the audio core: sound slots, channel handles, pausing, volumes,
 * position scaling and shutdown. createSound gives a slot index or -1, and playSound turns a slot
 * into a channel handle or 0. Results are read back through the sound system or counted in the
 * log. Configuration must be set before setup, and the fixture shuts the core down after each
 * test.
 */
#include "audioFixture.h"

using audioCore = audioTest;

// Calls setupAudioCore directly, because the fixture's setup() insists on a sound system and there
// is none with audio off.
TEST_F(audioCore, audioDisabledDoesNothingAndLooksFine)
{
    setConfigBool("audioEnabled", false);
    EXPECT_TRUE(setupAudioCore(100.0f));
    EXPECT_EQ(getAudioSoundSystem(), nullptr);
    // With audio off even a missing file reports slot 1, so callers that test for a negative slot
    // carry on as if it had loaded. Playing it then gives handle 0.
    EXPECT_EQ(createSound("no/such/file.wav", false, true, 1.0f, 10000.0f), 1);
    EXPECT_EQ(playSound(1, -1, 2, false), 0u);
    vector2 p(1.0f, 2.0f);
    setAudioListener(&p, &p, &p);
    setChannelPosition(1, &p, &p);
    setChannelVolume(1, 0.5f);
    unpauseChannel(1);
    stopChannel(1);
    pauseAllSounds();
    resumeAllSounds();
    stopAllSounds();
    adjustAllChannelVolumes(0.5f);
    enableLowpassFilter(true);
    releaseSound(1);
    updateAudioCore();
    EXPECT_FALSE(isChannelPlaying(1));
    shutdownAudioCore();
    EXPECT_FALSE(logger.errorLogged());
    EXPECT_EQ(count(logText(), "FMOD"), 0);
}

TEST_F(audioCore, setupLogsEachStepAndCreatesTheFilters)
{
    setup();
    std::string log = logText();
    // Each step must be logged exactly once. The two filter lines depend on audioEffects, which
    // the fixture switches on.
    for (const char* step : {"Creating FMOD system.", "Checking if FMOD version is up to date.",
                             "Initializing FMOD audio system.", "Setting FMOD parameters for 3D playback.",
                             "Creating lowpass DSP filter.", "Creating parameq DSP filter."})
        EXPECT_EQ(count(log, step), 1) << step;
    EXPECT_FALSE(logger.errorLogged());
    // The mix also goes out through SDL (its dummy driver under the tests).
    EXPECT_TRUE(getAudioSoundSystem()->hasOutput());
}

TEST_F(audioCore, sixtyFifthSoundFailsAndAReleasedSlotIsReused)
{
    setup();
    std::string path = tone("short.wav", {440.0}, 0.05);
    // Slots are handed out from 0 upwards, so the loop fills the table and the next request gets
    // -1.
    for (int i = 0; i < numAudioSounds; ++i)
        ASSERT_EQ(createSound(path.c_str(), false, true, 1.0f, 10000.0f), i);
    EXPECT_EQ(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1);
    EXPECT_EQ(count(logText(), "Failed to locate unused audio sound."), 1);

    releaseSound(10);
    // Out of range and second releases are ignored.
    releaseSound(10);
    releaseSound(-1);
    releaseSound(64);
    // Only slot 10 was given back, so it is the one slot to be had. The failure after it shows
    // that the repeated and out-of-range releases freed nothing more.
    EXPECT_EQ(createSound(path.c_str(), false, true, 1.0f, 10000.0f), 10);
    EXPECT_EQ(createSound(path.c_str(), false, true, 1.0f, 10000.0f), -1);
}

TEST_F(audioCore, playingASlotThatIsNotInUseGivesNoChannel)
{
    setup();
    std::string path = tone("short.wav", {440.0}, 0.05);
    ASSERT_EQ(createSound(path.c_str(), false, true, 1.0f, 10000.0f), 0);
    EXPECT_NE(playSound(0, 0, 2, false), 0u);
    releaseSound(0);
    // Slot 0 was just released, 5 never held a sound, and the others lie outside the table.
    for (int slot : {0, 5, -1, 64, 1000})
        EXPECT_EQ(playSound(slot, 0, 2, false), 0u) << slot;
}

TEST_F(audioCore, brokenOrMissingFilesFailWithOneClearErrorAndLeaveTheSlotFree)
{
    setup();
    std::string garbage = file("garbage.wav", "RIFF this is not really a sound file at all");
    std::string empty = file("empty.ogg", "");
    for (const std::string& path : {pf_userFolder() + "missing.wav", garbage, empty})
    {
        for (bool stream : {false, true})
        {
            EXPECT_EQ(createSound(path.c_str(), stream, false, 1.0f, 10000.0f), -1) << path;
        }
    }
    std::string log = logText();
    // Three files, each tried loaded whole and as a stream, make six failures with one pair of
    // lines each.
    EXPECT_EQ(count(log, "Failed to create FMOD sound."), 6);
    EXPECT_EQ(count(log, "FMOD Error: ("), 6);
    std::string good = tone("good.wav", {440.0}, 0.05);
    // Slot 0 is still free after six failures, so none of them kept it.
    EXPECT_EQ(createSound(good.c_str(), false, true, 1.0f, 10000.0f), 0);
}

TEST_F(audioCore, shutdownTwiceReleasesNothingTwice)
{
    setup();
    std::string path = tone("loop.wav", {440.0});
    int slot = createSound(path.c_str(), false, true, 1.0f, 10000.0f);
    ASSERT_GE(slot, 0);
    // Leaves a looping sound playing, so the shutdown has a live channel to deal with.
    playSound(slot, -1, 2, false);
    shutdownAudioCore();
    shutdownAudioCore();
    EXPECT_EQ(getAudioSoundSystem(), nullptr);
    EXPECT_EQ(count(logText(), "Closing the FMOD system."), 1);
    EXPECT_EQ(count(logText(), "Releasing the FMOD system."), 1);
    // The table is free again for a new system.
    setup();
    EXPECT_EQ(createSound(path.c_str(), false, true, 1.0f, 10000.0f), 0);
}

TEST_F(audioCore, aChannelPausedBeforePauseAllStaysPausedAfterResume)
{
    setup();
    std::string path = tone("loop.wav", {440.0});
    int slot = createSound(path.c_str(), false, true, 1.0f, 10000.0f);
    audioChannel running = playSound(slot, -1, 2, false);
    // The last argument starts the channel paused.
    audioChannel waiting = playSound(slot, -1, 2, true);
    ASSERT_NE(running, 0u);
    ASSERT_NE(waiting, 0u);
    pf_soundSystem* system = getAudioSoundSystem();
    bool paused = false;

    pauseAllSounds();
    system->getPaused(running, &paused);
    EXPECT_TRUE(paused);
    EXPECT_LT(rms(render(4096), 0), 1e-6);

    resumeAllSounds();
    system->getPaused(running, &paused);
    EXPECT_FALSE(paused);
    // Resuming must bring back only what pauseAllSounds itself paused; this channel was waiting
    // before that and needs its own unpauseChannel.
    system->getPaused(waiting, &paused);
    EXPECT_TRUE(paused);
    EXPECT_GT(rms(render(4096), 0), 0.01);

    unpauseChannel(waiting);
    system->getPaused(waiting, &paused);
    EXPECT_FALSE(paused);
}

TEST_F(audioCore, adjustingAllVolumesClampsToZeroAndOne)
{
    setup();
    std::string path = tone("loop.wav", {440.0});
    int slot = createSound(path.c_str(), false, true, 1.0f, 10000.0f);
    struct
    {
        float start, delta, expected;
    } cases[] = {{0.9f, 0.3f, 1.0f}, {0.2f, -0.5f, 0.0f}, {0.5f, 0.2f, 0.7f}};
    // 0.9 + 0.3 = 1.2 is cut to 1, 0.2 - 0.5 = -0.3 is raised to 0, and 0.5 + 0.2 = 0.7 passes
    // unchanged.
    for (const auto& c : cases)
    {
        audioChannel channel = playSound(slot, -1, 2, false);
        setChannelVolume(channel, c.start);
        adjustAllChannelVolumes(c.delta);
        // Starts outside the valid range, so a value that was never written cannot pass.
        float volume = -1.0f;
        ASSERT_EQ(getAudioSoundSystem()->getVolume(channel, &volume), 0);
        EXPECT_NEAR(volume, c.expected, 1e-6) << c.start << " + " << c.delta;
        // Ends this channel, so the next case adjusts its own channel alone.
        stopAllSounds();
        EXPECT_FALSE(isChannelPlaying(channel));
    }
}

TEST_F(audioCore, unitsPerMeterScalesListenerAndChannelPositions)
{
    // At 100 units per metre (500, 300) becomes (5, 3). A scale of 0 must give the origin rather
    // than the infinities of a division by zero.
    struct
    {
        float unitsPerMeter;
        pf_vector3 expected;
    } cases[] = {{100.0f, {5.0f, 3.0f, 0.0f}}, {0.0f, {0.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        setup(c.unitsPerMeter);
        std::string path = tone("loop.wav", {440.0});
        int slot = createSound(path.c_str(), false, false, 1.0f, 10000.0f);
        audioChannel channel = playSound(slot, -1, 2, false);
        vector2 position(500.0f, 300.0f), velocity(100.0f, 0.0f), up(0.0f, 1.0f);
        setAudioListener(&position, &velocity, &up);
        setChannelPosition(channel, &position, &velocity);

        // No expected value is -1, so a getter that writes nothing is noticed.
        pf_vector3 listener = {-1, -1, -1}, source = {-1, -1, -1};
        getAudioSoundSystem()->get3DListenerPosition(&listener);
        getAudioSoundSystem()->get3DPosition(channel, &source);
        for (const pf_vector3& got : {listener, source})
        {
            EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.unitsPerMeter;
            EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.unitsPerMeter;
            EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.unitsPerMeter;
        }
        // The scale is given at setup, so each case needs a new system.
        shutdownAudioCore();
    }
    EXPECT_FALSE(logger.errorLogged());
}
