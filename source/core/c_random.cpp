#include <cstdint>

#include "core/c_random.h"
#include "core/c_timer.h"

// One shared 15-bit sequence (the classic linear congruential generator),
// so every range below is the same on every system.
namespace
{
uint32_t randomState = 1;

int nextRandom()
{
    randomState = randomState * 1103515245u + 12345u;
    return int((randomState >> 16) & 0x7fff);
}

const float inverseRandomMax = 1.0f / 32767.0f;
}

bool setupRandom(c_timer* timer)
{
    randomState = timer ? timer->getTime(true, true) : 1u;
    return true;
}

int randomInt(int min, int max)
{
    int r = nextRandom();
    if (max < min)
        return min;
    // In 64 bits: a range wider than int would overflow.
    int64_t range = int64_t(max) - int64_t(min) + 1;
    return int(int64_t(r) % range + min);
}

float randomFloat(float min, float max)
{
    double r = nextRandom();
    return float(r * (double(max) + 1.0 - double(min)) * double(inverseRandomMax) + double(min));
}

float randomFloatRange(float min, float max)
{
    double r = nextRandom();
    return float(r * (double(max) - double(min)) * double(inverseRandomMax) + double(min));
}
