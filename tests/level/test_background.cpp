/*
 * Checks the level's tiled background: which tiles a view covers, how the grid grows and shrinks,
 * what a failed load leaves in a tile, and what ends up on screen. The tests write small flat
 * pictures, put them into tiles with changeTile, and then read back the grid's file names, the
 * render system's reference counts, the log or the drawn pixels. The counts matter as much as the
 * names, because tiles with the same picture share one surface.
 */
#include <gtest/gtest.h>

#include "level/l_background.h"
#include "pieceTestSupport.h"

namespace
{

class background : public pieceTest
{
protected:
    // The picture file each tile holds, row by row; "-" for none.
    std::vector<std::string> grid(const l_background& b)
    {
        std::vector<std::string> names;
        for (int y = 0; y < b.getNumTilesY(); ++y)
            for (int x = 0; x < b.getNumTilesX(); ++x)
            {
                const l_backgroundTile* t = b.getTile(x, y);
                names.push_back(t->surfaceMap ? t->surfaceMap->getFileName() : "-");
            }
        return names;
    }

    // Looks the surface up by file name. A result of 0 also covers a surface the render system no
    // longer holds.
    int references(const std::string& file)
    {
        for (const std::unique_ptr<g_surface>& s : renderSystem->getSurfaces())
            if (file == s->getFileName())
                return s->getReferences();
        return 0;
    }
};

} // namespace

TEST_F(background, tileRangeCoversTheViewAndStaysInsideTheGrid)
{
    l_background background;
    ASSERT_TRUE(background.create(10, 3, renderSystem, nullptr));
    // Tiles are 256 wide and high, and the end indices are exclusive. For x from 300 to 1100, 300
    // / 256 = 1.17 gives a first tile of 1, and 1100 / 256 = 4.3 makes tile 4 the last, so the end
    // is 5. Results are clamped to the grid, and equal first and end values mean that no tile is
    // covered.
    struct
    {
        rect view;
        int firstX, endX, firstY, endY;
    } cases[] = {
        {rect(300, 0, 1100, 600), 1, 5, 0, 3},
        {rect(-50, -20, 750, 580), 0, 3, 0, 3},
        // An edge exactly on a tile border also takes the tile that starts there.
        {rect(256, 0, 512, 256), 1, 3, 0, 2},
        {rect(2200, 100, 3000, 700), 8, 10, 0, 3},
        // Wholly before the grid or past it: nothing.
        {rect(-900, -700, -100, -100), 0, 0, 0, 0},
        {rect(2600, 800, 3400, 1400), 10, 10, 3, 3},
    };
    for (const auto& c : cases)
    {
        l_tileRange r = background.getTileRange(c.view);
        EXPECT_EQ(r.firstX, c.firstX) << c.view.minX;
        EXPECT_EQ(r.endX, c.endX) << c.view.minX;
        EXPECT_EQ(r.firstY, c.firstY) << c.view.minY;
        EXPECT_EQ(r.endY, c.endY) << c.view.minY;
    }
    rect bounds = background.getBounds();
    EXPECT_EQ(bounds.maxX, 2560.0f);
    EXPECT_EQ(bounds.maxY, 768.0f);
}

TEST_F(background, anEmptyGridHasNoBoundsAndDrawsNothing)
{
    l_background background;
    ASSERT_TRUE(background.create(0, 0, renderSystem, nullptr));
    rect bounds = background.getBounds();
    EXPECT_EQ(bounds.maxX, 0.0f);
    EXPECT_EQ(bounds.maxY, 0.0f);
    l_tileRange r = background.getTileRange(rect(0, 0, 800, 600));
    EXPECT_EQ(r.endX, 0);
    EXPECT_EQ(r.endY, 0);
    // Growing an empty grid has no edge to copy.
    background.extendUp();
    // One step up and one to the left leave a single tile, which had no neighbour to copy and so
    // holds no maps.
    background.extendLeft();
    EXPECT_EQ(background.getNumTilesX(), 1);
    EXPECT_EQ(background.getNumTilesY(), 1);
    EXPECT_EQ(background.getTile(0, 0)->surfaceMap, nullptr);
}

