/*
 * Checks the frame timer and the random number helpers against a clock the tests set by hand, so
 * expected values can be worked out exactly. Each test sets the clock before timer.setup(),
 * because the first stamp comes from that reading. The random tests pass a timer that is already
 * set up to setupRandom, which takes its seed from the clock through it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/c_random.h"
#include "core/c_timer.h"
#include "platform/pf_clock.h"
#include "support/seams.h"

namespace
{
// The test clock counts nanoseconds, so 5000 * ms reads back as 5000 from getTime. The 64-bit type
// keeps products near the 32-bit millisecond wrap from overflowing.
const uint64_t ms = 1000000u;
}

TEST(timer, SmoothsFramesPerSecondFromTheClock)
{
    setTestClock(5000 * ms);
    c_timer timer;
    ASSERT_TRUE(timer.setup());
    EXPECT_DOUBLE_EQ(timer.getFPS(), 1000.0);
    EXPECT_DOUBLE_EQ(timer.getFrameTime(), 0.001);

    // Each frame keeps nine tenths of the old rate and adds a tenth of the measured one. A 10 ms
    // frame measures 100 fps, so 1000 becomes 900 + 10 = 910, then 819 + 10 = 829.
    const double expected[] = {910.0, 829.0, 756.1};
    for (double fps : expected)
    {
        advanceTestClock(10 * ms);
        timer.frame();
        EXPECT_NEAR(timer.getFPS(), fps, 1e-9);
        EXPECT_NEAR(timer.getFrameTime(), 1.0 / fps, 1e-12);
    }
    timer.frame();
    EXPECT_NEAR(timer.getFPS(), 756.1, 1e-9) << "a frame at the same reading changes nothing";
    EXPECT_EQ(timer.getTime(false, false), 5030u);
    // With a false first argument getTime returns the stamp of the last frame, still 5030; with
    // true it reads the clock anew and sees the 3 ms.
    advanceTestClock(3 * ms);
    EXPECT_EQ(timer.getTime(false, true), 5030u);
    EXPECT_EQ(timer.getTime(true, true), 5033u);

    timer.shutdown();
    EXPECT_EQ(timer.getFPS(), 0.0);
}

TEST(timer, AFixedFrameLengthFromTheSeamsIsExactAndClearingItMeasuresAgain)
{
    // 0.1 ms per reading, so a wait for the 50 fps limit would end and move the stamp.
    setTestClock(5000 * ms, ms / 10);
    c_timer timer;
    ASSERT_TRUE(timer.setup());
    timer.limitFramesPerSecond(true, 50.0);
    // Zero is the edge case: the rate is then reported as 0 instead of dividing by the length.
    const double lengths[] = {0.02, 0.0, 1.0 / 60.0};
    for (double seconds : lengths)
    {
        fixFrameTime(seconds);
        uint32_t before = timer.getTime(true, true);
        timer.frame();
        EXPECT_EQ(timer.getFrameTime(), seconds);
        EXPECT_EQ(timer.getFPS(), seconds != 0.0 ? 1.0 / seconds : 0.0);
        EXPECT_LT(uint32_t(timer.getTime(false, true) - before), 2u) << "a fixed frame does not wait";
    }

    // The limit has to go first: the clock set next no longer advances per reading, so a wait for
    // 20 ms would never end.
    timer.limitFramesPerSecond(false, 0.0);
    setTestClock(6000 * ms);
    // Still fixed at 1/60 s, this frame leaves the rate at 60 and the stamp at 6000, so the
    // measured frame below is exactly 10 ms long.
    timer.frame();
    measureFrameTime();
    advanceTestClock(10 * ms);
    timer.frame();
    EXPECT_NEAR(timer.getFPS(), 100.0 * 0.1 + 60.0 * 0.9, 1e-9);
    EXPECT_EQ(timer.getTime(false, false), 6010u) << "the stamp still comes from the clock";
}

TEST(timer, LimiterWaitsForTheFrameAndSurvivesTheClockWrap)
{
    // 0.1 ms per reading: the busy wait ends when 20 ms have passed.
    const uint64_t wrap = uint64_t(1) << 32;
    setTestClock((wrap - 5) * ms, ms / 10);
    c_timer timer;
    timer.setup();
    uint32_t start = timer.getTime(false, true);
    timer.limitFramesPerSecond(true, 50.0);
    timer.frame();
    uint32_t end = timer.getTime(false, true);
    // Unsigned subtraction carries across the wrap: from 4294967291 to 15 is 20.
    EXPECT_GE(uint32_t(end - start), 20u);
    EXPECT_LT(uint32_t(end - start), 22u) << "the wrap of the millisecond clock must not stall or skip the wait";
    EXPECT_NEAR(timer.getFPS(), 1000.0 * 0.9 + 50.0 * 0.1, 1.0);

    timer.limitFramesPerSecond(true, 0.0);
    uint32_t before = timer.getTime(true, true);
    timer.frame();
    EXPECT_LT(uint32_t(timer.getTime(false, true) - before), 2u) << "a limit that is not positive does not wait";
}

TEST(random, RangesHoldTheirBounds)
{
    setTestClock(123456 * ms);
    c_timer timer;
    timer.setup();
    ASSERT_TRUE(setupRandom(&timer));

    std::set<int> seen;
    for (int i = 0; i < 2000; i++)
    {
        EXPECT_EQ(randomInt(5, 5), 5);
        int r = randomInt(1, 3);
        EXPECT_TRUE(r >= 1 && r <= 3);
        seen.insert(r);
        float f = randomFloatRange(0.0f, 10.0f);
        EXPECT_TRUE(f >= 0.0f && f <= 10.0f);
        float g = randomFloat(0.0f, 10.0f);
        EXPECT_TRUE(g >= 0.0f && g <= 11.0f);
        EXPECT_EQ(randomFloatRange(2.5f, 2.5f), 2.5f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(randomInt(7, 3), 7) << "max below min gives min rather than dividing by zero";
}

TEST(random, SequenceIsFifteenBitsFromItsSeed)
{
    // Seeding from the same clock reading repeats the sequence; over many
    // draws both ends of the 15-bit range appear, so randomFloat reaches
    // max + 1 and a draw of 0 gives min.
    setTestClock(77 * ms);
    c_timer timer;
    timer.setup();
    setupRandom(&timer);
    int first[8];
    // The span exceeds 32767, so each result is the raw draw, not one folded into a smaller range.
    for (int& v : first)
        v = randomInt(0, 1 << 20);
    setTestClock(77 * ms);
    setupRandom(&timer);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(randomInt(0, 1 << 20), first[i]);
    // The starting values lie outside the possible results, so the first draw replaces both.
    int low = 40000, high = -1;
    float lowest = 100.0f, highest = -1.0f;
    // About twelve draws fall on each of the 32768 values, enough for both ends to turn up.
    for (int i = 0; i < 400000; i++)
    {
        int r = randomInt(0, 1 << 20);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
    for (int i = 0; i < 400000; i++)
    {
        float f = randomFloat(0.0f, 10.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 11.0f);
}
