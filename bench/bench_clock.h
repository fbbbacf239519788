#pragma once

// The benchmarks' hold on the clock, through the platform's seams while it
// lives: every timer frame lasts exactly the length given, and a frame's time
// stamp is the one the benchmark steps to, so each run does the same work.
#include <cstdint>

#include "core/c_timer.h"
#include "platform/pf_testSeams.h"

class benchClock : public pf_testSeams
{
public:
    explicit benchClock(double frameSeconds) : m_frameSeconds(frameSeconds) { pf_installTestSeams(this); }
    ~benchClock() override { pf_installTestSeams(nullptr); }

    // A frame of `timer` at `milliseconds`.
    void step(c_timer& timer, uint32_t milliseconds)
    {
        m_now = uint64_t(milliseconds) * 1000000u;
        timer.frame();
    }

    bool keepsTime() override { return true; }
    uint64_t readClock() override { return m_now; }
    void sleep(uint32_t milliseconds) override { m_now += uint64_t(milliseconds) * 1000000u; }

    bool fixesFrameTime(double& seconds) override
    {
        seconds = m_frameSeconds;
        return true;
    }

private:
    double m_frameSeconds;
    uint64_t m_now = 0;
};
