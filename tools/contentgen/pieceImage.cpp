/*
 * Turns procedural noise and height fields into colour and normal-map PNGs. The noise rests on an
 * integer hash of lattice corners, blended smoothly and summed in octaves, with corner indices
 * wrapped so that patterns repeat. Heights become normals through central differences. For cut-out
 * pictures the normals take the picture's alpha, then both images have their clear pixels filled
 * from coloured neighbours before being written as 8-bit files. Pixels stay float until that last
 * step, where values are clamped.
 */
#include "pieceImage.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

void pieceImage::set(int x, int y, pieceColour c, float a)
{
    float* p = at(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = a;
}

float pieceHash(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so large products and negative coordinates still
    // give repeatable values. Changing a constant changes every picture made from the noise.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float)(h & 0xFFFF) / 65535.0f;
}

float pieceSmoothStep(float edge0, float edge1, float x)
{
    // The edges must differ, or this divides by zero. With edges 0 and 1, x = 0.25 gives 0.0625 *
    // 2.5 = 0.15625.
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

namespace
{
int wrapIndex(int i, int n)
{
    // The remainder takes the sign of i in C++: -1 % 8 is -1, which becomes 7, the last cell.
    int r = i % n;
    return r < 0 ? r + n : r;
}
}

float pieceNoise(float x, float y, float cellX, float cellY, int period, uint32_t seed)
{
    // A period of 256 with 32-pixel cells gives 8 cells, so corner 8 wraps to corner 0 and the
    // right edge meets the left. At least one cell is kept because wrapIndex divides by this
    // count.
    int cellsX = std::max(1, (int)std::lround((float)period / cellX));
    int cellsY = std::max(1, (int)std::lround((float)period / cellY));
    float fx = x / cellX;
    float fy = y / cellY;
    int ix = (int)std::floor(fx);
    int iy = (int)std::floor(fy);
    // Smoothed weights have zero slope at the cell borders, which hides the lattice lines that
    // plain linear blending would show.
    float tx = pieceSmoothStep(0.0f, 1.0f, fx - (float)ix);
    float ty = pieceSmoothStep(0.0f, 1.0f, fy - (float)iy);
    int x0 = wrapIndex(ix, cellsX), x1 = wrapIndex(ix + 1, cellsX);
    int y0 = wrapIndex(iy, cellsY), y1 = wrapIndex(iy + 1, cellsY);
    float a = pieceHash(x0, y0, seed);
    float b = pieceHash(x1, y0, seed);
    float c = pieceHash(x0, y1, seed);
    float d = pieceHash(x1, y1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float pieceFractal(float x, float y, float cell, float stretchY, int period, int octaves, uint32_t seed)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    // Stops early once a cell would be smaller than a pixel in either direction. Dividing by the
    // weights really used keeps the range: three octaves sum to 0.5 + 0.25 + 0.125 = 0.875. With
    // no octave at all the result is the middle value, 0.5.
    for (int i = 0; i < octaves && cell >= 1.0f && cell * stretchY >= 1.0f; ++i)
    {
        sum += weight * pieceNoise(x, y, cell, cell * stretchY, period, seed + (uint32_t)i * 101u);
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.5f;
}

pieceColour pieceMix(pieceColour a, pieceColour b, float t)
{
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

pieceColour pieceScale(pieceColour c, float f)
{
    return {c.r * f, c.g * f, c.b * f};
}

pieceImage pieceNormalMap(const pieceHeights& heights, float strength, bool wrap, const pieceImage* alphaFrom)
{
    int w = heights.width;
    int h = heights.height;
    pieceImage out(w, h);
    auto sample = [&](int x, int y) {
        if (wrap)
            return heights.at(wrapIndex(x, w), wrapIndex(y, h));
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
        return heights.at(x, y);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // A surface rising toward +x faces -x: n = (-dh/dx, -dh/dy, 1).
            float dx = (sample(x + 1, y) - sample(x - 1, y)) * 0.5f * strength;
            float dy = (sample(x, y + 1) - sample(x, y - 1)) * 0.5f * strength;
            // The constant 1 for z keeps the length at 1 or more, so the division holds even on
            // flat ground, which encodes as (0.5, 0.5, 1).
            float len = std::sqrt(dx * dx + dy * dy + 1.0f);
            float a = alphaFrom ? alphaFrom->at(x, y)[3] : 1.0f;
            out.set(x, y, {(-dx / len + 1.0f) * 0.5f, (-dy / len + 1.0f) * 0.5f, (1.0f / len + 1.0f) * 0.5f}, a);
        }
    return out;
}

void pieceBleed(pieceImage& img)
{
    // Alpha up to 1/512 is stored as 0 in the PNG (255 / 512 is just under 0.5), so such pixels
    // count as clear.
    const float clear = 1.0f / 512.0f;
    std::vector<char> known((size_t)img.width * img.height, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            known[(size_t)y * img.width + x] = img.at(x, y)[3] > clear;
    bool changed = true;
    while (changed)
    {
        changed = false;
        // Fills are marked in a copy, so a pixel coloured in this pass does not feed its
        // neighbours until the next one; otherwise colour would smear along the scan direction. A
        // wholly clear image changes nothing and ends the loop after one pass.
        std::vector<char> next = known;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
            {
                if (known[(size_t)y * img.width + x])
                    continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height ||
                            !known[(size_t)ny * img.width + nx])
                            continue;
                        const float* p = img.at(nx, ny);
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++n;
                    }
                if (n == 0)
                    continue;
                // Only the colour is filled in; alpha keeps its value, so the outline does not
                // grow.
                float* p = img.at(x, y);
                p[0] = sum[0] / n;
                p[1] = sum[1] / n;
                p[2] = sum[2] / n;
                next[(size_t)y * img.width + x] = 1;
                changed = true;
            }
        known.swap(next);
    }
}

bool pieceWritePng(const std::string& path, const pieceImage& img)
{
    std::vector<uint8_t> bytes(img.rgba.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        float v = img.rgba[i];
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Rounds to nearest rather than truncating: 0.5 * 255 = 127.5 is stored as 128.
        bytes[i] = (uint8_t)std::lround(v * 255.0f);
    }
    return stbi_write_png(path.c_str(), img.width, img.height, 4, bytes.data(), img.width * 4) != 0;
}

bool pieceWriteCutOut(const std::string& colourPath, const std::string& normalPath, pieceImage& colour,
                      const pieceHeights& heights)
{
    // Normals where the picture is see-through are never lit; they keep the
    // neighbours' direction so filtering at the edge stays smooth.
    pieceImage normals = pieceNormalMap(heights, 1.0f, false, &colour);
    // The normals have already copied this alpha, so both calls fill the same pixels. The caller's
    // colour image is changed in place.
    pieceBleed(colour);
    pieceBleed(normals);
    return pieceWritePng(colourPath, colour) && pieceWritePng(normalPath, normals);
}

std::vector<std::vector<std::string>> pieceReadDescription(const std::string& path)
{
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        // The cut comes before splitting, so a comment may also follow words on the same line.
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        std::string word;
        while (words >> word)
            fields.push_back(word);
        if (!fields.empty())
            lines.push_back(fields);
    }
    // A file that failed to open yields no lines either, so both cases end here.
    if (lines.empty())
        std::fprintf(stderr, "contentgen: cannot read %s\n", path.c_str());
    return lines;
}

std::string pieceDescriptionFolder(const std::string& baseFolder)
{
    return baseFolder + "/../tools/contentgen/pieces";
}
