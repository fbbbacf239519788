// The game's five bitmap fonts: a key=value font description per font and its
// 256 by 256 pages "<name>_0<n>.tga", rasterised from free fonts of Debian
// packages: Vollkorn (fonts-vollkorn) for the menus, the story screens and
// the level interface, Blankenburg (fonts-blankenburg), a blackletter, for
// the title, Liberation Serif (fonts-liberation) for the small text of the
// debug menu and the tools. Pages are white with the glyph coverage in alpha,
// so the opaque-black colour key the game loads them with removes nothing.

#include "contentgen.h"
#include "platform/pf_folders.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Pages are 256 by 256, or 128 by 128 for a font that fits one such page:
// the lowest texture quality loads images at 128 at most, and a page that
// small is never rescaled (and blurred).
const int smallPageSize = 128;
const int largePageSize = 256;
const int maxPages = 4;
// Room between glyphs so filtering never picks up a neighbour.
const int padding = 2;

struct fontRecipe
{
    const char* name;     // file name without extension, under base/fonts/
    const char* face;     // the TrueType file, under /usr/share/fonts/truetype/
    const char* package;  // the Debian package that installs it
    float pixelHeight;
    bool rough;
};

// Sizes fit the screens that use them: 14 px for the lines 15 apart of the
// debug menu and tools, 22 px for menu rows, 40 px for the title, 32 px for
// the rough numbers of the level interface.
// Each font fits one page: the game loads a font of several pages, but the
// title's blackletter at more than 40 would need a second one.
const fontRecipe recipes[] = {
    {"timesnewroman", "liberation/LiberationSerif-Regular.ttf", "fonts-liberation", 14.0f, false},
    {"tm", "vollkorn/Vollkorn-Regular.ttf", "fonts-vollkorn", 22.0f, false},
    {"tm2", "vollkorn/Vollkorn-SemiBold.ttf", "fonts-vollkorn", 22.0f, false},
    {"tm3", "blankenburg/Blankenburg_UNZ1A.ttf", "fonts-blankenburg", 40.0f, false},
    {"rough", "vollkorn/Vollkorn-Black.ttf", "fonts-vollkorn", 32.0f, true},
};

const char* fontFolder = "/usr/share/fonts/truetype/";

struct glyphRecord
{
    int id, x, y, width, height, xOffset, yOffset, xAdvance, page;
};

bool readWholeFile(const std::string& path, std::vector<unsigned char>& data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !data.empty();
}

bool loadFace(const fontRecipe& recipe, std::vector<unsigned char>& data)
{
    if (readWholeFile(std::string(fontFolder) + recipe.face, data))
        return true;
    std::fprintf(stderr, "gen_fonts: %s%s not found (install %s)\n", fontFolder, recipe.face, recipe.package);
    return false;
}

// A fixed hash, so the rough font comes out the same on every run.
float noise(uint32_t a, uint32_t b, uint32_t c)
{
    uint32_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 65535.0f;
}

// Worn edges and speckled ink: edge pixels survive only where the noise lets
// them, inner pixels lose up to a third of their ink.
void roughen(std::vector<unsigned char>& coverage, int width, int height, int glyph)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char& c = coverage[y * width + x];
            if (c == 0)
                continue;
            float value = c / 255.0f;
            float n = noise(glyph, x, y);
            if (value < 0.95f)
                value = value > n ? 1.0f : value * 0.3f;
            else
                value *= 0.67f + 0.33f * noise(glyph, y, x + 1000);
            c = static_cast<unsigned char>(std::lround(value * 255.0f));
        }
}

// Uncompressed 32-bit TGA, top-left origin, white with alpha.
bool writePage(const std::string& path, const std::vector<unsigned char>& alpha, int pageSize)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    unsigned char header[18] = {};
    header[2] = 2; // uncompressed true-colour
    header[12] = pageSize & 0xFF;
    header[13] = pageSize >> 8;
    header[14] = pageSize & 0xFF;
    header[15] = pageSize >> 8;
    header[16] = 32;
    header[17] = 0x20 | 8; // top-left origin, 8 alpha bits
    out.write(reinterpret_cast<const char*>(header), sizeof(header));
    std::vector<unsigned char> pixels(pageSize * pageSize * 4);
    for (int i = 0; i < pageSize * pageSize; ++i)
    {
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 255;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = alpha[i];
    }
    out.write(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return static_cast<bool>(out);
}

