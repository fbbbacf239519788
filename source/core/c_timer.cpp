#include "core/c_timer.h"

#include "core/c_logger.h"
#include "platform/pf_clock.h"

c_timer::c_timer()
{
    shutdown();
}

c_timer::~c_timer()
{
}

void c_timer::shutdown()
{
    m_usePerformanceCounter = false;
    m_secondsPerCount = 1.0;
    m_now = 0;
    m_base = 0;
    m_fps = 0.0;
    m_frameTime = 0.0;
    m_fpsLimit = 0.0;
    m_limit = false;
    m_lastFrame = 0;
}

bool c_timer::setup()
{
    uint64_t frequency = pf_performanceFrequency();
    if (frequency == 0)
    {
        LOG_WARNING("High performance timer unavailable. Inaccuracies may occur.");
        m_usePerformanceCounter = false;
        m_secondsPerCount = 1.0;
    }
    else
    {
        LOG_DEBUG("Using high performance timer.");
        m_usePerformanceCounter = true;
        m_secondsPerCount = 1.0 / double(frequency);
    }
    m_base = 0;
    m_fps = 1000.0;
    m_frameTime = 0.001;
    // Needs the clock choice and the scale set above, since reading() uses both.
    m_now = reading();
    m_lastFrame = m_now;
    m_limit = false;
    return true;
}

uint32_t c_timer::reading() const
{
    if (!m_usePerformanceCounter)
        return pf_milliseconds();
    // The low 32 bits of the milliseconds, as the millisecond clock gives them.
    return uint32_t(uint64_t(double(pf_performanceCounter()) * m_secondsPerCount * 1000.0));
}

void c_timer::limitFramesPerSecond(bool on, double fps)
{
    if (on)
        LOG_DEBUG("Limiting frames per second.");
    else
        LOG_DEBUG("Not limiting frames per second.");
    m_limit = on;
    m_fpsLimit = fps;
}

void c_timer::frame()
{
    m_now = reading();
    double fixed = 0.0;
    if (pf_fixedFrameSeconds(fixed))
    {
        // The frame's length is given, so there is nothing to wait for or measure.
        m_frameTime = fixed;
        m_fps = fixed != 0.0 ? 1.0 / fixed : 0.0;
        m_lastFrame = m_now;
        return;
    }
    // Differences are taken in unsigned 32 bits, so the clock's wrap after
    // 49.7 days gives the true small difference rather than a huge one.
    if (m_limit && m_fpsLimit > 0.0)
    {
        double wanted = 1000.0 / m_fpsLimit;
        while (double(uint32_t(m_now - m_lastFrame)) < wanted)
            m_now = reading();
    }
    double elapsed = double(uint32_t(m_now - m_lastFrame));
    if (elapsed != 0.0)
        m_fps = (1000.0 / elapsed) * 0.1 + m_fps * 0.9;
    m_frameTime = m_fps != 0.0 ? 1.0 / m_fps : 0.0;
    m_lastFrame = m_now;
}
