/*
 * Processes interleaved stereo float frames in place with one of seven effects, built by
 * pf_createSoundFilter with fixed parameters. Low-pass, high-pass and peaking share one
 * second-order section and differ in the coefficients their constructors pass to set. Echo, flange
 * and chorus keep past frames in a delayLine, and distortion works on single samples without
 * history. The other filters carry their state from one process call to the next, so consecutive
 * blocks join without a seam, and reset clears it.
 */
#include "platform/pf_soundFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double pi = 3.14159265358979323846;

// A second-order section (RBJ audio EQ cookbook), one state per channel.
// The low-pass, high-pass and peaking filters differ only in the
// coefficients they set.
class biquadFilter : public pf_soundFilter
{
public:
    void reset() override
    {
        for (state& s : m_state)
            s = state();
    }

    void process(float* frames, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            for (int c = 0; c < 2; ++c)
            {
                // Left and right run through the same coefficients but keep separate histories, so
                // neither side leaks into the other.
                state& s = m_state[c];
                double x = frames[i * 2 + c];
                // Direct form I: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2
                double y = m_b0 * x + m_b1 * s.x1 + m_b2 * s.x2 - m_a1 * s.y1 - m_a2 * s.y2;
                // The older value moves first; storing x in x1 before this would put the new
                // sample in both places and lose the previous one.
                s.x2 = s.x1;
                s.x1 = x;
                s.y2 = s.y1;
                s.y1 = y;
                frames[i * 2 + c] = static_cast<float>(y);
            }
        }
    }

protected:
    void set(double b0, double b1, double b2, double a0, double a1, double a2)
    {
        // Dividing everything by a0 here makes the leading feedback coefficient 1, so process
        // needs no division per sample. a0 must not be zero.
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = a1 / a0;
        m_a2 = a2 / a0;
    }

private:
    struct state
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    state m_state[2];
};

// Stereo delay line read at fractional delays (linear interpolation).
class delayLine
{
public:
    // The two extra frames leave room for the interpolation partner: a read at the full maxFrames
    // still needs the frame one older.
    explicit delayLine(int maxFrames) : m_buffer((maxFrames + 2) * 2, 0.0f), m_size(maxFrames + 2), m_write(0) {}

    void reset()
    {
        std::fill(m_buffer.begin(), m_buffer.end(), 0.0f);
        m_write = 0;
    }

    void write(float left, float right)
    {
        m_buffer[m_write * 2] = left;
        m_buffer[m_write * 2 + 1] = right;
        m_write = (m_write + 1) % m_size;
    }

    // The sample written `delay` frames before the last write (0 = the last one).
    float read(int channel, double delay) const
    {
        if (delay < 0.0)
            delay = 0.0;
        // The longest delay allowed is maxFrames. Beyond it the older neighbour would wrap round
        // to the newest frame.
        if (delay > m_size - 2)
            delay = m_size - 2;
        int whole = static_cast<int>(delay);
        double frac = delay - whole;
        // m_write is the next slot to fill, so the last frame lies one before it; adding twice the
        // size keeps the left side of % from going negative. With size 10, m_write 3 and delay
        // 4.25, a is slot 8 and b slot 7, mixed 0.75 to 0.25.
        int a = (m_write - 1 - whole + 2 * m_size) % m_size;
        int b = (a - 1 + m_size) % m_size;
        return static_cast<float>(m_buffer[a * 2 + channel] * (1.0 - frac) + m_buffer[b * 2 + channel] * frac);
    }

private:
    std::vector<float> m_buffer;
    int m_size;
    int m_write;
};

