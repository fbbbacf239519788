// The game-over laugh: a deep voice laughing "ha ha ha ... haaa", made the way
// a voice is made: a glottal pulse train with jitter and a growl an octave
// below, breathy "h" noise at each syllable's start, both through the
// resonances (formants) of an open "a" vowel, then a small room.
#include "contentgen.h"
#include "contentNoise.h"

#include "platform/pf_soundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int rate = 44100;
const double pi = 3.14159265358979323846;

// One syllable: when it starts, how long it is voiced, its pitch at start
// and end (Hz), how far its pitch bows up in the middle (Hz), its loudness
// and its vowel (the formants scaled: under 1 a darker "ho", over 1 a
// brighter "he").
struct syllable
{
    double start;
    double length;
    double pitchFrom;
    double pitchTo;
    double bow;
    double gain;
    double vowel;
};

// A laugh that builds, stumbles and slows: the gaps and lengths change from
// one "ha" to the next, the pitch climbs to the fourth and sinks after, and
// the last one is drawn out and falls away.
const syllable laugh[] = {
    {0.00, 0.26, 110, 100, 4, 0.75, 0.96}, {0.37, 0.17, 128, 116, 6, 0.9, 1.0},
    {0.61, 0.14, 134, 124, 3, 0.85, 1.04}, {0.83, 0.21, 150, 122, 12, 1.0, 1.07},
    {1.15, 0.13, 124, 112, 2, 0.8, 1.0},   {1.35, 0.18, 132, 104, 8, 0.95, 0.98},
    {1.68, 0.27, 106, 90, 5, 0.85, 0.94},  {2.16, 0.2, 98, 86, 3, 0.7, 0.92},
    {2.64, 1.7, 118, 62, 16, 1.0, 0.97},
};

// Two-pole resonator: y = g x - a1 y[-1] - a2 y[-2], with its pole radius
// set by the bandwidth.
class resonator
{
public:
    resonator(double frequency, double bandwidth)
    {
        double r = std::exp(-pi * bandwidth / rate);
        m_a1 = -2.0 * r * std::cos(2.0 * pi * frequency / rate);
        m_a2 = r * r;
        m_gain = 1.0 - r;
    }
    double process(double x)
    {
        double y = m_gain * x - m_a1 * m_y1 - m_a2 * m_y2;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_a1, m_a2, m_gain, m_y1 = 0.0, m_y2 = 0.0;
};

// The open "a" of a deep male voice: frequency, bandwidth, gain.
const double formants[4][3] = {{650, 90, 1.0}, {1080, 110, 0.55}, {2400, 160, 0.25}, {3300, 250, 0.12}};

// One syllable through its own vowel, added to out.
void addSyllable(std::vector<double>& out, const syllable& s, contentNoise& noise)
{
    const size_t first = static_cast<size_t>(s.start * rate);
    const size_t voiced = static_cast<size_t>(s.length * rate);
    const size_t aspiration = static_cast<size_t>(0.06 * rate);
    // Room for the resonators to ring out after the voice stops.
    const size_t span = aspiration / 2 + voiced + static_cast<size_t>(0.05 * rate);
    std::vector<double> source(span, 0.0), breath(span, 0.0);
    for (size_t i = 0; i < aspiration; ++i)
    {
        double t = double(i) / aspiration;
        breath[i] += s.gain * 0.9 * std::sin(pi * t) * noise.next();
    }
    double phase = 0.0, subPhase = 0.0;
    for (size_t i = 0; i < voiced; ++i)
    {
        size_t at = aspiration / 2 + i;
        double t = double(i) / voiced;
        double pitch = s.pitchFrom + (s.pitchTo - s.pitchFrom) * t + s.bow * std::sin(pi * t);
        pitch *= 1.0 + 0.015 * noise.next(); // jitter: no voice holds a pitch exactly
        phase += pitch / rate;
        subPhase += 0.5 * pitch / rate;
        // A glottal pulse: a fast-closing saw, softened by the formants.
        double pulse = 1.0 - 2.0 * (phase - std::floor(phase));
        double growl = 1.0 - 2.0 * (subPhase - std::floor(subPhase));
        double envelope = std::min(1.0, double(i) / (0.02 * rate)) * std::pow(1.0 - t, 0.6);
        source[at] += s.gain * envelope * (pulse + 0.35 * growl);
        breath[at] += s.gain * envelope * 0.08 * noise.next();
    }
    for (const auto& f : formants)
    {
        resonator voicedPart(f[0] * s.vowel, f[1]), breathyPart(f[0] * s.vowel, f[1] * 2.0);
        for (size_t i = 0; i < span && first + i < out.size(); ++i)
            out[first + i] += f[2] * (voicedPart.process(source[i]) + breathyPart.process(breath[i]));
    }
}

std::vector<double> voice()
{
    const double total = 4.8;
    std::vector<double> out(static_cast<size_t>(total * rate), 0.0);
    contentNoise noise(666);
    for (const syllable& s : laugh)
        addSyllable(out, s, noise);
    return out;
}

// Early reflections and a short decaying tail: a stone room.
void room(std::vector<double>& s)
{
    const int delays[4] = {1171, 1693, 2311, 3089};
    std::vector<double> dry = s;
    for (int d : delays)
        for (size_t i = d; i < s.size(); ++i)
            s[i] += 0.22 * (dry[i - d] + 0.5 * s[i - d] * 0.5);
}

bool generateLaugh(const std::string& base)
{
    std::string path = base + "/sounds/evil_laugh.wav";
    std::vector<double> s = voice();
    room(s);
    double most = 0.0;
    for (double v : s)
        most = std::max(most, std::fabs(v));
    std::vector<int16_t> pcm(s.size());
    size_t fade = rate / 200;
    for (size_t i = 0; i < s.size(); ++i)
    {
        double edge = std::min(1.0, std::min(double(i), double(s.size() - 1 - i)) / fade);
        pcm[i] = static_cast<int16_t>(std::lround(s[i] / most * 0.89 * edge * 32767.0));
    }
    return contentWriteSound(path, pcm, 1, rate, pf_soundFile::typeWav);
}

contentGenerator reg("laugh", &generateLaugh);
}
