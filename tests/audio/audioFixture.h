#pragma once

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_soundFile.h"
#include "platform/pf_soundSystem.h"
#include "support/testFiles.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

// Sets up the audio core on the real chain (OpenAL loopback, filters, SDL's
// dummy output), writes test tones into the per-user folder and renders the
// mix on demand.
class audioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recordMessageBoxes(pf_resultNo);
        logger.open();
        setConfigBool("audioEnabled", true);
        setConfigBool("audioEffects", true);
        setConfigBool("positionedSounds", true);
    }

    void TearDown() override
    {
        shutdownAudioCore();
        logger.close();
        stopRecordingMessageBoxes();
    }

    void setup(float unitsPerMeter = 100.0f)
    {
        ASSERT_TRUE(setupAudioCore(unitsPerMeter));
        ASSERT_NE(getAudioSoundSystem(), nullptr);
    }

    // A sine mix at full scale / the number of frequencies, looping cleanly
    // when every frequency has whole cycles in the length.
    std::string tone(const std::string& name, const std::vector<double>& frequencies, double seconds = 1.0,
                     int channels = 1, pf_soundFile::fileType type = pf_soundFile::typeWav)
    {
        const int rate = 44100;
        int frames = static_cast<int>(seconds * rate);
        std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
        for (int i = 0; i < frames; ++i)
        {
            double v = 0.0;
            for (double f : frequencies)
                v += std::sin(2.0 * 3.14159265358979323846 * f * i / rate) / frequencies.size();
            for (int c = 0; c < channels; ++c)
                samples[i * channels + c] = static_cast<int16_t>(v * 0.5 * 32767.0);
        }
        std::string path = pf_userFolder() + name;
        EXPECT_EQ(pf_soundFile::write(path, samples, channels, rate, type), 0) << path;
        return path;
    }

    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = pf_userFolder() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Renders frames of the mix (interleaved stereo), after dropping a short
    // lead-in so filters and panning have settled.
    std::vector<float> render(int frames, int leadIn = 2048)
    {
        std::vector<float> out(static_cast<size_t>(leadIn + frames) * 2);
        getAudioSoundSystem()->render(out.data(), leadIn + frames);
        out.erase(out.begin(), out.begin() + leadIn * 2);
        return out;
    }

    static double rms(const std::vector<float>& mix, int channel)
    {
        double sum = 0.0;
        size_t n = mix.size() / 2;
        for (size_t i = 0; i < n; ++i)
            sum += double(mix[i * 2 + channel]) * mix[i * 2 + channel];
        return n ? std::sqrt(sum / n) : 0.0;
    }

    // The amplitude of one frequency in a channel (Goertzel).
    static double level(const std::vector<float>& mix, int channel, double frequency)
    {
        size_t n = mix.size() / 2;
        double w = 2.0 * 3.14159265358979323846 * frequency / 44100.0, k = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (size_t i = 0; i < n; ++i)
        {
            double s = mix[i * 2 + channel] + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        return 2.0 * std::sqrt(std::max(power, 0.0)) / n;
    }

    static double decibels(double a, double b) { return 20.0 * std::log10(a / b); }

    std::string logText() const
    {
        logger.flush();
        return readTextFile(logger.getPath());
    }

    int count(const std::string& text, const std::string& what) const
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};
