// The title screens' backdrop: a dark moor under a stormy night sky, and the
// cloud layer that drifts over it (which tiles both ways, since it drifts
// on both axes).
#include "contentgen.h"
#include "platform/pf_folders.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int side = 512;
const float pi = 3.14159265f;

struct colour
{
    float r, g, b;
};

colour mix(const colour& a, const colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float smooth(float edge0, float edge1, float x)
{
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice that repeats every `period` cells, so an image of
// whole periods tiles. Integer hashing keeps it the same on every machine.
class periodicNoise
{
public:
    periodicNoise(int period, uint32_t seed) : m_period(period), m_seed(seed) {}

    // x and y in lattice cells.
    float at(float x, float y) const
    {
        int ix = static_cast<int>(std::floor(x));
        int iy = static_cast<int>(std::floor(y));
        float tx = smooth(0.0f, 1.0f, x - ix);
        float ty = smooth(0.0f, 1.0f, y - iy);
        float top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
        float bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }

private:
    float corner(int x, int y) const
    {
        uint32_t wx = static_cast<uint32_t>(((x % m_period) + m_period) % m_period);
        uint32_t wy = static_cast<uint32_t>(((y % m_period) + m_period) % m_period);
        uint32_t h = wx * 73856093u ^ wy * 19349663u ^ m_seed * 83492791u;
        h = (h ^ (h >> 15)) * 2246822519u;
        h ^= h >> 13;
        return static_cast<float>(h & 0xFFFF) / 65535.0f;
    }

    int m_period;
    uint32_t m_seed;
};

// Octaves of periodic noise over the image: 0 to 1, tiling across `side`.
float fractal(float x, float y, int baseCells, int octaves, uint32_t seed)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o)
    {
        periodicNoise noise(cells, seed + o);
        sum += weight * noise.at(x * cells / side, y * cells / side);
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    return sum / total;
}

struct picture
{
    std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0);

    void set(int x, int y, const colour& c, float alpha)
    {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
        p[0] = static_cast<uint8_t>(std::lround(clamp01(c.r / 255.0f) * 255.0f));
        p[1] = static_cast<uint8_t>(std::lround(clamp01(c.g / 255.0f) * 255.0f));
        p[2] = static_cast<uint8_t>(std::lround(clamp01(c.b / 255.0f) * 255.0f));
        p[3] = static_cast<uint8_t>(std::lround(clamp01(alpha) * 255.0f));
    }
};

// The height of a ridge line at column x, in pixels from the top.
float farRidge(float x)
{
    float u = 2.0f * pi * x / side;
    return 300.0f + 16.0f * std::sin(u + 0.5f) + 9.0f * std::sin(3.0f * u + 1.3f) +
           10.0f * (fractal(x, 0.0f, 16, 3, 31) - 0.5f);
}

float nearRidge(float x)
{
    float u = 2.0f * pi * x / side;
    return 372.0f + 22.0f * std::sin(2.0f * u + 2.0f) + 10.0f * std::sin(5.0f * u + 0.3f) +
           8.0f * (fractal(x, 0.0f, 32, 3, 37) - 0.5f);
}

// A broken watchtower on the far hills and three standing stones on the
// near moor: dark shapes against the sky.
bool onTower(float x, float y)
{
    const float centre = 318.0f, baseHalf = 9.0f, topHalf = 6.0f, height = 46.0f;
    float ground = farRidge(centre) + 4.0f;
    float up = ground - y;
    if (up < 0.0f || up > height + 4.0f)
        return false;
    // Tapering walls, then a broken top: one corner stands higher than the
    // rest, with a gap torn out of the middle.
    float half = baseHalf + (topHalf - baseHalf) * std::min(up, height) / height;
    float dx = x - centre;
    if (std::fabs(dx) > half)
        return false;
    if (up <= height - 8.0f)
        return true;
    if (dx < -2.0f)
        return up <= height + 4.0f - (dx + half) * 0.8f;
    return dx > 3.0f && up <= height - 2.0f;
}

