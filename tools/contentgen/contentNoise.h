#pragma once

#include <cstdint>

// White noise in [-1, 1) from a small linear congruential generator: the same
// samples on every machine for the same seed, so generated sounds never change
// unless their generator does.
class contentNoise
{
public:
    explicit contentNoise(uint32_t seed) : m_state(seed) {}
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t m_state;
};
