/*
 * Checks the part of a font that needs no display: the names of its page files and the reading of
 * its description. The reader takes key=value pairs, header keys up to the first "char" and glyph
 * keys from there on, where an id selects the glyph that the following keys fill. A value out of
 * range makes the whole description fail with a single Error and no pages. The descriptions are
 * written to temporary files, and the errors are counted in the log file.
 */
#include "appTestSupport.h"

#include "core/c_logger.h"
#include "graphics/g_font.h"
#include "platform/pf_messageBox.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <string>

TEST(fontReader, pagesAreNamedFromTheDescriptionFile)
{
    // The name is cut at its last '.', then an underscore, the page number in two digits and
    // ".tga" are added. Without a '.' nothing of the name remains, so "font" gives "_00.tga".
    struct
    {
        const char* description;
        int page;
        const char* expected;
    } cases[] = {
        {"base/fonts/font.fnt", 0, "base/fonts/font_00.tga"},
        {"base/fonts/font.fnt", 1, "base/fonts/font_01.tga"},
        {"font.old.fnt", 3, "font.old_03.tga"},
        // Everything from the last '.' goes, even when it is in a folder name.
        {"my.fonts/font", 0, "my_00.tga"},
        {"font", 0, "_00.tga"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g_font::pageFileName(c.description, c.page), c.expected) << c.description;
}

TEST(fontReader, headerIsReadUntilTheFirstGlyphAndGlyphKeysAfterIt)
{
    std::string path = writeTempFile("font.fnt",
        "info face=\"Some Serif\" size=14\n"
        "common lineHeight=17 base=13 scaleW=256 scaleH=128 pages=2 packed=0\n"
        "page id=0 file=\"other.tga\"\n"
        "chars count=2\n"
        "char x=5 width=1\n"  // before any id: glyph 0
        "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=2 xadvance=9 page=1 chnl=15\n"
        "char id=66 x==3 lineHeight=99 pages=3 scaleW=1 base=1 y\n");
    g_font font;
    ASSERT_TRUE(font.readDescription(path.c_str()));
    // The line for glyph 66 repeats lineHeight, base, pages and scaleW with other values. They
    // come after the first "char", so the header keeps 17, 13, 2 and 256.
    EXPECT_EQ(font.getLineHeight(), 17);
    EXPECT_EQ(font.getBase(), 13);
    EXPECT_EQ(font.getPageCount(), 2);
    EXPECT_FLOAT_EQ(font.getPageWidth(), 256.0f);
    EXPECT_FLOAT_EQ(font.getPageHeight(), 128.0f);

    // The first "char" line has no id, so its values go to glyph 0.
    EXPECT_EQ(font.getGlyph(0).x, 5);
    EXPECT_EQ(font.getGlyph(0).width, 1);
    const g_glyph& a = font.getGlyph('A');
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.height, 12);
    EXPECT_EQ(a.xOffset, 1);
    EXPECT_EQ(a.yOffset, 2);
    EXPECT_EQ(a.xAdvance, 9);
    EXPECT_EQ(a.page, 1);
    // Extra '=' are dropped from a value; a key without '=' reads nothing.
    EXPECT_EQ(font.getGlyph('B').x, 3);
    // The last "y" stands without '=', so it leaves the 0 the glyph began with.
    EXPECT_EQ(font.getGlyph('B').y, 0);
    // Undefined bytes stay empty: they draw nothing and do not move the pen.
    const g_glyph& z = font.getGlyph('Z');
    EXPECT_EQ(z.width + z.height + z.xAdvance + z.xOffset + z.yOffset, 0);
}

TEST(fontReader, brokenDescriptionsFailWithOneError)
{
    // The errors are counted from the log file at the end, so it has to be open before the first
    // case.
    logger.open();
    recordMessageBoxes(pf_resultNo);
    // Ids stop at 255, one glyph for each byte value. An advance of 4294967304 is 2^32 + 8 and
    // would wrap to 8, which looks harmless. "nan" and "inf" are number texts a float parser can
    // accept, so they have to be refused as values.
    struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"common pages=1 scaleW=64 scaleH=64\nchar id=256 x=1\n", "Font description value out of range."},
        {"common pages=1 scaleW=64 scaleH=64\nchar id=-1 x=1\n", "Font description value out of range."},
        {"common pages=5 scaleW=64 scaleH=64\nchar id=1\n", "Font description value out of range."},
        {"common pages=1 scaleW=64 scaleH=64\nchar id=1 page=4\n", "Font description value out of range."},
        {"common pages=1 scaleW=0 scaleH=64\nchar id=1\n", "Font description value out of range."},
        // Beyond int a value would wrap into a valid one (65, page 0, one page).
        {"common pages=1 scaleW=64 scaleH=64\nchar id=4294967361 x=1\n", "Font description value out of range."},
        {"common pages=1 scaleW=64 scaleH=64\nchar id=1 page=4294967296\n", "Font description value out of range."},
        {"common pages=4294967297 scaleW=64 scaleH=64\nchar id=1\n", "Font description value out of range."},
        {"common pages=1 scaleW=64 scaleH=64\nchar id=1 xadvance=4294967304\n", "Font description value out of range."},
        {"common pages=1 scaleW=nan scaleH=64\nchar id=1\n", "Font description value out of range."},
        {"common pages=1 scaleW=64 scaleH=inf\nchar id=1\n", "Font description value out of range."},
    };
    for (const auto& c : cases)
    {
        std::string path = writeTempFile("broken.fnt", c.text);
        g_font font;
        EXPECT_FALSE(font.readDescription(path.c_str())) << c.text;
        // Holds even where a valid page count was read before the bad value, so a failed font
        // never claims pages.
        EXPECT_EQ(font.getPageCount(), 0);
    }
    // A file that cannot be opened fails with a different message, so it does not add to the count
    // below.
    g_font missing;
    EXPECT_FALSE(missing.readDescription("no/such/font.fnt"));

    std::string log = readTextFile(logger.getPath());
    size_t count = 0;
    // Each search starts one character after the last match, so every message is counted once.
    for (size_t at = log.find("Font description value out of range."); at != std::string::npos;
         at = log.find("Font description value out of range.", at + 1))
        ++count;
    // Equal to the number of cases, eleven: a description that logged its error twice, or not at
    // all, would show here.
    EXPECT_EQ(count, sizeof cases / sizeof cases[0]);
    EXPECT_NE(log.find("Failed to open file."), std::string::npos);
    logger.close();
}
