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
    int variant; // sky kinds: which of the interchangeable pictures
};

// 1 inside a tile, falling to 0 over its outer 56 pixels: what differs
// between interchangeable tiles lies inside, so any of them joins any other
// at the edges, which they all share.
float innerWeight(float x, float y)
{
    auto along = [](float t) { return pieceSmoothStep(0.0f, 56.0f, t) * pieceSmoothStep((float)tileSize, 200.0f, t); };
    return along(x) * along(y);
}

// Deep night blue with moonlit clouds and a scatter of stars. The clouds
// near the edges are common to every variant; each variant has its own in
// the middle, so a row of mixed variants does not repeat. The sky is far
// away and flat: no relief for the lights to pick out.
tileSample skyAt(float x, float y, uint32_t seed, int variant)
{
    const pieceColour night = {0.07f, 0.088f, 0.16f};
    const pieceColour cloudDark = {0.09f, 0.1f, 0.14f};
    const pieceColour cloudLit = {0.22f, 0.24f, 0.3f};
    uint32_t own = seed + 1000u * (uint32_t)(variant + 1);
    float w = innerWeight(x, y);
    auto density = [&](float px, float py) {
        return pieceFractal(px, py, 64.0f, 0.5f, tileSize, 5, seed) * (1.0f - w) +
               pieceFractal(px, py, 64.0f, 0.5f, tileSize, 5, own) * w;
    };
    float n = density(x, y);
    float cloud = pieceSmoothStep(0.5f, 0.72f, n);
    // Moonlight catches the tops of the clouds: brighter where density grows upward.
    float rim = pieceSmoothStep(0.0f, 0.06f, n - density(x, y - 6.0f));
    pieceColour c = pieceMix(night, pieceMix(cloudDark, cloudLit, rim), cloud);
    int ix = (int)x, iy = (int)y;
    float star = pieceHash(ix, iy, own + 77u);
    if (star > 0.9972f)
    {
        float glow = (star - 0.9972f) / 0.0028f * (1.0f - cloud);
        c = pieceMix(c, {0.8f, 0.82f, 0.95f}, 0.35f + 0.55f * glow);
    }
    return {c, 0.0f};
}

// The sky with the full moon in its middle, a halo around it.
tileSample moonAt(float x, float y, uint32_t seed)
{
    tileSample sky = skyAt(x, y, seed, 7);
    const float cx = 128.0f, cy = 96.0f, radius = 24.0f;
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    float halo = 1.0f - pieceSmoothStep(radius, 96.0f, d);
    pieceColour c = pieceMix(sky.colour, {0.3f, 0.32f, 0.38f}, halo * halo * 0.6f);
    float disc = pieceSmoothStep(radius + 0.8f, radius - 0.8f, d);
    // Grey seas on the face, the limb a little darker.
    float seas = pieceSmoothStep(0.5f, 0.65f, pieceFractal(x, y, 16.0f, 1.0f, tileSize, 3, seed + 5u));
    float limb = d / radius;
    pieceColour face = pieceScale(pieceMix({0.92f, 0.91f, 0.84f}, {0.68f, 0.68f, 0.66f}, seas * 0.7f),
                                  1.0f - 0.2f * limb * limb);
    return {pieceMix(c, face, disc), 0.0f};
}

// One tree of the forest: a trunk of a given depth with branches reaching
// up and out, and the foliage at their ends.
struct forestTree
{
    float centre, halfWidth, depth;
    uint32_t seed;
};

// Distance from a point to a segment, the x difference wrapped around the tile.
float wrappedDistance(float dx, float dy, float ax, float ay)
{
    float len2 = ax * ax + ay * ay;
    float t = std::max(0.0f, std::min(1.0f, (dx * ax + dy * ay) / len2));
    float ex = dx - ax * t, ey = dy - ay * t;
    return std::sqrt(ex * ex + ey * ey);
}

float wrapped(float d)
{
    if (d > tileSize / 2)
        d -= tileSize;
    if (d < -tileSize / 2)
        d += tileSize;
    return d;
}

