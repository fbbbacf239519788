// The shipped tiles, water, barriers and objects: each loads without an
// Error and draws, and their pictures keep the rules the game relies on
// (sizes, wrapping, what is seen is what is solid, the normal-map
// convention, floors joining as the catalogue says).
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "level/l_background.h"
#include "level/l_barrier.h"
#include "level/l_barrierLayer.h"
#include "level/l_object.h"
#include "level/l_objectLayer.h"
#include "level/l_water.h"
#include "physics/p_barrier.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"
#include "pieceTestSupport.h"

namespace
{

// An image unpacked to four bytes a texel, rows from the top. Its measures turn "shows no seam"
// into numbers on a scale from 0 to 255. They need a loaded picture, and at() does not check its
// coordinates.
struct picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool load(const std::string& path)
    {
        int channels = 0;
        // The 4 asks for RGBA whatever the file stores; channels receives the file's own count,
        // which isn't needed.
        stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!data)
            return false;
        // The texels are copied so that stb's buffer can be freed at once and a picture can be
        // copied like any value.
        rgba.assign(data, data + (size_t)width * height * 4);
        stbi_image_free(data);
        return true;
    }
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
    // Alpha at a point, 0 outside the picture.
    int alphaAt(float x, float y) const
    {
        // Rounded down, not cut off: a cast alone would turn -0.5 into 0 and count a point outside
        // as inside.
        int ix = (int)std::floor(x), iy = (int)std::floor(y);
        if (ix < 0 || iy < 0 || ix >= width || iy >= height)
            return 0;
        return at(ix, iy)[3];
    }
    // How far two texels differ as seen: colour weighted by alpha, and alpha
    // (what clear texels carry only matters at their edges).
    static double texelDifference(const uint8_t* p, const uint8_t* q)
    {
        // Two clear texels differ by 0 whatever colour they carry. Opaque white against a clear
        // texel gives (255 + 3 * 255) / 4 = 255, and opaque white against opaque black 191.25.
        double sum = std::abs(p[3] - q[3]);
        for (int c = 0; c < 3; ++c)
            sum += std::abs(p[c] * p[3] - q[c] * q[3]) / 255.0;
        return sum / 4.0;
    }
    // Mean difference of two columns.
    double columnDifference(int a, int b) const
    {
        // The columns needn't be neighbours: comparing the last with the first measures the seam
        // where the picture repeats.
        double sum = 0.0;
        for (int y = 0; y < height; ++y)
            sum += texelDifference(at(a, y), at(b, y));
        return sum / height;
    }
    // Mean absolute difference of one row here and one row of another picture.
    double rowDifference(int row, const picture& other, int otherRow) const
    {
        // Walks this picture's width, so the other must be at least as wide.
        double sum = 0.0;
        for (int x = 0; x < width; ++x)
            sum += texelDifference(at(x, row), other.at(x, otherRow));
        return sum / width;
    }
    // The difference between neighbouring rows that nearly every pair stays within.
    double typicalRowStep() const
    {
        std::vector<double> steps;
        for (int y = 0; y + 1 < height; ++y)
            steps.push_back(rowDifference(y, *this, y + 1));
        std::sort(steps.begin(), steps.end());
        // With 256 rows there are 255 steps, and index 242 leaves the 12 largest out, so a few
        // hard edges in the picture don't loosen the limit. The 0.5 gives a flat picture, whose
        // steps are all 0, some tolerance. Needs at least two rows.
        return steps[steps.size() * 95 / 100] + 0.5;
    }
    // Mean luminance of the texels at least half opaque.
    double meanLuminance() const
    {
        double sum = 0.0;
        int n = 0;
        for (int i = 0; i < width * height; ++i)
            if (rgba[i * 4 + 3] >= 128)
            {
                sum += 0.2126 * rgba[i * 4] + 0.7152 * rgba[i * 4 + 1] + 0.0722 * rgba[i * 4 + 2];
                ++n;
            }
        // The weights add up to 1, so the result lies between 0 and 255. A picture without a texel
        // that is at least half opaque gives 0 instead of a division by zero.
        return n ? sum / n : 0.0;
    }
};

