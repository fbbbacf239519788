// Background tiles with their normal maps, and the water map, drawn from
// tools/contentgen/pieces/tiles.txt. Tiles sit behind the barriers, so they
// are darker and greyer than anything the player stands on.
#include "contentgen.h"
#include "platform/pf_folders.h"
#include "pieceImage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace
{
const int tileSize = 256;

struct tileSample
{
    pieceColour colour;
    float height; // in pixels, for the normal map
};

struct tileKind
{
    std::string kind;
    uint32_t seed;
};

// Deep night blue with moonlit clouds and a scatter of stars.
tileSample skyAt(float x, float y, uint32_t seed)
{
    const pieceColour night = {0.025f, 0.035f, 0.075f};
    const pieceColour cloudDark = {0.07f, 0.08f, 0.11f};
    const pieceColour cloudLit = {0.19f, 0.21f, 0.26f};
    float n = pieceFractal(x, y, 64.0f, 0.5f, tileSize, 5, seed);
    float cloud = pieceSmoothStep(0.48f, 0.7f, n);
    // Moonlight catches the tops of the clouds: brighter where density grows upward.
    float above = pieceFractal(x, y - 6.0f, 64.0f, 0.5f, tileSize, 5, seed);
    float rim = pieceSmoothStep(0.0f, 0.06f, n - above);
    pieceColour c = pieceMix(night, pieceMix(cloudDark, cloudLit, rim), cloud);
    int ix = (int)x, iy = (int)y;
    float star = pieceHash(ix, iy, seed + 77u);
    if (star > 0.9975f)
    {
        float glow = (star - 0.9975f) / 0.0025f * (1.0f - cloud);
        c = pieceMix(c, {0.75f, 0.78f, 0.9f}, 0.35f + 0.5f * glow);
    }
    return {c, cloud * 6.0f};
}

// Dark trunks of several depths in a cold mist, wrapping both ways.
tileSample forestAt(float x, float y, uint32_t seed)
{
    const pieceColour mist = {0.06f, 0.08f, 0.09f};
    const pieceColour leaves = {0.04f, 0.065f, 0.05f};
    float foliage = pieceFractal(x, y, 32.0f, 1.0f, tileSize, 4, seed);
    pieceColour c = pieceMix(mist, leaves, pieceSmoothStep(0.35f, 0.65f, foliage));
    float height = foliage * 4.0f;
    // Far trunks first, near ones over them: each column of trees is periodic.
    const int trunks = 7;
    for (int i = 0; i < trunks; ++i)
    {
        float centre = pieceHash(i, 1, seed) * tileSize;
        float depth = (float)i / (trunks - 1); // 0 far, 1 near
        float halfWidth = 4.0f + 9.0f * depth + 3.0f * pieceHash(i, 2, seed);
        float dx = x - centre;
        if (dx > tileSize / 2)
            dx -= tileSize;
        if (dx < -tileSize / 2)
            dx += tileSize;
        float u = dx / halfWidth;
        if (std::fabs(u) >= 1.0f)
            continue;
        float round = std::sqrt(1.0f - u * u);
        float bark = pieceNoise(x, y, 4.0f, 64.0f, tileSize, seed + (uint32_t)i);
        pieceColour trunk = pieceScale({0.1f, 0.09f, 0.08f}, 0.55f + 0.45f * depth);
        // Lit a little from the upper left, by the moon.
        trunk = pieceScale(trunk, 0.7f + 0.3f * round - 0.2f * u + 0.25f * (bark - 0.5f));
        float edge = pieceSmoothStep(1.0f, 0.85f, std::fabs(u));
        c = pieceMix(c, trunk, edge);
        height = height * (1.0f - edge) + (round * halfWidth * 0.6f + bark * 2.0f) * edge;
    }
    return {c, height};
}

// The sky behind far hills, the forest's canopy in front of them.
tileSample skylineAt(float x, float y, uint32_t seed, const tileKind& above, const tileKind& below);

tileSample kindAt(const tileKind& kind, float x, float y);

// The top of the forest's canopy: overlapping round crowns, 16 to a tile.
float canopyTop(float x, uint32_t seed)
{
    const int crowns = 16;
    const float spacing = (float)tileSize / crowns;
    float top = 240.0f;
    int near = (int)std::floor(x / spacing);
    for (int i = near - 2; i <= near + 2; ++i)
    {
        int wrapped = ((i % crowns) + crowns) % crowns;
        float cx = ((float)i + 0.5f) * spacing + (pieceHash(wrapped, 3, seed) - 0.5f) * spacing * 0.6f;
        float cy = 206.0f + 16.0f * pieceHash(wrapped, 4, seed);
        float r = 10.0f + 8.0f * pieceHash(wrapped, 5, seed);
        float dx = x - cx;
        if (std::fabs(dx) < r)
            top = std::min(top, cy - std::sqrt(r * r - dx * dx));
    }
    return top;
}

tileSample skylineAt(float x, float y, uint32_t seed, const tileKind& above, const tileKind& below)
{
    const pieceColour farHills = {0.065f, 0.075f, 0.105f};
    const pieceColour nearHills = {0.045f, 0.055f, 0.07f};
    // Rolling ridges: the noise sits near 0.5, so its spread is widened.
    float ridgeFar = 120.0f + 110.0f * (pieceFractal(x, 0.0f, 128.0f, 1.0f, tileSize, 4, seed) - 0.5f);
    float ridgeNear = 170.0f + 90.0f * (pieceFractal(x, 64.0f, 64.0f, 1.0f, tileSize, 4, seed + 9u) - 0.5f);
    float crowns = canopyTop(x, seed + 17u);
    if (y >= crowns)
    {
        // Blend into the tile below, so its top row meets this tile's bottom row.
        tileSample forest = kindAt(below, x, y);
        float soft = pieceSmoothStep(crowns, crowns + 10.0f, y);
        tileSample shadow = {pieceScale(forest.colour, 0.75f), forest.height};
        return {pieceMix(shadow.colour, forest.colour, soft), forest.height};
    }
    if (y >= ridgeNear)
    {
        float mist = pieceSmoothStep(ridgeNear, crowns, y) * 0.5f;
        // Moonlight on the crest, mist gathering toward the trees.
        float crest = 1.0f - pieceSmoothStep(ridgeNear, ridgeNear + 4.0f, y);
        pieceColour c = pieceMix(nearHills, {0.08f, 0.09f, 0.11f}, mist);
        return {pieceMix(c, {0.1f, 0.11f, 0.14f}, crest * 0.6f), 8.0f};
    }
    if (y >= ridgeFar)
    {
        float mist = 1.0f - pieceSmoothStep(ridgeFar, ridgeNear, y);
        float crest = 1.0f - pieceSmoothStep(ridgeFar, ridgeFar + 3.0f, y);
        pieceColour c = pieceMix(farHills, {0.1f, 0.11f, 0.15f}, mist * 0.4f);
        return {pieceMix(c, {0.13f, 0.14f, 0.18f}, crest * 0.6f), 3.0f};
    }
    tileSample sky = kindAt(above, x, y);
    // A faint haze along the horizon; none at the top row, which continues the sky tile.
    float haze = (y / ridgeFar) * (y / ridgeFar) * 0.5f;
    return {pieceMix(sky.colour, {0.1f, 0.11f, 0.15f}, haze), sky.height};
}

// Rock split into blocks by cracks, each block with its own slope and grain.
tileSample caveAt(float x, float y, uint32_t seed)
{
    // The blocks' outlines are warped by noise, so they read as broken rock, not paving.
    float wx = x + 22.0f * (pieceFractal(x, y, 64.0f, 1.0f, tileSize, 3, seed + 21u) - 0.5f);
    float wy = y + 22.0f * (pieceFractal(x, y, 64.0f, 1.0f, tileSize, 3, seed + 22u) - 0.5f);
    x = wx;
    y = wy;
    const int cells = 4;
    const float cell = (float)tileSize / cells;
    float first = 1e9f, second = 1e9f;
    int nearest = 0;
    int cx = (int)std::floor(x / cell), cy = (int)std::floor(y / cell);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            int gx = cx + i, gy = cy + j;
            int wx = ((gx % cells) + cells) % cells, wy = ((gy % cells) + cells) % cells;
            float px = ((float)gx + 0.15f + 0.7f * pieceHash(wx, wy, seed)) * cell;
            float py = ((float)gy + 0.15f + 0.7f * pieceHash(wx, wy, seed + 5u)) * cell;
            float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            if (d < first)
            {
                second = first;
                first = d;
                nearest = wy * cells + wx;
            }
            else if (d < second)
                second = d;
        }
    float crack = pieceSmoothStep(0.0f, 3.5f, second - first);
    float grain = pieceFractal(x, y, 32.0f, 1.0f, tileSize, 5, seed + 3u);
    float tone = 0.75f + 0.35f * pieceHash(nearest, 0, seed + 11u);
    pieceColour rock = pieceScale({0.105f, 0.1f, 0.105f}, tone * (0.8f + 0.4f * grain));
    pieceColour c = pieceMix({0.03f, 0.03f, 0.035f}, rock, crack);
    float height = crack * (10.0f + 6.0f * pieceHash(nearest, 1, seed)) + grain * 6.0f;
    return {c, height};
}

