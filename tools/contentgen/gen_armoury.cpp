// The pictures of the weapons, projectiles and powerups, with normal maps
// where the game lights them, painted from armoury/pictures.txt: shapes with
// a colour, a height and a shine, softly lit by their own relief.
#include "contentgen.h"
#include "pieceImage.h"

#include "platform/pf_folders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One description line split into words: w[0] names the shape or finish and its parameters count
// from w[1].
typedef std::vector<std::string> words;

// One picture being painted: colour and coverage, relief and shine.
struct canvas
{
    pieceImage colour;
    pieceHeights heights;
    // One value a pixel, row by row, read at y * width + x. It has to keep the size of colour and
    // heights, since paint and lightByRelief walk all three together.
    std::vector<float> shine;

    canvas(int w, int h) : colour(w, h), heights(w, h), shine((size_t)w * h, 0.0f) {}
};

// What a shape says about one point: its signed distance (negative inside)
// and how high it stands there, from 0 at its rim to 1.
struct sample
{
    // In pixels, because paint turns the last half pixel on either side of the rim into partial
    // coverage.
    float distance;
    float profile;
};
typedef std::function<sample(float x, float y)> shapeFunction;

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Across a round body: 1 on its axis, 0 at its edge.
float roundProfile(float offset, float radius) { return std::sqrt(clamp01(1.0f - (offset * offset) / (radius * radius))); }

// Rounded rectangle: d = |max(q, 0)| + min(max(q.x, q.y), 0) - round, q = |p - c| - half + round.
float boxDistance(float x, float y, float x0, float y0, float x1, float y1, float round)
{
    float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // A radius larger than half the shorter side is cut down to it: a 20 by 8 box with round 10
    // gets 4, which makes its ends half circles.
    round = std::min(round, std::min(hx, hy));
    float qx = std::fabs(x - (x0 + x1) * 0.5f) - hx + round;
    float qy = std::fabs(y - (y0 + y1) * 0.5f) - hy + round;
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    // With round 0, a point 3 right of and 4 below a corner has q = (3, 4) and gets 5. Inside, q =
    // (-2, -6) gets -2, the depth to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f) - round;
}

// A slab's bevel: its height rises over `bevel` pixels from the edge.
float bevelProfile(float distance, float bevel) { return pieceSmoothStep(0.0f, std::max(bevel, 1.5f), -distance); }