bool isPowerOfTwo(int v)
{
    // v & (v - 1) clears the lowest set bit, so only a power of two leaves nothing: 256 & 255 is
    // 0, but 96 & 95 is 64. Zero would pass that test and is ruled out first.
    return v > 0 && (v & (v - 1)) == 0;
}

// Files of one extension in a folder, sorted.
std::vector<std::string> filesIn(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    // Subfolders are not searched, and the extension is compared with its dot. The iterator gives
    // no fixed order, hence the sort below; a missing folder throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension)
            files.push_back(folder + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The words after a keyword in a content file: "surfaceMap" -> its path.
std::string valueAfter(const std::string& file, const std::string& keyword)
{
    std::ifstream in(file);
    std::string word;
    // Takes the first match. The result is empty when the file can't be opened, or when the
    // keyword is missing or is the last word. Words end at white space, so a path with a space in
    // it would be cut short.
    while (in >> word)
        if (word == keyword && in >> word)
            return word;
    return "";
}

// The cells of every table row of the pieces' catalogue, trimmed.
std::vector<std::vector<std::string>> catalogueRows()
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in("base/barriers/PIECES.md");
    std::string line;
    while (std::getline(in, line))
    {
        // The leading bar makes cells[0] empty, so the first column is cells[1]: "| a | b |" gives
        // "", "a", "b". Heading and ruler rows are returned too, and callers pick theirs by the
        // name in cells[1].
        if (line.rfind("|", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        std::string cell;
        while (std::getline(row, cell, '|'))
        {
            // A blank cell becomes empty here; the next line then erases from npos + 1, which is
            // 0, and does no harm.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

class pieceContent : public pieceTest
{
protected:
    // Draws through pass 2 into a blue target; the number of pixels changed.
    int pixelsDrawn(const std::function<void()>& draw)
    {
        g_effect* effect = levelEffect();
        g_surface* target = clearedTarget(0, 0, 255);
        drawPass(effect, 2, [&] { draw(); });
        std::vector<uint8_t> pixels;
        EXPECT_EQ(device->readPixels(target->getTexture(), pixels), pf_ok);
        int changed = 0;
        // Any departure from pure blue counts, and alpha is ignored. A piece that painted exactly
        // this blue would go unnoticed.
        for (size_t i = 0; i < pixels.size(); i += 4)
            changed += (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 255) ? 1 : 0;
        // Target and effect are released on each call, so that a test can check at its end that no
        // surface is left.
        renderSystem->destroySurface(target);
        renderSystem->destroyEffect(effect);
        return changed;
    }
};

} // namespace

TEST_F(pieceContent, everyTileLoadsDrawsAndWrapsLeftToRight)
{
    std::vector<std::string> tiles;
    // Normal maps lie in the same folder and are left out here; each is tested along with its
    // tile. The size check comes first because size() - 6 would wrap round for a shorter name.
    for (const std::string& file : filesIn("base/surfaces/tiles", ".png"))
        if (file.size() < 6 || file.compare(file.size() - 6, 6, "_n.png") != 0)
            tiles.push_back(file);
    ASSERT_GE(tiles.size(), 5u);
    for (const std::string& tile : tiles)
    {
        // Cuts off ".png" and adds the ending of the normal map: a.png becomes a_n.png.
        std::string normal = tile.substr(0, tile.size() - 4) + "_n.png";
        // 4 by 3 tiles of 256 cover 1024 by 768, more than the 800 by 600 target, so every pixel
        // must change; a hole in a tile would lower the count.
        l_background background;
        ASSERT_TRUE(background.create(4, 3, renderSystem, nullptr));
        // Marks the end of the log, so that only errors from this tile count against it.
        size_t before = logSize();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_TRUE(background.changeTile(x, y, tile.c_str(), normal.c_str())) << tile;
        EXPECT_TRUE(errorsSince(before).empty()) << tile;
        EXPECT_EQ(pixelsDrawn([&] { background.render(rect(0, 0, 800, 600)); }), 800 * 600) << tile;
        background.destroy();

        // The normal map is held to the same rule, as a seam in it would show in the lighting even
        // where the colours join.
        for (const std::string& file : {tile, normal})
        {
            picture p;
            ASSERT_TRUE(p.load(file)) << file;
            EXPECT_EQ(p.width, 256) << file;
            EXPECT_EQ(p.height, 256) << file;
            // The right edge runs on into the left as smoothly as nearly
            // every pair of neighbouring columns inside the picture.
            std::vector<double> inside;
            for (int x = 0; x + 1 < p.width; ++x)
                inside.push_back(p.columnDifference(x, x + 1));
            std::sort(inside.begin(), inside.end());
            // The limit comes from the image itself, so a rough stone tile may have a rougher join
            // than a smooth sky.
            EXPECT_LE(p.columnDifference(p.width - 1, 0), inside[inside.size() * 95 / 100] + 0.5) << file;
        }
    }
}

TEST_F(pieceContent, everyTileStacksOnSomeTileWithoutASeam)
{
    // Top to bottom a tile continues itself or, for a tile between kinds
    // (the sky above the hills), the tile above and the tile below it.
    std::map<std::string, picture> tiles;
    for (const std::string& file : filesIn("base/surfaces/tiles", ".png"))
        if (file.find("_n.png") == std::string::npos)
        {
            ASSERT_TRUE(tiles[file].load(file)) << file;
        }
    for (const auto& entry : tiles)
    {
        const picture& tile = entry.second;
        bool above = false, below = false;
        // The tile itself is among the candidates, so one that repeats top to bottom passes on its
        // own. One that doesn't may find the tile above it and the tile below it in two different
        // files.
        for (const auto& other : tiles)
        {
            above = above || other.second.rowDifference(255, tile, 0) <= tile.typicalRowStep();
            below = below || tile.rowDifference(255, other.second, 0) <= tile.typicalRowStep();
        }
        EXPECT_TRUE(above) << entry.first << " continues no tile's bottom edge";
        EXPECT_TRUE(below) << entry.first << " has no tile continuing its bottom edge";
    }
}

TEST_F(pieceContent, theWaterMapLoadsAndWraps)
{
    // The path comes from the game's own configuration, so the test follows the map named there.
    std::string map = valueAfter("base/config/resources.cfg", "surf_water");
    ASSERT_FALSE(map.empty());
    l_water water;
    size_t before = logSize();
    ASSERT_TRUE(water.create(map.c_str(), renderSystem, nullptr, &timer, nullptr));
    EXPECT_TRUE(errorsSince(before).empty());
    water.destroy();
    picture p;
    ASSERT_TRUE(p.load(map));
    EXPECT_EQ(p.width, 256);
    EXPECT_EQ(p.height, 256);
    // Judged against a single inner pair of columns: if those differ by 4, the seam may differ by
    // up to 8. The added 2 keeps a nearly flat map from failing on tiny differences.
    EXPECT_LE(p.columnDifference(255, 0), p.columnDifference(100, 101) * 1.5 + 2.0);
}

TEST_F(pieceContent, everyBarrierLoadsDrawsAndIsSolidWhereItsPictureIs)
{
    std::vector<std::string> files = filesIn("base/barriers", ".barrier");
    ASSERT_GE(files.size(), 15u);
    for (const std::string& file : files)
    {
        // A new layer for each file, so that barrier 0 is this piece.
        l_barrierLayer layer;
        ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
        size_t before = logSize();
        // Placed at the origin, where level and picture coordinates are the same; the segment
        // points are used below as texel positions without an offset.
        ASSERT_TRUE(layer.addBarrier(file.c_str(), 0.0f, 0.0f)) << file;
        EXPECT_TRUE(errorsSince(before).empty()) << file;
        l_barrier* barrier = layer.getBarrier(0);
        // Any drawn pixel will do here. Whether the picture has the right shape is settled by the
        // segments below.
        EXPECT_GT(pixelsDrawn([&] { layer.render(rect(0, 0, 800, 600)); }), 0) << file;

        picture colour, normals;
        ASSERT_TRUE(colour.load(valueAfter(file, "surfaceMap"))) << file;
        ASSERT_TRUE(normals.load(valueAfter(file, "normalMap"))) << file;
        EXPECT_TRUE(isPowerOfTwo(colour.width) && isPowerOfTwo(colour.height) && colour.width <= 512 &&
                    colour.height <= 512)
            << file;
        // One texel is one unit. Were the sizes to differ, the samples beside the segments would
        // be taken at the wrong places.
        EXPECT_EQ(colour.width, (int)barrier->getWidth()) << file;
        EXPECT_EQ(colour.height, (int)barrier->getHeight()) << file;
        EXPECT_EQ(normals.width, colour.width) << file;
        // Clear texels carry colour, so filtering draws no dark fringe.
        int blackClear = 0;
        for (int i = 0; i < colour.width * colour.height; ++i)
            blackClear += colour.rgba[i * 4 + 3] == 0 && colour.rgba[i * 4] + colour.rgba[i * 4 + 1] +
                                                                 colour.rgba[i * 4 + 2] == 0;
        EXPECT_EQ(blackClear, 0) << file;

        // Each segment has the picture solid just on one side and clear a
        // little way out on the other (above a floor: past the grass blades).
        for (const p_barrier* segment : barrier->getSegments())
        {
            vector2 a = segment->getPointA(), b = segment->getPointB();
            vector2 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
            vector2 d = b - a;
            // The direction turned by a quarter and brought to length 1. A segment needs two
            // different points, or this divides by zero.
            vector2 n = vector2(-d.y, d.x) * (1.0f / d.length());
            // Which side is solid doesn't follow from the order of the points, so both are tried.
            // For a floor from (0, 32) to (512, 32) n points down: with side 1, the texel at (256,
            // 36) must be solid and the one at (256, 16) clear. Points outside the picture count
            // as clear, so a wall may stand right at its edge.
            auto solidThenClear = [&](float side) {
                return colour.alphaAt(mid.x + n.x * 4.0f * side, mid.y + n.y * 4.0f * side) > 200 &&
                       colour.alphaAt(mid.x - n.x * 16.0f * side, mid.y - n.y * 16.0f * side) < 50;
            };
            EXPECT_TRUE(solidThenClear(1.0f) || solidThenClear(-1.0f))
                << file << " segment (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        }
        layer.destroy();
    }
    // With every layer destroyed no surface may remain; one left here means that something wasn't
    // released.
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
}

TEST_F(pieceContent, groundPiecesJoinAtTheFloorHeightsTheCatalogueGives)
{
    // Rows of the catalogue: | name.barrier | W x H | left | right | ...
    std::map<std::string, std::pair<std::string, std::string>> floors;
    // Columns 3 and 4 hold the left and right floor heights. The prefix leaves out headings and
    // other kinds of piece.
    for (const std::vector<std::string>& cells : catalogueRows())
        if (cells.size() > 4 && cells[1].rfind("ground_", 0) == 0)
            floors[cells[1]] = {cells[3], cells[4]};
    // Without this, a catalogue whose layout had changed would yield no rows and the test would
    // pass without checking a piece.
    ASSERT_GE(floors.size(), 10u);
    for (const auto& entry : floors)
    {
        l_barrier barrier;
        std::string file = "base/barriers/" + entry.first;
        ASSERT_TRUE(barrier.create(file.c_str(), renderSystem, &scene)) << file;
        const std::vector<p_barrier*>& segments = barrier.getSegments();
        ASSERT_FALSE(segments.empty()) << file;
        // Segments must be listed from left to right: the first begins at the piece's left end and
        // the last finishes at its right.
        vector2 first = segments.front()->getPointA();
        vector2 last = segments.back()->getPointB();
        // "none" marks a side with no floor to join. Any other text must be a number, or stof
        // throws.
        if (entry.second.first != "none")
        {
            EXPECT_EQ(first.x, 0.0f) << file;
            EXPECT_EQ(first.y, std::stof(entry.second.first)) << file;
        }
        if (entry.second.second != "none")
        {
            EXPECT_EQ(last.x, barrier.getWidth()) << file;
            EXPECT_EQ(last.y, std::stof(entry.second.second)) << file;
        }
        // Each segment is plainly a floor (under 40 degrees) or plainly a
        // wall (over 60): none sits near the 45 degrees where one becomes the other.
        for (const p_barrier* s : segments)
        {
            vector2 d = s->getPointB() - s->getPointA();
            // The absolute values fold all directions into 0 to 90 degrees, so rising and falling
            // slopes count alike: (100, -50) gives about 26.6, a floor, and (10, 100) about 84.3,
            // a wall.
            float degrees = std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180.0f / 3.14159265f;
            EXPECT_TRUE(degrees < 40.0f || degrees > 60.0f) << file << " " << degrees;
        }
        barrier.destroy();
    }
}

TEST_F(pieceContent, groundPiecesSetSideBySideAtOneFloorHeightShowNoSeam)
{
    struct groundPiece
    {
        std::string name;
        picture colour;
        // -1 means that no floor reaches this edge, and the pairing below skips such a side.
        int leftFloor = -1;
        int rightFloor = -1;
    };
    std::vector<groundPiece> pieces;
    for (const std::string& file : filesIn("base/barriers", ".barrier"))
    {
        if (file.find("/ground_") == std::string::npos)
            continue;
        l_barrier barrier;
        ASSERT_TRUE(barrier.create(file.c_str(), renderSystem, &scene)) << file;
        groundPiece piece;
        piece.name = file;
        ASSERT_TRUE(piece.colour.load(valueAfter(file, "surfaceMap")));
        vector2 first = barrier.getSegments().front()->getPointA();
        vector2 last = barrier.getSegments().back()->getPointB();
        // A floor counts only when it touches the picture's edge exactly; one that stops short has
        // nothing to join.
        if (first.x == 0.0f)
            piece.leftFloor = (int)first.y;
        if (last.x == barrier.getWidth())
            piece.rightFloor = (int)last.y;
        barrier.destroy();
        pieces.push_back(piece);
    }
    int pairs = 0;
    // Pairs are ordered, and a piece is also set beside itself, since a level may repeat it.
    for (const groundPiece& a : pieces)
        for (const groundPiece& b : pieces)
        {
            if (a.rightFloor < 0 || b.leftFloor < 0)
                continue;
            // b sits so that its floor meets a's: b's row y is a's row y + shift.
            int shift = a.rightFloor - b.leftFloor;
            std::vector<double> inside;
            for (int x = 0; x + 1 < a.colour.width; ++x)
                inside.push_back(a.colour.columnDifference(x, x + 1));
            std::sort(inside.begin(), inside.end());
            double sum = 0.0;
            int rows = 0;
            // Only rows that both pictures have are compared. With a's floor at 32 and b's at 96
            // the shift is -64, so y starts at 64, where b's row 64 meets a's row 0. With the
            // heights swapped, b's row 0 meets a's row 64 and the loop stops when a runs out of
            // rows.
            for (int y = std::max(0, -shift); y < b.colour.height && y + shift < a.colour.height; ++y)
            {
                sum += picture::texelDifference(a.colour.at(a.colour.width - 1, y + shift), b.colour.at(0, y));
                ++rows;
            }
            ASSERT_GT(rows, 0);
            // The seam may be about as rough as nearly all neighbouring columns inside the left
            // piece.
            EXPECT_LE(sum / rows, inside[inside.size() * 95 / 100] + 1.0) << a.name << " then " << b.name;
            ++pairs;
        }
    // Guards against passing on too few pairs, as would happen if floors stopped reaching the
    // edges.
    EXPECT_GE(pairs, 50);
}

TEST_F(pieceContent, aGroundPieceDrawnBetweenPixelsShowsNoLineAlongItsTopEdge)
{
    // Set between pixel rows, the top edge of the piece's rectangle is
    // filtered; the clear rows above the floor must stay clear there, and
    // the rows just above the rectangle untouched.
    for (const std::string& file : filesIn("base/barriers", ".barrier"))
    {
        if (file.find("/ground_") == std::string::npos)
            continue;
        picture colour;
        ASSERT_TRUE(colour.load(valueAfter(file, "surfaceMap"))) << file;
        l_barrierLayer layer;
        ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
        // The fractions put both the left and the top edge between pixels, so the edges are
        // filtered.
        ASSERT_TRUE(layer.addBarrier(file.c_str(), 20.5f, 100.25f)) << file;
        g_effect* effect = levelEffect();
        // On a middling grey, a dark line and a bright one both show as a difference.
        g_surface* target = clearedTarget(60, 60, 60);
        drawPass(effect, 2, [&] { layer.render(rect(0, 0, 800, 600)); });
        std::vector<uint8_t> pixels;
        ASSERT_EQ(device->readPixels(target->getTexture(), pixels), pf_ok);
        int worst = 0;
        // The cap keeps the pixel column inside the target: 21 + 759 = 780, below 800.
        for (int x = 0; x < std::min(colour.width, 760); ++x)
        {
            // Columns whose picture is clear in its top four rows.
            if (colour.at(x, 0)[3] || colour.at(x, 1)[3] || colour.at(x, 2)[3] || colour.at(x, 3)[3])
                continue;
            // The top edge lies at 100.25: rows 98 and 99 are wholly above it, row 100 is crossed
            // by it, and 101 and 102 fall in the piece's clear top rows.
            for (int y = 98; y <= 102; ++y)
            {
                // Column 21 is the first one wholly inside the piece, which begins at 20.5.
                const uint8_t* p = &pixels[((size_t)y * 800 + 21 + x) * 4];
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(p[c] - 60));
            }
        }
        EXPECT_LE(worst, 2) << file << ": a line along the top edge";
        renderSystem->destroySurface(target);
        renderSystem->destroyEffect(effect);
        layer.destroy();
    }
}

TEST_F(pieceContent, everyObjectLoadsDrawsAndCarriesItsPictureOnAJoint)
{
    std::vector<std::string> files = filesIn("base/objects", ".object");
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files)
    {
        l_objectLayer layer;
        ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
        size_t before = logSize();
        ASSERT_TRUE(layer.addObject(file.c_str(), 100.0f, 100.0f)) << file;
        EXPECT_TRUE(errorsSince(before).empty()) << file;
        l_object* object = layer.getObject(0);
        // An object without a joint would have nothing to carry its picture.
        EXPECT_FALSE(object->getBody()->getJoints().empty()) << file;
        EXPECT_GT(pixelsDrawn([&] { layer.render(rect(0, 0, 800, 600)); }), 0) << file;
        picture colour;
        ASSERT_TRUE(colour.load(valueAfter(file, "surfaceMap"))) << file;
        EXPECT_TRUE(isPowerOfTwo(colour.width) && isPowerOfTwo(colour.height)) << file;
        EXPECT_EQ(colour.width, (int)object->getWidth()) << file;
        // The catalogue's box is the particles' box that placing goes by.
        std::string name = file.substr(file.rfind('/') + 1);
        const rect& box = object->getBody()->getBounds();
        // Built in the catalogue's own notation and compared as text, so rounding and spaces
        // count: a box of 47.6 by 64.2 must be listed as "48 x 64".
        std::string size = std::to_string((int)std::lround(box.maxX - box.minX)) + " x " +
                           std::to_string((int)std::lround(box.maxY - box.minY));
        bool listed = false;
        // Object rows keep the size in column 3, where ground rows have the left floor height. The
        // search doesn't stop at a match, so an object listed twice must be right both times.
        for (const std::vector<std::string>& cells : catalogueRows())
            if (cells.size() > 3 && cells[1] == name)
            {
                listed = true;
                EXPECT_EQ(cells[3], size) << name;
            }
        EXPECT_TRUE(listed) << name;
        layer.destroy();
    }
    // Destroying a layer must also take its objects' bodies out of the scene.
    EXPECT_TRUE(scene.getBodies().empty());
}

TEST_F(pieceContent, everyObjectDroppedOnTheGroundComesToRestOnIt)
{
    l_barrierLayer ground;
    ASSERT_TRUE(ground.create(renderSystem, &scene, nullptr));
    // Floor at 32 below the piece's top: y 332 from x 0 to 1024.
    ASSERT_TRUE(ground.addBarrier("base/barriers/ground_flat_512.barrier", 0.0f, 300.0f));
    // The second piece continues the first, so an object that slides still has ground under it and
    // is caught by the limits below.
    ASSERT_TRUE(ground.addBarrier("base/barriers/ground_flat_512.barrier", 512.0f, 300.0f));
    for (const std::string& file : filesIn("base/objects", ".object"))
    {
        l_objectLayer layer;
        ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
        ASSERT_TRUE(layer.addObject(file.c_str(), 300.0f, 150.0f)) << file;
        p_body* body = layer.getObject(0)->getBody();
        // Measured before the fall, to be compared with the width at rest.
        float width = body->getBounds().maxX - body->getBounds().minX;
        for (int i = 0; i < 300; ++i)
            scene.update(&timer);
        const rect& box = body->getBounds();
        // y grows downwards, so maxY is the object's underside. Much less than 332 means it hangs
        // in the air, much more that it sank in.
        EXPECT_NEAR(box.maxY, 332.0f, 3.0f) << file;
        EXPECT_GT(box.minX, 200.0f) << file << " slid or rolled away";
        EXPECT_LT(box.maxX, 700.0f) << file << " slid or rolled away";
        // A tenth either way: a width of 60 may end between 54 and 66. An object that collapsed or
        // fell on its side would usually leave this range.
        EXPECT_NEAR(box.maxX - box.minX, width, width * 0.1f) << file << " lost its shape";
        // Each particle is checked and not the average, because in a body spinning on the spot
        // opposite velocities would cancel out.
        for (const p_particle* p : body->getParticles())
            EXPECT_LT(p->getVelocity().length(), 0.5f) << file << " still moving";
        layer.destroy();
    }
    ground.destroy();
}

TEST_F(pieceContent, backgroundTilesAreDarkerThanWhatStandsInFrontOfThem)
{
    double tiles = 0.0, pieces = 0.0;
    int numTiles = 0, numPieces = 0;
    for (const std::string& file : filesIn("base/surfaces/tiles", ".png"))
        if (file.find("_n.png") == std::string::npos)
        {
            picture p;
            ASSERT_TRUE(p.load(file));
            tiles += p.meanLuminance();
            ++numTiles;
        }
    // Barriers and objects share one average in which each file counts once, whatever its size.
    for (const char* folder : {"base/surfaces/barriers", "base/surfaces/objects"})
        for (const std::string& file : filesIn(folder, ".png"))
            if (file.find("_n.png") == std::string::npos)
            {
                picture p;
                ASSERT_TRUE(p.load(file));
                pieces += p.meanLuminance();
                ++numPieces;
            }
    ASSERT_GT(numTiles, 0);
    ASSERT_GT(numPieces, 0);
    // With tiles at a mean of 60, the pieces must average more than 90.
    EXPECT_LT(tiles / numTiles * 1.5, pieces / numPieces);
}

TEST_F(pieceContent, normalMapsFaceTheImagesRightWithRedAndItsBottomWithGreen)
{
    // A barrel is round: lit from the left, its left half is the brighter.
    picture barrel;
    ASSERT_TRUE(barrel.load("base/surfaces/objects/barrel_n.png"));
    double left = 0.0, right = 0.0;
    // A block of the left half is compared with its mirror image: in a picture 64 wide, column 8
    // pairs with 55 and column 23 with 40.
    for (int y = 16; y < 48; ++y)
        for (int x = 8; x < 24; ++x)
        {
            auto lit = [&](int px) {
                const uint8_t* t = barrel.at(px, y);
                // Bytes 0 to 255 stand for -1 to 1. The sum below is the dot product with a light
                // direction of (-1, 0, 1) / sqrt(2), from the left and the viewer's side, and
                // faces turned away count as 0. With red growing to the right, the left half has
                // negative nx and comes out brighter; with red reversed, the right half would win.
                float nx = t[0] / 127.5f - 1.0f, nz = t[2] / 127.5f - 1.0f;
                return std::max(0.0f, (-nx + nz) / std::sqrt(2.0f));
            };
            left += lit(x);
            right += lit(barrel.width - 1 - x);
        }
    EXPECT_GT(left, right * 1.2);
    // The flat middle points at the viewer.
    const uint8_t* middle = barrel.at(32, 32);
    // Red near 128 means no tilt to either side, and blue above 240 a z of more than about 0.88.
    EXPECT_NEAR(middle[0], 128, 12);
    EXPECT_GT(middle[2], 240);
}