// Old bricks in courses, every other course shifted by half a brick.
tileSample brickAt(float x, float y, uint32_t seed)
{
    const float brickW = 64.0f, brickH = 32.0f, mortar = 3.0f;
    int row = (int)std::floor(y / brickH);
    float shifted = x + ((row & 1) ? brickW * 0.5f : 0.0f);
    int column = (int)std::floor(shifted / brickW);
    float bx = shifted - column * brickW;
    float by = y - row * brickH;
    int wrapColumn = ((column % 4) + 4) % 4;
    int wrapRow = ((row % 8) + 8) % 8;
    float edge = std::min(std::min(bx, brickW - bx), std::min(by, brickH - by));
    float inBrick = pieceSmoothStep(mortar * 0.5f, mortar + 1.5f, edge);
    float wear = pieceFractal(x, y, 16.0f, 1.0f, tileSize, 4, seed);
    float tone = 0.7f + 0.35f * pieceHash(wrapColumn, wrapRow, seed);
    pieceColour brick = pieceScale({0.15f, 0.095f, 0.085f}, tone * (0.8f + 0.35f * wear));
    // Damp stains run down the wall.
    float stain = pieceSmoothStep(0.55f, 0.8f, pieceFractal(x, y, 32.0f, 4.0f, tileSize, 3, seed + 4u));
    brick = pieceMix(brick, {0.06f, 0.07f, 0.065f}, stain * 0.5f);
    pieceColour c = pieceMix({0.07f, 0.07f, 0.075f}, brick, inBrick);
    return {c, inBrick * (5.0f + 2.0f * wear)};
}

