// The night as the player sees it: both levels drawn through the whole
// chain at the high and the medium tier, the hero set down at points along
// each level. The picture must be readable (neither black nor washed out),
// and the ground must stand out from what lies behind it. The pictures are
// left in the build folder (levelPictures.png) for anyone to look at.

#include "demos/menuFixture.h"

#include "demos/observedLevels.h"
#include "level/l_actor.h"
#include "level/l_level.h"
#include "level/l_player.h"

#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct tier
{
    const char* name;
    bool normalMaps;
    bool backShadows;
    bool motionBlur;
};

struct spot
{
    const char* level;
    float x, y; // a point about 50 px above a floor
};

const tier tiers[] = {{"high", true, true, true}, {"medium", false, false, false}};

const spot spots[] = {
    {"Level 1", 4452, 1222}, {"Level 1", 10157, 1183}, {"Level 1", 13444, 1000}, {"Level 1", 19024, 1130},
    {"Level 1", 23602, 1180}, {"Level 2", 2008, 1468},  {"Level 2", 7324, 1097},  {"Level 2", 14494, 1441},
    {"Level 2", 19485, 1448}, {"Level 2", 25483, 1440},
};

const int width = 800, height = 600;

double luminance(const std::vector<uint8_t>& rgba, int x, int y)
{
    const uint8_t* p = &rgba[((size_t)y * width + x) * 4];
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

// The middle luminance of a box of the picture (clipped to it).
double medianOf(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1)
{
    std::vector<double> values;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            values.push_back(luminance(rgba, x, y));
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double meanOf(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n)
            sum += luminance(rgba, x, y);
    return n ? sum / n : 0.0;
}

class levelPicture : public menuFixture
{
protected:
    void SetUp() override
    {
        startNewGame(true);
        ASSERT_TRUE(game->setup());
    }

    void useTier(const tier& t)
    {
        // Both tiers run the pixel shader 2.0 effect.
        setConfigBool("high_shader_ver", true);
        setConfigBool("lighting", true);
        setConfigBool("normalMaps", t.normalMaps);
        setConfigBool("backShadows", t.backShadows);
        setConfigBool("bloomFilter", true);
        setConfigBool("motionBlur", t.motionBlur);
        setConfigBool("waterReflections", t.normalMaps);
        setConfigBool("distortions", true);
    }

    observedLevel* level() { return dynamic_cast<observedLevel*>(game->getCurrentDemo()); }

    void enter(const char* name)
    {
        if (current() == name)
            return;
        mainApp->changeDemo(name);
        frameAt(clock + 16);
        ASSERT_EQ(current(), name);
        ASSERT_NE(level(), nullptr);
        // Past the fade in from black.
        play(3600, 10, 10);
    }

    void play(unsigned milliseconds, int mouseX, int mouseY)
    {
        for (unsigned t = 0; t < milliseconds; t += 16)
        {
            game->getInputState()->setMousePosition(mouseX, mouseY);
            frameAt(clock + 16);
        }
    }

    // The hero dropped just above the spot; the picture once he has landed
    // and the camera has caught up, with the pointer where given.
    std::vector<uint8_t> pictureAt(const spot& s, int mouseX, int mouseY)
    {
        l_player* hero = level()->getHero();
        hero->getActor().setPosition(vector2(s.x, s.y - 60.0f));
        play(1600, mouseX, mouseY);
        return backBuffer();
    }

    // Where the hero's feet are on the screen.
    vector2 feetOnScreen()
    {
        l_player* hero = level()->getHero();
        return level()->getLevel()->worldToScreen(hero->getPosition() + vector2(0.0f, 100.0f));
    }
};

} // namespace

TEST_F(levelPicture, theNightIsReadableAndTheGroundStandsOut)
{
    const int cellW = 400, cellH = 300;
    const int columns = 5, rows = (int)(sizeof(spots) / sizeof(spots[0]) / columns) * 2;
    std::vector<uint8_t> sheet((size_t)cellW * columns * cellH * rows * 4, 0);
    int cell = 0;
    for (const tier& t : tiers)
    {
        useTier(t);
        mainApp->changeDemo("Debug Menu");
        frameAt(clock + 16);
        for (const spot& s : spots)
        {
            enter(s.level);
            std::string where = std::string(t.name) + " " + s.level + " x " + std::to_string((int)s.x);
            // Pointer in the top corner, the flashlight with it.
            std::vector<uint8_t> night = pictureAt(s, 10, 10);
            ASSERT_EQ(night.size(), (size_t)width * height * 4);
            double mean = meanOf(night, 0, 0, width, height);
            EXPECT_GE(mean, 40.0) << where;
            EXPECT_LE(mean, 75.0) << where;

            // The ground just under the feet against the background above the hero.
            vector2 feet = feetOnScreen();
            int fx = (int)feet.x, fy = (int)feet.y;
            double ground = medianOf(night, fx - 150, fy + 6, fx + 150, fy + 40);
            double behind = medianOf(night, 100, 110, 700, std::max(120, fy - 260));
            EXPECT_GT(ground, behind * 1.3 + 6.0) << where << " ground " << ground << " behind " << behind;

            int left = (cell % columns) * cellW, top = (cell / columns) * cellH;
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x)
                    for (int c = 0; c < 4; ++c)
                        sheet[(((size_t)(top + y) * cellW * columns) + left + x) * 4 + c] =
                            c == 3 ? 255 : night[((size_t)(y * 2) * width + x * 2) * 4 + c];
            ++cell;
        }
    }
    std::string path = std::string(OSTV_BUILD_DIR) + "/levelPictures.png";
    EXPECT_NE(stbi_write_png(path.c_str(), cellW * columns, cellH * rows, 4, sheet.data(), cellW * columns * 4), 0);
}
