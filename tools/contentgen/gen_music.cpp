// The levels' and the credits' music: a dark three-minute tune in D minor at
// 96 beats a minute, written out as a score below (sections, chords, melodies,
// drum patterns) and rendered by small synthesised instruments into a stereo
// MP3. Everything that sounds past the end is folded onto the start, and the
// reverb and the last filters run over the piece twice, so the end's tails
// sound on over the start: the loop crossfades instead of passing through
// silence. Each section has its own level, and the mix is mastered with
// headroom and well under the sound effects.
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
const double beatSeconds = 60.0 / 96.0;
const int beatsPerBar = 4;

// --- The score ---------------------------------------------------------------

// Chords by root (MIDI number of the bass note) and the two notes above it.
struct chord
{
    int root;
    int third;
    int fifth;
};

const chord Dm = {38, 41, 45};
const chord Bb = {34, 38, 41};
const chord F = {41, 45, 48};
const chord C = {36, 40, 43};
const chord A = {33, 37, 40};
const chord Gm = {43, 46, 50};
const chord Eb = {39, 43, 46};

const chord progressionA[8] = {Dm, Bb, F, C, Dm, Bb, F, A};
const chord progressionB[8] = {Gm, Dm, Bb, A, Gm, Dm, Eb, A};
const chord progressionBreak[8] = {Dm, Dm, Bb, A, Gm, Gm, Bb, A};

// A melody note: start and length in beats within the 8-bar phrase, pitch in
// semitones above D4 (MIDI 62).
struct melodyNote
{
    double start;
    double length;
    int pitch;
};

const std::vector<melodyNote> melodyA = {
    {0, 1, 12},    {1, 1, 7},     {2, 1, 3},    {3, 1, 7},    // Dm
    {4, 1.5, 8},   {5.5, 0.5, 7}, {6, 1, 5},    {7, 1, 3},    // Bb
    {8, 2, 10},    {10, 1, 7},    {11, 1, 3},                 // F
    {12, 1, 5},    {13, 1, 2},    {14, 2, -2},                // C
    {16, 0.5, 12}, {16.5, 0.5, 14}, {17, 1, 15}, {18, 1, 14}, {19, 1, 12}, // Dm
    {20, 1.5, 12}, {21.5, 0.5, 10}, {22, 2, 8},               // Bb
    {24, 1, 7},    {25, 1, 8},    {26, 1, 10},  {27, 1, 7},   // F
    {28, 2, 7},    {30, 1, 5},    {31, 1, -1},                // A
};

const std::vector<melodyNote> melodyB = {
    {0, 1, 5},     {1, 1, 8},     {2, 2, 12},                 // Gm
    {4, 1, 15},    {5, 0.5, 14},  {5.5, 0.5, 12}, {6, 2, 7},  // Dm
    {8, 1, 8},     {9, 1, 10},    {10, 1, 12},  {11, 1, 15},  // Bb
    {12, 3, 14},   {15, 1, 11},                               // A
    {16, 1, 12},   {17, 1, 8},    {18, 1, 5},   {19, 1, 8},   // Gm
    {20, 1.5, 7},  {21.5, 0.5, 3}, {22, 2, 0},                // Dm
    {24, 1, 1},    {25, 1, 5},    {26, 1, 8},   {27, 1, 10},  // Eb
    {28, 2, 7},    {30, 1, 5},    {31, 1, 2},                 // A
};

// What plays in a section of 8 bars.
struct section
{
    const chord* progression;
    const std::vector<melodyNote>* melody;
    int melodyOctave;   // 0 none, else the lead plays, shifted by (octave - 1) * 12
    bool bell;          // the melody also on a bell an octave up
    int drums;          // 0 none, 1 steady, 2 busy, 3 toms only, 4 steady for the first half
    bool walkingBass;   // eighth-note bass instead of whole notes
    bool arpeggio;
    double levelDb;     // the section's level: the piece breathes between them
};

const section score[] = {
    {progressionA, nullptr, 0, false, 0, false, true, -4.0},         // intro: pads and a low arpeggio
    {progressionA, &melodyA, 1, false, 1, true, false, -3.5},        // the theme
    {progressionA, &melodyA, 1, false, 1, true, true, -2.5},         // the theme over the arpeggio
    {progressionB, &melodyB, 1, false, 2, true, false, -1.0},        // the second theme, busier
    {progressionB, &melodyB, 2, true, 2, true, true, 0.0},           // up an octave, with the bell
    {progressionBreak, nullptr, 0, false, 3, false, true, -5.0},     // breakdown: toms and arpeggio
    {progressionA, &melodyA, 2, true, 2, true, true, 0.5},           // the theme at its height
    {progressionB, &melodyB, 1, false, 1, true, false, -2.5},        // the second theme once more
    {progressionA, &melodyA, 1, false, 4, false, true, -4.0},        // outro, thinning into the intro
};

