// The playable levels' interface pictures: shield, health, ammunition, lives,
// the four focus-mode icons, the game-over skull and the aiming cursor. Each is a few shapes
// (polygons, circles, strokes) painted with supersampled edges onto a clear
// canvas; clear texels take their neighbours' colour (the pieces' own
// clean-up) so filtering draws no dark rim.
#include "contentgen.h"
#include "platform/pf_folders.h"

#include "pieceImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Components run from 0 to 1 with straight alpha: r, g and b are not multiplied by a, and blend()
// does that weighting itself. The pictures fill this with bare braced lists, so the member order
// is part of the interface.
struct colour
{
    float r, g, b, a;
};

struct point
{
    float x, y;
};

// Shapes are given in a unit square (0..1 on both axes, y down) and scaled to
// the canvas, so each picture reads the same at any size.
class canvas
{
public:
    // The image must be square, because paint() reads only its width and uses it for both axes.
    explicit canvas(int size) : m_image(size, size) {}

    // Paints where inside() holds, with the colour shade() gives at that point.
    void paint(const std::function<bool(float, float)>& inside, const std::function<colour(float, float)>& shade)
    {
        // Sixteen samples per texel give edge coverage in steps of 1/16.
        const int grid = 4;
        int size = m_image.width;
        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                int hits = 0;
                // Samples sit at the centres of the sub-cells. On a 64 canvas, texel 10 is tested
                // first at 10.125 / 64, about 0.158.
                for (int sy = 0; sy < grid; ++sy)
                    for (int sx = 0; sx < grid; ++sx)
                        if (inside((x + (sx + 0.5f) / grid) / size, (y + (sy + 0.5f) / grid) / size))
                            ++hits;
                if (hits == 0)
                    continue;
                // The colour is taken once, at the texel's centre, which can lie just outside the
                // shape on an edge texel. A shade function must therefore give sensible values
                // slightly beyond its shape.
                colour c = shade((x + 0.5f) / size, (y + 0.5f) / size);
                // Coverage scales the colour's own alpha: 8 hits of 16 with alpha 0.5 blend at
                // 0.25.
                blend(m_image.at(x, y), c, c.a * hits / float(grid * grid));
            }
        }
    }

    // Flat colour version, which wraps the colour in a constant shade function so both kinds of
    // fill share one sampling loop.
    void paint(const std::function<bool(float, float)>& inside, colour c)
    {
        paint(inside, [c](float, float) { return c; });
    }

    // Clear texels take their neighbours' colour, then the picture is
    // written aside and renamed over the old one.
    bool writePng(const std::string& path)
    {
        pieceBleed(m_image);
        std::string temporary = path + ".tmp.png";
        // The rename runs only if the write succeeded, so a failed write leaves the old picture in
        // place.
        bool ok = pieceWritePng(temporary, m_image) && std::rename(temporary.c_str(), path.c_str()) == 0;
        if (!ok)
            std::remove(temporary.c_str());
        return ok;
    }

private:
    // Straight-alpha "over" onto an RGBA texel.
    static void blend(float* under, colour over, float alpha)
    {
        // Half-clear over half-clear gives 0.5 + 0.5 * 0.5 = 0.75.
        float outA = alpha + under[3] * (1.0f - alpha);
        // Both layers are fully clear here, and the divisions below would be by zero.
        if (outA <= 0.0f)
            return;
        // Each colour counts by the alpha it contributes. In the 0.5 over 0.5 case the weights are
        // 0.5 and 0.25 out of 0.75, so the new colour gets two thirds.
        under[0] = (over.r * alpha + under[0] * under[3] * (1.0f - alpha)) / outA;
        under[1] = (over.g * alpha + under[1] * under[3] * (1.0f - alpha)) / outA;
        under[2] = (over.b * alpha + under[2] * under[3] * (1.0f - alpha)) / outA;
        // Alpha is stored last because the three lines above still need the old value.
        under[3] = outA;
    }

    // Collects the shapes in paint order, so a later shape covers an earlier one. writePng() also
    // changes it, through the bleed.
    pieceImage m_image;
};

