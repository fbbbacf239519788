/*
 * Loads and starts a fixed list of effects by their configuration keys, then plays the music alone
 * and measures that it can be heard. The resource configuration has to be read first, since the
 * keys are looked up in it.
 */
#include "audioFixture.h"

using audioContent = audioTest;

// The game's own sounds and music, as the build generates them, all load
// and play without an Error.
TEST_F(audioContent, everyShippedSoundAndTheMusicLoadAndPlay)
{
    ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
    setup();
    struct
    {
        const char* key;
        bool positioned;
    } sounds[] = {{"sound_rocket_create", true}, {"sound_rocket_fly", true},     {"sound_rocket_explode", true},
                  {"sound_shotgun_pump", false}, {"sound_evilLaugh", false},      {"sound_wind", false},
                  {"sound_rainloop", false},     {"sound_windy", false},          {"sound_thunderrumble", false},
                  {"sound_thunder", false},      {"sound_thunder_1", false}};
    for (const auto& s : sounds)
    {
        std::string path = getConfigString(s.key);
        ASSERT_FALSE(path.empty()) << s.key;
        // The third argument asks for a plain 2-D sound, hence the negation.
        int slot = createSound(path.c_str(), false, !s.positioned, 200.0f, 1200.0f);
        ASSERT_GE(slot, 0) << path;
        EXPECT_NE(playSound(slot, 0, 2, false), 0u) << path;
    }
    stopAllSounds();
    int music = createSound("base/music/sample.mp3", false, true, 1.0f, 10000.0f);
    ASSERT_GE(music, 0);
    audioChannel channel = playSound(music, -1, 2, false);
    // One second (44100 frames) is skipped before measuring, so a quiet opening does not count.
    // The effects were stopped above, so only the music is measured.
    EXPECT_GT(rms(render(8192, 44100), 0), 0.01);
    EXPECT_TRUE(isChannelPlaying(channel));
    EXPECT_FALSE(logger.errorLogged());
}