// --- Instruments ---------------------------------------------------------------

double midiToHz(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

struct stereoBuffer
{
    std::vector<double> left, right;
    double level = 1.0; // the gain of the section now being played
    explicit stereoBuffer(size_t frames) : left(frames, 0.0), right(frames, 0.0) {}

    // Adds one sample; what falls past the end continues at the start.
    void add(long frame, double value, double pan)
    {
        size_t i = static_cast<size_t>(frame % static_cast<long>(left.size()));
        left[i] += level * value * std::sqrt(0.5 * (1.0 - pan));
        right[i] += level * value * std::sqrt(0.5 * (1.0 + pan));
    }
};

long toFrame(double beats)
{
    return std::lround(beats * beatSeconds * rate);
}

// A band-limited wave from its harmonics: 1/h for a saw, odd only for a
// hollow square-like tone.
double harmonicWave(double phase, double freq, int harmonics, bool oddOnly)
{
    double v = 0.0;
    for (int h = 1; h <= harmonics; h += oddOnly ? 2 : 1)
    {
        if (freq * h > 9000.0)
            break;
        v += std::sin(2.0 * pi * phase * h) / h;
    }
    return v;
}

// 1 until frame `from`, then falling smoothly to 0 at `length` (by default
// over the last quarter): a decay cut off while still audible clicks, and
// the clicks add up to a hiss over the whole piece.
double tailFade(long i, long length, long from = -1)
{
    if (from < 0)
        from = length - length / 4;
    double x = double(i - from) / double(std::max(1L, length - from));
    return x <= 0.0 ? 1.0 : 0.5 + 0.5 * std::cos(pi * std::min(1.0, x));
}

void playBass(stereoBuffer& out, double startBeat, double lengthBeats, int midi, double gain)
{
    double freq = midiToHz(midi);
    long first = toFrame(startBeat), count = toFrame(lengthBeats);
    double low = 0.0;
    const long length = count + rate / 20;
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        double release = i < count ? 1.0 : std::exp(-60.0 * (t - double(count) / rate));
        double envelope = std::min(1.0, t / 0.005) * (0.6 + 0.4 * std::exp(-4.0 * t)) * release;
        double raw = harmonicWave(freq * t, freq, 10, false);
        // A closing low-pass on each note gives the bass its pluck.
        double cutoff = 200.0 + 900.0 * std::exp(-8.0 * t);
        low += (1.0 - std::exp(-2.0 * pi * cutoff / rate)) * (raw - low);
        out.add(first + i, gain * envelope * low * tailFade(i, length, count), 0.0);
    }
}

void playLead(stereoBuffer& out, double startBeat, double lengthBeats, int midi, double gain, double pan)
{
    double freq = midiToHz(midi);
    long first = toFrame(startBeat), count = toFrame(lengthBeats);
    double phase = 0.0;
    const long length = count + rate / 4;
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        double release = i < count ? 1.0 : std::exp(-12.0 * (t - double(count) / rate));
        double envelope = std::min(1.0, t / 0.03) * (0.75 + 0.25 * std::exp(-3.0 * t)) * release;
        // Vibrato grows in after the attack, as a player's would.
        double vibrato = 1.0 + 0.004 * std::min(1.0, t / 0.4) * std::sin(2.0 * pi * 5.2 * t);
        phase += freq * vibrato / rate;
        double v = 0.6 * harmonicWave(phase, freq, 9, true) + 0.4 * harmonicWave(phase * 1.003, freq, 5, false);
        out.add(first + i, gain * envelope * v * tailFade(i, length, count), pan);
    }
}

void playBell(stereoBuffer& out, double startBeat, int midi, double gain, double pan)
{
    double freq = midiToHz(midi);
    long first = toFrame(startBeat);
    const double partials[4][3] = {{1.0, 1.0, 1.2}, {2.76, 0.5, 2.5}, {5.4, 0.25, 4.0}, {8.93, 0.12, 6.0}};
    const long length = rate * 2;
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        double v = 0.0;
        for (const auto& p : partials)
            if (freq * p[0] < 12000.0) // the high bells' top partials would only add hiss
                v += p[1] * std::sin(2.0 * pi * freq * p[0] * t) * std::exp(-p[2] * t);
        out.add(first + i, gain * std::min(1.0, t / 0.002) * v * tailFade(i, length), pan);
    }
}