// Trunks of three depths in a cold mist, with branches and leaves, wrapping
// both ways: far trees pale and thin, near ones dark and broad. The trees
// that reach the left or right edge are common to every variant, as is the
// mist along those edges; each variant grows its own trees in the middle
// and bends the trunks differently between the top and bottom edges, which
// all variants share, so a row of mixed variants joins without a seam and
// shows no repeat. A variant is picked per column, so trunks run on whole
// down the rows of a column.
tileSample forestAt(float x, float y, uint32_t seed, int variant)
{
    const pieceColour mist = {0.13f, 0.155f, 0.175f};
    const pieceColour farLeaves = {0.1f, 0.14f, 0.12f};
    uint32_t own = seed + 1000u * (uint32_t)(variant + 1);
    float w = pieceSmoothStep(0.0f, 56.0f, x) * pieceSmoothStep((float)tileSize, 200.0f, x);
    auto blended = [&](float cell, float stretch, int octaves, uint32_t offset) {
        return pieceFractal(x, y, cell, stretch, tileSize, octaves, seed + offset) * (1.0f - w) +
               pieceFractal(x, y, cell, stretch, tileSize, octaves, own + offset) * w;
    };
    float haze = blended(64.0f, 1.0f, 4, 0u);
    pieceColour c = pieceScale(mist, 0.85f + 0.3f * haze);
    // Far foliage: soft clouds of leaves high and low.
    float farFoliage = pieceSmoothStep(0.55f, 0.7f, blended(32.0f, 0.7f, 4, 3u));
    c = pieceMix(c, farLeaves, farFoliage * 0.7f);
    float height = farFoliage * 2.0f;
    // Three shared trees about the edges, then the variant's own between
    // them; the own trees' branches stop short of the edges.
    const int sharedTrees = 3, ownTrees = 6;
    for (int i = 0; i < sharedTrees + ownTrees; ++i)
    {
        bool shared = i < sharedTrees;
        uint32_t treeSeed = shared ? seed : own;
        float depth = (float)(i % 3) / 2.0f; // 0 far, 1 near
        float centre = shared ? (pieceHash(i, 1, treeSeed) - 0.5f) * 60.0f
                              : 64.0f + 128.0f * ((float)(i - sharedTrees) + pieceHash(i, 1, treeSeed)) / ownTrees;
        forestTree t = {centre, 3.0f + 10.0f * depth + 3.0f * pieceHash(i, 2, treeSeed), depth,
                        treeSeed + 31u * (uint32_t)i};
        // The variant's own trunks lean and bow between the shared edges.
        float bow = shared ? 0.0f : (pieceHash(i, 8, treeSeed) - 0.5f) * 24.0f;
        float dx = wrapped(x - t.centre - bow * std::sin(3.14159265f * y / tileSize));
        float reachLimit = shared ? 1000.0f : std::min(centre, tileSize - centre) - 30.0f - 10.0f * depth;
        pieceColour bark = pieceMix({0.16f, 0.17f, 0.17f}, {0.14f, 0.11f, 0.09f}, depth);
        bark = pieceScale(bark, 1.1f - 0.45f * depth);
        pieceColour leaves = pieceScale(pieceMix({0.12f, 0.16f, 0.13f}, {0.09f, 0.15f, 0.08f}, depth), 1.1f - 0.3f * depth);
        // Branches: four to a tree, at hashed heights, leaning up and outward.
        for (int b = 0; b < 4; ++b)
        {
            float by = pieceHash(b, 3, t.seed) * tileSize;
            float side = pieceHash(b, 4, t.seed) > 0.5f ? 1.0f : -1.0f;
            float length = std::min(30.0f + 40.0f * pieceHash(b, 5, t.seed) + 20.0f * depth, reachLimit);
            float ax = side * length, ay = -length * (0.5f + 0.4f * pieceHash(b, 6, t.seed));
            float dy = wrapped(y - by);
            float along = std::max(0.0f, std::min(1.0f, (dx * ax + dy * ay) / (ax * ax + ay * ay)));
            float thickness = (1.0f + 2.5f * depth) * (1.0f - 0.7f * along) + 0.6f;
            float dist = wrappedDistance(dx, dy, ax, ay);
            if (dist < thickness + 1.0f)
            {
                float e = pieceSmoothStep(thickness + 1.0f, thickness, dist);
                c = pieceMix(c, pieceScale(bark, 0.9f), e);
                height = height * (1.0f - e) + (thickness - dist + 2.0f) * e;
            }
            // A clump of leaves round the branch's end.
            float lx = wrapped(dx - ax), ly = wrapped(dy - ay);
            float clump = 14.0f + 10.0f * depth;
            float r = std::sqrt(lx * lx + ly * ly * 1.6f) / clump;
            float leafNoise = pieceFractal(x, y, 8.0f, 1.0f, tileSize, 3, t.seed + (uint32_t)b);
            float leaf = pieceSmoothStep(1.0f, 0.7f, r + 0.5f * (leafNoise - 0.5f));
            if (leaf > 0.0f)
            {
                pieceColour lit = pieceScale(leaves, 0.8f + 0.5f * leafNoise - 0.25f * ly / clump);
                c = pieceMix(c, lit, leaf);
                height = height * (1.0f - leaf) + (2.0f + 4.0f * leafNoise) * leaf;
            }
        }
        float u = dx / t.halfWidth;
        if (std::fabs(u) >= 1.0f)
            continue;
        float round = std::sqrt(1.0f - u * u);
        float grain = pieceNoise(x, y, 3.0f, 48.0f, tileSize, t.seed + 7u);
        float moss = pieceSmoothStep(0.6f, 0.8f, pieceFractal(x, y, 16.0f, 2.0f, tileSize, 3, t.seed + 9u));
        pieceColour trunk = pieceMix(bark, {0.1f, 0.14f, 0.08f}, moss * 0.6f);
        // Lit a little from the upper left, by the moon.
        trunk = pieceScale(trunk, 0.75f + 0.3f * round - 0.25f * u + 0.3f * (grain - 0.5f));
        float edge = pieceSmoothStep(1.0f, 0.85f, std::fabs(u));
        c = pieceMix(c, trunk, edge);
        height = height * (1.0f - edge) + (round * t.halfWidth * 0.6f + grain * 2.0f) * edge;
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
    const pieceColour farHills = {0.1f, 0.115f, 0.16f};
    const pieceColour nearHills = {0.075f, 0.09f, 0.115f};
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
        pieceColour c = pieceMix(nearHills, {0.12f, 0.135f, 0.16f}, mist);
        return {pieceMix(c, {0.17f, 0.18f, 0.22f}, crest * 0.6f), 0.0f};
    }
    if (y >= ridgeFar)
    {
        float mist = 1.0f - pieceSmoothStep(ridgeFar, ridgeNear, y);
        float crest = 1.0f - pieceSmoothStep(ridgeFar, ridgeFar + 3.0f, y);
        pieceColour c = pieceMix(farHills, {0.15f, 0.165f, 0.21f}, mist * 0.4f);
        return {pieceMix(c, {0.2f, 0.21f, 0.26f}, crest * 0.6f), 0.0f};
    }
    tileSample sky = kindAt(above, x, y);
    // A faint haze along the horizon; none at the top row, which continues the sky tile.
    float haze = (y / ridgeFar) * (y / ridgeFar) * 0.5f;
    return {pieceMix(sky.colour, {0.14f, 0.155f, 0.2f}, haze), sky.height};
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
    pieceColour rock = pieceScale({0.12f, 0.115f, 0.125f}, tone * (0.8f + 0.4f * grain));
    pieceColour c = pieceMix({0.035f, 0.035f, 0.04f}, rock, crack);
    float height = crack * (10.0f + 6.0f * pieceHash(nearest, 1, seed)) + grain * 6.0f;
    return {c, height};
}

