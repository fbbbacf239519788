#pragma once

#include <cstdint>

// The clocks: a monotonic performance counter in nanoseconds and the
// millisecond clock read from the same source.

uint64_t pf_performanceCounter();
// Counts per second of pf_performanceCounter; 0 when the system has no such clock.
uint64_t pf_performanceFrequency();
// Milliseconds, wrapping at 2^32 (about 49.7 days).
uint32_t pf_milliseconds();
void pf_sleep(uint32_t milliseconds);

// Tests replace the clock with one they control: it stands at `nanoseconds`
// and moves on by `stepPerReading` each time it is read (so a busy wait on it
// still ends). pf_sleep then advances it instead of sleeping.
void pf_setTestClock(uint64_t nanoseconds, uint64_t stepPerReading = 0);
void pf_advanceTestClock(uint64_t nanoseconds);
void pf_clearTestClock();