void playPad(stereoBuffer& out, double startBeat, double lengthBeats, int midi, double gain, double pan)
{
    double freq = midiToHz(midi);
    long first = toFrame(startBeat), count = toFrame(lengthBeats);
    double attack = 0.6, releaseTime = 0.8;
    for (long i = 0; i < count + toFrame(releaseTime / beatSeconds); ++i)
    {
        double t = double(i) / rate;
        double end = double(count) / rate;
        double envelope = std::min(1.0, t / attack) * (t < end ? 1.0 : std::max(0.0, 1.0 - (t - end) / releaseTime));
        // Three slightly detuned voices beat slowly against each other.
        double v = harmonicWave(freq * t, freq, 5, false) + harmonicWave(freq * 1.004 * t, freq, 5, false) +
                   harmonicWave(freq * 0.996 * t, freq, 4, false);
        out.add(first + i, gain * envelope * v / 3.0, pan);
    }
}

void playKick(stereoBuffer& out, double startBeat, double gain)
{
    long first = toFrame(startBeat);
    double phase = 0.0;
    const long length = long(rate * 0.4);
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        double freq = 45.0 + 85.0 * std::exp(-30.0 * t);
        phase += freq / rate;
        out.add(first + i, gain * std::sin(2.0 * pi * phase) * std::exp(-7.0 * t) * tailFade(i, length), 0.0);
    }
}

// The snare's rattle is noise between about 1 and 6 kHz: a snare heard
// across a room, not a hiss up to the top of hearing.
void playSnare(stereoBuffer& out, double startBeat, double gain, contentNoise& noise)
{
    long first = toFrame(startBeat);
    const double highCut = 1.0 - std::exp(-2.0 * pi * 5000.0 / rate);
    double low = 0.0, soft = 0.0, softer = 0.0;
    const long length = long(rate * 0.25);
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        double n = noise.next();
        low += 0.15 * (n - low);
        soft += highCut * ((n - low) - soft);
        softer += highCut * (soft - softer);
        double body = 0.5 * std::sin(2.0 * pi * 185.0 * t) * std::exp(-30.0 * t);
        out.add(first + i, gain * (1.8 * softer * std::exp(-16.0 * t) + body) * tailFade(i, length), 0.1);
    }
}

// A closed hat: noise through a band-pass round 7 kHz and a low-pass above
// it, so it ticks instead of hissing across the whole top of the spectrum.
void playHat(stereoBuffer& out, double startBeat, double gain, contentNoise& noise)
{
    long first = toFrame(startBeat);
    const double f = 2.0 * std::sin(pi * 7000.0 / rate), damping = 1.2;
    const double smooth = 1.0 - std::exp(-2.0 * pi * 9000.0 / rate);
    double low = 0.0, band = 0.0, soft = 0.0, softer = 0.0;
    const long length = long(rate * 0.06);
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        low += f * band;
        double high = noise.next() - low - damping * band;
        band += f * high;
        soft += smooth * (band - soft);
        softer += smooth * (soft - softer);
        out.add(first + i, gain * softer * std::exp(-70.0 * t) * tailFade(i, length), -0.35);
    }
}

void playTom(stereoBuffer& out, double startBeat, double gain)
{
    long first = toFrame(startBeat);
    double phase = 0.0;
    const long length = long(rate * 0.7);
    for (long i = 0; i < length; ++i)
    {
        double t = double(i) / rate;
        phase += (70.0 + 40.0 * std::exp(-12.0 * t)) / rate;
        out.add(first + i, gain * std::sin(2.0 * pi * phase) * std::exp(-4.5 * t) * tailFade(i, length), 0.25);
    }
}

// --- Arrangement ---------------------------------------------------------------