TEST_F(background, extendingAndTrimmingEachSideRestoresTheGridAndTheReferences)
{
    const std::string a = writeFlatImage("a.png", 8, 8, 255, 0, 0);
    const std::string b = writeFlatImage("b.png", 8, 8, 0, 255, 0);
    const std::string c = writeFlatImage("c.png", 8, 8, 0, 0, 255);
    const std::string n = writeFlatImage("n.png", 8, 8, 128, 128, 255);
    l_background background;
    ASSERT_TRUE(background.create(2, 2, renderSystem, nullptr));
    ASSERT_TRUE(background.changeTile(0, 0, a.c_str(), n.c_str()));
    ASSERT_TRUE(background.changeTile(1, 0, b.c_str(), n.c_str()));
    ASSERT_TRUE(background.changeTile(0, 1, c.c_str(), n.c_str()));
    // Tile (1, 1) is never given maps: it must stay empty through every change.
    const std::vector<std::string> start = {a, b, c, "-"};

    // Growing a side repeats the row or column at that edge, references included. The start is a b
    // over c and an empty tile, so extendLeft gives a a b over c c and empty, and a is held twice;
    // extendRight copies b and the empty tile instead, and a stays at one. Each trim must undo its
    // extend exactly, since the next case starts from the same grid.
    struct
    {
        void (l_background::*extend)();
        void (l_background::*trim)();
        std::vector<std::string> extended;
        int refsA;
    } cases[] = {
        {&l_background::extendLeft, &l_background::trimLeft, {a, a, b, c, c, "-"}, 2},
        {&l_background::extendRight, &l_background::trimRight, {a, b, b, c, "-", "-"}, 1},
        {&l_background::extendUp, &l_background::trimUp, {a, b, a, b, c, "-"}, 2},
        {&l_background::extendDown, &l_background::trimDown, {a, b, c, "-", c, "-"}, 1},
    };
    for (const auto& cs : cases)
    {
        (background.*cs.extend)();
        EXPECT_EQ(grid(background), cs.extended);
        EXPECT_EQ(references(a), cs.refsA);
        (background.*cs.trim)();
        EXPECT_EQ(background.getNumTilesX(), 2);
        EXPECT_EQ(background.getNumTilesY(), 2);
        EXPECT_EQ(grid(background), start);
        EXPECT_EQ(references(a), 1);
        // Three of the four tiles carry the normal map n, so a copied column or row that kept its
        // references after the trim would show up here.
        EXPECT_EQ(references(n), 3);
        EXPECT_EQ(background.getTile(1, 1)->normalMap, nullptr);
    }
    EXPECT_EQ(renderSystem->getSurfaces().size(), 4u);
    background.destroy();
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
}

TEST_F(background, trimmingTheLastColumnOrRowIsRefused)
{
    l_background background;
    ASSERT_TRUE(background.create(1, 1, renderSystem, nullptr));
    // Marks the log's length, so that only the four refusals below are counted, one warning each.
    size_t before = logSize();
    background.trimLeft();
    background.trimRight();
    background.trimUp();
    background.trimDown();
    EXPECT_EQ(background.getNumTilesX(), 1);
    EXPECT_EQ(background.getNumTilesY(), 1);
    EXPECT_EQ(messagesOfType("Warning", before).size(), 4u);
}

