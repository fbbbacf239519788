// Synthesises the game's sound effects (16-bit mono WAV, 44.1 kHz). Fixed
// seeds, so every run writes the same sounds.
#include "contentgen.h"
#include "contentNoise.h"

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

int frames(double seconds)
{
    return static_cast<int>(seconds * rate);
}

signal noise(int count, uint32_t seed)
{
    contentNoise source(seed);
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

// The storm. Loops are made circularly: every filter runs round the buffer
// twice and every modulation completes whole cycles, so the end flows into
// the start without a seam.

// A periodic modulation over a loop: 0 to 1, from whole cycles only.
double swell(double phase, int cycles, double offset)
{
    return 0.5 + 0.5 * std::sin(2.0 * pi * (cycles * phase + offset));
}

// State-variable band-pass whose centre frequency follows centre(phase),
// phase being the position in the buffer from 0 to 1:
//   low += f band; high = x - low - damping band; band += f high,
//   f = 2 sin(pi fc / rate).
void bandpass(signal& s, const std::function<double(double)>& centre, double damping, bool circular)
{
    double low = 0.0, band = 0.0;
    int passes = circular ? 2 : 1;
    for (int p = 0; p < passes; ++p)
    {
        for (size_t i = 0; i < s.size(); ++i)
        {
            double f = 2.0 * std::sin(pi * centre(double(i) / s.size()) / rate);
            low += f * band;
            double high = s[i] - low - damping * band;
            band += f * high;
            if (p == passes - 1)
                s[i] = band;
        }
    }
}

// The projectiles. Each is noise shaped by envelopes and filters, with a
// few damped partials where metal rings or air is pushed.

// A decaying sine from `start`: amplitude gain, e^(-t / decay), frequency
// gliding exponentially from f0 to f1 over `glide` seconds.
void addPartial(signal& s, double start, double gain, double decay, double f0, double f1, double glide)
{
    double phase = 0.0;
    for (int i = frames(start); i < static_cast<int>(s.size()); ++i)
    {
        double t = double(i - frames(start)) / rate;
        double envelope = gain * std::exp(-t / decay);
        if (envelope < 1e-5)
            break;
        double f = f0 * std::pow(f1 / f0, std::min(t / glide, 1.0));
        phase += f / rate;
        s[i] += envelope * std::sin(2.0 * pi * phase);
    }
}

// Noise through a band-pass at a fixed centre, under an attack and an
// exponential decay, added from `start`.
void addNoiseBurst(signal& s, double start, double length, double gain, double attack, double decay,
                   double centre, double damping, uint32_t seed)
{
    signal n = noise(frames(length), seed);
    bandpass(n, [centre](double) { return centre; }, damping, false);
    for (size_t i = 0; i < n.size() && frames(start) + i < s.size(); ++i)
    {
        double t = double(i) / rate;
        s[frames(start) + i] += gain * n[i] * std::min(1.0, t / attack) * std::exp(-t / decay);
    }
}

// Launch: the pop of the charge, then the motor catching with a rising
// roar that brightens as the rocket leaves and falls away.
signal rocketCreate()
{
    signal s(frames(1.1), 0.0);
    addPartial(s, 0.0, 0.9, 0.05, 160.0, 48.0, 0.07);
    addNoiseBurst(s, 0.0, 0.08, 1.2, 0.001, 0.012, 1800.0, 0.9, 31);
    signal roar = noise(frames(1.05), 32);
    bandpass(roar, [](double x) { return 500.0 + 2600.0 * std::min(1.0, x * 3.0); }, 0.7, false);
    signal rumble = noise(frames(1.05), 33);
    lowpass(rumble, 180.0, false);
    lowpass(rumble, 180.0, false);
    scaleTo(rumble, 1.0);
    for (size_t i = 0; i < roar.size(); ++i)
    {
        double t = double(i) / rate;
        double swellIn = std::min(1.0, std::max(0.0, (t - 0.03) / 0.12));
        double envelope = swellIn * std::exp(-std::max(0.0, t - 0.15) / 0.3);
        s[i + frames(0.02)] += 0.55 * roar[i] * envelope + 0.35 * rumble[i] * envelope;
    }
    for (double& v : s)
        v = std::tanh(1.6 * v);
    return s;
}

// Flight: the deep roar of the motor, fluttering as its flame burns
// unevenly, with a dull burble over it and only a little hiss, kept under
// 6 kHz. Two seconds that loop without a seam (circular filters, whole
// modulation cycles).
signal rocketFly()
{
    const int count = frames(2.0);
    signal roar = noise(count, 34);
    lowpass(roar, 220.0, true);
    lowpass(roar, 220.0, true);
    lowpass(roar, 220.0, true);
    highpass(roar, 35.0, true);
    scaleTo(roar, 1.0);
    signal growl = noise(count, 37);
    bandpass(growl, [](double) { return 110.0; }, 0.35, true);
    scaleTo(growl, 1.0);
    signal burble = noise(count, 36);
    bandpass(burble, [](double) { return 520.0; }, 0.6, true);
    scaleTo(burble, 1.0);
    signal hiss = noise(count, 35);
    highpass(hiss, 1800.0, true);
    lowpass(hiss, 5000.0, true);
    lowpass(hiss, 5000.0, true);
    scaleTo(hiss, 1.0);
    signal s(count, 0.0);
    for (int i = 0; i < count; ++i)
    {
        double x = double(i) / count;
        double flutter = 0.75 + 0.25 * swell(x, 22, 0.0) * swell(x, 7, 0.4);
        s[i] = (0.9 * roar[i] + 0.45 * growl[i]) * (0.85 + 0.15 * swell(x, 3, 0.25)) +
               0.22 * burble[i] * flutter + 0.04 * hiss[i];
    }
    for (double& v : s)
        v = std::tanh(1.3 * v);
    return s;
}

// Explosion: a crack, a deep falling boom, then a rumble that rolls and
// dies away with a scatter of debris.
signal rocketExplode()
{
    signal s(frames(2.8), 0.0);
    addNoiseBurst(s, 0.0, 0.06, 1.4, 0.0005, 0.01, 2500.0, 1.2, 41);
    addPartial(s, 0.0, 1.0, 0.28, 85.0, 32.0, 0.5);
    addPartial(s, 0.0, 0.5, 0.16, 130.0, 55.0, 0.3);
    signal body = noise(frames(2.75), 42);
    lowpass(body, 260.0, false);
    lowpass(body, 260.0, false);
    scaleTo(body, 1.0);
    signal rumble = noise(frames(2.75), 43);
    lowpass(rumble, 110.0, false);
    lowpass(rumble, 110.0, false);
    scaleTo(rumble, 1.0);
    // The rumble's slow rolling, from very low-passed noise.
    signal roll = noise(frames(2.75), 44);
    lowpass(roll, 4.0, false);
    lowpass(roll, 4.0, false);
    scaleTo(roll, 1.0);
    for (size_t i = 0; i < body.size(); ++i)
    {
        double t = double(i) / rate;
        double attack = std::min(1.0, t / 0.004);
        s[i] += attack * (0.9 * body[i] * std::exp(-t / 0.35) +
                          0.8 * rumble[i] * std::exp(-t / 0.9) * (0.75 + 0.25 * roll[i]));
    }
    contentNoise debris(45);
    for (int k = 0; k < 26; ++k)
    {
        double at = 0.08 + 1.1 * std::pow(0.5 + 0.5 * debris.next(), 1.6);
        double gain = 0.12 * std::exp(-at / 0.6) * (0.6 + 0.4 * debris.next());
        addNoiseBurst(s, at, 0.03, gain, 0.0005, 0.006, 1500.0 + 1200.0 * (0.5 + 0.5 * debris.next()), 1.0,
                      46 + k);
    }
    for (double& v : s)
        v = std::tanh(1.4 * v);
    return s;
}

// Pump: pulled back, a lighter clack with the slide's scrape; pushed home,
// a heavier, brighter one. Steel partials ring briefly over a wooden thud.
// Added from `at` seconds.
void addPump(signal& s, double at)
{
    struct stroke
    {
        double at, gain;
        double partials[3];
        double thud;
    } strokes[] = {{0.0, 0.7, {1850.0, 3350.0, 5100.0}, 210.0}, {0.19, 1.0, {2300.0, 4050.0, 6250.0}, 165.0}};
    for (const stroke& k : strokes)
    {
        addNoiseBurst(s, at + k.at, 0.04, 1.3 * k.gain, 0.0003, 0.004, 3000.0, 0.8, uint32_t(51 + k.at * 100));
        for (int p = 0; p < 3; ++p)
            addPartial(s, at + k.at, 0.28 * k.gain / (p + 1), 0.018 / (1.0 + 0.4 * p), k.partials[p],
                       k.partials[p] * 0.98, 0.02);
        addPartial(s, at + k.at, 0.45 * k.gain, 0.022, k.thud, k.thud * 0.8, 0.03);
    }
    // The slide running between the two strokes.
    addNoiseBurst(s, at + 0.03, 0.14, 0.12, 0.02, 0.05, 1200.0, 1.4, 55);
}

// The shot: the muzzle's crack at once, a deep boom under it, the report
// thrown back by the ground and trees, then the pump working the next
// shell in, well under the blast.
signal shotgunShot()
{
    // All of it inside the shotgun's 700 ms recoil, so shots never overlap.
    const double pumpAt = 0.34;
    signal s(frames(pumpAt + 0.32), 0.0);
    addNoiseBurst(s, 0.0, 0.05, 2.2, 0.0002, 0.007, 2600.0, 1.6, 56);
    addNoiseBurst(s, 0.0, 0.03, 1.0, 0.0002, 0.004, 6000.0, 1.8, 57);
    addPartial(s, 0.0, 0.9, 0.07, 110.0, 42.0, 0.12);
    signal body = noise(frames(0.6), 58);
    lowpass(body, 900.0, false);
    lowpass(body, 900.0, false);
    scaleTo(body, 1.0);
    signal tail = noise(frames(0.6), 59);
    lowpass(tail, 1400.0, false);
    highpass(tail, 150.0, false);
    scaleTo(tail, 1.0);
    for (size_t i = 0; i < body.size(); ++i)
    {
        double t = double(i) / rate;
        double attack = std::min(1.0, t / 0.001);
        // The report comes back in a few uneven waves.
        double echo = 0.0;
        for (double e : {0.045, 0.09, 0.16})
            echo += std::exp(-std::pow((t - e) / 0.03, 2.0));
        s[i] += attack * (1.1 * body[i] * std::exp(-t / 0.06) +
                          0.35 * tail[i] * std::exp(-t / 0.16) * (0.4 + 0.6 * echo));
    }
    for (double& v : s)
        v = std::tanh(1.5 * v);
    signal pump(s.size(), 0.0);
    addPump(pump, pumpAt);
    scaleTo(pump, 0.45);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += pump[i];
    return s;
}

// Wind: a dull roar under a howl whose pitch and strength rise and fall in
// gusts; `pitch` and `gusts` make the steadier wind and the windy loop.
signal wind(double seconds, double pitch, double howl, int gusts, uint32_t seed)
{
    signal roar = noise(frames(seconds), seed);
    lowpass(roar, pitch * 0.6, true);
    lowpass(roar, pitch * 0.6, true);
    scaleTo(roar, 1.0);
    signal whistle = noise(frames(seconds), seed + 1);
    bandpass(whistle, [&](double phase) { return pitch * (0.7 + 0.9 * swell(phase, gusts, 0.1) * swell(phase, 1, 0.6)); },
             0.25, true);
    scaleTo(whistle, 1.0);
    signal s(roar.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        double phase = double(i) / s.size();
        double gust = swell(phase, gusts, 0.1) * (0.6 + 0.4 * swell(phase, gusts + 1, 0.35));
        s[i] = roar[i] * (0.55 + 0.45 * gust) + howl * whistle[i] * gust * gust;
    }
    return s;
}

// Rain: a soft wash of falling water and thousands of drops striking at
// random, each a short ring at its own pitch, with now and then a heavier
// drop on a puddle.
signal rainLoop()
{
    const double seconds = 6.0;
    signal s = noise(frames(seconds), 17);
    highpass(s, 300.0, true);
    lowpass(s, 2500.0, true);
    lowpass(s, 2500.0, true);
    scaleTo(s, 0.12);
    contentNoise drops(18);
    // One drop: a millisecond of noise ringing a resonator, brought to its
    // peak and laid in at a random place (round the loop's end).
    auto strike = [&](double frequency, double length, double peak) {
        size_t at = static_cast<size_t>((drops.next() * 0.5 + 0.5) * (s.size() - 1));
        double r = std::exp(-1.0 / (length * rate));
        double a1 = -2.0 * r * std::cos(2.0 * pi * frequency / rate), a2 = r * r;
        double y1 = 0.0, y2 = 0.0;
        signal ring(frames(length * 6.0));
        for (size_t i = 0; i < ring.size(); ++i)
        {
            double x = static_cast<int>(i) < frames(0.001) ? drops.next() : 0.0;
            double y = x - a1 * y1 - a2 * y2;
            y2 = y1;
            y1 = y;
            ring[i] = y;
        }
        scaleTo(ring, peak);
        for (size_t i = 0; i < ring.size(); ++i)
            s[(at + i) % s.size()] += ring[i];
    };
    for (int d = 0; d < 2400; ++d)
    {
        double size = drops.next() * 0.5 + 0.5;
        strike(1500.0 + 3500.0 * (drops.next() * 0.5 + 0.5), 0.002 + 0.004 * size, 0.05 + 0.3 * size * size);
    }
    for (int d = 0; d < 40; ++d)
        strike(300.0 + 400.0 * (drops.next() * 0.5 + 0.5), 0.015, 0.35);
    return s;
}

// Thunder: a crack of `crack` strength (a burst of crackles for a close
// strike) and a low rumble that rolls on in uneven waves as the sound comes
// back from further along the bolt.
signal thunder(double seconds, double crack, int rolls, double rumbleCutoff, uint32_t seed)
{
    signal s = noise(frames(seconds), seed);
    lowpass(s, rumbleCutoff, false);
    lowpass(s, rumbleCutoff, false);
    scaleTo(s, 1.0);
    contentNoise rolling(seed + 1);
    std::vector<double> envelope(s.size(), 0.0);
    for (int r = 0; r < rolls; ++r)
    {
        double at = 0.15 + seconds * 0.6 * (0.3 * (rolling.next() * 0.5 + 0.5) + 0.7 * r / rolls);
        double width = 0.25 + 0.35 * (rolling.next() * 0.5 + 0.5);
        double height = (0.5 + 0.5 * (rolling.next() * 0.5 + 0.5)) * std::exp(-0.3 * at);
        for (size_t i = 0; i < s.size(); ++i)
        {
            double d = (double(i) / rate - at) / width;
            envelope[i] += height * std::exp(-d * d);
        }
    }
    for (size_t i = 0; i < s.size(); ++i)
    {
        double t = double(i) / rate;
        double fadeIn = std::min(1.0, t / 0.08);
        double tail = std::exp(-2.0 * std::max(0.0, t - seconds * 0.7));
        s[i] *= (0.3 * std::exp(-0.35 * t) + envelope[i]) * fadeIn * tail;
    }
    if (crack > 0.0)
    {
        contentNoise crackles(seed + 2);
        signal bang = noise(frames(0.5), seed + 3);
        lowpass(bang, 5000.0, false);
        for (size_t i = 0; i < bang.size(); ++i)
        {
            double t = double(i) / rate;
            // Crackles bunched in the first tenth of a second, then the
            // bang's own decay.
            double flicker = t < 0.12 && crackles.next() > 0.7 ? 1.0 : 0.35;
            bang[i] *= flicker * std::exp(-14.0 * t);
        }
        scaleTo(bang, crack);
        for (size_t i = 0; i < bang.size(); ++i)
            s[i + frames(0.02)] += bang[i];
    }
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
    ok &= effect(base, "rocket_explode.wav", rocketExplode, false);
    ok &= effect(base, "shotgun_pump.wav", shotgunShot, false);
    ok &= effect(base, "wind.wav", [] { return wind(8.0, 420.0, 0.5, 2, 15); }, true);
    ok &= effect(base, "windy.wav", [] { return wind(8.0, 900.0, 0.9, 3, 16); }, true);
    ok &= effect(base, "rainloop.wav", rainLoop, true);
    ok &= effect(base, "thunderrumble.wav", [] { return thunder(6.0, 0.0, 5, 150.0, 19); }, false);
    ok &= effect(base, "thunder.wav", [] { return thunder(4.5, 0.5, 4, 250.0, 20); }, false);
    ok &= effect(base, "thunder_1.wav", [] { return thunder(4.5, 1.0, 4, 350.0, 22); }, false);
    return ok;
}

contentGenerator reg("sounds", &generateSounds);
}