void playDrums(stereoBuffer& out, double barBeat, int style, int barInSection, contentNoise& noise)
{
    if (style == 4 && barInSection >= 4)
        return;
    if (style == 3)
    {
        playTom(out, barBeat, 0.5);
        if (barInSection % 2 == 1)
            playTom(out, barBeat + 2.5, 0.35);
        return;
    }
    bool busy = style == 2;
    playKick(out, barBeat, 0.65);
    playKick(out, barBeat + 2, 0.65);
    if (busy && barInSection % 2 == 1)
        playKick(out, barBeat + 3.5, 0.45);
    playSnare(out, barBeat + 1, 0.45, noise);
    playSnare(out, barBeat + 3, 0.45, noise);
    // A fill on the last bar of every section leads into the next one.
    if (barInSection == 7)
        for (double b : {3.25, 3.5, 3.75})
            playSnare(out, barBeat + b, 0.3, noise);
    int steps = busy ? 16 : 8;
    for (int s = 0; s < steps; ++s)
        playHat(out, barBeat + s * 4.0 / steps, s % 2 == 0 ? 0.07 : 0.04, noise);
}

void playChordBar(stereoBuffer& out, const section& part, const chord& c, double barBeat)
{
    for (int note : {c.root + 12, c.third + 12, c.fifth + 12})
        playPad(out, barBeat, beatsPerBar, note, 0.07, (note % 3 - 1) * 0.5);
    if (part.walkingBass)
    {
        const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 10};
        for (int e = 0; e < 8; ++e)
            playBass(out, barBeat + e * 0.5, 0.45, c.root + (pattern[e] == 7 ? c.fifth - c.root : pattern[e]), 0.28);
    }
    else
    {
        // Held to the bar line: its release rings under the next bar (and, at
        // the end, over the start), so no phrase drops out.
        playBass(out, barBeat, beatsPerBar, c.root, 0.3);
    }
    if (part.arpeggio)
    {
        const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        const int notes[3] = {c.root + 24, c.third + 24, c.fifth + 24};
        for (int e = 0; e < 8; ++e)
            playBell(out, barBeat + e * 0.5, notes[order[e]], 0.05, e % 2 ? 0.5 : -0.5);
    }
}

void playMelody(stereoBuffer& out, const section& part, double sectionBeat)
{
    if (!part.melody)
        return;
    for (const melodyNote& n : *part.melody)
    {
        int midi = 62 + n.pitch + (part.melodyOctave - 1) * 12;
        playLead(out, sectionBeat + n.start, n.length * 0.92, midi, 0.16, -0.15);
        if (part.bell)
            playBell(out, sectionBeat + n.start, midi + 12, 0.08, 0.3);
    }
}

// Schroeder reverb: four combs into two all-passes. Run over the loop twice
// and kept from the second pass, so the tail of the end rings into the start.
std::vector<double> reverb(const std::vector<double>& dry, const int combLengths[4], double feedback)
{
    size_t n = dry.size();
    std::vector<double> wet(n, 0.0);
    std::vector<std::vector<double>> combs;
    for (int c = 0; c < 4; ++c)
        combs.emplace_back(combLengths[c], 0.0);
    std::vector<double> ap1(556, 0.0), ap2(441, 0.0);
    size_t positions[4] = {0, 0, 0, 0}, p1 = 0, p2 = 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t i = 0; i < n; ++i)
        {
            double sum = 0.0;
            for (int c = 0; c < 4; ++c)
            {
                double delayed = combs[c][positions[c]];
                combs[c][positions[c]] = dry[i] + feedback * delayed;
                positions[c] = (positions[c] + 1) % combs[c].size();
                sum += delayed;
            }
            double a = ap1[p1];
            double y = -0.5 * sum + a;
            ap1[p1] = sum + 0.5 * a;
            p1 = (p1 + 1) % ap1.size();
            double b = ap2[p2];
            double z = -0.5 * y + b;
            ap2[p2] = y + 0.5 * b;
            p2 = (p2 + 1) % ap2.size();
            if (pass == 1)
                wet[i] = z * 0.25;
        }
    }
    return wet;
}

// A one-pole high-pass at 18 Hz run twice round the loop, then the mean
// taken out: the kicks' and toms' lopsided first half-cycles would otherwise
// add up to a DC offset.
void removeDc(std::vector<double>& s)
{
    const double a = 1.0 - std::exp(-2.0 * pi * 18.0 / rate);
    double low = 0.0;
    for (int pass = 0; pass < 2; ++pass)
        for (double& v : s)
        {
            low += a * (v - low);
            if (pass == 1)
                v -= low;
        }
    double mean = 0.0;
    for (double v : s)
        mean += v;
    mean /= double(s.size());
    for (double& v : s)
        v -= mean;
}

