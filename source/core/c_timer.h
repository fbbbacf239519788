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
