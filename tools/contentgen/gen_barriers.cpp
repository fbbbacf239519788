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
