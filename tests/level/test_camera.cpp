/*
 * Checks the camera through its static helpers catchUp, leanToward and viewAround, which take
 * their input as arguments, and through whole updates, which also depend on config values and the
 * frame time. The fixture sets those values before each test, so a test overrides only what it is
 * about. Position and view rectangle are checked apart, because only the view is held inside the
 * level.
 */
#include <gtest/gtest.h>

#include "core/c_config.h"
#include "core/c_timer.h"
#include "level/l_camera.h"
#include "support/seams.h"

namespace
{

class levelCamera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setConfigFloat("minCameraFocusLength", 0.0f);
        setConfigFloat("maxCameraFocusLength", 150.0f);
        setConfigFloat("cameraCatchupFactor", 5.0f);
        fixFrameTime(0.02);
        timer.frame();
        camera.create(&timer);
    }

    // The frame time is set through a free function and not on the timer, so it would outlast the
    // fixture and reach later tests if it were not undone here.
    void TearDown() override { measureFrameTime(); }

    // Declared before the camera, which is given its address: members are destroyed in reverse
    // order, so the timer outlives the camera.
    c_timer timer;
    l_camera camera;
    rect bigLevel{-100000.0f, -100000.0f, 100000.0f, 100000.0f};
};

} // namespace

TEST_F(levelCamera, catchUpMovesTheFrameShareOfTheDistanceAndNeverOvershoots)
{
    // Factor 5 at 0.02 s: a tenth of the way.
    camera.setPosition(vector2(0.0f, 0.0f));
    camera.setFocusEnabled(true);
    camera.setFocusPoint(vector2(100.0f, 0.0f));
    // The limit equals the distance to the focus point, so the lean is not shortened: the target
    // is x = 100 and one update covers 0.1 * 100 = 10.
    setConfigFloat("maxCameraFocusLength", 100.0f);
    camera.update(bigLevel);
    EXPECT_FLOAT_EQ(camera.getPosition().x, 10.0f);

    // Fractions above 1 count as 1: 0.25 gives 25, while 2 and 40 both end at 100.
    struct
    {
        float fraction;
        float expected;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 25.0f}, {1.0f, 100.0f}, {2.0f, 100.0f}, {40.0f, 100.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(l_camera::catchUp(vector2(0.0f, 0.0f), vector2(100.0f, 0.0f), c.fraction).x, c.expected)
            << "fraction " << c.fraction;
}

TEST_F(levelCamera, aLongFrameLandsOnTheTargetAndStaysThere)
{
    // Factor 3 at 1 s is a fraction of 3: taken whole, the camera would swing
    // past the target further on every frame.
    setConfigFloat("cameraCatchupFactor", 3.0f);
    fixFrameTime(1.0);
    timer.frame();
    camera.setPosition(vector2(0.0f, 0.0f));
    camera.setFocusEnabled(true);
    // The fixture's maximum of 150 would cut the lean short of the focus point at 500.
    setConfigFloat("maxCameraFocusLength", 1000.0f);
    camera.setFocusPoint(vector2(500.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
    {
        camera.update(bigLevel);
        EXPECT_FLOAT_EQ(camera.getPosition().x, 500.0f) << "update " << i;
    }
}

TEST_F(levelCamera, focusLengthIsKeptBetweenTheLimitsAndTheMinimumWins)
{
    struct
    {
        float distance;
        float minLength;
        float maxLength;
        float expected;
    } cases[] = {
        {30.0f, 50.0f, 150.0f, 50.0f},  // raised to the minimum
        {100.0f, 0.0f, 150.0f, 100.0f}, // within the limits
        {400.0f, 0.0f, 150.0f, 150.0f}, // lowered to the maximum
        {400.0f, 200.0f, 150.0f, 200.0f}, // crossed limits: the minimum wins
        {0.0f, 50.0f, 150.0f, 0.0f},    // no direction, no lean
    };
    for (const auto& c : cases)
    {
        // The base (10, 20) differs from the start of the direction (0, 0), which shows that only
        // the clamped offset is added to the base. With crossed limits 400 is first lowered to
        // 150, then raised to 200, giving y = 220.
        vector2 lean = l_camera::leanToward(vector2(10.0f, 20.0f), vector2(0.0f, 0.0f),
                                            vector2(0.0f, c.distance), c.minLength, c.maxLength);
        EXPECT_FLOAT_EQ(lean.x, 10.0f);
        EXPECT_FLOAT_EQ(lean.y, 20.0f + c.expected) << "distance " << c.distance;
    }
}

TEST_F(levelCamera, viewIsShiftedIntoTheLevelButMayShowTheWaterBelow)
{
    // The view is 800 by 600 and may reach 200 below the level. Centre y 1486 gives a bottom edge
    // of 1786, which is moved up to 1536 + 200 = 1736. In the 600 by 300 level the view cannot
    // fit, and the right and bottom limits win: x ends at 600 and starts at -200.
    rect level(0.0f, 0.0f, 2560.0f, 1536.0f);
    struct
    {
        vector2 centre;
        rect bounds;
        bool clamp;
        rect expected;
    } cases[] = {
        {{280.0f, 700.0f}, level, true, {0.0f, 400.0f, 800.0f, 1000.0f}},       // left edge at -120
        {{1000.0f, 100.0f}, level, true, {600.0f, 0.0f, 1400.0f, 600.0f}},      // above the top
        {{2500.0f, 700.0f}, level, true, {1760.0f, 400.0f, 2560.0f, 1000.0f}},  // past the right
        {{1000.0f, 1486.0f}, level, true, {600.0f, 1136.0f, 1400.0f, 1736.0f}}, // 250 below: up by 50
        {{1000.0f, 1386.0f}, level, true, {600.0f, 1086.0f, 1400.0f, 1686.0f}}, // 150 below stays
        {{100.0f, 100.0f}, {0.0f, 0.0f, 600.0f, 300.0f}, true, {-200.0f, -100.0f, 600.0f, 500.0f}},
        {{-50.0f, 5000.0f}, level, false, {-450.0f, 4700.0f, 350.0f, 5300.0f}}, // no clamp: centred
    };
    for (const auto& c : cases)
    {
        rect view = l_camera::viewAround(c.centre, c.bounds, c.clamp);
        EXPECT_FLOAT_EQ(view.minX, c.expected.minX) << c.centre.x << ", " << c.centre.y;
        EXPECT_FLOAT_EQ(view.minY, c.expected.minY) << c.centre.x << ", " << c.centre.y;
        EXPECT_FLOAT_EQ(view.maxX, c.expected.maxX) << c.centre.x << ", " << c.centre.y;
        EXPECT_FLOAT_EQ(view.maxY, c.expected.maxY) << c.centre.x << ", " << c.centre.y;
    }
}

TEST_F(levelCamera, updateClampsTheViewNotTheCentre)
{
    camera.setPosition(vector2(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(camera.getViewRect().maxX, 0.0f); // no view before the first update
    camera.update(rect(0.0f, 0.0f, 2560.0f, 1536.0f));
    EXPECT_FLOAT_EQ(camera.getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(camera.getViewRect().minX, 0.0f);
    EXPECT_FLOAT_EQ(camera.getViewRect().minY, 0.0f);

    // The new setting shows in the view after the next update: 100 - 400 = -300.
    camera.setClampToBounds(false);
    camera.update(rect(0.0f, 0.0f, 2560.0f, 1536.0f));
    EXPECT_FLOAT_EQ(camera.getViewRect().minX, -300.0f);

    camera.destroy();
    EXPECT_FLOAT_EQ(camera.getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(camera.getViewRect().minX, 0.0f);
    EXPECT_FALSE(camera.isFollowing());
}
