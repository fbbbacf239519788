#pragma once

#include <cstdint>

// The frame timer: clock readings in unsigned 32-bit milliseconds, a
// smoothed frames-per-second value and the frame time that scales movement.
class c_timer
{
public:
    c_timer();
    ~c_timer();

    bool setup();
    void shutdown();
    void limitFramesPerSecond(bool on, double fps);
    // Inline: particles and other per-object updates read the frame's time
    // stamp many thousands of times a frame.
    uint32_t getTime(bool refresh, bool raw)
    {
        if (refresh)
            m_now = reading();
        return raw ? m_now : m_now - m_base;
    }
    double getFPS() const { return m_fps; }
    double getFrameTime() const { return m_frameTime; }
    void frame();
    // Fixes the frame time, for tests and tools that step at an exact dt.
    void setFrameTime(double seconds);
    // Fixes the frame's time stamp (what getTime(false, false) returns), for
    // tests that step time exactly.
    void setTime(uint32_t milliseconds) { m_now = milliseconds + m_base; }

private:
    uint32_t reading() const;

    bool m_usePerformanceCounter;
    double m_secondsPerCount;
    uint32_t m_now;
    uint32_t m_base;
    double m_fps;
    double m_frameTime;
    double m_fpsLimit;
    bool m_limit;
    uint32_t m_lastFrame;
};
