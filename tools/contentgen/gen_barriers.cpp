// Barrier pictures with alpha and normal maps, drawn to fit the segments of
// the barrier files in base/barriers/ as tools/contentgen/pieces/barriers.txt
// describes them. Barriers are what the player stands on: brighter and more
// saturated than the background tiles behind them.
#include "contentgen.h"
#include "platform/pf_folders.h"
#include "pieceImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

namespace
{
// Ground and foreground pictures repeat every this many pixels across (and
// down, for the soil), so neighbouring pieces continue each other.
const int joinPeriod = 128;

struct point
{
    float x, y;
};

struct segment
{
    point a, b;
};

struct barrierFile
{
    int width = 0;
    int height = 0;
    std::string surfaceMap;
    std::string normalMap;
    std::vector<segment> segments;
};

bool readBarrierFile(const std::string& path, barrierFile& out)
{
    std::ifstream in(path);
    std::string word;
    int count = 0;
    if (!(in >> word >> out.width) || word != "width" || !(in >> word >> out.height) || word != "height" ||
        !(in >> word >> out.surfaceMap) || word != "surfaceMap" || !(in >> word >> out.normalMap) ||
        word != "normalMap" || !(in >> word >> count) || word != "numBarriers")
        return false;
    for (int i = 0; i < count; ++i)
    {
        int index;
        segment s;
        if (!(in >> word >> index >> s.a.x >> s.a.y >> s.b.x >> s.b.y) || word != "barrier")
            return false;
        out.segments.push_back(s);
    }
    return out.width > 0 && out.height > 0;
}

// The solid part as one polygon: the chained segments, closed along the
// picture's bottom for ground pieces.
std::vector<point> solidPolygon(const barrierFile& file, bool ground)
{
    std::vector<point> poly;
    if (file.segments.empty())
        return poly;
    float bottom = (float)file.height;
    if (ground && file.segments.front().a.y < bottom)
        poly.push_back({file.segments.front().a.x, bottom});
    for (const segment& s : file.segments)
        poly.push_back(s.a);
    poly.push_back(file.segments.back().b);
    if (ground && file.segments.back().b.y < bottom)
        poly.push_back({file.segments.back().b.x, bottom});
    return poly;
}

bool insidePolygon(const std::vector<point>& poly, float x, float y)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const point& p = poly[i];
        const point& q = poly[j];
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
            inside = !inside;
    }
    return inside;
}

float distanceToSegment(const segment& s, float x, float y)
{
    float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((x - s.a.x) * dx + (y - s.a.y) * dy) / len2 : 0.0f;
    t = std::max(0.0f, std::min(1.0f, t));
    float px = s.a.x + t * dx - x, py = s.a.y + t * dy - y;
    return std::sqrt(px * px + py * py);
}

// Coverage of each pixel by the solid part, 3 by 3 samples a pixel.
std::vector<float> coverage(int w, int h, const std::function<bool(float, float)>& inside)
{
    std::vector<float> mask((size_t)w * h, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    hits += inside((float)x + (sx + 0.5f) / 3.0f, (float)y + (sy + 0.5f) / 3.0f);
            mask[(size_t)y * w + x] = hits / 9.0f;
        }
    return mask;
}