TEST_F(background, aTileThatFailsToLoadIsLeftWithWhatLoadedAndDrawsNothing)
{
    const std::string a = writeFlatImage("a.png", 8, 8, 255, 0, 0);
    l_background background;
    ASSERT_TRUE(background.create(2, 1, renderSystem, nullptr));
    // The cases share one background. In the first the picture itself is missing, so the tile ends
    // up without a surface although the normal map exists; in the second the picture loads and
    // stays although the normal map fails. With two columns and one row, x = 2 and y = -1 are
    // outside.
    struct
    {
        int x, y;
        const char* surface;
        const char* normal;
        const char* error;
        bool hasSurface;
    } cases[] = {
        {0, 0, "missing.png", a.c_str(), "Invalid surface map returned from render system.", false},
        {0, 0, a.c_str(), "missing.png", "Invalid surface map returned from render system.", true},
        {2, 0, a.c_str(), a.c_str(), "Tile position outside the background.", false},
        {0, -1, a.c_str(), a.c_str(), "Tile position outside the background.", false},
    };
    for (const auto& c : cases)
    {
        size_t before = logSize();
        EXPECT_FALSE(background.changeTile(c.x, c.y, c.surface, c.normal));
        std::vector<std::string> errors = errorsSince(before);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.error);
        // The other cases name positions outside the grid, where there is no tile to look at.
        if (c.x == 0 && c.y == 0)
        {
            EXPECT_EQ(background.getTile(0, 0)->surfaceMap != nullptr, c.hasSurface);
        }
    }
    // Same names again: the old references go back before the new load.
    ASSERT_TRUE(background.changeTile(0, 0, a.c_str(), a.c_str()));
    ASSERT_TRUE(background.changeTile(0, 0, a.c_str(), a.c_str()));
    // The same file serves as picture and normal map, which makes two references. A higher count
    // would mean that the repeated call, or the half-loaded case above, had kept its old ones.
    EXPECT_EQ(background.getTile(0, 0)->surfaceMap->getReferences(), 2);
    // Copies column 1, which was never given maps, so the new tile is empty and the count of a
    // does not change.
    background.extendRight();
    EXPECT_EQ(background.getTile(2, 0)->surfaceMap, nullptr);
    EXPECT_EQ(background.getTile(0, 0)->surfaceMap->getReferences(), 2);
}

TEST_F(background, drawsEachTileLitAtItsScreenPlaceAndNothingWhereATileHasNoMaps)
{
    const std::string orange = writeFlatImage("orange.png", 16, 16, 200, 100, 50);
    const std::string flat = writeFlatImage("flat.png", 16, 16, 128, 128, 255);
    l_background background;
    ASSERT_TRUE(background.create(2, 2, renderSystem, nullptr));
    ASSERT_TRUE(background.changeTile(0, 0, orange.c_str(), flat.c_str()));
    ASSERT_TRUE(background.changeTile(1, 0, orange.c_str(), flat.c_str()));
    ASSERT_TRUE(background.changeTile(0, 1, orange.c_str(), flat.c_str()));
    g_effect* effect = levelEffect();
    ASSERT_NE(effect, nullptr);
    // The view starts half a tile in: tile (0, 0) covers screen x -128 to 128.
    const rect view(128, 0, 928, 600);

    // Blue, so that a quad drawn with no texture (black) would show.
    g_surface* colour = clearedTarget(0, 0, 255);
    // Screen x plus 128 is world x. Pixel (10, 10) falls in tile (0, 0) and (300, 100), at world x
    // 428, in tile (1, 0). Pixel (300, 400) falls in the empty tile (1, 1), and (500, 100), at
    // world x 628, lies past the grid's edge at 512.
    drawPass(effect, 2, [&] { background.render(view); });
    EXPECT_TRUE(near(at(colour, 10, 10), rgba(200, 100, 50, 255))) << describe(at(colour, 10, 10));
    EXPECT_TRUE(near(at(colour, 300, 100), rgba(200, 100, 50, 255)));
    EXPECT_TRUE(near(at(colour, 300, 400), rgba(0, 0, 255, 255))) << "tile (1, 1) has no maps";
    EXPECT_TRUE(near(at(colour, 500, 100), rgba(0, 0, 255, 255))) << "past the grid";

    g_surface* light = clearedTarget(0, 0, 255);
    setLight(effect, 200.0f, 100.0f, 0.1f);
    // The light is placed in screen coordinates: its own pixel is compared with one in tile (0,
    // 1), far down to the left. The gap of 40 shows the falloff, not just that both are lit.
    drawPass(effect, 11, [&] { background.render(view); });
    std::vector<uint8_t> underLight = at(light, 200, 100);
    std::vector<uint8_t> farAway = at(light, 20, 500);
    // Brightest under the light, dimmer far from it, but never black: the
    // ambience lights every tile.
    EXPECT_GT(underLight[0], 100) << describe(underLight);
    EXPECT_GT(underLight[0], farAway[0] + 40) << describe(underLight) << "/ " << describe(farAway);
    EXPECT_GT(farAway[0], 5) << describe(farAway);
    EXPECT_TRUE(near(at(light, 300, 400), rgba(0, 0, 255, 255)));
}