float segmentDistance(float x, float y, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // The nearest place on the segment, held between its ends, so strokes end round. From (0, 0)
    // to (10, 0), the point (13, 4) gives t = 1.3, cut to 1, and a distance of 5. A segment of no
    // length acts as a single point.
    float t = len2 > 0.0f ? clamp01(((x - x0) * dx + (y - y0) * dy) / len2) : 0.0f;
    float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// A convex polygon: the largest distance outside any of its edges.
float polygonDistance(float x, float y, const float* px, const float* py, int n)
{
    // Twice the signed area; only its sign is used, so the corners may be listed in either
    // direction.
    float area = 0.0f;
    for (int i = 0; i < n; ++i)
        area += px[i] * py[(i + 1) % n] - px[(i + 1) % n] * py[i];
    float side = area < 0.0f ? -1.0f : 1.0f;
    float most = -1e9f;
    for (int i = 0; i < n; ++i)
    {
        float ex = px[(i + 1) % n] - px[i], ey = py[(i + 1) % n] - py[i];
        float len = std::sqrt(ex * ex + ey * ey);
        // Repeated corners have no direction to take a normal from. Skipping them lets a
        // four-corner poly with one corner given twice draw a triangle.
        if (len <= 0.0f)
            continue;
        // Outward normal of edge i for a polygon wound with `side`.
        float nx = side * ey / len, ny = -side * ex / len;
        // The largest value wins because a point is inside only when it lies behind every edge.
        // Beyond a corner this is less than the true distance, which keeps corners sharp.
        most = std::max(most, (x - px[i]) * nx + (y - py[i]) * ny);
    }
    return most;
}

// A missing word, or one that does not start with a number, reads as 0, so optional trailing
// parameters can be left out without a check.
float number(const words& w, size_t i) { return i < w.size() ? (float)std::atof(w[i].c_str()) : 0.0f; }

// The shape a line describes; its colour, height and shine follow its
// geometry. False for an unknown or short line.
bool readShape(const words& w, shapeFunction& shape, size_t& material)
{
    // Needs at least one word in the line. Each branch checks the word count first, so that the
    // geometry and the five material words after it are present.
    const std::string& kind = w[0];
    auto n = [&](size_t i) { return number(w, i); };
    if (kind == "box" && w.size() >= 11)
    {
        float x0 = n(1), y0 = n(2), x1 = n(3), y1 = n(4), round = n(5);
        // Captured by value, because the function is called after readShape has returned and its
        // locals are gone.
        shape = [=](float x, float y) {
            float d = boxDistance(x, y, x0, y0, x1, y1, round);
            return sample{d, bevelProfile(d, round)};
        };
        // Index of the first of five words: red, green, blue, height, shine. For a box they are
        // words 6 to 10, hence the minimum of 11 words; a new shape must keep the two in step.
        material = 6;
    }
    else if (kind == "tube" && w.size() >= 10)
    {
        float x0 = n(1), y0 = n(2), x1 = n(3), y1 = n(4);
        shape = [=](float x, float y) {
            // The tube lies along x: its roundness depends on y alone, and its ends are cut
            // square.
            return sample{boxDistance(x, y, x0, y0, x1, y1, 0.0f), roundProfile(y - (y0 + y1) * 0.5f, (y1 - y0) * 0.5f)};
        };
        material = 5;
    }
    else if (kind == "taper" && w.size() >= 11)
    {
        float x0 = n(1), x1 = n(2), cy = n(3), r0 = n(4), r1 = n(5);
        shape = [=](float x, float y) {
            // The radius runs evenly from r0 to r1: from x 10 to 30 with radii 4 and 8, it is 5 at
            // x = 15. x0 must lie left of x1 for the end test below to have an inside.
            float r = r0 + (r1 - r0) * clamp01((x - x0) / (x1 - x0));
            float d = std::max(std::fabs(y - cy) - r, std::max(x0 - x, x - x1));
            return sample{d, roundProfile(y - cy, r)};
        };
        material = 6;
    }
    else if (kind == "disc" && w.size() >= 10)
    {
        float cx = n(1), cy = n(2), rx = n(3), ry = n(4);
        shape = [=](float x, float y) {
            float qx = (x - cx) / rx, qy = (y - cy) / ry;
            float len = std::sqrt(qx * qx + qy * qy);
            // Exact for a circle, approximate for an ellipse. One pixel beyond the long end of a
            // 20 by 5 disc it gives 0.25 instead of 1, so the edge is softer there.
            return sample{(len - 1.0f) * std::min(rx, ry), std::sqrt(clamp01(1.0f - len * len))};
        };
        material = 5;
    }
    else if (kind == "stroke" && w.size() >= 11)
    {
        // The line gives the stroke's full width; the geometry needs half of it.
        float x0 = n(1), y0 = n(2), x1 = n(3), y1 = n(4), r = n(5) * 0.5f;
        shape = [=](float x, float y) {
            float d = segmentDistance(x, y, x0, y0, x1, y1);
            return sample{d - r, roundProfile(d, r)};
        };
        material = 6;
    }
    else if (kind == "poly" && w.size() >= 15)
    {
        float px[4] = {n(1), n(3), n(5), n(7)}, py[4] = {n(2), n(4), n(6), n(8)};
        float round = n(9);
        shape = [=](float x, float y) {
            float d = polygonDistance(x, y, px, py, 4);
            return sample{d, bevelProfile(d, round)};
        };
        material = 10;
    }
    else
        return false;
    return true;
}

// Coverage from the distance at the pixel's centre: a one-pixel soft edge.
void paint(canvas& c, const shapeFunction& shape, pieceColour colour, float height, float shine)
{
    for (int y = 0; y < c.colour.height; ++y)
        for (int x = 0; x < c.colour.width; ++x)
        {
            sample s = shape(x + 0.5f, y + 0.5f);
            // Full from half a pixel inside the rim, none from half a pixel outside; a distance of
            // 0.25 gives 0.25.
            float cover = clamp01(0.5f - s.distance);
            if (cover <= 0.0f)
                continue;
            float* p = c.colour.at(x, y);
            p[0] += (colour.r - p[0]) * cover;
            p[1] += (colour.g - p[1]) * cover;
            p[2] += (colour.b - p[2]) * cover;
            p[3] = cover + p[3] * (1.0f - cover);
            float& h = c.heights.at(x, y);
            // The rim already stands at 35% of the height: for height 10 it is 3.5, and a profile
            // of 0.5 gives 6.75. The new height replaces the old one by coverage instead of adding
            // to it, so a later, lower shape cuts into an earlier one.
            h += (height * (0.35f + 0.65f * s.profile) - h) * cover;
            float& sh = c.shine[(size_t)y * c.colour.width + x];
            sh += (shine - sh) * cover;
        }
}

// Lit from the upper left, toward the viewer: diffuse from the relief's
// normals and a highlight where a shiny surface turns to the light.
void lightByRelief(canvas& c)
{
    // Close to unit length, with y pointing down the picture, so the negative x and y place the
    // light at the upper left.
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    for (int y = 0; y < c.colour.height; ++y)
        for (int x = 0; x < c.colour.width; ++x)
        {
            auto h = [&](int sx, int sy) {
                // Neighbours beyond the border read the border pixel itself, so the slope there
                // comes from one side only.
                sx = std::max(0, std::min(c.colour.width - 1, sx));
                sy = std::max(0, std::min(c.colour.height - 1, sy));
                return c.heights.at(sx, sy);
            };
            float nx = -(h(x + 1, y) - h(x - 1, y)) * 0.5f, ny = -(h(x, y + 1) - h(x, y - 1)) * 0.5f, nz = 1.0f;
            float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len;
            ny /= len;
            nz /= len;
            // Flat ground has n = (0, 0, 1) and a diffuse of 0.66, which scales its colour by
            // about 0.95. Its rz is also 0.66, and the 24th power leaves practically no highlight;
            // that needs a slope facing the light.
            float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            // The reflection of the light about n, seen from straight ahead: r.z = 2 (n.l) n.z - l.z.
            float rz = 2.0f * diffuse * nz - lz;
            float highlight = std::pow(clamp01(rz), 24.0f) * c.shine[(size_t)y * c.colour.width + x];
            float* p = c.colour.at(x, y);
            for (int k = 0; k < 3; ++k)
                p[k] = p[k] * (0.55f + 0.6f * diffuse) + 0.8f * highlight;
        }
}

void applyGrain(canvas& c, const words& w)
{
    float x0 = number(w, 1), y0 = number(w, 2), x1 = number(w, 3), y1 = number(w, 4);
    float amount = number(w, 5), cellX = number(w, 6), cellY = number(w, 7);
    uint32_t seed = (uint32_t)number(w, 8);
    // The rectangle is clipped to the picture, so it may reach past the borders or miss it
    // entirely.
    for (int y = std::max(0, (int)y0); y < std::min(c.colour.height, (int)std::ceil(y1)); ++y)
        for (int x = std::max(0, (int)x0); x < std::min(c.colour.width, (int)std::ceil(x1)); ++x)
        {
            // Noise of 0.5 changes nothing; 0.75 with amount 0.2 multiplies by 1.1. The three
            // channels share the factor, which keeps the hue, and alpha is left alone.
            float g = 1.0f + amount * (pieceNoise((float)x, (float)y, cellX, cellY, 4096, seed) - 0.5f) * 2.0f;
            float* p = c.colour.at(x, y);
            for (int k = 0; k < 3; ++k)
                p[k] *= g;
        }
}

void applyFade(canvas& c, const words& w)
{
    // Alpha is kept up to x0 and gone from x1 on. With x1 left of x0 the fade runs leftwards
    // instead.
    float x0 = number(w, 1), x1 = number(w, 2);
    for (int y = 0; y < c.colour.height; ++y)
        for (int x = 0; x < c.colour.width; ++x)
            c.colour.at(x, y)[3] *= 1.0f - clamp01((x + 0.5f - x0) / (x1 - x0));
}

void applyGlow(canvas& c, const words& w)
{
    float cx = number(w, 1), cy = number(w, 2), radius = number(w, 3);
    pieceColour colour = {number(w, 4) / 255.0f, number(w, 5) / 255.0f, number(w, 6) / 255.0f};
    for (int y = 0; y < c.colour.height; ++y)
        for (int x = 0; x < c.colour.width; ++x)
        {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Falls to about 37% at the radius and 2% at twice the radius, so the glow reaches
            // well beyond it.
            float g = std::exp(-(dx * dx + dy * dy) / (radius * radius));
            float* p = c.colour.at(x, y);
            // Straight alpha: the glow's light over what lies beneath.
            float a = p[3] + g * (1.0f - p[3]);
            if (a <= 0.0f)
                continue;
            // Over an opaque pixel a is 1, so the glow is simply added and may push a channel
            // above 1. Over an empty one a equals g, and the result is the glow's own colour.
            p[0] = (p[0] * p[3] + colour.r * g) / a;
            p[1] = (p[1] * p[3] + colour.g * g) / a;
            p[2] = (p[2] * p[3] + colour.b * g) / a;
            p[3] = std::min(1.0f, a);
        }
}

void applyOutline(canvas& c)
{
    pieceImage before = c.colour;
    for (int y = 0; y < c.colour.height; ++y)
        for (int x = 0; x < c.colour.width; ++x)
        {
            if (before.at(x, y)[3] < 0.5f)
                continue;
            float least = 1.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    int sx = x + dx, sy = y + dy;
                    bool inside = sx >= 0 && sy >= 0 && sx < c.colour.width && sy < c.colour.height;
                    // Outside the picture counts as clear, so a shape cut off by the border is
                    // outlined there too.
                    least = std::min(least, inside ? before.at(sx, sy)[3] : 0.0f);
                }
            // The line is drawn inside the shape by darkening its rim pixels, so the silhouette
            // does not grow. It follows the alpha at this step, so an earlier fade or glow moves
            // it.
            if (least < 0.5f)
                for (int k = 0; k < 3; ++k)
                    c.colour.at(x, y)[k] *= 0.55f;
        }
}

