#include "bodyPainter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include <cmath>

#include "humanoidShape.h"

namespace
{
// The layout, in texture coordinates (u right, v down).
struct partArea
{
    int part;
    float u0, v0, u1, v1;
};

const partArea areas[] = {
    {partHead, 0.0f, 0.0f, 0.25f, 0.25f},        {partTorso, 0.25f, 0.0f, 0.5f, 0.5f},
    {partFrontArm, 0.5f, 0.0f, 0.625f, 0.5f},    {partBackArm, 0.625f, 0.0f, 0.75f, 0.5f},
    {partFrontLeg, 0.0f, 0.5f, 0.125f, 1.0f},    {partBackLeg, 0.125f, 0.5f, 0.25f, 1.0f},
    {partFrontFoot, 0.25f, 0.5f, 0.375f, 0.625f}, {partBackFoot, 0.375f, 0.5f, 0.5f, 0.625f},
};

float distanceToSegment(float x, float y, vector2 a, vector2 b)
{
    vector2 ab = b - a, ap = vector2(x, y) - a;
    float t = ab.dot(ab) > 0.0f ? ap.dot(ab) / ab.dot(ab) : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    vector2 d = ap - ab * t;
    return std::sqrt(d.dot(d));
}

// Distance to the head's profile, in the square's half-size units: positive
// inside, negative outside.
float insideHeadProfile(float x, float y)
{
    float nearest = 1e9f;
    bool inside = false;
    const int n = humanoidShape::headOutlineCount;
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        vector2 a = humanoidShape::headOutline[i], b = humanoidShape::headOutline[j];
        float d = distanceToSegment(x, y, a, b);
        nearest = d < nearest ? d : nearest;
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? nearest : -nearest;
}

bodyTexel locate(float u, float v)
{
    bodyTexel texel = {partNone, 0.0f, 0.0f, 0.0f, u, v};
    for (const partArea& area : areas)
        if (u >= area.u0 && u < area.u1 && v >= area.v0 && v < area.v1)
        {
            texel.part = area.part;
            texel.across = (u - area.u0) / (area.u1 - area.u0);
            texel.along = (v - area.v0) / (area.v1 - area.v0);
            float dx = texel.across * 2.0f - 1.0f;
            float dy = texel.along * 2.0f - 1.0f;
            texel.radius = std::sqrt(dx * dx + dy * dy);
            // The head is rounded and rimmed along its profile, not a disc.
            if (area.part == partHead)
                texel.radius = 1.0f - insideHeadProfile(dx, dy);
            break;
        }
    return texel;
}

bool opaque(const bodyTexel& texel)
{
    if (texel.part == partNone)
        return false;
    // The head is its profile; a little past the rim stays opaque so
    // filtering at the mesh's edge never reaches clear texels.
    return texel.part != partHead || texel.radius <= 1.02f;
}

// The part's rounded surface: a limb or the torso is a cylinder across its
// strip, the head a dome. Heights are in texels, so the normal map's slopes
// come out in the same units as the painted relief.
float roundness(const bodyTexel& texel, int size)
{
    float c;
    if (texel.part == partHead)
        c = 1.0f - texel.radius * texel.radius;
    else if (texel.part == partFrontFoot || texel.part == partBackFoot)
    {
        float y = texel.along * 2.0f - 1.0f;
        c = 1.0f - y * y;
    }
    else
    {
        float x = texel.across * 2.0f - 1.0f;
        c = 1.0f - x * x;
    }
    float width = texel.part == partHead || texel.part == partTorso ? 0.25f : 0.125f;
    return std::sqrt(c > 0.0f ? c : 0.0f) * width * (float)size * 0.35f;
}

uint8_t toByte(float v)
{
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return (uint8_t)std::lround(v * 255.0f);
}

}

paint bodyMix(const paint& a, const paint& b, float t)
{
    paint out;
    out.r = a.r + (b.r - a.r) * t;
    out.g = a.g + (b.g - a.g) * t;
    out.b = a.b + (b.b - a.b) * t;
    out.height = a.height + (b.height - a.height) * t;
    return out;
}

paint bodyColour(float r, float g, float b, float height)
{
    paint p;
    p.r = r;
    p.g = g;
    p.b = b;
    p.height = height;
    return p;
}

bodyImages paintBody(int size, bodyPaintFunction character)
{
    bodyImages images;
    images.size = size;
    size_t count = (size_t)size * size;
    images.colour.assign(count * 4, 0);
    images.normal.assign(count * 4, 0);
    std::vector<float> height(count, 0.0f);
    std::vector<int> parts(count, partNone);
    std::vector<bool> solid(count, false);

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            size_t i = (size_t)y * size + x;
            bodyTexel texel = locate(((float)x + 0.5f) / (float)size, ((float)y + 0.5f) / (float)size);
            parts[i] = texel.part;
            if (texel.part == partNone)
                continue;
            paint p = character(texel);
            height[i] = roundness(texel, size) + p.height;
            solid[i] = opaque(texel);
            uint8_t* c = &images.colour[i * 4];
            c[0] = toByte(p.r);
            c[1] = toByte(p.g);
            c[2] = toByte(p.b);
            c[3] = solid[i] ? 255 : 0;
        }

    // Slopes by central differences within one part, so a part's edge does
    // not read as a cliff into its neighbour.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            size_t i = (size_t)y * size + x;
            auto heightAt = [&](int sx, int sy) {
                sx = sx < 0 ? 0 : (sx >= size ? size - 1 : sx);
                sy = sy < 0 ? 0 : (sy >= size ? size - 1 : sy);
                size_t j = (size_t)sy * size + sx;
                return parts[j] == parts[i] ? height[j] : height[i];
            };
            float dx = (heightAt(x + 1, y) - heightAt(x - 1, y)) * 0.5f;
            float dy = (heightAt(x, y + 1) - heightAt(x, y - 1)) * 0.5f;
            float nx = -dx, ny = -dy, nz = 1.0f;
            float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            uint8_t* n = &images.normal[i * 4];
            n[0] = toByte((nx / len + 1.0f) * 0.5f);
            n[1] = toByte((ny / len + 1.0f) * 0.5f);
            n[2] = toByte((nz / len + 1.0f) * 0.5f);
            n[3] = 255;
        }

    // Clear texels take the colour of an opaque neighbour, so filtering at a
    // silhouette draws no dark fringe; a few passes reach far enough for the
    // smallest mip-free sampling the game uses.
    for (int pass = 0; pass < 4; ++pass)
    {
        std::vector<bool> filled = solid;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                size_t i = (size_t)y * size + x;
                if (solid[i])
                    continue;
                const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& o : offsets)
                {
                    int sx = x + o[0], sy = y + o[1];
                    if (sx < 0 || sy < 0 || sx >= size || sy >= size)
                        continue;
                    size_t j = (size_t)sy * size + sx;
                    if (!solid[j])
                        continue;
                    for (int k = 0; k < 3; ++k)
                        images.colour[i * 4 + k] = images.colour[j * 4 + k];
                    filled[i] = true;
                    break;
                }
            }
        solid = filled;
    }
    return images;
}

bool writeBodyImages(const std::string& colourPath, const std::string& normalPath, const bodyImages& images)
{
    int stride = images.size * 4;
    return stbi_write_png(colourPath.c_str(), images.size, images.size, 4, images.colour.data(), stride) != 0 &&
           stbi_write_png(normalPath.c_str(), images.size, images.size, 4, images.normal.data(), stride) != 0;
}