class lowpassFilter : public biquadFilter
{
public:
    lowpassFilter(int rate, double cutoff, double q)
    {
        // The coefficients give a gain of 1 at zero frequency: the b values and the a values both
        // add up to 2 (1 - cs). q divides, so it must not be zero.
        double w0 = 2.0 * pi * cutoff / rate, cs = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
        set((1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha);
    }
};

class highpassFilter : public biquadFilter
{
public:
    highpassFilter(int rate, double cutoff, double q)
    {
        // Here the b values add up to 0, so a constant offset is removed, while at half the sample
        // rate the gain is 1.
        double w0 = 2.0 * pi * cutoff / rate, cs = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
        set((1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha);
    }
};

// Peaking equaliser; gain is linear, so 1 leaves the sound as it is.
class parameqFilter : public biquadFilter
{
public:
    parameqFilter(int rate, double centre, double octaves, double gain)
    {
        // sn is a divisor below, so centre must lie strictly between 0 and half the sample rate.
        double w0 = 2.0 * pi * centre / rate, cs = std::cos(w0), sn = std::sin(w0);
        // The bandwidth in octaves becomes the section's alpha; the w0 / sn factor makes up for
        // the frequency warping of the digital filter.
        double alpha = sn * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / sn);
        // The root is multiplied into the numerator and divided out of the denominator, so the
        // peak reaches the full gain. With gain 1 both sides are equal and the section passes its
        // input through.
        double a = std::sqrt(gain);
        set(1 + alpha * a, -2 * cs, 1 - alpha * a, 1 + alpha / a, -2 * cs, 1 - alpha / a);
    }
};

// Feedback echo: out = dry x + wet d, where d is the line's output one delay
// ago and the line takes x + decay d.
class echoFilter : public pf_soundFilter
{
public:
    // m_delay is declared before m_line, so it is already set when the line is sized from it. At
    // 44100 Hz, 500 ms become 22050 frames.
    echoFilter(int rate, double delayMs, double decay, double dry, double wet)
        : m_delay(static_cast<int>(rate * delayMs / 1000.0)), m_line(m_delay), m_decay(decay), m_dry(dry), m_wet(wet)
    {
    }
    void process(float* frames, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float* f = frames + i * 2;
            // The current frame is not in the line yet, so m_delay - 1 frames before the last
            // write is m_delay frames before this one.
            float dl = m_line.read(0, m_delay - 1), dr = m_line.read(1, m_delay - 1);
            m_line.write(static_cast<float>(f[0] + m_decay * dl), static_cast<float>(f[1] + m_decay * dr));
            f[0] = static_cast<float>(m_dry * f[0] + m_wet * dl);
            f[1] = static_cast<float>(m_dry * f[1] + m_wet * dr);
        }
    }
    void reset() override { m_line.reset(); }

private:
    int m_delay;
    delayLine m_line;
    double m_decay, m_dry, m_wet;
};

// Flange: the input mixed with a copy whose delay sweeps between 0 and
// depth x 10 ms at the given rate.
class flangeFilter : public pf_soundFilter
{
public:
    // The line holds 10 ms and a little more, which covers a depth of up to 1; the reads of a
    // greater depth would be clamped.
    flangeFilter(int rate, double dry, double wet, double depth, double sweepHz)
        : m_maxDelay(depth * 0.010 * rate), m_line(static_cast<int>(0.010 * rate) + 2), m_dry(dry),
          m_wet(wet), m_step(2.0 * pi * sweepHz / rate), m_phase(0.0)
    {
    }
    void process(float* frames, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float* f = frames + i * 2;
            // Written before the reads, so that a delay of 0 yields the current frame.
            m_line.write(f[0], f[1]);
            // The raised cosine runs from 0 at phase 0 to m_maxDelay at half a period and back,
            // never below zero.
            double delay = m_maxDelay * 0.5 * (1.0 - std::cos(m_phase));
            f[0] = static_cast<float>(m_dry * f[0] + m_wet * m_line.read(0, delay));
            f[1] = static_cast<float>(m_dry * f[1] + m_wet * m_line.read(1, delay));
            m_phase = std::fmod(m_phase + m_step, 2.0 * pi);
        }
    }
    void reset() override
    {
        m_line.reset();
        m_phase = 0.0;
    }

private:
    double m_maxDelay;
    delayLine m_line;
    double m_dry, m_wet, m_step, m_phase;
};

