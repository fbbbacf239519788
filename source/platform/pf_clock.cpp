/*
 * Reads the monotonic system clock and sleeps, unless installed test seams keep the time, in which
 * case timeKeeper routes reads and sleeps to them. Both sources share one frequency, so the
 * millisecond division serves either.
 */
#include "platform/pf_clock.h"
#include "platform/pf_testSeams.h"

#include <cerrno>
#include <ctime>

namespace
{
pf_testSeams* timeKeeper()
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams && seams->keepsTime() ? seams : nullptr;
}
}

uint64_t pf_performanceCounter()
{
    if (pf_testSeams* seams = timeKeeper())
        return seams->readClock();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

uint64_t pf_performanceFrequency()
{
    if (timeKeeper())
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
    if (pf_testSeams* seams = timeKeeper())
    {
        seams->sleep(milliseconds);
        return;
    }
    timespec wait = {time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    // A signal ends nanosleep early and leaves the unslept time in wait, so the loop goes on with
    // the remainder.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

bool pf_fixedFrameSeconds(double& seconds)
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams && seams->fixesFrameTime(seconds);
}