bool makeFont(const std::string& folder, const fontRecipe& recipe, int pageSize, bool onePageOnly)
{
    std::vector<unsigned char> data;
    if (!loadFace(recipe, data))
        return false;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return false;

    float scale = stbtt_ScaleForPixelHeight(&info, recipe.pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    int base = static_cast<int>(std::lround(ascent * scale));
    int lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale));

    std::vector<std::vector<unsigned char>> pages(1, std::vector<unsigned char>(pageSize * pageSize, 0));
    std::vector<glyphRecord> glyphs;
    int penX = padding, penY = padding, rowHeight = 0;

    for (int id = 32; id <= 126; ++id)
    {
        int advance, leftBearing, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(&info, id, &advance, &leftBearing);
        stbtt_GetCodepointBitmapBox(&info, id, scale, scale, &x0, &y0, &x1, &y1);
        int width = x1 - x0, height = y1 - y0;
        glyphRecord g = {id, 0, 0, width, height, x0, base + y0,
                         static_cast<int>(std::lround(advance * scale)), 0};
        if (width > 0 && height > 0)
        {
            if (penX + width + padding > pageSize)
            {
                penX = padding;
                penY += rowHeight + padding;
                rowHeight = 0;
            }
            if (penY + height + padding > pageSize)
            {
                if (onePageOnly)
                    return false;
                if (static_cast<int>(pages.size()) == maxPages)
                {
                    std::fprintf(stderr, "gen_fonts: %s does not fit %d pages\n", recipe.name, maxPages);
                    return false;
                }
                pages.emplace_back(pageSize * pageSize, 0);
                penX = padding;
                penY = padding;
                rowHeight = 0;
            }
            std::vector<unsigned char> coverage(width * height, 0);
            stbtt_MakeCodepointBitmap(&info, coverage.data(), width, height, width, scale, scale, id);
            if (recipe.rough)
                roughen(coverage, width, height, id);
            std::vector<unsigned char>& page = pages.back();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    page[(penY + y) * pageSize + penX + x] = coverage[y * width + x];
            g.x = penX;
            g.y = penY;
            g.page = static_cast<int>(pages.size()) - 1;
            penX += width + padding;
            if (height > rowHeight)
                rowHeight = height;
        }
        glyphs.push_back(g);
    }

    std::ostringstream text;
    std::string face = recipe.face;
    text << "info face=\"" << face.substr(face.find('/') + 1) << "\" size=" << recipe.pixelHeight << " bold=0 italic=0\n";
    text << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageSize
         << " scaleH=" << pageSize << " pages=" << pages.size() << " packed=0\n";
    for (size_t p = 0; p < pages.size(); ++p)
        text << "page id=" << p << " file=\"" << recipe.name << "_0" << p << ".tga\"\n";
    text << "chars count=" << glyphs.size() << "\n";
    for (const glyphRecord& g : glyphs)
        text << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
             << " height=" << g.height << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset
             << " xadvance=" << g.xAdvance << " page=" << g.page << " chnl=15\n";

    for (size_t p = 0; p < pages.size(); ++p)
        if (!writePage(folder + recipe.name + "_0" + std::to_string(p) + ".tga", pages[p], pageSize))
            return false;
    std::ofstream description(folder + recipe.name + ".fnt", std::ios::trunc);
    description << text.str();
    return static_cast<bool>(description);
}

bool generateFonts(const std::string& baseFolder)
{
    std::string folder = baseFolder + "/fonts/";
    if (!pf_createFolders(folder))
        return false;
    for (const fontRecipe& recipe : recipes)
        if (!makeFont(folder, recipe, smallPageSize, true) && !makeFont(folder, recipe, largePageSize, false))
            return false;
    return true;
}

}

static contentGenerator reg("fonts", &generateFonts);