// Per column, the first row that is mostly solid: depth below it is the
// distance from the lit top surface.
std::vector<int> columnTops(const std::vector<float>& mask, int w, int h)
{
    std::vector<int> tops(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (mask[(size_t)y * w + x] >= 0.5f)
            {
                tops[x] = y;
                break;
            }
    return tops;
}

struct surfacePoint
{
    pieceColour colour;
    float height;
};

// Soil with pebbles, grass on the top surface; darker with depth.
surfacePoint earthAt(float x, float y, float depth, float edge)
{
    float n = pieceFractal(x, y, 32.0f, 1.0f, joinPeriod, 4, 41);
    pieceColour soil = pieceScale({0.36f, 0.25f, 0.16f}, 0.75f + 0.45f * n);
    // Pebbles: one at a hashed place in each 16-pixel cell.
    int cx = (int)std::floor(x / 16.0f), cy = (int)std::floor(y / 16.0f);
    int wx = ((cx % 8) + 8) % 8, wy = ((cy % 8) + 8) % 8;
    float px = (cx + 0.2f + 0.6f * pieceHash(wx, wy, 42)) * 16.0f;
    float py = (cy + 0.2f + 0.6f * pieceHash(wx, wy, 43)) * 16.0f;
    float r = 1.5f + 3.0f * pieceHash(wx, wy, 44);
    float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
    float pebble = pieceHash(wx, wy, 45) > 0.45f ? pieceSmoothStep(r, r - 1.2f, d) : 0.0f;
    soil = pieceMix(soil, pieceScale({0.36f, 0.34f, 0.31f}, 0.8f + 0.4f * n), pebble);
    float height = 6.0f * pieceSmoothStep(0.0f, 10.0f, edge) + 3.0f * n + pebble * r * 0.8f;
    // Deep soil is in shadow; the darkening is complete at 90 pixels, which
    // every ground piece reaches at its bottom, so fill pieces below match.
    soil = pieceScale(soil, 1.0f - 0.45f * pieceSmoothStep(0.0f, 90.0f, depth));
    float grassLine = 12.0f + 6.0f * pieceNoise(x, 0.0f, 8.0f, 8.0f, joinPeriod, 46);
    float grass = 1.0f - pieceSmoothStep(grassLine - 3.0f, grassLine, depth);
    pieceColour turf = pieceScale({0.2f, 0.36f, 0.16f}, 0.7f + 0.5f * pieceNoise(x, y, 4.0f, 4.0f, joinPeriod, 47));
    return {pieceMix(soil, turf, grass), height + grass * 1.5f};
}

// Blue-grey rock in strata, mossy along its top.
surfacePoint rockAt(float x, float y, float depth, float edge)
{
    float n = pieceFractal(x, y, 32.0f, 1.0f, joinPeriod, 5, 51);
    float strata = 0.5f + 0.5f * std::sin((y + 10.0f * pieceNoise(x, y, 32.0f, 32.0f, joinPeriod, 52)) * 0.35f);
    float fine = pieceFractal(x, y, 8.0f, 1.0f, joinPeriod, 3, 53);
    pieceColour rock = pieceScale({0.3f, 0.31f, 0.35f}, 0.55f + 0.55f * n + 0.15f * strata + 0.2f * (fine - 0.5f));
    // Cracks where the noise crosses its middle.
    float crack = 1.0f - pieceSmoothStep(0.0f, 0.025f, std::fabs(pieceFractal(x, y, 64.0f, 1.0f, joinPeriod, 3, 54) - 0.5f));
    rock = pieceMix(rock, {0.08f, 0.08f, 0.1f}, crack * 0.8f);
    // Moonlight from above: the underside is in shadow, moss grows on top.
    rock = pieceScale(rock, 1.0f - 0.4f * pieceSmoothStep(0.0f, 80.0f, depth));
    float moss = 1.0f - pieceSmoothStep(3.0f, 7.0f + 5.0f * n, depth);
    rock = pieceMix(rock, {0.22f, 0.32f, 0.18f}, moss * 0.85f);
    float height = 10.0f * pieceSmoothStep(0.0f, 14.0f, edge) + 6.0f * n + 2.0f * strata + 2.0f * fine - 4.0f * crack;
    return {rock, height};
}

// Weathered planks along the picture's length, grain and dark seams.
surfacePoint woodAt(float x, float y, float depth, float edge)
{
    (void)depth;
    float grain = pieceNoise(x, y, 32.0f, 2.0f, joinPeriod, 61);
    float knots = pieceFractal(x, y, 16.0f, 1.0f, joinPeriod, 3, 62);
    float seam = std::fmod(x, 64.0f) < 2.0f ? 1.0f : 0.0f;
    pieceColour wood = pieceScale({0.42f, 0.28f, 0.16f}, 0.75f + 0.3f * grain + 0.15f * knots);
    wood = pieceMix(wood, {0.12f, 0.08f, 0.05f}, seam);
    float height = 5.0f * pieceSmoothStep(0.0f, 6.0f, edge) + 1.5f * grain - 3.0f * seam;
    return {wood, height};
}

surfacePoint stoneAt(float x, float y, float depth, float edge)
{
    (void)depth;
    float n = pieceFractal(x, y, 16.0f, 1.0f, joinPeriod, 4, 71);
    pieceColour stone = pieceScale({0.36f, 0.35f, 0.33f}, 0.75f + 0.35f * n);
    return {stone, 8.0f * pieceSmoothStep(0.0f, 10.0f, edge) + 3.0f * n};
}

surfacePoint materialAt(const std::string& material, float x, float y, float depth, float edge)
{
    if (material == "earth")
        return earthAt(x, y, depth, edge);
    if (material == "rock")
        return rockAt(x, y, depth, edge);
    if (material == "wood")
        return woodAt(x, y, depth, edge);
    return stoneAt(x, y, depth, edge);
}

// Tufts of grass rising from the bottom edge, the blades of each column of a
// random height; they repeat every join period.
float grassBladeHeight(int x, int seed, float base, float spread)
{
    int wrapped = ((x % joinPeriod) + joinPeriod) % joinPeriod;
    float tuft = pieceNoise((float)wrapped, 0.0f, 16.0f, 16.0f, joinPeriod, (uint32_t)seed);
    float blade = pieceHash(wrapped, 0, (uint32_t)seed + 1u);
    return base + spread * tuft * (0.55f + 0.45f * blade);
}

struct drawnPiece
{
    pieceImage colour;
    pieceHeights heights;
    drawnPiece(int w, int h) : colour(w, h), heights(w, h) {}
};

// A solid shape: the polygon's coverage, coloured by material, with grass
// blades above the top surface of earth.
void drawSolid(drawnPiece& piece, const barrierFile& file, const std::string& material, const std::string& shape)
{
    int w = file.width, h = file.height;
    bool ground = shape == "ground";
    std::vector<point> poly = solidPolygon(file, ground);
    std::vector<float> mask = coverage(w, h, [&](float x, float y) {
        return shape == "full" || (!poly.empty() && insidePolygon(poly, x, y));
    });
    std::vector<int> tops = columnTops(mask, w, h);
    // Grass grows on floors, not down cliff faces: a column whose top falls
    // steeply to its neighbours' counts as lying below the grass.
    std::vector<float> cliff(w, 0.0f);
    for (int x = 0; x < w; ++x)
    {
        int left = tops[std::max(x - 2, 0)], right = tops[std::min(x + 2, w - 1)];
        float slope = std::fabs((float)(right - left)) / (float)(std::min(x + 2, w - 1) - std::max(x - 2, 0));
        cliff[x] = pieceSmoothStep(0.9f, 1.5f, slope);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Fill pieces sit deep below the grass: full depth, no bevel.
            float depth = shape == "full" ? 1000.0f : (float)(y - tops[x]) + 30.0f * cliff[x];
            float edge = 1000.0f;
            if (shape != "full")
                for (const segment& s : file.segments)
                    edge = std::min(edge, distanceToSegment(s, fx, fy));
            surfacePoint p = materialAt(material, fx, fy, depth, edge);
            float a = mask[(size_t)y * w + x];
            if (material == "earth" && shape == "ground" && tops[x] < h && y < tops[x] && cliff[x] < 0.5f)
            {
                // Blades stand above the floor line: seen, but not solid.
                float blade = grassBladeHeight(x, 81, 2.0f, 10.0f);
                float above = (float)(tops[x] - y);
                if (above < blade)
                {
                    a = 1.0f;
                    p.colour = pieceScale({0.2f, 0.36f, 0.16f}, 0.75f + 0.35f * above / blade);
                    p.height = 2.0f;
                }
            }
            piece.colour.set(x, y, p.colour, a);
            piece.heights.at(x, y) = a > 0.0f ? p.height * std::min(1.0f, a * 2.0f) : 0.0f;
        }
}

void drawGrass(drawnPiece& piece)
{
    int w = piece.colour.width, h = piece.colour.height;
    for (int x = 0; x < w; ++x)
    {
        float blade = grassBladeHeight(x, 91, 14.0f, (float)h - 18.0f);
        for (int y = 0; y < h; ++y)
        {
            float above = (float)(h - y);
            float a = 1.0f - pieceSmoothStep(blade - 1.0f, blade, above);
            float t = above / blade;
            pieceColour c = pieceScale({0.16f, 0.3f, 0.14f}, 0.45f + 0.6f * t);
            piece.colour.set(x, y, c, a);
            piece.heights.at(x, y) = a * (3.0f + 2.0f * pieceHash(x, 7, 92));
        }
    }
}

// Posts with pointed tops every 64 pixels and two rails across.
void drawFence(drawnPiece& piece)
{
    int w = piece.colour.width, h = piece.colour.height;
    std::vector<float> mask = coverage(w, h, [&](float x, float y) {
        float local = std::fmod(x, 64.0f);
        bool post = local >= 24.0f && local < 40.0f && y >= 20.0f + std::fabs(local - 32.0f);
        bool rail = (y >= 44.0f && y < 56.0f) || (y >= 84.0f && y < 96.0f);
        return post || rail;
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float local = std::fmod(x + 0.5f, 64.0f);
            bool post = local >= 24.0f && local < 40.0f;
            float edge = post ? std::min(local - 24.0f, 40.0f - local)
                              : std::min(std::fabs(y + 0.5f - 50.0f), std::fabs(y + 0.5f - 90.0f));
            surfacePoint p = woodAt((float)x + 0.5f, (float)y + 0.5f, 0.0f, post ? edge : 6.0f - edge);
            // Rails pass behind the posts.
            if (!post)
                p.colour = pieceScale(p.colour, 0.8f);
            float a = mask[(size_t)y * w + x];
            piece.colour.set(x, y, p.colour, a);
            piece.heights.at(x, y) = a * p.height;
        }
}

// A stone column: capital, fluted shaft in blocks, base.
void drawPillar(drawnPiece& piece)
{
    int w = piece.colour.width, h = piece.colour.height;
    auto halfWidthAt = [h](float y) {
        if (y < 16.0f || y >= h - 16.0f)
            return 56.0f;
        if (y < 36.0f || y >= h - 36.0f)
            return 48.0f;
        return 38.0f;
    };
    std::vector<float> mask = coverage(w, h, [&](float x, float y) {
        return std::fabs(x - w * 0.5f) < halfWidthAt(y);
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float fx = x + 0.5f, fy = y + 0.5f;
            float half = halfWidthAt(fy);
            float u = (fx - w * 0.5f) / half;
            float edge = half - std::fabs(fx - w * 0.5f);
            surfacePoint p = stoneAt(fx, fy, 0.0f, edge);
            bool shaft = half == 38.0f;
            // Round shaft lit from the upper left; flutes every 12 pixels.
            float round = std::sqrt(std::max(0.0f, 1.0f - u * u));
            float flute = shaft ? 0.5f + 0.5f * std::cos((fx - w * 0.5f) * 6.2831853f / 12.0f) : 1.0f;
            float joint = shaft && std::fmod(fy, 96.0f) < 2.0f ? 1.0f : 0.0f;
            p.colour = pieceScale(p.colour, (0.7f + 0.3f * round - 0.15f * u) * (0.85f + 0.15f * flute));
            p.colour = pieceMix(p.colour, {0.1f, 0.1f, 0.1f}, joint);
            piece.colour.set(x, y, p.colour, mask[(size_t)y * w + x]);
            piece.heights.at(x, y) = mask[(size_t)y * w + x] * (round * 20.0f + flute * 2.0f - joint * 3.0f);
        }
}

// Decorations drawn behind the characters, without segments.

// Wood with its grain along `along` and no plank seams, for posts and doors.
surfacePoint grainAt(float along, float across, float edge)
{
    float grain = pieceNoise(along, across, 32.0f, 2.0f, joinPeriod, 61);
    float knots = pieceFractal(along, across, 16.0f, 1.0f, joinPeriod, 3, 62);
    pieceColour wood = pieceScale({0.42f, 0.28f, 0.16f}, 0.75f + 0.3f * grain + 0.15f * knots);
    return {wood, 5.0f * pieceSmoothStep(0.0f, 6.0f, edge) + 1.5f * grain};
}

// The turf at a cliff's brink: the grass mat overhangs the edge a little and
// droops, roots hang down the face below it. Drawn for the right-hand brink
// (the floor ends at x 96, y 24 of the picture, the face below leans out to
// x 112 at y 112, as the ground end pieces have it); mirrored for the left.
void drawLip(drawnPiece& piece, bool mirrored)
{
    int w = piece.colour.width, h = piece.colour.height;
    const float brinkX = 96.0f, floorY = 24.0f;
    auto lipBottom = [&](float lx) {
        float droop = pieceSmoothStep(80.0f, 108.0f, lx);
        return floorY + 9.0f + 12.0f * droop + 3.0f * pieceNoise(lx, 0.0f, 6.0f, 6.0f, 128, 301);
    };
    auto lipEnd = [&](float y) { return brinkX + 12.0f - 0.25f * std::max(0.0f, y - floorY); };
    auto insideLip = [&](float lx, float y) {
        return lx >= 64.0f && lx <= lipEnd(y) && y >= floorY - 1.0f && y <= lipBottom(lx);
    };
    std::vector<float> mask = coverage(w, h, [&](float x, float y) {
        float lx = mirrored ? w - x : x;
        return insideLip(lx, y);
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float fx = x + 0.5f, fy = y + 0.5f;
            float lx = mirrored ? w - fx : fx;
            float a = mask[(size_t)y * w + x];
            // The mat fades in over the floor it lies on, so it joins the ground.
            a *= pieceSmoothStep(64.0f, 84.0f, lx);
            float depth = fy - floorY;
            surfacePoint p = earthAt(lx, fy, depth, lipBottom(lx) - fy);
            if (a < 0.99f)
            {
                // Roots: thin strands from under the lip, swaying down the face.
                float best = 0.0f;
                pieceColour root = {0.0f, 0.0f, 0.0f};
                for (int k = 0; k < 7; ++k)
                {
                    float top = floorY + 10.0f;
                    float length = 30.0f + 70.0f * pieceHash(k, 1, 311);
                    float startX = brinkX - 4.0f + 14.0f * pieceHash(k, 2, 311);
                    if (fy < top || fy > top + length)
                        continue;
                    float t = (fy - top) / length;
                    float cx = startX + 0.18f * (fy - top) + 3.0f * std::sin(fy * 0.12f + k * 1.7f) * t;
                    float thickness = (1.6f + 1.2f * pieceHash(k, 3, 311)) * (1.0f - 0.7f * t);
                    float cover = pieceSmoothStep(thickness + 0.8f, thickness - 0.2f, std::fabs(lx - cx));
                    if (cover > best)
                    {
                        best = cover;
                        root = pieceScale({0.42f, 0.31f, 0.2f}, 0.75f + 0.3f * pieceHash(k, 4, 311));
                    }
                }
                // Grass hanging over the brink in a few tufts.
                float hang = 0.0f;
                if (lx > brinkX - 6.0f && lx < lipEnd(floorY) + 2.0f)
                {
                    float blade = 4.0f + 14.0f * pieceNoise(lx, 0.0f, 3.0f, 3.0f, 128, 321) * pieceHash((int)lx, 0, 322);
                    float below = fy - lipBottom(lx);
                    if (below > -1.0f && below < blade)
                        hang = 1.0f - pieceSmoothStep(blade - 1.5f, blade, below);
                }
                if (hang > best)
                {
                    best = hang;
                    root = pieceScale({0.18f, 0.32f, 0.14f}, 0.7f);
                }
                if (best > a)
                {
                    p.colour = pieceMix(root, p.colour, a);
                    p.height = 2.0f;
                    a = best;
                }
            }
            piece.colour.set(x, y, p.colour, a);
            piece.heights.at(x, y) = a * p.height;
        }
}

// Two weathered posts with a cross brace in every 128 pixels of height, so
// pieces stacked on end continue each other; they stand under a platform.
void drawPosts(drawnPiece& piece)
{
    int w = piece.colour.width, h = piece.colour.height;
    const float postHalf = 7.0f;
    float left = 18.0f, right = w - 18.0f;
    auto braceDistance = [&](float x, float y) {
        float ly = std::fmod(y, 128.0f);
        float t = (x - left) / (right - left);
        float down = std::fabs(ly - 128.0f * t), up = std::fabs(ly - 128.0f * (1.0f - t));
        // Distance across the brace, measured upright, scaled to its slope.
        float slope = 128.0f / (right - left);
        return std::min(down, up) / std::sqrt(1.0f + slope * slope);
    };
    std::vector<float> mask = coverage(w, h, [&](float x, float y) {
        bool post = std::fabs(x - left) < postHalf || std::fabs(x - right) < postHalf;
        bool brace = x > left && x < right && braceDistance(x, y) < 4.0f;
        return post || brace;
    });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = std::min(std::fabs(fx - left), std::fabs(fx - right));
            bool post = d < postHalf;
            float edge = post ? postHalf - d : 4.0f - braceDistance(fx, fy);
            // The grain runs along the post: sample the wood turned on end.
            surfacePoint p = grainAt(fy, fx, edge);
            // In the shade of the platform above, the braces behind the posts.
            p.colour = pieceScale(p.colour, post ? 0.6f : 0.45f);
            float a = mask[(size_t)y * w + x];
            piece.colour.set(x, y, p.colour, a);
            piece.heights.at(x, y) = a * p.height;
        }
}

// A column of rough stones laid in courses of 32, staggered, under a rock
// ledge; the courses repeat every 128 so pieces stack.
void drawColumn(drawnPiece& piece)
{
    int w = piece.colour.width, h = piece.colour.height;
    float half = w * 0.16f + 8.0f;
    float centre = w * 0.5f;
    auto sideAt = [&](float y) { return half + 3.0f * (pieceNoise(0.0f, y, 8.0f, 8.0f, 128, 331) - 0.5f); };
    std::vector<float> mask = coverage(w, h, [&](float x, float y) { return std::fabs(x - centre) < sideAt(y); });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float fx = x + 0.5f, fy = y + 0.5f;
            float ly = std::fmod(fy, 128.0f);
            int course = (int)(ly / 32.0f);
            float shift = (course % 2) ? half * 0.5f : 0.0f;
            float stoneWidth = half;
            float sx = std::fmod(fx - centre + 4.0f * half + shift, stoneWidth);
            float joint = std::min({std::fmod(ly, 32.0f), 32.0f - std::fmod(ly, 32.0f), sx, stoneWidth - sx});
            float mortar = 1.0f - pieceSmoothStep(1.0f, 2.5f, joint);
            float side = sideAt(fy);
            float u = (fx - centre) / side;
            float round = std::sqrt(std::max(0.0f, 1.0f - u * u));
            surfacePoint p = rockAt(fx, ly, 60.0f, side - std::fabs(fx - centre));
            p.colour = pieceScale(p.colour, (0.65f + 0.35f * round - 0.15f * u) * 0.7f);
            p.colour = pieceMix(p.colour, {0.06f, 0.06f, 0.07f}, mortar * 0.8f);
            float a = mask[(size_t)y * w + x];
            piece.colour.set(x, y, p.colour, a);
            piece.heights.at(x, y) = a * (p.height * 0.5f + 8.0f * round - 4.0f * mortar);
        }
}

// The exit: a stone arch with a plank door standing ajar on warm light, a
// lantern on a bracket at each side. The sill is at y 500 (set 12 into the
// floor); the opening is 144 wide and 322 high, room for the hero.
void drawGate(drawnPiece& piece)
{
    int w = piece.colour.width, h = piece.colour.height;
    const float cx = 128.0f, springY = 250.0f, sill = 500.0f;
    const float outer = 100.0f, inner = 72.0f;
    const float lanternY = 236.0f, lanternXs[2] = {14.0f, 242.0f};
    auto inArch = [&](float x, float y) {
        if (y > sill + 12.0f)
            return false;
        float dx = x - cx;
        if (y >= springY)
            return std::fabs(dx) < outer;
        return std::hypot(dx, y - springY) < outer;
    };
    auto inOpening = [&](float x, float y) {
        float dx = x - cx;
        if (y > sill)
            return false;
        if (y >= springY)
            return std::fabs(dx) < inner;
        return std::hypot(dx, y - springY) < inner;
    };
    auto inLantern = [&](float x, float y, float lx) {
        bool bracket = std::fabs(y - (lanternY - 26.0f)) < 2.5f && (x - lx) * (cx - lx) > -2.0f &&
                       std::fabs(x - lx) < std::fabs(cx - lx) - outer + 6.0f;
        bool hook = std::fabs(x - lx) < 1.5f && y > lanternY - 28.0f && y < lanternY - 12.0f;
        bool cap = std::fabs(x - lx) < 7.0f - (lanternY - 10.0f - y) * 0.5f && y > lanternY - 14.0f &&
                   y < lanternY - 8.0f;
        bool body = std::fabs(x - lx) < 6.0f && y >= lanternY - 8.0f && y < lanternY + 10.0f;
        bool base = std::fabs(x - lx) < 7.0f && y >= lanternY + 10.0f && y < lanternY + 13.0f;
        return bracket || hook || cap || body || base;
    };
    std::vector<float> mask = coverage(w, h, [&](float x, float y) {
        return inArch(x, y) || inLantern(x, y, lanternXs[0]) || inLantern(x, y, lanternXs[1]);
    });
    const pieceColour warm = {1.0f, 0.72f, 0.36f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float fx = x + 0.5f, fy = y + 0.5f;
            float dx = fx - cx;
            float a = mask[(size_t)y * w + x];
            surfacePoint p = {{0.0f, 0.0f, 0.0f}, 0.0f};
            if (inOpening(fx, fy))
            {
                // The left leaf closed, the right one swung in: light beyond.
                bool leftLeaf = dx < 0.0f;
                bool rightLeaf = dx >= 44.0f;
                if (leftLeaf || rightLeaf)
                {
                    float plankX = leftLeaf ? fx : fx * 2.0f;
                    surfacePoint wood = grainAt(fy, plankX, 6.0f);
                    float seam = std::fmod(plankX - cx + 200.0f, 24.0f) < 2.0f ? 1.0f : 0.0f;
                    float band = (std::fabs(fy - 300.0f) < 5.0f || std::fabs(fy - 440.0f) < 5.0f) ? 1.0f : 0.0f;
                    pieceColour c = pieceScale(wood.colour, rightLeaf ? 0.55f : 0.8f);
                    c = pieceMix(c, {0.06f, 0.04f, 0.03f}, seam);
                    c = pieceMix(c, {0.2f, 0.2f, 0.22f}, band);
                    float ring = std::fabs(std::hypot(fx - (cx - 12.0f), fy - 380.0f) - 6.0f) < 1.5f ? 1.0f : 0.0f;
                    c = pieceMix(c, {0.45f, 0.42f, 0.36f}, ring);
                    // Light from the gap spills along the leaves' edges.
                    float spill = 1.0f - pieceSmoothStep(0.0f, 24.0f, std::fabs(dx - (leftLeaf ? 0.0f : 44.0f)));
                    c = pieceMix(c, warm, 0.35f * spill);
                    p = {c, wood.height - seam * 3.0f + band * 3.0f + ring * 2.0f};
                }
                else
                {
                    // The lit gap: bright in its middle, warmer toward its edges.
                    float t = std::fabs(dx - 22.0f) / 22.0f;
                    p = {pieceMix({1.0f, 0.93f, 0.7f}, warm, t), 0.0f};
                }
            }
            else if (inArch(fx, fy))
            {
                // Voussoirs round the arch, blocks of 40 down its sides.
                float blockEdge;
                if (fy < springY)
                {
                    float angle = std::atan2(fy - springY, dx);
                    float along = std::fmod(angle * 180.0f / 3.14159265f + 360.0f, 15.0f);
                    float r = std::hypot(dx, fy - springY);
                    blockEdge = std::min({along * r * 0.0174f, (15.0f - along) * r * 0.0174f, r - inner, outer - r});
                }
                else
                {
                    float ly = std::fmod(fy - springY, 40.0f);
                    float shift = ((int)((fy - springY) / 40.0f) % 2) ? 14.0f : 0.0f;
                    float side = std::fabs(dx) - inner;
                    float lx = std::fmod(side + shift + 28.0f, 28.0f);
                    blockEdge = std::min({ly, 40.0f - ly, lx, 28.0f - lx, side, outer - std::fabs(dx)});
                }
                float mortar = 1.0f - pieceSmoothStep(1.0f, 2.5f, blockEdge);
                surfacePoint stone = stoneAt(fx, fy, 0.0f, blockEdge);
                pieceColour c = pieceScale(stone.colour, 0.95f);
                c = pieceMix(c, {0.07f, 0.07f, 0.08f}, mortar);
                // The lanterns light the stone near them.
                for (float lx : lanternXs)
                {
                    float glow = 1.0f - pieceSmoothStep(0.0f, 70.0f, std::hypot(fx - lx, fy - lanternY));
                    c = pieceMix(c, pieceMix(c, warm, 0.6f), glow);
                }
                p = {c, stone.height - 3.0f * mortar};
            }
            else
            {
                bool lit = false;
                for (float lx : lanternXs)
                    if (std::fabs(fx - lx) < 5.0f && fy >= lanternY - 6.0f && fy < lanternY + 9.0f)
                        lit = true;
                p = lit ? surfacePoint{{1.0f, 0.86f, 0.5f}, 1.0f} : surfacePoint{{0.12f, 0.12f, 0.13f}, 2.0f};
            }
            // A soft halo round each lantern over the clear picture.
            if (a < 1.0f)
                for (float lx : lanternXs)
                {
                    float halo = 0.45f * (1.0f - pieceSmoothStep(6.0f, 26.0f, std::hypot(fx - lx, fy - lanternY)));
                    if (halo > a)
                    {
                        p.colour = pieceMix(warm, p.colour, a / halo);
                        a = halo;
                    }
                }
            piece.colour.set(x, y, p.colour, a);
            piece.heights.at(x, y) = a * p.height;
        }
}

bool drawBarrier(const std::string& root, const std::string& name, const std::string& material,
                 const std::string& shape)
{
    std::string path = root + "/base/barriers/" + name + ".barrier";
    barrierFile file;
    if (!readBarrierFile(path, file))
    {
        std::fprintf(stderr, "contentgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string colourPath = root + "/" + file.surfaceMap;
    std::string normalPath = root + "/" + file.normalMap;
    drawnPiece piece(file.width, file.height);
    if (shape == "grass")
        drawGrass(piece);
    else if (shape == "fence")
        drawFence(piece);
    else if (shape == "pillar")
        drawPillar(piece);
    else if (shape == "lipLeft" || shape == "lipRight")
        drawLip(piece, shape == "lipLeft");
    else if (shape == "posts")
        drawPosts(piece);
    else if (shape == "column")
        drawColumn(piece);
    else if (shape == "gate")
        drawGate(piece);
    else
        drawSolid(piece, file, material, shape);
    return pieceWriteCutOut(colourPath, normalPath, piece.colour, piece.heights);
}

bool generateBarriers(const std::string& baseFolder)
{
    std::string description = pieceDescriptionFolder(baseFolder) + "/barriers.txt";
    std::vector<std::vector<std::string>> lines = pieceReadDescription(description);
    if (lines.empty())
        return false;
    if (!pf_createFolders(baseFolder + "/surfaces/barriers"))
        return false;
    std::string root = baseFolder + "/..";
    for (const std::vector<std::string>& f : lines)
        if (f[0] == "barrier" && (f.size() < 4 || !drawBarrier(root, f[1], f[2], f[3])))
            return false;
    return true;
}
}

static contentGenerator reg("barriers", &generateBarriers);
