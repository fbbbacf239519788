// The generated sounds and music as a player hears them, measured from the
// files the build made (decoded the way the game decodes them), and the
// content generator giving the same bytes every time it runs.
#include "platform/pf_folders.h"
#include "platform/pf_shell.h"
#include "platform/pf_soundFile.h"
#include "support/testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const int rate = 44100;

std::vector<int16_t> decode(const std::string& path, bool mono, int& channels)
{
    pf_soundFile file;
    std::vector<int16_t> samples;
    EXPECT_EQ(file.open(path, mono), 0) << path;
    EXPECT_EQ(file.readAll(samples), 0) << path;
    channels = file.getChannels();
    return samples;
}

// RMS in dB of full scale over frames [first, first + count) of one channel,
// or of the channels' mean with channel -1; frames wrap round the end.
double loudness(const std::vector<int16_t>& s, int channels, int channel, long first, long count)
{
    const long frames = static_cast<long>(s.size()) / channels;
    double sum = 0.0;
    for (long f = first; f < first + count; ++f)
    {
        long at = ((f % frames) + frames) % frames;
        double v = 0.0;
        if (channel >= 0)
            v = s[at * channels + channel];
        else
        {
            for (int c = 0; c < channels; ++c)
                v += s[at * channels + c];
            v /= channels;
        }
        sum += v * v;
    }
    return 10.0 * std::log10(sum / double(count) / (32768.0 * 32768.0) + 1e-20);
}

// The loudest stretch of `window` frames of a mono sound, in dB.
double loudestStretch(const std::vector<int16_t>& s, long window)
{
    double most = -400.0;
    for (long at = 0; at + window <= static_cast<long>(s.size()); at += window / 4)
        most = std::max(most, loudness(s, 1, 0, at, window));
    return most;
}
}

// The faults this catches: samples past full scale, a DC offset in one
// channel, a fade to silence at the loop point, and music played louder
// than the fighting it accompanies.
TEST(generatedContent, musicHasHeadroomNoDcOffsetAndRunsOnAcrossItsLoopPoint)
{
    int channels = 0;
    std::vector<int16_t> music = decode("base/music/sample.mp3", false, channels);
    ASSERT_EQ(channels, 2);
    const long frames = static_cast<long>(music.size()) / 2;
    ASSERT_GT(frames, 170L * rate);

    for (int c = 0; c < 2; ++c)
    {
        int peak = 0;
        double sum = 0.0;
        for (long f = 0; f < frames; ++f)
        {
            peak = std::max(peak, std::abs(int(music[f * 2 + c])));
            sum += music[f * 2 + c];
        }
        EXPECT_LE(20.0 * std::log10(peak / 32768.0), -3.0) << "channel " << c;
        EXPECT_LT(std::fabs(sum / double(frames) / 32768.0), 0.002) << "channel " << c;
    }

    // 10 ms windows: none within 30 ms of the loop point may fall far under
    // the level of the two seconds round it.
    const long window = rate / 100;
    std::vector<double> around;
    for (long at = -rate; at < rate; at += window)
        around.push_back(loudness(music, 2, -1, at, window));
    std::vector<double> sorted = around;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (long at = -3 * window; at < 3 * window; at += window)
        EXPECT_GT(loudness(music, 2, -1, at, window), median - 8.0) << "window at frame " << at;

    // The sections differ in level: the piece is not one flat wash.
    double quietest = 0.0, loudest = -400.0;
    for (long at = 0; at + 20L * rate <= frames; at += 20L * rate)
    {
        double l = loudness(music, 2, -1, at, 20L * rate);
        quietest = std::min(quietest, l);
        loudest = std::max(loudest, l);
    }
    EXPECT_GT(loudest - quietest, 4.0);

    // Mastered under the combat sounds: its level some 6 dB under the mean
    // of their loudest 300 ms.
    double effects = 0.0;
    const char* combat[] = {"rocket_create", "rocket_fly", "rocket_explode", "shotgun_pump"};
    for (const char* name : combat)
    {
        int mono = 0;
        effects += loudestStretch(decode(std::string("base/sounds/") + name + ".wav", true, mono), rate * 3 / 10);
    }
    effects /= 4.0;
    double under = effects - (loudness(music, 2, 0, 0, frames) + loudness(music, 2, 1, 0, frames)) / 2.0;
    EXPECT_GT(under, 4.0);
    EXPECT_LT(under, 9.0);
}

// The shotgun's sound is its blast first: its loudest moment lies in the
// first 50 ms, well over what follows (the pump), not a pump thud alone.
TEST(generatedContent, shotgunSoundStartsWithTheBlast)
{
    int channels = 0;
    std::vector<int16_t> shot = decode("base/sounds/shotgun_pump.wav", true, channels);
    const long first = rate / 20;
    ASSERT_GT(static_cast<long>(shot.size()), first * 4);
    int peak = 0, early = 0;
    for (size_t i = 0; i < shot.size(); ++i)
    {
        peak = std::max(peak, std::abs(int(shot[i])));
        if (static_cast<long>(i) < first)
            early = std::max(early, std::abs(int(shot[i])));
    }
    EXPECT_GE(early, peak * 9 / 10);
    const long rest = static_cast<long>(shot.size()) - first;
    EXPECT_GT(loudness(shot, 1, 0, 0, first), loudness(shot, 1, 0, first, rest) + 10.0);
    // The pump follows, still to be heard.
    EXPECT_GT(loudestStretch(std::vector<int16_t>(shot.begin() + rate / 4, shot.end()), rate / 50),
              loudness(shot, 1, 0, 0, first) - 30.0);
}

// Every generator, run twice into two copies of the content folders, writes
// the same bytes into every file.
TEST(generatedContent, generatingTwiceGivesTheSameBytesForEveryFile)
{
    namespace fs = std::filesystem;
    const fs::path root = tempPath("twice");
    for (const char* copy : {"a", "b"})
    {
        fs::create_directories(root / copy / "tools");
        fs::copy("base", root / copy / "base", fs::copy_options::recursive);
        fs::copy("tools/contentgen", root / copy / "tools" / "contentgen", fs::copy_options::recursive);
    }
    // Both runs at once: the music alone takes a while.
    std::string output;
    int status = -1;
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string script = "\"$0\" \"$1\" & first=$!; \"$0\" \"$2\"; second=$?; wait $first; "
                               "exit $(( $? | second ))";
    ASSERT_TRUE(pf_runProgram("/bin/sh",
                              {"-c", script, pf_executableFolder() + "contentgen", (root / "a" / "base").string(),
                               (root / "b" / "base").string()},
                              output, status));
    ASSERT_EQ(status, 0) << output;

    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    int compared = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "a" / "base"))
    {
        if (!e.is_regular_file())
            continue;
        fs::path other = root / "b" / "base" / fs::relative(e.path(), root / "a" / "base");
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(bytes(e.path()) == bytes(other)) << "differs: " << fs::relative(e.path(), root / "a");
        ++compared;
    }
    EXPECT_TRUE(fs::exists(root / "a" / "base" / "music" / "sample.mp3"));
    EXPECT_GT(compared, 0);
}
