/*
 * Tests the water at a level's lower edge in two ways. The placing, drift and ripple are computed
 * by a static function from a view, the level's bounds and a time in milliseconds, so they are
 * checked with plain numbers and no drawing. The drawing itself is checked by rendering over a red
 * target and reading single pixels back. All tests rely on the water settings made in the fixture,
 * which the expected numbers are derived from.
 */
#include <gtest/gtest.h>

#include "core/c_config.h"
#include "level/l_water.h"
#include "pieceTestSupport.h"

namespace
{

// Sets the water's colour, speeds and ambience before each test. A move speed of 1 makes the drift
// equal to the fraction of the ten seconds gone by, and a distort speed of 2 makes the ripple
// phase twice the seconds.
class water : public pieceTest
{
protected:
    void SetUp() override
    {
        pieceTest::SetUp();
        setConfigFloat("waterColorR", 1.0f);
        setConfigFloat("waterColorG", 1.0f);
        setConfigFloat("waterColorB", 1.0f);
        setConfigFloat("waterMoveSpeed", 1.0f);
        setConfigFloat("waterDistortSpeed", 2.0f);
        setConfigFloat("waterAmbience", 0.4f);
    }
};

} // namespace

TEST_F(water, waterLineFollowsTheLevelsBottomOnScreen)
{
    const rect bounds(0, 0, 2048, 1536);
    struct
    {
        float viewBottom;
        bool drawn;
        // The water line's distance from the top of the 600 high view. A view bottom of 1537 puts
        // the top at 937, and 1536 - 937 = 599.
        float shiftVert;
    } cases[] = {
        {1536.0f, false, 0.0f}, // exactly on the bottom: no water
        {1400.0f, false, 0.0f},
        {1537.0f, true, 599.0f},
        {1736.0f, true, 400.0f}, // the camera's lowest, 200 below the level
    };
    for (const auto& c : cases)
    {
        l_waterParameters p;
        rect view(0, c.viewBottom - 600.0f, 800, c.viewBottom);
        EXPECT_EQ(l_water::computeParameters(view, bounds, 0, p), c.drawn) << c.viewBottom;
        // Without water the shift is not compared, so the 0 in those rows is just a filler.
        if (c.drawn)
        {
            EXPECT_FLOAT_EQ(p.shiftVert, c.shiftVert);
        }
    }
}

TEST_F(water, driftRestartsEveryTenSecondsAndFollowsTheCamera)
{
    // The level is 100 high and the views reach down to 600, so there is water in every case here.
    const rect bounds(0, 0, 2048, 100);
    struct
    {
        float viewLeft;
        unsigned time;
        // The sum of two parts: time modulo 10000 divided by 10000, and the view's left edge
        // divided by 200. For 12500 ms at the left edge 0 this is 2500 / 10000 = 0.25.
        float shiftHoriz;
    } cases[] = {
        {0.0f, 0, 0.0f},       {0.0f, 5000, 0.5f}, {0.0f, 9999, 0.9999f},
        {0.0f, 10000, 0.0f},   {0.0f, 12500, 0.25f},
        {200.0f, 0, 1.0f}, // 200 units to the right shifts by one
        {200.0f, 30000, 1.0f},
    };
    for (const auto& c : cases)
    {
        l_waterParameters p;
        ASSERT_TRUE(l_water::computeParameters(rect(c.viewLeft, 0, c.viewLeft + 800, 600), bounds, c.time, p));
        EXPECT_NEAR(p.shiftHoriz, c.shiftHoriz, 1e-4f) << c.viewLeft << " " << c.time;
    }
    l_waterParameters p;
    // 1.5 s at a distort speed of 2 gives 3, still less than a full turn, so nothing is wrapped
    // off.
    ASSERT_TRUE(l_water::computeParameters(rect(0, 0, 800, 600), bounds, 1500, p));
    EXPECT_FLOAT_EQ(p.distortTime, 3.0f);
    EXPECT_FLOAT_EQ(p.ambience, 0.4f);
    EXPECT_FLOAT_EQ(p.color[3], 1.0f);

    // The ripple phase is a turn at most and still moves by a frame's worth
    // after days of play (a float of the seconds would step by whole units).
    const unsigned days = 3u * 24u * 3600u * 1000u;
    l_waterParameters a, b;
    ASSERT_TRUE(l_water::computeParameters(rect(0, 0, 800, 600), bounds, days, a));
    ASSERT_TRUE(l_water::computeParameters(rect(0, 0, 800, 600), bounds, days + 16, b));
    EXPECT_GE(a.distortTime, 0.0f);
    EXPECT_LT(a.distortTime, 6.2832f);
    float step = b.distortTime - a.distortTime;
    // The phase may pass the full turn between the two times; then the difference is negative and
    // one turn has to be added.
    if (step < 0.0f)
        step += 6.2831853f;
    EXPECT_NEAR(step, 2.0f * 0.016f, 1e-4f);
}

TEST_F(water, drawsBelowTheWaterLineOnlyAndGivesEverythingBack)
{
    const std::string map = writeFlatImage("water.png", 64, 64, 255, 255, 255);
    g_effect* effect = levelEffect();
    ASSERT_NE(effect, nullptr);
    // Counted after the effect is loaded and before the water is created, so the comparison at the
    // end concerns what the water itself made.
    size_t surfaces = renderSystem->getSurfaces().size();
    size_t meshes = renderSystem->getMeshes().size();
    l_water water;
    ASSERT_TRUE(water.create(map.c_str(), renderSystem, effect, &timer, nullptr));
    stepTimer(timer, 0);

    struct
    {
        float viewBottom;
        // With the view's bottom at 700 its top is at 100, so the level's edge at 600 falls on
        // screen row 500: row 450 lies above the water and row 550 in it. With the bottom at 600
        // no row has water.
        int row; // a screen row to look at
        bool water;
    } cases[] = {{600.0f, 590, false}, {700.0f, 450, false}, {700.0f, 550, true}};
    for (const auto& c : cases)
    {
        g_surface* target = clearedTarget(255, 0, 0);
        drawPass(effect, 29, [&] { water.render(rect(0, c.viewBottom - 600.0f, 800, c.viewBottom), rect(0, 0, 1024, 600)); });
        std::vector<uint8_t> p = colourOf(at(target, 400, c.row));
        // White water laid over the red shows green and blue; above it the red stays.
        if (c.water)
        {
            EXPECT_GT(p[1], 150) << describe(p) << " row " << c.row;
            EXPECT_GT(p[2], 150) << describe(p) << " row " << c.row;
        }
        else
        {
            EXPECT_TRUE(near(p, rgb(255, 0, 0))) << describe(p) << " row " << c.row;
        }
        // Each case draws on a fresh target, which has to go again before the surface count is
        // compared.
        renderSystem->destroySurface(target);
    }
    water.destroy();
    EXPECT_EQ(renderSystem->getSurfaces().size(), surfaces);
    EXPECT_EQ(renderSystem->getMeshes().size(), meshes);
}

TEST_F(water, aMissingWaterMapFailsWithItsError)
{
    l_water water;
    size_t before = logSize();
    EXPECT_FALSE(water.create("base/surfaces/water/none.png", renderSystem, nullptr, &timer, nullptr));
    std::vector<std::string> errors = errorsSince(before);
    // Must stop the test when nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Failed to create water surface map.");
    // Destroying after a failed create has to work too, and no mesh may remain.
    water.destroy();
    EXPECT_TRUE(renderSystem->getMeshes().empty());
}
