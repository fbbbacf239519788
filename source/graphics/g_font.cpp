/*
 * Reads a bitmap font's key=value description, loads its page images and draws text as textured
 * quads. create runs readDescription first, because the page count found there says how many files
 * to load. renderText then looks up each byte in the glyph table, binds that glyph's page and
 * moves a pen along the line. The render system makes and frees the pages, so destroy has to be
 * given it; the destructor frees none.
 */
#include "graphics/g_font.h"

#include "core/c_logger.h"
#include "core/c_string.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace
{
// Opaque black: the page background of common font generators.
const unsigned pageColourKey = 0xFF000000u;

// "key=value" -> key, value; further '=' in the value are dropped, a token
// without '=' is a key with an empty value.
void splitToken(const std::string& token, std::string& key, std::string& value)
{
    size_t equals = token.find('=');
    if (equals == std::string::npos)
    {
        key = token;
        value.clear();
        return;
    }
    // For example, "x=1=2" gives the key "x" and the value "12".
    key = token.substr(0, equals);
    value.clear();
    for (size_t i = equals + 1; i < token.size(); ++i)
        if (token[i] != '=')
            value += token[i];
}
}

g_font::g_font()
{
    // clear leaves the pages alone, so they are nulled here; getPage and destroy rely on an
    // unloaded page being null.
    for (g_surface*& page : m_pages)
        page = nullptr;
    clear();
}

g_font::~g_font()
{
}

void g_font::clear()
{
    m_lineHeight = 0;
    m_base = 0;
    m_pageCount = 0;
    m_pageWidth = 0.0f;
    m_pageHeight = 0.0f;
    // A byte the description does not list keeps an all-zero glyph: no width, no pen movement,
    // page 0.
    std::memset(m_glyphs, 0, sizeof(m_glyphs));
}

std::string g_font::pageFileName(const char* descriptionFile, int page)
{
    std::string base = descriptionFile ? descriptionFile : "";
    // The last dot counts: "fonts/small.v2.fnt" with page 1 gives "fonts/small.v2_01.tga".
    size_t dot = base.rfind('.');
    base = dot == std::string::npos ? std::string() : base.substr(0, dot);
    return base + "_0" + std::to_string(page) + ".tga";
}

bool g_font::readDescription(const char* fileName)
{
    LOG_DEBUG("Opening font description file.");
    std::ifstream file(fileName ? fileName : "");
    if (!file)
    {
        LOG_ERROR("Failed to open file.");
        return false;
    }

    // Done after the file has opened, so a failed open leaves the earlier description as it was.
    clear();
    bool inGlyphs = false;
    bool valid = true;
    // Points at a real record from the start, so a field that comes before the first id still has
    // somewhere to go.
    g_glyph* glyph = &m_glyphs[0];
    std::string token, key, value;
    while (file >> token)
    {
        splitToken(token, key, value);
        // The first token whose key is exactly "char" ends the header for good; "chars" does not
        // match. Header keys are stored before it and glyph keys after it.
        if (!inGlyphs && key == "char")
            inGlyphs = true;
        if (!inGlyphs)
        {
            if (key == "lineHeight")
                valid = stringToIntInRange(value.c_str(), m_lineHeight);
            else if (key == "base")
                valid = stringToIntInRange(value.c_str(), m_base);
            else if (key == "pages")
                valid = stringToIntInRange(value.c_str(), m_pageCount);
            else if (key == "scaleW")
                valid = stringToFiniteFloat(value.c_str(), m_pageWidth);
            else if (key == "scaleH")
                valid = stringToFiniteFloat(value.c_str(), m_pageHeight);
            // Stops at once, because the next header key would overwrite valid and hide the
            // failure.
            if (!valid)
                break;
            continue;
        }
        // A value beyond int would wrap into a valid-looking one.
        int number;
        if (!stringToIntInRange(value.c_str(), number))
        {
            valid = false;
            break;
        }
        if (key == "id")
        {
            if (number < 0 || number >= glyphCount)
            {
                valid = false;
                break;
            }
            // The fields that follow go to this record until the next id, so id must come first:
            // "id=65 x=10 width=8" fills glyph 65.
            glyph = &m_glyphs[number];
        }
        else if (key == "x")
            glyph->x = number;
        else if (key == "y")
            glyph->y = number;
        else if (key == "width")
            glyph->width = number;
        else if (key == "height")
            glyph->height = number;
        else if (key == "xoffset")
            glyph->xOffset = number;
        else if (key == "yoffset")
            glyph->yOffset = number;
        else if (key == "xadvance")
            glyph->xAdvance = number;
        else if (key == "page")
        {
            if (number < 0 || number >= maxPages)
            {
                valid = false;
                break;
            }
            glyph->page = number;
        }
    }

    // Out-of-range values would index past the tables or divide by a zero
    // page size: the description is refused as a whole.
    if (m_pageCount < 0 || m_pageCount > maxPages ||
        (m_pageCount > 0 && (m_pageWidth <= 0.0f || m_pageHeight <= 0.0f)))
        valid = false;
    if (!valid)
    {
        LOG_ERROR("Font description value out of range.");
        // Drops what was read so far, so no half-filled description stays behind.
        clear();
        return false;
    }
    return true;
}

