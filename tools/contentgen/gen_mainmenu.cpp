// The title screens' backdrop: a dark moor under a stormy night sky, and the
// cloud layer that drifts over it (which tiles both ways, since it drifts
// on both axes).
#include "contentgen.h"
#include "platform/pf_folders.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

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
float farRidge(int x)
{
    float u = 2.0f * pi * x / side;
    return 300.0f + 16.0f * std::sin(u + 0.5f) + 9.0f * std::sin(3.0f * u + 1.3f) +
           10.0f * (fractal(x, 0.0f, 16, 3, 31) - 0.5f);
}

float nearRidge(int x)
{
    float u = 2.0f * pi * x / side;
    return 372.0f + 22.0f * std::sin(2.0f * u + 2.0f) + 10.0f * std::sin(5.0f * u + 0.3f) +
           8.0f * (fractal(x, 0.0f, 32, 3, 37) - 0.5f);
}

// A broken watchtower on the far hills and three standing stones on the
// near moor: dark shapes against the sky.
bool onTower(int x, int y)
{
    const int left = 140, right = 156;
    if (x < left || x > right)
        return false;
    // A jagged, broken top.
    int top = static_cast<int>(farRidge(148)) - 44 + ((x - left) % 5) * 2 + (x > 150 ? 6 : 0);
    return y >= top;
}

bool onStone(int x, int y)
{
    const struct
    {
        int x, halfWidth, height;
    } stones[] = {{392, 4, 22}, {404, 3, 15}, {415, 5, 26}};
    for (const auto& s : stones)
    {
        float ground = nearRidge(s.x) + 3.0f;
        if (std::abs(x - s.x) <= s.halfWidth && y >= ground - s.height && y <= ground)
            return true;
    }
    return false;
}

picture landscape()
{
    picture out;
    const colour skyTop = {12, 14, 22}, skyLow = {52, 56, 70}, moonGlow = {60, 62, 70};
    const colour farHills = {25, 27, 33}, heather = {26, 24, 22}, bog = {16, 19, 17}, bottom = {8, 9, 9};
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            float far = farRidge(x), near = nearRidge(x);
            colour c;
            if (y >= near || onStone(x, y))
            {
                // The near moor: patches of heather and wet ground, darker
                // towards the viewer.
                float patch = fractal(x, y * 3.0f, 16, 4, 41);
                c = mix(bog, heather, smooth(0.35f, 0.65f, patch));
                c = mix(c, bottom, clamp01((y - near) / (side - near)) * 0.8f);
                float grain = fractal(x, y, 128, 2, 43) - 0.5f;
                c = {c.r + grain * 10.0f, c.g + grain * 10.0f, c.b + grain * 8.0f};
            }
            else if (y >= far || onTower(x, y))
            {
                float haze = clamp01((near - y) / 60.0f);
                c = mix(farHills, mix(farHills, skyLow, 0.25f), haze * 0.5f);
            }
            else
            {
                // Banks of storm cloud, lighter where the moon breaks through.
                c = mix(skyTop, skyLow, std::pow(clamp01(y / far), 1.6f));
                float bank = fractal(x, y * 2.5f, 8, 5, 51);
                c = mix(c, {c.r * 0.55f, c.g * 0.55f, c.b * 0.6f}, smooth(0.45f, 0.7f, bank));
                float dx = (x - 372.0f) / 150.0f, dy = (y - 210.0f) / 70.0f;
                float glow = std::exp(-(dx * dx + dy * dy)) * (1.0f - smooth(0.4f, 0.75f, bank));
                c = mix(c, moonGlow, glow * 0.8f);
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