tileSample kindAt(const tileKind& kind, float x, float y)
{
    if (kind.kind == "sky")
        return skyAt(x, y, kind.seed);
    if (kind.kind == "forest")
        return forestAt(x, y, kind.seed);
    if (kind.kind == "cave")
        return caveAt(x, y, kind.seed);
    return brickAt(x, y, kind.seed);
}

bool writeTile(const std::string& folder, const std::string& name,
               const std::function<tileSample(float, float)>& sampleAt, bool wrapsVertically)
{
    std::string colourPath = folder + "/" + name + ".png";
    std::string normalPath = folder + "/" + name + "_n.png";
    pieceImage colour(tileSize, tileSize);
    pieceHeights heights(tileSize, tileSize);
    for (int y = 0; y < tileSize; ++y)
        for (int x = 0; x < tileSize; ++x)
        {
            tileSample s = sampleAt((float)x, (float)y);
            colour.set(x, y, s.colour, 1.0f);
            heights.at(x, y) = s.height;
        }
    pieceImage normals = pieceNormalMap(heights, 1.0f, wrapsVertically);
    return pieceWritePng(colourPath, colour) && pieceWritePng(normalPath, normals);
}

// Light ripples stretched along the surface, bright enough for the tint.
bool writeWater(const std::string& path, uint32_t seed)
{
    pieceImage img(tileSize, tileSize);
    for (int y = 0; y < tileSize; ++y)
        for (int x = 0; x < tileSize; ++x)
        {
            // Wavy ripple lines 16 pixels apart, broken up by noise.
            float n = pieceFractal((float)x, (float)y, 64.0f, 0.5f, tileSize, 4, seed);
            float m = pieceFractal((float)x, (float)y, 32.0f, 0.25f, tileSize, 3, seed + 7u);
            float wave = 0.5f + 0.5f * std::sin(6.2831853f * ((float)y / 16.0f + 3.0f * n));
            float crest = pieceSmoothStep(0.8f, 1.0f, wave) * pieceSmoothStep(0.45f, 0.7f, m);
            pieceColour c = pieceMix({0.5f, 0.62f, 0.7f}, {0.95f, 0.98f, 1.0f}, crest);
            c = pieceScale(c, 0.8f + 0.3f * n);
            img.set(x, y, c, 1.0f);
        }
    return pieceWritePng(path, img);
}

bool generateTiles(const std::string& baseFolder)
{
    std::string description = pieceDescriptionFolder(baseFolder) + "/tiles.txt";
    std::vector<std::vector<std::string>> lines = pieceReadDescription(description);
    if (lines.empty())
        return false;
    std::string folder = baseFolder + "/surfaces/tiles";
    if (!pf_createFolders(folder) || !pf_createFolders(baseFolder + "/surfaces/water"))
        return false;
    std::map<std::string, tileKind> kinds;
    for (const std::vector<std::string>& f : lines)
        if (f[0] == "tile" && f.size() >= 4)
            kinds[f[1]] = {f[2], (uint32_t)std::strtoul(f[3].c_str(), nullptr, 10)};
    for (const std::vector<std::string>& f : lines)
    {
        bool ok = true;
        if (f[0] == "tile" && f.size() >= 4)
        {
            const tileKind& kind = kinds[f[1]];
            if (kind.kind == "skyline")
            {
                if (f.size() < 6 || !kinds.count(f[4]) || !kinds.count(f[5]))
                {
                    std::fprintf(stderr, "contentgen: %s needs the tiles above and below it\n", f[1].c_str());
                    return false;
                }
                tileKind above = kinds[f[4]], below = kinds[f[5]];
                ok = writeTile(folder, f[1], [&](float x, float y) {
                    return skylineAt(x, y, kind.seed, above, below);
                }, false);
            }
            else
                ok = writeTile(folder, f[1], [&](float x, float y) { return kindAt(kind, x, y); }, true);
        }
        else if (f[0] == "water" && f.size() >= 3)
            ok = writeWater(baseFolder + "/../" + f[1], (uint32_t)std::strtoul(f[2].c_str(), nullptr, 10));
        if (!ok)
        {
            std::fprintf(stderr, "contentgen: cannot write the %s %s\n", f[0].c_str(), f[1].c_str());
            return false;
        }
    }
    return true;
}
}

static contentGenerator reg("tiles", &generateTiles);
