// How the main menu's transitions place and fade the two stages, and what
// the frame that ends a transition shows.

#include "demos/menuFixture.h"

#include "demos/d_mainMenu.h"

namespace
{
// Checks the menu's transitions twice over: first the rectangles and alphas that transitionQuad
// works out, as plain numbers without a game, then the pictures that reach the back buffer. The
// picture test runs the whole game once for each of two effect files and reads the screen half-way
// through a transition, on the frame that ends it and on the one after.
class mainMenuDrawing : public menuFixture
{
protected:
    d_mainMenu menu;

    void SetUp() override { start({&menu}, {"Debug Menu"}); }
};

// Counts the pixels whose red, green and blue add up to more than the limit, so the scale runs
// from 0 to 765. The right and lower edges are left out, rows are taken to be 800 pixels wide, and
// the rectangle has to lie inside the picture.
int brightPixels(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, int above)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * 800 + x) * 4];
            // The comparison is worked out before the +=, so each pixel adds 0 or 1.
            count += p[0] + p[1] + p[2] > above;
        }
    return count;
}
}

// Alpha goes by the square, which gives 0.25 and not 0.5 half-way for both stages. Type 2 spreads
// the quad by up to 150 pixels on each side and type 3 by up to 300, so type 2 at 0.5 starts at
// -75 and is 800 + 150 wide and 600 + 150 high. An incoming stage runs the same path backwards.
TEST(mainMenuTransitions, quadsAndAlphasAtTheStartMiddleAndEndOfEachType)
{
    const struct
    {
        int type;
        bool incoming;
        float t;
        d_mainMenu::quadPlacement quad;
    } cases[] = {
        {0, false, 0.5f, {0, 0, 800, 600, 1}},
        {0, true, 0.5f, {0, 0, 800, 600, 1}},
        {1, false, 0.0f, {0, 0, 800, 600, 1}},
        {1, false, 0.5f, {0, 0, 800, 600, 0.25f}},
        {1, false, 1.0f, {0, 0, 800, 600, 0}},
        {1, true, 0.0f, {0, 0, 800, 600, 0}},
        {1, true, 0.5f, {0, 0, 800, 600, 0.25f}},
        {1, true, 1.0f, {0, 0, 800, 600, 1}},
        {2, false, 0.0f, {0, 0, 800, 600, 1}},
        {2, false, 0.5f, {-75, -75, 950, 750, 0.25f}},
        {2, false, 1.0f, {-150, -150, 1100, 900, 0}},
        {2, true, 0.0f, {-150, -150, 1100, 900, 0}},
        {2, true, 0.5f, {-75, -75, 950, 750, 0.25f}},
        {2, true, 1.0f, {0, 0, 800, 600, 1}},
        {3, false, 0.0f, {0, 0, 800, 600, 1}},
        {3, false, 0.5f, {-150, -150, 1100, 900, 0.25f}},
        {3, false, 1.0f, {-300, -300, 1400, 1200, 0}},
        {3, true, 0.0f, {-300, -300, 1400, 1200, 0}},
        {3, true, 0.5f, {-150, -150, 1100, 900, 0.25f}},
        {3, true, 1.0f, {0, 0, 800, 600, 1}},
        // t outside 0 to 1 is held at the ends.
        {3, false, 1.5f, {-300, -300, 1400, 1200, 0}},
        {1, true, -0.5f, {0, 0, 800, 600, 0}},
    };
    for (const auto& c : cases)
    {
        d_mainMenu::quadPlacement quad = {};
        ASSERT_TRUE(d_mainMenu::transitionQuad(c.type, c.incoming, c.t, quad));
        std::string where = "type " + std::to_string(c.type) + (c.incoming ? " in" : " out") + " t " +
                            std::to_string(c.t);
        EXPECT_FLOAT_EQ(quad.x, c.quad.x) << where;
        EXPECT_FLOAT_EQ(quad.y, c.quad.y) << where;
        EXPECT_FLOAT_EQ(quad.width, c.quad.width) << where;
        EXPECT_FLOAT_EQ(quad.height, c.quad.height) << where;
        EXPECT_FLOAT_EQ(quad.alpha, c.quad.alpha) << where;
    }
    d_mainMenu::quadPlacement quad = {};
    // Types run from 0 to 3; a type on either side of that is refused by the return value.
    EXPECT_FALSE(d_mainMenu::transitionQuad(4, false, 0.5f, quad));
    EXPECT_FALSE(d_mainMenu::transitionQuad(-1, true, 0.5f, quad));
}

TEST_F(mainMenuDrawing, theFrameThatEndsATransitionPresentsTheLastPictureAgain)
{
    for (const char* key : {"effect_mainMenu_20", "effect_mainMenu_11"})
    {
        // The switch selects which of the two effect files the menu draws with, and both have to
        // give the same behaviour.
        setConfigBool("high_shader_ver", std::string(key) == "effect_mainMenu_20");
        ASSERT_TRUE(game->setup());
        setConfigBool("skip_intro", true);
        game->changeDemo("Main Menu");
        unsigned t = clock;
        frameAt(t);

        // Half-way from black to the main screen.
        frameAt(t + 1000);
        std::vector<uint8_t> halfWay = backBuffer();
        EXPECT_GT(brightPixels(halfWay, 0, 0, 800, 600, 30), 10000) << key;

        // The transition from black lasts 2000 ms, so this frame changes the stage. Its picture
        // must match the one from 1000 ms byte for byte.
        frameAt(t + 2000);
        EXPECT_EQ(menu.getCurrentStage(), d_mainMenu::stageMain);
        EXPECT_TRUE(backBuffer() == halfWay) << key << ": the ending frame drew over the last picture";

        // The next frame draws the main screen itself, brighter than half-way.
        frameAt(t + 2001);
        std::vector<uint8_t> mainScreen = backBuffer();
        EXPECT_FALSE(mainScreen == halfWay) << key;
        EXPECT_GT(brightPixels(mainScreen, 0, 0, 800, 600, 60), brightPixels(halfWay, 0, 0, 800, 600, 60)) << key;
        // The menu's words stand out from the moor at their rows.
        EXPECT_GT(brightPixels(mainScreen, 344, 240, 460, 262, 330), 20) << key;
        EXPECT_GT(brightPixels(mainScreen, 344, 330, 460, 352, 260), 20) << key;
        game->shutdown();
    }
    EXPECT_TRUE(currentLog("Error").empty());
}
