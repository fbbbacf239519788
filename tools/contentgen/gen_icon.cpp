// The window icon: the island at night as the levels show it, a moon over a
// dark sea, a wooded cliff in silhouette and the warm lantern of the exit,
// on a rounded square. 64 by 64, drawn with 4 by 4 samples a pixel so the
// edges are smooth, written as an uncompressed 32-bit TGA (straight alpha).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "contentgen.h"

namespace
{
const int iconSize = 64;
const int samplesPerSide = 4;

struct colour
{
    float r, g, b;
};

colour mix(const colour& a, const colour& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float smoothStep(float edge0, float edge1, float x)
{
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Inside the rounded square, with one pixel of margin.
bool insideFrame(float x, float y)
{
    const float margin = 1.0f, radius = 12.0f;
    float lo = margin + radius, hi = iconSize - margin - radius;
    float dx = std::max({lo - x, 0.0f, x - hi});
    float dy = std::max({lo - y, 0.0f, y - hi});
    return dx * dx + dy * dy <= radius * radius;
}

// The cliff's top edge: a headland on the left falling toward the sea.
float cliffTop(float x)
{
    if (x > 40.0f)
        return 1000.0f;
    float fall = smoothStep(26.0f, 40.0f, x) * 20.0f;
    return 40.0f + fall + 1.5f * std::sin(x * 0.7f);
}

// Pines standing on the cliff: triangles of a few sizes.
bool insidePine(float x, float y)
{
    const float trees[][3] = {{5.0f, 20.0f, 5.0f}, {12.0f, 16.0f, 6.0f}, {19.0f, 23.0f, 4.5f}, {26.0f, 27.0f, 4.0f}};
    for (const auto& t : trees)
    {
        float cx = t[0], top = t[1], halfWidth = t[2];
        float base = cliffTop(cx) + 1.0f;
        if (y < top || y > base)
            continue;
        float spread = (y - top) / (base - top) * halfWidth;
        // Notched outline: three tiers of branches.
        float tier = std::fmod((y - top) / (base - top) * 3.0f, 1.0f);
        spread *= 0.65f + 0.35f * tier;
        if (std::fabs(x - cx) <= spread)
            return true;
    }
    return false;
}

colour shade(float x, float y, float& alpha)
{
    alpha = insideFrame(x, y) ? 1.0f : 0.0f;
    const colour skyTop = {10, 14, 34}, skyLow = {38, 52, 86};
    const colour moonLight = {236, 230, 196}, moonShadow = {196, 190, 160};
    const colour sea = {14, 24, 44}, silhouette = {8, 10, 14};
    const colour lantern = {255, 196, 90};
    const float horizon = 48.0f;
    const float moonX = 44.0f, moonY = 19.0f, moonRadius = 10.0f;
    const float lanternX = 22.0f, lanternY = 38.5f;

    colour c = mix(skyTop, skyLow, y / horizon);
    // A few stars away from the moon.
    const float stars[][2] = {{8, 8}, {20, 6}, {30, 12}, {56, 38}, {28, 30}, {14, 30}};
    for (const auto& s : stars)
        if (std::fabs(x - s[0]) < 0.6f && std::fabs(y - s[1]) < 0.6f)
            c = mix(c, moonLight, 0.8f);

    float moonDistance = std::hypot(x - moonX, y - moonY);
    c = mix(c, skyLow, 0.6f * (1.0f - smoothStep(moonRadius, moonRadius * 2.2f, moonDistance)));
    if (moonDistance < moonRadius)
    {
        c = mix(moonLight, moonShadow, smoothStep(0.0f, moonRadius, std::hypot(x - moonX + 3, y - moonY + 3)));
        const float craters[][3] = {{41, 16, 2.2f}, {47, 22, 1.6f}, {46, 14, 1.2f}};
        for (const auto& k : craters)
            if (std::hypot(x - k[0], y - k[1]) < k[2])
                c = mix(c, moonShadow, 0.7f);
    }

    if (y >= horizon)
    {
        c = mix(sea, skyTop, (y - horizon) / (iconSize - horizon));
        // The moon's path on the water: broken bright strokes under it.
        float ripple = std::sin(y * 2.1f) * 2.0f;
        if (std::fabs(x - moonX - ripple) < 5.0f - (y - horizon) * 0.15f && std::fmod(y, 2.0f) < 1.0f)
            c = mix(c, moonLight, 0.55f);
    }

    if (y >= cliffTop(x) || insidePine(x, y))
        c = silhouette;

    // The lantern: a warm glow that spills over the cliff and the trees.
    float lanternDistance = std::hypot(x - lanternX, y - lanternY);
    c = mix(c, lantern, 0.55f * (1.0f - smoothStep(0.0f, 9.0f, lanternDistance)));
    if (lanternDistance < 1.8f)
        c = {255, 236, 170};
    return c;
}

bool generateIcon(const std::string& baseFolder)
{
    const std::string path = baseFolder + "/icon.tga";
    std::vector<uint8_t> bgra((size_t)iconSize * iconSize * 4, 0);
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
        {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx)
                {
                    float alpha;
                    colour c = shade(x + (sx + 0.5f) / samplesPerSide, y + (sy + 0.5f) / samplesPerSide, alpha);
                    r += c.r * alpha;
                    g += c.g * alpha;
                    b += c.b * alpha;
                    a += alpha;
                }
            uint8_t* p = &bgra[((size_t)y * iconSize + x) * 4];
            // Straight alpha: the colour of the covered samples alone, so the
            // rim does not darken when the system filters the icon.
            float cover = a / (samplesPerSide * samplesPerSide);
            float weight = a > 0 ? 1.0f / a : 0.0f;
            p[0] = (uint8_t)std::lround(std::clamp(b * weight, 0.0f, 255.0f));
            p[1] = (uint8_t)std::lround(std::clamp(g * weight, 0.0f, 255.0f));
            p[2] = (uint8_t)std::lround(std::clamp(r * weight, 0.0f, 255.0f));
            p[3] = (uint8_t)std::lround(cover * 255.0f);
        }
    // Transparent corners carry the frame's colour beside them.
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
        {
            uint8_t* p = &bgra[((size_t)y * iconSize + x) * 4];
            if (p[3] != 0)
                continue;
            int nx = std::clamp(x, 13, iconSize - 14), ny = std::clamp(y, 13, iconSize - 14);
            const uint8_t* q = &bgra[((size_t)ny * iconSize + nx) * 4];
            p[0] = q[0];
            p[1] = q[1];
            p[2] = q[2];
        }
    // Header: no id, no palette, type 2 (true colour), 32 bits, origin top-left.
    uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, iconSize, 0, iconSize, 0, 32, 0x28};
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)header, sizeof(header));
    out.write((const char*)bgra.data(), (std::streamsize)bgra.size());
    return (bool)out;
}

contentGenerator reg("icon", &generateIcon);
} // namespace