// --- Shapes -----------------------------------------------------------------------

std::function<bool(float, float)> circle(float cx, float cy, float radius)
{
    // Captured by value, since the returned function outlives this call's parameters. The same
    // holds for the other shape makers.
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

// Dividing by the radii turns the test into one against a unit circle, so neither radius may be
// zero.
std::function<bool(float, float)> ellipse(float cx, float cy, float rx, float ry)
{
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    };
}

// Even-odd rule, so a polygon may be concave.
std::function<bool(float, float)> polygon(std::vector<point> points)
{
    return [points](float x, float y) {
        bool inside = false;
        // j trails i by one and starts at the last point, which closes the outline without
        // repeating the first point. An empty list never enters the loop and contains nothing.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        {
            const point& a = points[i];
            const point& b = points[j];
            // Counts edges crossed by a ray going right from the sample. The strict comparison on
            // both ends counts a shared corner consistently and rejects horizontal edges before
            // the division, so b.y - a.y is not zero there.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

// A thick line with round ends: distance to the segment below half the width.
std::function<bool(float, float)> stroke(point a, point b, float width)
{
    return [=](float x, float y) {
        float vx = b.x - a.x, vy = b.y - a.y;
        // Position of the nearest point along the line, 0 at a and 1 at b. The two ends must
        // differ, or this divides zero by zero.
        float t = ((x - a.x) * vx + (y - a.y) * vy) / (vx * vx + vy * vy);
        // Clamping to the ends is what makes them round: past an end, the distance is measured to
        // that end point.
        t = std::max(0.0f, std::min(1.0f, t));
        float dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
        // Squared half width, so a width of 0.09 reaches 0.045 to each side.
        return dx * dx + dy * dy <= width * width * 0.25f;
    };
}

// Cuts b out of a, which turns two nested outlines into a rim, as in drawDefense() and the
// cursor's ring.
std::function<bool(float, float)> minus(std::function<bool(float, float)> a, std::function<bool(float, float)> b)
{
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

// A vertical gradient between two colours across [top, bottom].
std::function<colour(float, float)> gradient(colour top, colour bottom, float y0, float y1)
{
    return [=](float, float y) {
        // Beyond the range the end colours hold. y0 and y1 must differ. With 0.1 to 0.9, a y of
        // 0.5 gives t = 0.5, an even mix.
        float t = std::max(0.0f, std::min(1.0f, (y - y0) / (y1 - y0)));
        return colour{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
}

// A soft halo: alpha falling off with the distance from a centre.
void glow(canvas& c, float cx, float cy, float radius, colour tint)
{
    c.paint(circle(cx, cy, radius), [=](float x, float y) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
        // Squared falloff: halfway out only a quarter of the tint's alpha is left, so 0.35 becomes
        // about 0.09, and it reaches zero at the rim without a visible edge.
        float a = tint.a * (1.0f - d) * (1.0f - d);
        return colour{tint.r, tint.g, tint.b, a};
    });
}

// --- Pictures ---------------------------------------------------------------------

const colour dark = {0.08f, 0.06f, 0.05f, 0.85f};

// A positive inset shrinks the shield and a negative one grows it, so nested calls give borders.
// At 0.06 the upper left corner moves from (0.16, 0.12) to (0.22, 0.18) and the bottom tip from
// 0.92 to 0.836.
std::vector<point> shieldOutline(float inset)
{
    return {{0.16f + inset, 0.12f + inset}, {0.5f, 0.06f + inset * 1.2f}, {0.84f - inset, 0.12f + inset},
            {0.82f - inset, 0.48f}, {0.72f - inset * 0.8f, 0.70f}, {0.5f, 0.92f - inset * 1.4f},
            {0.28f + inset * 0.8f, 0.70f}, {0.18f + inset, 0.48f}};
}

// Painted back to front: dark border, light rim, darker face, then the bands and the boss.
// Reordering the calls would hide the smaller shapes.
void drawShield(canvas& c)
{
    c.paint(polygon(shieldOutline(-0.02f)), dark);
    c.paint(polygon(shieldOutline(0.0f)), gradient({0.86f, 0.66f, 0.42f, 1}, {0.45f, 0.28f, 0.16f, 1}, 0.1f, 0.9f));
    c.paint(polygon(shieldOutline(0.06f)), gradient({0.55f, 0.38f, 0.26f, 1}, {0.30f, 0.18f, 0.11f, 1}, 0.1f, 0.9f));
    // An iron cross band and a boss in the middle.
    c.paint(stroke({0.5f, 0.14f}, {0.5f, 0.84f}, 0.09f), gradient({0.80f, 0.72f, 0.60f, 1}, {0.42f, 0.36f, 0.30f, 1}, 0.1f, 0.9f));
    c.paint(stroke({0.24f, 0.40f}, {0.76f, 0.40f}, 0.09f), {0.70f, 0.62f, 0.52f, 1});
    c.paint(circle(0.5f, 0.40f, 0.11f), dark);
    c.paint(circle(0.5f, 0.40f, 0.09f), gradient({0.95f, 0.86f, 0.66f, 1}, {0.55f, 0.44f, 0.30f, 1}, 0.31f, 0.49f));
    c.paint(circle(0.47f, 0.37f, 0.025f), {1.0f, 0.97f, 0.88f, 0.8f});
}

std::function<bool(float, float)> heart(float scale)
{
    return [scale](float x, float y) {
        // The classic implicit heart, (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y up.
        float u = (x - 0.5f) / (0.36f * scale);
        // Negated because the canvas has y down and the formula y up. At scale 1 the heart's
        // middle line runs from y = 0.11 to 0.83.
        float v = -(y - 0.47f) / (0.36f * scale);
        float a = u * u + v * v - 1.0f;
        return a * a * a - u * u * v * v * v <= 0.0f;
    };
}

void drawHealth(canvas& c)
{
    // The same heart 8 percent larger, so only a thin dark edge stays visible around the red one.
    c.paint(heart(1.08f), dark);
    c.paint(heart(1.0f), gradient({0.95f, 0.22f, 0.20f, 1}, {0.45f, 0.03f, 0.05f, 1}, 0.15f, 0.85f));
    c.paint(ellipse(0.36f, 0.33f, 0.09f, 0.06f), {1.0f, 0.75f, 0.72f, 0.55f});
    c.paint(stroke({0.5f, 0.34f}, {0.5f, 0.60f}, 0.07f), {1.0f, 0.93f, 0.90f, 0.85f});
    c.paint(stroke({0.37f, 0.47f}, {0.63f, 0.47f}, 0.07f), {1.0f, 0.93f, 0.90f, 0.85f});
}

void drawBullet(canvas& c)
{
    // A shotgun shell standing upright: red hull, crimp, brass head.
    auto hull = polygon({{0.38f, 0.16f}, {0.62f, 0.16f}, {0.62f, 0.66f}, {0.38f, 0.66f}});
    c.paint(polygon({{0.35f, 0.12f}, {0.65f, 0.12f}, {0.68f, 0.90f}, {0.32f, 0.90f}}), dark);
    c.paint(hull, [](float x, float) {
        float t = (x - 0.38f) / 0.24f;
        // A sine across the width makes the hull look round: at the middle t = 0.5 gives full
        // light, at either side it falls to about 0.75.
        float light = 0.55f + 0.45f * std::sin(3.14159f * (0.15f + 0.7f * t));
        return colour{0.78f * light, 0.12f * light, 0.10f * light, 1};
    });
    c.paint(stroke({0.40f, 0.17f}, {0.60f, 0.17f}, 0.035f), {0.55f, 0.07f, 0.06f, 1});
    c.paint(polygon({{0.36f, 0.66f}, {0.64f, 0.66f}, {0.65f, 0.87f}, {0.35f, 0.87f}}), [](float x, float) {
        float t = (x - 0.35f) / 0.30f;
        float light = 0.55f + 0.45f * std::sin(3.14159f * (0.1f + 0.8f * t));
        return colour{0.95f * light, 0.76f * light, 0.36f * light, 1};
    });
    c.paint(stroke({0.36f, 0.72f}, {0.64f, 0.72f}, 0.02f), {0.50f, 0.38f, 0.16f, 1});
    c.paint(stroke({0.45f, 0.22f}, {0.45f, 0.62f}, 0.03f), {1.0f, 0.55f, 0.50f, 0.45f});
}

void drawBody(canvas& c)
{
    // The hero's bust: a tricorn hat over a head and shoulders.
    colour pale = {0.86f, 0.84f, 0.80f, 1};
    c.paint(polygon({{0.12f, 0.98f}, {0.24f, 0.70f}, {0.40f, 0.62f}, {0.60f, 0.62f}, {0.76f, 0.70f}, {0.88f, 0.98f}}), pale);
    c.paint(stroke({0.5f, 0.55f}, {0.5f, 0.66f}, 0.14f), pale);
    c.paint(ellipse(0.5f, 0.43f, 0.15f, 0.17f), pale);
    // The hat goes on after the head because it has to cover the top of it.
    colour hat = {0.30f, 0.26f, 0.24f, 1};
    c.paint(polygon({{0.14f, 0.30f}, {0.50f, 0.36f}, {0.86f, 0.30f}, {0.74f, 0.20f}, {0.60f, 0.07f}, {0.40f, 0.07f},
                     {0.26f, 0.20f}}), hat);
    c.paint(stroke({0.20f, 0.29f}, {0.80f, 0.29f}, 0.035f), {0.78f, 0.64f, 0.36f, 1});
}

void drawAttack(canvas& c)
{
    // Two crossed cutlasses.
    colour blade = {0.90f, 0.92f, 0.95f, 1}, hilt = {0.85f, 0.66f, 0.30f, 1};
    for (int side = 0; side < 2; ++side)
    {
        float s = side == 0 ? 1.0f : -1.0f;
        // Mirrors x about the centre line for the second pass: 0.22 stays on the first side and
        // becomes 0.78 on the other.
        auto mx = [s](float x) { return 0.5f + s * (x - 0.5f); };
        // Wider than the blade by 0.015 on each side. On the second pass this dark edge also
        // crosses the first blade and keeps the two apart.
        c.paint(stroke({mx(0.22f), 0.80f}, {mx(0.80f), 0.20f}, 0.09f), dark);
        c.paint(stroke({mx(0.30f), 0.72f}, {mx(0.80f), 0.20f}, 0.06f), blade);
        c.paint(stroke({mx(0.20f), 0.64f}, {mx(0.38f), 0.82f}, 0.06f), hilt);
        c.paint(stroke({mx(0.22f), 0.80f}, {mx(0.30f), 0.72f}, 0.06f), hilt);
    }
}

void drawDefense(canvas& c)
{
    c.paint(polygon(shieldOutline(-0.03f)), dark);
    // Only the rim between the two outlines is painted, so the dark base shows through between it
    // and the half-clear inner panel.
    c.paint(minus(polygon(shieldOutline(0.0f)), polygon(shieldOutline(0.08f))), {0.90f, 0.92f, 0.95f, 1});
    c.paint(polygon(shieldOutline(0.13f)), {0.70f, 0.78f, 0.90f, 0.55f});
}

void drawSight(canvas& c)
{
    auto eye = [](float x, float y) {
        float dx = (x - 0.5f) / 0.42f;
        // Half the eye's height at this x: 0.24 in the middle, falling along a parabola to zero at
        // the corners, x = 0.08 and 0.92.
        float half = 0.24f * (1.0f - dx * dx);
        return std::fabs(dx) <= 1.0f && std::fabs(y - 0.5f) <= half;
    };
    // The outline is the eye joined with copies shifted 0.02 left and right, so it widens the
    // shape sideways only.
    c.paint([&](float x, float y) { return eye(x, y - 0.0f) || eye(x + 0.02f, y) || eye(x - 0.02f, y); }, dark);
    c.paint(eye, {0.92f, 0.93f, 0.95f, 1});
    c.paint(circle(0.5f, 0.5f, 0.15f), {0.35f, 0.55f, 0.75f, 1});
    c.paint(circle(0.5f, 0.5f, 0.07f), {0.05f, 0.05f, 0.08f, 1});
    c.paint(circle(0.46f, 0.46f, 0.025f), {1, 1, 1, 0.9f});
}

void drawEnergy(canvas& c)
{
    std::vector<point> bolt = {{0.58f, 0.06f}, {0.26f, 0.54f}, {0.47f, 0.54f}, {0.38f, 0.94f}, {0.76f, 0.40f},
                               {0.54f, 0.40f}, {0.66f, 0.06f}};
    // The halo comes first so that the bolt and its shadow lie on top of it.
    glow(c, 0.5f, 0.5f, 0.48f, {1.0f, 0.85f, 0.35f, 0.35f});
    std::vector<point> shadow = bolt;
    for (point& p : shadow)
        p = {0.5f + (p.x - 0.5f) * 1.12f, 0.5f + (p.y - 0.5f) * 1.08f};
    c.paint(polygon(shadow), dark);
    c.paint(polygon(bolt), gradient({1.0f, 0.96f, 0.70f, 1}, {0.95f, 0.62f, 0.12f, 1}, 0.06f, 0.94f));
}

void drawDeath(canvas& c)
{
    // A horned skull in a red haze.
    glow(c, 0.5f, 0.48f, 0.50f, {0.75f, 0.08f, 0.04f, 0.85f});
    // Shared by the cranium and the jaw. It depends on y alone, so the two overlapping shapes join
    // without a seam.
    auto bodyShade = gradient({0.95f, 0.91f, 0.82f, 1}, {0.62f, 0.55f, 0.45f, 1}, 0.2f, 0.85f);
    // The horns are painted before the skull, which then covers their bases.
    for (int side = 0; side < 2; ++side)
    {
        float s = side == 0 ? 1.0f : -1.0f;
        auto mx = [s](float x) { return 0.5f + s * (x - 0.5f); };
        c.paint(polygon({{mx(0.30f), 0.34f}, {mx(0.18f), 0.20f}, {mx(0.12f), 0.05f}, {mx(0.24f), 0.16f},
                         {mx(0.38f), 0.28f}}), gradient({0.35f, 0.10f, 0.08f, 1}, {0.62f, 0.55f, 0.45f, 1}, 0.05f, 0.34f));
    }
    c.paint(ellipse(0.5f, 0.42f, 0.24f, 0.25f), bodyShade);
    c.paint(polygon({{0.33f, 0.52f}, {0.67f, 0.52f}, {0.63f, 0.78f}, {0.37f, 0.78f}}), bodyShade);
    colour hollow = {0.10f, 0.02f, 0.02f, 1};
    c.paint(ellipse(0.41f, 0.46f, 0.07f, 0.075f), hollow);
    c.paint(ellipse(0.59f, 0.46f, 0.07f, 0.075f), hollow);
    c.paint(circle(0.41f, 0.47f, 0.018f), {1.0f, 0.35f, 0.15f, 1});
    c.paint(circle(0.59f, 0.47f, 0.018f), {1.0f, 0.35f, 0.15f, 1});
    c.paint(polygon({{0.5f, 0.53f}, {0.47f, 0.61f}, {0.53f, 0.61f}}), hollow);
    for (int tooth = 0; tooth < 5; ++tooth)
    {
        float x = 0.40f + tooth * 0.05f;
        c.paint(stroke({x, 0.70f}, {x, 0.77f}, 0.012f), {0.25f, 0.18f, 0.14f, 1});
    }
    c.paint(stroke({0.38f, 0.70f}, {0.62f, 0.70f}, 0.012f), {0.25f, 0.18f, 0.14f, 1});
}

// The aiming cursor: a ring with four ticks and a dot, near white so the
// cursor's colour tints it, with a dark edge that shows on bright ground.
void drawCursor(canvas& c)
{
    // Here width is half the ring's thickness, while ticks() passes it on as a full stroke width.
    // That is why the calls below pair 0.07 with 0.14 and 0.035 with 0.07 to get equal thickness.
    auto ring = [](float width) { return minus(circle(0.5f, 0.5f, 0.36f + width), circle(0.5f, 0.5f, 0.36f - width)); };
    auto ticks = [](float width) {
        auto a = stroke({0.5f, 0.04f}, {0.5f, 0.28f}, width), b = stroke({0.5f, 0.72f}, {0.5f, 0.96f}, width);
        auto l = stroke({0.04f, 0.5f}, {0.28f, 0.5f}, width), r = stroke({0.72f, 0.5f}, {0.96f, 0.5f}, width);
        return [=](float x, float y) { return a(x, y) || b(x, y) || l(x, y) || r(x, y); };
    };
    colour edge = {0.05f, 0.05f, 0.05f, 0.8f}, light = {0.92f, 0.92f, 0.92f, 1};
    // All dark shapes go down before the light ones; otherwise the edge of a tick would cut across
    // the light ring.
    c.paint(ring(0.07f), edge);
    c.paint(ticks(0.14f), edge);
    c.paint(circle(0.5f, 0.5f, 0.09f), edge);
    c.paint(ring(0.035f), light);
    c.paint(ticks(0.07f), light);
    c.paint(circle(0.5f, 0.5f, 0.05f), light);
}

// One output image; its folder is relative to surfaces under the base folder.
struct picture
{
    const char* folder;
    const char* file;
    // Side in texels. The drawing functions work in unit coordinates, so it can change without
    // touching them.
    int size;
    void (*draw)(canvas&);
};

// A new picture needs a drawing function and a row here; generateGui() walks the table.
const picture pictures[] = {
    {"gui", "shield.png", 128, drawShield},         {"gui", "health.png", 128, drawHealth},
    {"gui", "bullet.png", 128, drawBullet},         {"gui", "body.png", 64, drawBody},
    {"gui", "attack_mode.png", 64, drawAttack},     {"gui", "defense_mode.png", 64, drawDefense},
    {"gui", "sight_mode.png", 64, drawSight},       {"gui", "energy_mode.png", 64, drawEnergy},
    {"gui", "death.png", 256, drawDeath},           {"cursor", "cursor1.png", 32, drawCursor},
};

// A folder that cannot be created ends the run at once, while a picture that cannot be written is
// reported and the rest are still tried. Either way the result is false.
bool generateGui(const std::string& base)
{
    bool ok = true;
    for (const picture& p : pictures)
    {
        std::string folder = base + "/surfaces/" + p.folder;
        // Runs for each row, so it must also succeed when an earlier row has already made the
        // folder.
        if (!pf_createFolders(folder))
            return false;
        std::string path = folder + "/" + p.file;
        // A fresh canvas per picture, so nothing carries over from the one before.
        canvas c(p.size);
        p.draw(c);
        if (!c.writePng(path))
        {
            std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

// Constructed at namespace scope, so no call in this code is needed to hand over the generator.
// The unnamed namespace keeps the name reg from clashing with the one in gen_fonts.cpp.
contentGenerator reg("gui", &generateGui);
}