// Standing stones leaning as the wind left them.
bool onStone(float x, float y)
{
    const struct
    {
        int x, halfWidth, height;
        float lean;  // pixels of sideways shift per pixel of height
    } stones[] = {{392, 3, 20, 0.15f}, {404, 2, 13, -0.1f}, {415, 4, 24, 0.05f}};
    for (const auto& s : stones)
    {
        float ground = nearRidge(s.x) + 3.0f;
        float up = ground - y;
        if (up < 0.0f || up > s.height)
            continue;
        float narrowing = 1.0f - 0.4f * up / s.height;
        if (std::fabs(x - (s.x + s.lean * up)) <= s.halfWidth * narrowing + 0.5f)
            return true;
    }
    return false;
}

enum region { sky, farHills, nearMoor };

region regionAt(float x, float y)
{
    if (y >= nearRidge(x) || onStone(x, y))
        return nearMoor;
    if (y >= farRidge(x) || onTower(x, y))
        return farHills;
    return sky;
}

colour colourOf(region r, int x, int y)
{
    const colour skyTop = {12, 14, 22}, skyLow = {52, 56, 70}, moonGlow = {64, 66, 76};
    const colour hills = {22, 24, 30}, heather = {26, 24, 22}, bog = {16, 19, 17}, bottom = {8, 9, 9};
    float far = farRidge(x), near = nearRidge(x);
    if (r == nearMoor)
    {
        // Patches of heather and wet ground, darker towards the viewer.
        float patch = fractal(x, y * 3.0f, 16, 4, 41);
        colour c = mix(bog, heather, smooth(0.35f, 0.65f, patch));
        c = mix(c, bottom, clamp01((y - near) / (side - near)) * 0.8f);
        float grain = fractal(x, y, 128, 2, 43) - 0.5f;
        return {c.r + grain * 10.0f, c.g + grain * 10.0f, c.b + grain * 8.0f};
    }
    if (r == farHills)
        return mix(hills, mix(hills, skyLow, 0.25f), clamp01((near - y) / 60.0f) * 0.5f);
    // Banks of storm cloud, lighter where the moon breaks through.
    colour c = mix(skyTop, skyLow, std::pow(clamp01(y / far), 1.6f));
    float bank = fractal(x, y * 2.5f, 8, 5, 51);
    c = mix(c, {c.r * 0.55f, c.g * 0.55f, c.b * 0.6f}, smooth(0.45f, 0.7f, bank));
    float dx = (x - 340.0f) / 150.0f, dy = (y - 230.0f) / 70.0f;
    float glow = std::exp(-(dx * dx + dy * dy)) * (1.0f - smooth(0.4f, 0.75f, bank));
    return mix(c, moonGlow, glow * 0.9f);
}

picture landscape()
{
    picture out;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // Four samples a pixel smooth the edges of the ridges and shapes.
            int count[3] = {0, 0, 0};
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f})
                    ++count[regionAt(x + sx, y + sy)];
            colour c = {0, 0, 0};
            for (int r = 0; r < 3; ++r)
            {
                if (count[r] == 0)
                    continue;
                colour part = colourOf(static_cast<region>(r), x, y);
                c = {c.r + part.r * count[r] / 4.0f, c.g + part.g * count[r] / 4.0f, c.b + part.b * count[r] / 4.0f};
            }
            out.set(x, y, c, 1.0f);
        }
    }
    return out;
}

// Ragged grey storm clouds with open sky between them.
picture clouds()
{
    picture out;
    const colour dark = {34, 36, 42}, light = {82, 86, 96};
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            float body = fractal(x, y, 4, 6, 61);
            float detail = fractal(x, y, 32, 3, 71);
            float alpha = smooth(0.42f, 0.72f, body) * 0.6f;
            colour c = mix(dark, light, clamp01((body - 0.45f) * 2.0f + (detail - 0.5f) * 0.6f));
            out.set(x, y, c, alpha);
        }
    }
    return out;
}

bool writeImage(const std::string& path, picture (*make)())
{
    std::string temporary = path + ".tmp";
    picture image = make();
    if (!pf_createFolders(path.substr(0, path.rfind('/'))) ||
        !stbi_write_png(temporary.c_str(), side, side, 4, image.rgba.data(), side * 4) ||
        std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool generateMainMenu(const std::string& base)
{
    bool ok = writeImage(base + "/surfaces/mainmenu/landscape.png", landscape);
    ok &= writeImage(base + "/surfaces/mainmenu/clouds.png", clouds);
    return ok;
}

contentGenerator reg("mainMenu", &generateMainMenu);
}
