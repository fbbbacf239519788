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
// True when a frame lasts a fixed `seconds` instead of what the clocks
// measure (only ever under test seams).
bool pf_fixedFrameSeconds(double& seconds);
