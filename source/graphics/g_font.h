#pragma once

#include <string>

#include "maths/rect.h"

class g_renderSystem;
class g_surface;
class pf_device;

// Where one glyph lies on its page and how it sits relative to the pen.
struct g_glyph
{
    int x, y, width, height;  // rectangle on the page, texels
    int xOffset, yOffset;     // pen to the glyph's top-left corner, pixels
    int xAdvance;             // pen movement, pixels
    int page;
};

// A bitmap font: up to four page images and one glyph record per byte value,
// read from a key=value font description. Created and freed only through the
// render system.
class g_font
{
public:
    enum { maxPages = 4, glyphCount = 256 };

    g_font();
    ~g_font();

    bool create(const char* fileName, g_renderSystem* renderSystem);
    void destroy(g_renderSystem* renderSystem);
    // One line of text, the pen starting at (x, y), with the current pass.
    // Glyphs wholly outside the view (in pixels) are neither bound nor drawn.
    void renderText(const char* text, float x, float y, unsigned char r, unsigned char g, unsigned char b,
                    unsigned char a, pf_device* device, g_renderSystem* renderSystem, const rect& view);

    // The pages are loaded textures, which survive a device loss.
    void destroyDeviceObjects() {}
    bool recreateDeviceObjects() { return true; }

    // Reads the description alone (no pages); create's first half.
    bool readDescription(const char* fileName);
    // "<description without its extension>_0<page>.tga".
    static std::string pageFileName(const char* descriptionFile, int page);

    int getLineHeight() const { return m_lineHeight; }
    int getBase() const { return m_base; }
    int getPageCount() const { return m_pageCount; }
    float getPageWidth() const { return m_pageWidth; }
    float getPageHeight() const { return m_pageHeight; }
    const g_glyph& getGlyph(unsigned char c) const { return m_glyphs[c]; }
    g_surface* getPage(int page) const { return page >= 0 && page < maxPages ? m_pages[page] : nullptr; }

private:
    void clear();

    g_surface* m_pages[maxPages];
    int m_lineHeight;
    int m_base;
    int m_pageCount;
    float m_pageWidth;
    float m_pageHeight;
    g_glyph m_glyphs[glyphCount];
};