bool g_font::create(const char* fileName, g_renderSystem* renderSystem)
{
    if (!readDescription(fileName))
        return false;

    LOG_DEBUG("Loading font surfaces.");
    for (int page = 0; page < m_pageCount; ++page)
    {
        std::string pageFile = pageFileName(fileName, page);
        m_pages[page] = renderSystem->createSurfaceFromFile(pageFile.c_str(), pageColourKey);
        if (!m_pages[page])
        {
            LOG_ERROR("Unable to load font page.");
            return false;
        }
    }
    return true;
}

void g_font::destroy(g_renderSystem* renderSystem)
{
    LOG_DEBUG("Destroying font pages.");
    for (g_surface*& page : m_pages)
    {
        if (page && renderSystem)
            renderSystem->destroySurface(page);
        // Nulled so that a second destroy does not free the page again.
        page = nullptr;
    }
}

void g_font::renderText(const char* text, float x, float y, unsigned char r, unsigned char g, unsigned char b,
                        unsigned char a, pf_device* device, g_renderSystem* renderSystem, const rect& view)
{
    if (!text || !device || !renderSystem)
        return;
    // Packed as ARGB: r 255, g 128, b 0, a 255 gives 0xFFFF8000. The casts keep the shift by 24
    // out of the sign bit of an int.
    uint32_t colour = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    float pen = x;
    // Read as unsigned, so bytes from 128 up index the upper half of the 256 glyphs instead of
    // going negative.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
    {
        const g_glyph& glyph = m_glyphs[*c];
        float left = pen + glyph.xOffset;
        float top = y + glyph.yOffset;
        float right = left + glyph.width;
        float bottom = top + glyph.height;
        // A long line scrolled away is drawn only where it shows.
        if (right <= view.minX || left >= view.maxX || bottom <= view.minY || top >= view.maxY)
        {
            // The pen moves for a skipped glyph too, or the visible ones after it would shift
            // left.
            pen += glyph.xAdvance;
            continue;
        }
        // Rebound for every character, so a line may mix pages.
        renderSystem->setTexture(getPage(glyph.page), "texture0");
        // A font without pages has no page size to divide by.
        float uLeft = 0.0f, vTop = 0.0f, uRight = 0.0f, vBottom = 0.0f;
        if (m_pageWidth > 0.0f && m_pageHeight > 0.0f)
        {
            // Texels become fractions of the page: x 64 and width 16 on a page 256 wide give 0.25
            // to 0.3125.
            uLeft = glyph.x / m_pageWidth;
            vTop = glyph.y / m_pageHeight;
            uRight = (glyph.x + glyph.width) / m_pageWidth;
            vBottom = (glyph.y + glyph.height) / m_pageHeight;
        }

        // Two triangles wound the same way, sharing the diagonal from top left to bottom right;
        // those two corners are repeated because no indices are used.
        pf_vertex corners[6] = {
            {left, top, 0.0f, colour, uLeft, vTop},
            {right, top, 0.0f, colour, uRight, vTop},
            {right, bottom, 0.0f, colour, uRight, vBottom},
            {left, top, 0.0f, colour, uLeft, vTop},
            {right, bottom, 0.0f, colour, uRight, vBottom},
            {left, bottom, 0.0f, colour, uLeft, vBottom},
        };
        // From memory, so the font keeps nothing on the device.
        device->drawUserTriangles(corners, 2);
        pen += glyph.xAdvance;
    }
}
