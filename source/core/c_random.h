#pragma once

class c_timer;

// One shared 15-bit random sequence (0..32767), seeded from the timer.
bool setupRandom(c_timer* timer);
// [min, max].
int randomInt(int min, int max);
// [min, max + 1]: the upper end is max + 1, not max.
float randomFloat(float min, float max);
// [min, max].
float randomFloatRange(float min, float max);
