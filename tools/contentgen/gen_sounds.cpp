// Synthesises the game's sound effects (16-bit mono WAV, 44.1 kHz). Fixed
// seeds, so every run writes the same sounds.
#include "contentgen.h"

#include "platform/pf_soundFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
const int rate = 44100;
const double pi = 3.14159265358979323846;

typedef std::vector<double> signal;

// A small LCG: the same noise on every machine.
class noiseSource
{
public:
    explicit noiseSource(uint32_t seed) : m_state(seed) {}
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t m_state;
};

int frames(double seconds)
{
    return static_cast<int>(seconds * rate);
}

signal noise(int count, uint32_t seed)
{
    noiseSource source(seed);
    signal out(count);
    for (double& v : out)
        v = source.next();
    return out;
}

// One-pole low-pass, run twice round the buffer so that a loop's end flows
// into its start.
void lowpass(signal& s, double cutoff, bool circular)
{
    double a = 1.0 - std::exp(-2.0 * pi * cutoff / rate), y = 0.0;
    int passes = circular ? 2 : 1;
    for (int p = 0; p < passes; ++p)
    {
        for (double& v : s)
        {
            y += a * (v - y);
            if (p == passes - 1)
                v = y;
        }
    }
}

void highpass(signal& s, double cutoff, bool circular)
{
    signal low = s;
    lowpass(low, cutoff, circular);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] -= low[i];
}

void scaleTo(signal& s, double peak)
{
    double most = 0.0;
    for (double v : s)
        most = std::max(most, std::fabs(v));
    if (most > 0.0)
        for (double& v : s)
            v *= peak / most;
}

// Short fades at both ends, so one-shots start and stop without a click.
void fadeEnds(signal& s, double seconds)
{
    int n = std::min(frames(seconds), static_cast<int>(s.size()) / 2);
    for (int i = 0; i < n; ++i)
    {
        double g = double(i) / n;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

std::vector<int16_t> toPcm(const signal& s)
{
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::max(-1.0, std::min(1.0, s[i])) * 32767.0));
    return out;
}

bool writeSound(const std::string& path, const std::function<std::vector<int16_t>()>& make, int channels,
                pf_soundFile::fileType type)
{
    return contentWriteSound(path, make(), channels, rate, type);
}

signal rocketCreate()
{
    signal s = noise(frames(0.6), 11);
    lowpass(s, 2500.0, false);
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = double(i) / rate;
        s[i] = s[i] * std::exp(-5.0 * t) + 0.4 * std::sin(2.0 * pi * (300.0 * t - 150.0 * t * t)) * std::exp(-6.0 * t);
    }
    return s;
}

// A seamless loop: noise rumble and a hum of whole cycles in one second.
signal rocketFly()
{
    signal s = noise(frames(1.0), 12);
    lowpass(s, 900.0, true);
    scaleTo(s, 0.6);
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = double(i) / rate;
        s[i] += 0.25 * std::sin(2.0 * pi * 110.0 * t) * (0.8 + 0.2 * std::sin(2.0 * pi * 8.0 * t));
    }
    return s;
}

signal explosion(double seconds, double cutoff, double decay, uint32_t seed)
{
    signal s = noise(frames(seconds), seed);
    lowpass(s, cutoff, false);
    lowpass(s, cutoff, false);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= std::exp(-decay * double(i) / rate);
    return s;
}

signal shotgunPump()
{
    signal s(frames(0.4), 0.0);
    signal click = noise(frames(0.05), 14);
    highpass(click, 1500.0, false);
    for (int start : {0, frames(0.2)})
        for (size_t i = 0; i < click.size(); ++i)
            s[start + i] += click[i] * std::exp(-60.0 * double(i) / rate);
    return s;
}

// Wind: circular low-passed noise swelling a whole number of times per loop.
signal wind(double seconds, double cutoff, int swells, uint32_t seed)
{
    signal s = noise(frames(seconds), seed);
    lowpass(s, cutoff, true);
    lowpass(s, cutoff, true);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6 + 0.4 * std::sin(2.0 * pi * swells * double(i) / s.size());
    return s;
}

signal rainLoop()
{
    signal s = noise(frames(3.0), 17);
    highpass(s, 3000.0, true);
    scaleTo(s, 0.3);
    noiseSource drops(18);
    for (int d = 0; d < 120; ++d)
    {
        size_t at = static_cast<size_t>((drops.next() * 0.5 + 0.5) * (s.size() - 1));
        for (int i = 0; i < frames(0.01); ++i)
            s[(at + i) % s.size()] += 0.5 * drops.next() * std::exp(-500.0 * double(i) / rate);
    }
    return s;
}

signal thunder(double seconds, double crack, uint32_t seed)
{
    signal s = explosion(seconds, 250.0, 1.2, seed);
    signal bang = explosion(0.4, 4000.0, 12.0, seed + 1);
    for (size_t i = 0; i < bang.size(); ++i)
        s[i] += crack * bang[i];
    return s;
}

bool effect(const std::string& base, const char* name, const std::function<signal()>& make, bool loop)
{
    return writeSound(base + "/sounds/" + name,
                      [&]() {
                          signal s = make();
                          scaleTo(s, 0.8);
                          if (!loop)
                              fadeEnds(s, 0.005);
                          return toPcm(s);
                      },
                      1, pf_soundFile::typeWav);
}

bool generateSounds(const std::string& base)
{
    bool ok = true;
    ok &= effect(base, "rocket_create.wav", rocketCreate, false);
    ok &= effect(base, "rocket_fly.wav", rocketFly, true);
    ok &= effect(base, "rocket_explode.wav", [] { return explosion(1.2, 600.0, 3.5, 13); }, false);
    ok &= effect(base, "shotgun_pump.wav", shotgunPump, false);
    ok &= effect(base, "wind.wav", [] { return wind(4.0, 400.0, 2, 15); }, true);
    ok &= effect(base, "windy.wav", [] { return wind(4.0, 800.0, 3, 16); }, true);
    ok &= effect(base, "rainloop.wav", rainLoop, true);
    ok &= effect(base, "thunderrumble.wav", [] { return explosion(4.0, 150.0, 0.8, 19); }, false);
    ok &= effect(base, "thunder.wav", [] { return thunder(2.5, 0.6, 20); }, false);
    ok &= effect(base, "thunder_1.wav", [] { return thunder(3.0, 0.9, 22); }, false);
    return ok;
}

contentGenerator reg("sounds", &generateSounds);
}
