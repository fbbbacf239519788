// What the frame that ends a main-menu transition shows, and the main
// screen after it.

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

TEST_F(mainMenuDrawing, theFrameThatEndsATransitionPresentsTheLastPictureAgain)
{
    for (const char* key : {"effect_mainMenu_20", "effect_mainMenu_11"})
    {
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

        EXPECT_TRUE(pictureAt(t + 2000).drewNothing()) << key;
        EXPECT_TRUE(backBuffer() == halfWay) << key << ": the ending frame drew over the last picture";

        // The next frame draws the main screen itself, brighter than half-way.
        menuPicture drawn = pictureAt(t + 2001);
        ASSERT_FALSE(drawn.blended()) << key;
        EXPECT_TRUE(drawn.alone().startsWith({{2, "new game"}, {1, "config"}})) << key;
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
