#include "platform/pf_clock.h"

#include <cerrno>
#include <ctime>

namespace
{
bool testClockOn = false;
uint64_t testClockNow = 0;
uint64_t testClockStep = 0;
}

uint64_t pf_performanceCounter()
{
    if (testClockOn)
    {
        uint64_t now = testClockNow;
        testClockNow += testClockStep;
        return now;
    }
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

uint64_t pf_performanceFrequency()
{
    if (testClockOn)
        return 1000000000u;
    timespec resolution;
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0)
        return 0;
    return 1000000000u;
}

uint32_t pf_milliseconds()
{
    return uint32_t(pf_performanceCounter() / 1000000u);
}

void pf_sleep(uint32_t milliseconds)
{
    if (testClockOn)
    {
        testClockNow += uint64_t(milliseconds) * 1000000u;
        return;
    }
    timespec wait = {time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

void pf_setTestClock(uint64_t nanoseconds, uint64_t stepPerReading)
{
    testClockOn = true;
    testClockNow = nanoseconds;
    testClockStep = stepPerReading;
}

void pf_advanceTestClock(uint64_t nanoseconds)
{
    testClockNow += nanoseconds;
}

void pf_clearTestClock()
{
    testClockOn = false;
}