// Chorus: three taps around the base delay, each swept by depth (a fraction
// of the delay) a quarter period apart.
class chorusFilter : public pf_soundFilter
{
public:
    // The line is sized for the longest swing. At 44100 Hz, 40 ms is 1764 frames, and a depth of
    // 0.03 moves each tap between about 1711 and 1817. m_delay must stay declared before m_line,
    // which is built from it.
    chorusFilter(int rate, double dry, double wet, double delayMs, double sweepHz, double depth)
        : m_delay(rate * delayMs / 1000.0), m_line(static_cast<int>(m_delay * (1.0 + depth)) + 2), m_dry(dry),
          m_wet(wet), m_depth(depth), m_step(2.0 * pi * sweepHz / rate), m_phase(0.0)
    {
    }
    void process(float* frames, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float* f = frames + i * 2;
            m_line.write(f[0], f[1]);
            double left = m_dry * f[0], right = m_dry * f[1];
            for (int tap = 0; tap < 3; ++tap)
            {
                // The taps share one phase and sit a quarter period apart, so they reach their
                // extremes at different times.
                double delay = m_delay * (1.0 + m_depth * std::sin(m_phase + tap * pi / 2.0));
                left += m_wet * m_line.read(0, delay);
                right += m_wet * m_line.read(1, delay);
            }
            f[0] = static_cast<float>(left);
            f[1] = static_cast<float>(right);
            m_phase = std::fmod(m_phase + m_step, 2.0 * pi);
        }
    }
    void reset() override
    {
        m_line.reset();
        m_phase = 0.0;
    }

private:
    double m_delay;
    delayLine m_line;
    double m_dry, m_wet, m_depth, m_step, m_phase;
};

// Soft clipper: y = (1 + k) x / (1 + k |x|), k = 2 level / (1 - level).
class distortionFilter : public pf_soundFilter
{
public:
    explicit distortionFilter(double level)
    {
        // A level of 1 would divide by zero; the cap limits k to 198.
        if (level > 0.99)
            level = 0.99;
        m_k = 2.0 * level / (1.0 - level);
    }
    void process(float* frames, int count) override
    {
        for (int i = 0; i < count * 2; ++i)
        {
            double x = frames[i];
            // Full scale maps to itself and quieter samples are raised: with k = 2, an input of
            // 0.5 gives 1.5 / 2 = 0.75 and 1 gives 1. The sign of x is kept.
            frames[i] = static_cast<float>((1.0 + m_k) * x / (1.0 + m_k * std::fabs(x)));
        }
    }
    void reset() override {}

private:
    double m_k;
};
}

// The caller owns the new filter. The sample rate is built into coefficients and delay lengths, so
// it must be the rate of the frames later passed to process.
std::unique_ptr<pf_soundFilter> pf_createSoundFilter(int type, int sampleRate)
{
    switch (type)
    {
    case pfFilterLowpass:
        return std::unique_ptr<pf_soundFilter>(new lowpassFilter(sampleRate, 5000.0, 1.0));
    case pfFilterHighpass:
        return std::unique_ptr<pf_soundFilter>(new highpassFilter(sampleRate, 5000.0, 1.0));
    case pfFilterEcho:
        return std::unique_ptr<pf_soundFilter>(new echoFilter(sampleRate, 500.0, 0.5, 1.0, 1.0));
    case pfFilterFlange:
        return std::unique_ptr<pf_soundFilter>(new flangeFilter(sampleRate, 0.45, 0.55, 1.0, 0.1));
    case pfFilterDistortion:
        return std::unique_ptr<pf_soundFilter>(new distortionFilter(0.5));
    case pfFilterChorus:
        return std::unique_ptr<pf_soundFilter>(new chorusFilter(sampleRate, 0.5, 0.5, 40.0, 0.8, 0.03));
    case pfFilterParameq:
        return std::unique_ptr<pf_soundFilter>(new parameqFilter(sampleRate, 8000.0, 1.0, 1.0));
    default:
        return nullptr;
    }
}