// The master: the loop's loudness (RMS of each channel) about 6 dB under
// the loud part of the combat sounds (-11 dBFS), and a ceiling with room
// for the MP3 decoder's overshoot of up to about a decibel, so the decoded
// file peaks at -3 dBFS or under.
const double masterLoudness = 0.135; // -17.4 dBFS
const double masterCeiling = 0.6;    // -4.4 dBFS

// A peak limiter, both channels together and round the loop: the gain each
// frame needs to stay under the ceiling, the least of it within 2 ms either
// side (so the gain is down before a peak arrives), recovering over about
// 60 ms, smoothed over 2 ms so it never steps. Only the kicks' and toms'
// peaks reach it.
void limit(std::vector<double>& left, std::vector<double>& right, double ceiling)
{
    const long n = static_cast<long>(left.size()), reach = rate / 500;
    std::vector<double> need(n), gain(n);
    for (long i = 0; i < n; ++i)
    {
        double most = std::max(std::fabs(left[i]), std::fabs(right[i]));
        need[i] = most > ceiling ? ceiling / most : 1.0;
    }
    // The least need within reach, from a running minimum over blocks.
    std::vector<double> held(n, 1.0);
    for (long i = 0; i < n; ++i)
        if (need[i] < 1.0)
            for (long k = -reach; k <= reach; ++k)
            {
                long j = ((i + k) % n + n) % n;
                held[j] = std::min(held[j], need[i]);
            }
    const double recover = 1.0 - std::exp(-1.0 / (0.06 * rate));
    double g = 1.0;
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < n; ++i)
        {
            g = std::min(held[i], g + (1.0 - g) * recover);
            gain[i] = g;
        }
    const long half = reach / 2;
    double sum = 0.0;
    for (long k = -half; k <= half; ++k)
        sum += gain[((k % n) + n) % n];
    for (long i = 0; i < n; ++i)
    {
        double smooth = sum / double(2 * half + 1);
        left[i] *= smooth;
        right[i] *= smooth;
        sum += gain[(i + half + 1) % n] - gain[((i - half) % n + n) % n];
    }
}

std::vector<int16_t> renderMusic()
{
    int sections = sizeof(score) / sizeof(score[0]);
    double totalBeats = sections * 8.0 * beatsPerBar;
    stereoBuffer out(static_cast<size_t>(toFrame(totalBeats)));
    contentNoise noise(4242);
    for (int s = 0; s < sections; ++s)
    {
        const section& part = score[s];
        out.level = std::pow(10.0, part.levelDb / 20.0);
        double sectionBeat = s * 8.0 * beatsPerBar;
        for (int bar = 0; bar < 8; ++bar)
        {
            double barBeat = sectionBeat + bar * beatsPerBar;
            playChordBar(out, part, part.progression[bar], barBeat);
            if (part.drums)
                playDrums(out, barBeat, part.drums, bar, noise);
        }
        playMelody(out, part, sectionBeat);
    }
    const int leftCombs[4] = {1557, 1617, 1491, 1422}, rightCombs[4] = {1580, 1640, 1514, 1445};
    std::vector<double> wetLeft = reverb(out.left, leftCombs, 0.8);
    std::vector<double> wetRight = reverb(out.right, rightCombs, 0.8);
    size_t n = out.left.size();
    for (size_t i = 0; i < n; ++i)
    {
        out.left[i] += wetLeft[i];
        out.right[i] += wetRight[i];
    }
    removeDc(out.left);
    removeDc(out.right);
    double power = 0.0;
    for (size_t i = 0; i < n; ++i)
        power += out.left[i] * out.left[i] + out.right[i] * out.right[i];
    double loudness = std::sqrt(power / double(2 * n));
    double scale = loudness > 0.0 ? masterLoudness / loudness : 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        out.left[i] *= scale;
        out.right[i] *= scale;
    }
    limit(out.left, out.right, masterCeiling);
    // No fade at the ends: the decoder gives back exactly the frames written,
    // and the piece already runs on round its loop point.
    std::vector<int16_t> pcm(n * 2);
    for (size_t i = 0; i < n; ++i)
    {
        pcm[i * 2] = static_cast<int16_t>(std::lround(out.left[i] * 32767.0));
        pcm[i * 2 + 1] = static_cast<int16_t>(std::lround(out.right[i] * 32767.0));
    }
    return pcm;
}

bool generateMusic(const std::string& base)
{
    std::string path = base + "/music/sample.mp3";
    return contentWriteSound(path, renderMusic(), 2, rate, pf_soundFile::typeMp3);
}

contentGenerator reg("music", &generateMusic);
}
