// Particle sprites: soft white or grey shapes that the particle passes tint
// with the particle colour, plus the cartridge shell with a real alpha mask.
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
const int spriteSize = 64;
const int shellSize = 16;

struct image
{
    int width;
    int height;
    std::vector<uint8_t> rgba;

    image(int w, int h) : width(w), height(h), rgba((size_t)w * h * 4, 0) {}

    void set(int x, int y, float r, float g, float b, float a)
    {
        uint8_t* p = &rgba[((size_t)y * width + x) * 4];
        p[0] = toByte(r);
        p[1] = toByte(g);
        p[2] = toByte(b);
        p[3] = toByte(a);
    }

    static uint8_t toByte(float v)
    {
        if (v < 0.0f)
            v = 0.0f;
        if (v > 1.0f)
            v = 1.0f;
        return (uint8_t)std::lround(v * 255.0f);
    }
};

float smoothStep(float edge0, float edge1, float x)
{
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

// Integer hash to [0, 1]: the same lattice values on every machine.
float latticeValue(int x, int y, uint32_t seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float)(h & 0xFFFF) / 65535.0f;
}

// Smoothly interpolated value noise over a lattice of the given cell size.
float valueNoise(float x, float y, float cell, uint32_t seed)
{
    float fx = x / cell;
    float fy = y / cell;
    int ix = (int)std::floor(fx);
    int iy = (int)std::floor(fy);
    float tx = smoothStep(0.0f, 1.0f, fx - (float)ix);
    float ty = smoothStep(0.0f, 1.0f, fy - (float)iy);
    float a = latticeValue(ix, iy, seed);
    float b = latticeValue(ix + 1, iy, seed);
    float c = latticeValue(ix, iy + 1, seed);
    float d = latticeValue(ix + 1, iy + 1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Distance from the sprite's centre, 0 at the centre and 1 at the inscribed circle.
float radialDistance(int x, int y, int size)
{
    float half = (float)size * 0.5f;
    float dx = ((float)x + 0.5f - half) / half;
    float dy = ((float)y + 0.5f - half) / half;
    return std::sqrt(dx * dx + dy * dy);
}

// 1 inside, falling smoothly to 0 at the inscribed circle: additive and
// overlapping sprites would otherwise show the quad's edge.
float rimFade(float d)
{
    return 1.0f - smoothStep(0.85f, 1.0f, d);
}

// A billowing puff: a dense body of a few overlapping lumps, broken up by
// two octaves of noise, with a thin wispy rim. The game tints smoke black,
// so only its alpha shows: the body has to be dense enough to read as
// smoke over the fire and the lit ground, the rim soft so puffs merge into
// one trail.
image makeSmoke()
{
    image img(spriteSize, spriteSize);
    const float lumps[4][3] = {{-0.18f, -0.1f, 0.5f}, {0.2f, -0.15f, 0.45f}, {0.0f, 0.2f, 0.5f}, {0.05f, -0.02f, 0.6f}};
    for (int y = 0; y < spriteSize; ++y)
        for (int x = 0; x < spriteSize; ++x)
        {
            float n = 0.6f * valueNoise((float)x, (float)y, 14.0f, 11) +
                      0.4f * valueNoise((float)x, (float)y, 5.0f, 12);
            float u = ((float)x + 0.5f) / spriteSize * 2.0f - 1.0f;
            float v = ((float)y + 0.5f) / spriteSize * 2.0f - 1.0f;
            float body = 0.0f;
            for (const auto& l : lumps)
            {
                float dx = (u - l[0]) / l[2], dy = (v - l[1]) / l[2];
                body = std::max(body, 1.0f - smoothStep(0.45f, 1.0f, std::sqrt(dx * dx + dy * dy)));
            }
            float density = body * (0.55f + 0.45f * smoothStep(0.2f, 0.8f, n));
            float alpha = smoothStep(0.05f, 0.7f, density) * 0.95f * rimFade(radialDistance(x, y, spriteSize));
            float grey = 0.6f + 0.4f * n;
            img.set(x, y, grey, grey, grey, alpha);
        }
    return img;
}

// A flame: a hotter middle in a soft, ragged glow. The fire is drawn
// additively, tinted orange, with a new particle every few pixels of a
// rocket's flight, so each one gives little (a glow of at most 0.45) and
// its outer parts carry less green than the core: where many overlap the
// trail deepens to orange and red instead of burning out to a yellow-white
// tube.
image makeFire()
{
    image img(spriteSize, spriteSize);
    for (int y = 0; y < spriteSize; ++y)
        for (int x = 0; x < spriteSize; ++x)
        {
            float d = radialDistance(x, y, spriteSize);
            float n = 0.6f * valueNoise((float)x, (float)y, 9.0f, 21) + 0.4f * valueNoise((float)x, (float)y, 4.0f, 22);
            float ragged = d * (0.8f + 0.45f * n);
            float glow = std::exp(-ragged * ragged * 5.0f) * rimFade(d);
            // A broad core: a small bright one shows each particle as a bead.
            float core = std::exp(-d * d * 10.0f);
            float alpha = 0.36f * glow + 0.09f * core;
            float heat = std::min(1.0f, 0.6f * core + 0.4f * glow);
            img.set(x, y, 1.0f, 0.55f + 0.4f * heat, 0.3f + 0.6f * heat, alpha);
        }
    return img;
}

// A small soft droplet: a round body of about half the sprite, its edge
// fading over a third of its radius, darker at the rim and lighter where the
// light catches it, with two tiny specks thrown off to one side. Particles
// turn at random, so the specks land all round.
image makeBlood()
{
    image img(spriteSize, spriteSize);
    const float drops[3][3] = {{0.0f, 0.0f, 0.5f}, {0.55f, -0.3f, 0.14f}, {0.38f, 0.5f, 0.1f}};
    for (int y = 0; y < spriteSize; ++y)
        for (int x = 0; x < spriteSize; ++x)
        {
            float u = ((float)x + 0.5f) / spriteSize * 2.0f - 1.0f;
            float v = ((float)y + 0.5f) / spriteSize * 2.0f - 1.0f;
            float n = valueNoise((float)x, (float)y, 8.0f, 31);
            float alpha = 0.0f, shade = 0.0f;
            for (const auto& drop : drops)
            {
                float dx = (u - drop[0]) / drop[2], dy = (v - drop[1]) / drop[2];
                float d = std::sqrt(dx * dx + dy * dy) + (n - 0.5f) * 0.15f;
                float a = 0.9f * (1.0f - smoothStep(0.6f, 1.0f, d));
                if (a > alpha)
                {
                    alpha = a;
                    float hx = dx + 0.35f, hy = dy + 0.35f;
                    shade = 0.7f + 0.2f * (1.0f - d) + 0.3f * std::exp(-(hx * hx + hy * hy) * 8.0f);
                }
            }
            if (alpha <= 0.0f)
                shade = 0.8f;
            img.set(x, y, shade, shade, shade, alpha * rimFade(radialDistance(x, y, spriteSize)));
        }
    return img;
}

// A clear droplet: a faint body with a brighter rim and a highlight.
image makeWater()
{
    image img(spriteSize, spriteSize);
    for (int y = 0; y < spriteSize; ++y)
        for (int x = 0; x < spriteSize; ++x)
        {
            float d = radialDistance(x, y, spriteSize);
            float body = 0.45f * (1.0f - smoothStep(0.5f, 0.9f, d));
            float rim = 0.5f * std::exp(-(d - 0.72f) * (d - 0.72f) * 90.0f);
            float hx = ((float)x - spriteSize * 0.38f) / (spriteSize * 0.1f);
            float hy = ((float)y - spriteSize * 0.38f) / (spriteSize * 0.1f);
            float highlight = 0.6f * std::exp(-(hx * hx + hy * hy));
            float alpha = body + rim + highlight;
            if (d >= 1.0f)
                alpha = 0.0f;
            img.set(x, y, 1.0f, 1.0f, 1.0f, alpha);
        }
    return img;
}

// A brass cartridge case lying across the sprite; everything around it is clear.
image makeShell()
{
    image img(shellSize, shellSize);
    for (int y = 0; y < shellSize; ++y)
        for (int x = 0; x < shellSize; ++x)
        {
            bool inCase = x >= 3 && x <= 12 && y >= 6 && y <= 9;
            bool inRim = x == 2 && y >= 5 && y <= 10;
            bool solid = inCase || inRim;
            // Lighter along the top edge, as if lit from above. Clear texels
            // keep the middle shade: filtering blends their colour in too, and
            // black ones would leave a dark rim round the case.
            float light = 0.85f;
            if (solid && y <= 6)
                light = 1.0f;
            else if (solid && y >= 9)
                light = 0.7f;
            img.set(x, y, 0.85f * light, 0.68f * light, 0.3f * light, solid ? 1.0f : 0.0f);
        }
    return img;
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((uint8_t)(value >> (8 * i)));
}

// stb's BMP writer drops alpha, so the shell is written here: a 32-bit BMP
// with a version 4 header whose bit fields name the alpha channel.
bool writeBmpWithAlpha(const std::string& path, const image& img)
{
    const uint32_t fileHeaderSize = 14;
    const uint32_t infoHeaderSize = 108;
    const uint32_t pixelBytes = (uint32_t)img.width * img.height * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, fileHeaderSize + infoHeaderSize + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, fileHeaderSize + infoHeaderSize, 4);

    putLittleEndian(out, infoHeaderSize, 4);
    putLittleEndian(out, (uint32_t)img.width, 4);
    putLittleEndian(out, (uint32_t)img.height, 4); // positive: rows bottom-up
    putLittleEndian(out, 1, 2);                    // planes
    putLittleEndian(out, 32, 2);                   // bits per pixel
    putLittleEndian(out, 3, 4);                    // BI_BITFIELDS
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4); // 72 dpi
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4); // palette colours
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0x00FF0000u, 4); // red mask
    putLittleEndian(out, 0x0000FF00u, 4); // green mask
    putLittleEndian(out, 0x000000FFu, 4); // blue mask
    putLittleEndian(out, 0xFF000000u, 4); // alpha mask
    putLittleEndian(out, 0x73524742u, 4); // colour space "sRGB"
    for (int i = 0; i < 12; ++i)
        putLittleEndian(out, 0, 4); // end points and gamma, unused with sRGB

    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x)
        {
            const uint8_t* p = &img.rgba[((size_t)y * img.width + x) * 4];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            out.push_back(p[3]);
        }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

bool writePng(const std::string& path, const image& img)
{
    return stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

bool generateParticles(const std::string& baseFolder)
{
    std::string folder = baseFolder + "/surfaces/particles";
    if (!pf_createFolders(folder))
    {
        std::fprintf(stderr, "contentgen: cannot create %s\n", folder.c_str());
        return false;
    }
    struct sprite
    {
        const char* name;
        image (*make)();
    };
    const sprite sprites[] = {{"smoke.png", makeSmoke}, {"fire.png", makeFire}, {"blood.png", makeBlood},
                              {"water.png", makeWater}};
    for (const sprite& s : sprites)
    {
        std::string path = folder + "/" + s.name;
        if (!writePng(path, s.make()))
        {
            std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    std::string shellPath = folder + "/shell.bmp";
    if (!writeBmpWithAlpha(shellPath, makeShell()))
    {
        std::fprintf(stderr, "contentgen: cannot write %s\n", shellPath.c_str());
        return false;
    }
    return true;
}
}

static contentGenerator reg("particles", &generateParticles);