// Old bricks in courses, every other course shifted by half a brick; each
// brick has its own clay, wear and chipped corners, and here and there a
// grey stone stands in for one.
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
    auto own = [&](int k) { return pieceHash(wrapColumn + 4 * k, wrapRow, seed + 100u); };
    // Corners and edges worn away by a noise of the brick's own.
    float chip = 3.0f * pieceFractal(x, y, 8.0f, 1.0f, tileSize, 3, seed + 9u) * (0.5f + own(1));
    // Distance toward the nearest corner, so corners round off.
    float corner = std::min(bx, brickW - bx) + std::min(by, brickH - by);
    float edge = std::min(std::min(bx, brickW - bx), std::min(by, brickH - by));
    edge = std::min(edge, corner * 0.6f) - chip;
    float inBrick = pieceSmoothStep(mortar * 0.5f, mortar + 1.5f, edge);
    float wear = pieceFractal(x, y, 16.0f, 1.0f, tileSize, 4, seed);
    float tone = 0.7f + 0.5f * own(0);
    pieceColour clay = pieceMix({0.3f, 0.17f, 0.13f}, {0.27f, 0.2f, 0.14f}, own(2));
    pieceColour brick = pieceScale(clay, tone * (0.8f + 0.35f * wear));
    if (own(3) > 0.84f)
        brick = pieceScale({0.23f, 0.23f, 0.22f}, tone * (0.85f + 0.3f * wear));
    // A few bricks are cracked across.
    float crack = 0.0f;
    if (own(4) > 0.7f)
    {
        float line = by - brickH * (0.3f + 0.4f * own(5)) - (bx - brickW * 0.5f) * (own(6) - 0.5f) * 0.6f +
                     3.0f * (pieceNoise(x, y, 6.0f, 6.0f, tileSize, seed + 11u) - 0.5f);
        crack = 1.0f - pieceSmoothStep(0.3f, 1.2f, std::fabs(line));
    }
    brick = pieceMix(brick, {0.06f, 0.05f, 0.05f}, crack * 0.8f);
    // Damp stains run down the wall.
    float stain = pieceSmoothStep(0.55f, 0.8f, pieceFractal(x, y, 32.0f, 4.0f, tileSize, 3, seed + 4u));
    brick = pieceMix(brick, {0.1f, 0.12f, 0.1f}, stain * 0.5f);
    pieceColour c = pieceMix({0.12f, 0.12f, 0.125f}, brick, inBrick);
    return {c, inBrick * (5.0f + 2.0f * wear) - crack * 2.0f};
}

tileSample kindAt(const tileKind& kind, float x, float y)
{
    if (kind.kind == "sky")
        return skyAt(x, y, kind.seed, kind.variant);
    if (kind.kind == "moon")
        return moonAt(x, y, kind.seed);
    if (kind.kind == "forest")
        return forestAt(x, y, kind.seed, kind.variant);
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
            kinds[f[1]] = {f[2], (uint32_t)std::strtoul(f[3].c_str(), nullptr, 10),
                           f.size() >= 5 && (f[2] == "sky" || f[2] == "forest") ? std::atoi(f[4].c_str()) : -1};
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