struct pictureJob
{
    std::string file;
    // Stays empty when the picture has no normalmap line, and writePicture then writes the colour
    // picture only.
    std::string normalFile;
    float normalStrength = 0.0f;
    int width = 0, height = 0;
    // Kept in file order, because later shapes cover earlier ones and each finish works on the
    // result so far.
    std::vector<words> steps;
};

bool writePicture(const std::string& base, const pictureJob& job)
{
    canvas c(job.width, job.height);
    bool lit = false;
    for (const words& w : job.steps)
    {
        shapeFunction shape;
        size_t material = 0;
        if (readShape(w, shape, material))
        {
            pieceColour colour = {number(w, material) / 255.0f, number(w, material + 1) / 255.0f,
                                  number(w, material + 2) / 255.0f};
            paint(c, shape, colour, number(w, material + 3), number(w, material + 4));
            continue;
        }
        // The finishes come after the shapes: light the relief once, first.
        if (!lit)
        {
            // Done only once, since a second pass would shade the shaded colours again. A shape
            // listed after the first finish therefore keeps its flat colour, though its height
            // still enters the normal map.
            lightByRelief(c);
            lit = true;
        }
        if (w[0] == "grain")
            applyGrain(c, w);
        else if (w[0] == "fade")
            applyFade(c, w);
        else if (w[0] == "glow")
            applyGlow(c, w);
        else if (w[0] == "outline")
            applyOutline(c);
        else
        {
            // A known shape with too few words also ends up here, because readShape refuses it.
            std::fprintf(stderr, "contentgen: %s: unknown step %s\n", job.file.c_str(), w[0].c_str());
            return false;
        }
    }
    // A picture made of shapes alone has met no finish, so it is lit here.
    if (!lit)
        lightByRelief(c);
    pieceBleed(c.colour);
    std::string path = base + "/" + job.file;
    // The folder has to exist before the picture is written. The path always holds a slash, from
    // joining base and file.
    if (!pf_createFolders(path.substr(0, path.rfind('/'))) || !pieceWritePng(path, c.colour))
    {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    if (job.normalFile.empty())
        return true;
    // Uses the same heights that lit the picture; the finishes change colour and alpha but not the
    // relief.
    pieceImage normals = pieceNormalMap(c.heights, job.normalStrength * 0.25f, false, &c.colour);
    pieceBleed(normals);
    if (!pieceWritePng(base + "/" + job.normalFile, normals))
    {
        std::fprintf(stderr, "contentgen: cannot write %s\n", job.normalFile.c_str());
        return false;
    }
    return true;
}

bool generateArmoury(const std::string& base)
{
    std::vector<words> lines = pieceReadDescription(base + "/../tools/contentgen/armoury/pictures.txt");
    if (lines.empty())
    {
        std::fprintf(stderr, "contentgen: armoury/pictures.txt is missing or empty\n");
        return false;
    }
    std::vector<pictureJob> jobs;
    for (const words& w : lines)
    {
        // A picture line with fewer than four words is not taken as a new picture: it fails as the
        // first line, and later becomes a step that writePicture rejects.
        if (w[0] == "picture" && w.size() >= 4)
        {
            jobs.push_back(pictureJob());
            jobs.back().file = w[1];
            jobs.back().width = std::atoi(w[2].c_str());
            jobs.back().height = std::atoi(w[3].c_str());
        }
        else if (jobs.empty())
        {
            std::fprintf(stderr, "contentgen: armoury: %s before the first picture\n", w[0].c_str());
            return false;
        }
        else if (w[0] == "normalmap" && w.size() >= 3)
        {
            // Stored with the picture and not among its steps, so the line may stand anywhere
            // below its picture line; a second one replaces the first.
            jobs.back().normalFile = w[1];
            jobs.back().normalStrength = number(w, 2);
        }
        else
            jobs.back().steps.push_back(w);
    }
    bool ok = true;
    // writePicture stands before the && so that the remaining pictures are still made, and their
    // errors reported, after one fails.
    for (const pictureJob& job : jobs)
        ok = writePicture(base, job) && ok;
    return ok;
}

// A global object, so its constructor receives the name and the function at program start, before
// main runs.
contentGenerator reg("armoury", &generateArmoury);
}
