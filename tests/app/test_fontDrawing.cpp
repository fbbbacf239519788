#include "appTestSupport.h"

#include "core/c_config.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_font.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_window.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Side of the page in texels; the scaleW and scaleH written in the descriptions must agree with
// it.
const int page = 256;

// A 256 by 256 page, opaque black (the colour key) but for one white glyph
// at (10, 20) of 8 by 12 texels.
void writeFixturePage(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 32, 0x28};
    out.write(reinterpret_cast<const char*>(header), sizeof(header));
    for (int y = 0; y < page; ++y)
        for (int x = 0; x < page; ++x)
        {
            // The upper bounds are exclusive: columns 10 to 17 and rows 20 to 31, the same box the
            // "A" has in the description.
            bool glyph = x >= 10 && x < 18 && y >= 20 && y < 32;
            unsigned char level = glyph ? 255 : 0;
            // The three colour bytes are equal, so their order does not matter.
            unsigned char texel[4] = {level, level, level, 255};
            out.write(reinterpret_cast<const char*>(texel), 4);
        }
}

class fontDrawing : public ::testing::Test
{
protected:
    g_display display;
    g_renderSystem* renderSystem = nullptr;
    std::string folder;

    void SetUp() override
    {
        logger.open();
        recordMessageBoxes(pf_resultNo);
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        ASSERT_TRUE(display.create("font test", true, 800, 600, 32, nullptr));
        renderSystem = display.getRenderSystem();
        // The variable must be set for the test run, since a string cannot be built from a null
        // pointer.
        folder = std::string(std::getenv("XDG_DATA_HOME")) + "/";
    }
    void TearDown() override
    {
        display.destroy();
        pf_clearMessages();
        logger.close();
    }

    // The one-glyph font ("A" only) and the text effect for an 800 by 600 screen.
    void makeFixtureFont(g_font*& font, g_effect*& effect)
    {
        std::ofstream(folder + "test.fnt")
            << "common lineHeight=14 base=11 scaleW=256 scaleH=256 pages=1\n"
               "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=2 xadvance=9 page=0\n";
        writeFixturePage(folder + "test_00.tga");
        font = renderSystem->createFont((folder + "test.fnt").c_str());
        ASSERT_NE(font, nullptr);
        effect = renderSystem->createEffect(getConfigString("effect_debugMenu").c_str());
        ASSERT_NE(effect, nullptr);
        effect->setFloat("halfWidth", 400);
        effect->setFloat("halfHeight", 300);
        effect->setFloat("inverseWidth", 1.0f / 800);
        effect->setFloat("inverseHeight", 1.0f / 600);
    }

    // Returns a copy of the screen, four bytes a pixel, row after row. The texture handed out by
    // getBackBuffer has to be released again, or it would stay held after the call.
    std::vector<uint8_t> backBuffer()
    {
        pf_texture* target = nullptr;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(pf_failed(display.getDevice()->getBackBuffer(&target)));
        EXPECT_FALSE(pf_failed(display.getDevice()->readPixels(target, rgba)));
        display.getDevice()->releaseTexture(target);
        return rgba;
    }
};
}

TEST_F(fontDrawing, aGlyphLandsOnItsPixelsAndUndefinedBytesDrawNothing)
{
    g_font* font = nullptr;
    g_effect* effect = nullptr;
    ASSERT_NO_FATAL_FAILURE(makeFixtureFont(font, effect));

    display.clear(255, 0, 0, 255, true);
    renderSystem->beginScene(effect);
    renderSystem->setPass(1);
    // "z" and the line feed are not in the font: the second "A" follows the
    // first by its advance alone.
    pf_device* device = display.getDevice();
    int poolBefore = device->getDefaultPoolCount();
    startRecordingDraws();
    renderSystem->renderText(font, "Az\nA", 100, 50, 0, 0, 0, 255);
    stopRecordingDraws();
    renderSystem->endScene();

    // Every byte rebinds its page and is one draw from memory; nothing is
    // left on the device.
    std::string pageId = pf_device::describeTexture(font->getPage(0)->getTexture());
    std::vector<std::string> perByte;
    for (int i = 0; i < 4; ++i)
    {
        perByte.push_back("texture texture0 " + pageId);
        perByte.push_back("drawUser 2");
    }
    EXPECT_EQ(recordedDraws(), perByte);
    EXPECT_EQ(device->getDefaultPoolCount(), poolBefore);

    std::vector<uint8_t> rgba = backBuffer();
    auto isBlack = [&](int x, int y) {
        const uint8_t* p = &rgba[(y * 800 + x) * 4];
        return p[0] < 10 && p[1] < 10 && p[2] < 10;
    };
    auto isRed = [&](int x, int y) {
        const uint8_t* p = &rgba[(y * 800 + x) * 4];
        return p[0] > 245 && p[1] < 10 && p[2] < 10;
    };
    for (int pen : {100, 109})
    {
        // Covers (pen + 1, 52) to (pen + 9, 64), exclusive.
        int left = pen + 1, top = 52;
        for (int y = top; y < top + 12; ++y)
            for (int x = left; x < left + 8; ++x)
                ASSERT_TRUE(isBlack(x, y)) << x << "," << y;
        for (int y = top; y < top + 12; ++y)
        {
            EXPECT_TRUE(isRed(left - 1, y)) << y;
            EXPECT_TRUE(isRed(left + 8, y)) << y;
        }
        for (int x = left; x < left + 8; ++x)
        {
            EXPECT_TRUE(isRed(x, top - 1)) << x;
            EXPECT_TRUE(isRed(x, top + 12)) << x;
        }
    }
    EXPECT_TRUE(isRed(119, 58));
    EXPECT_TRUE(currentLog("Error").empty());

    renderSystem->destroyEffect(effect);
    renderSystem->destroyFont(font);
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
}

TEST_F(fontDrawing, aMissingPageFailsTheFontAndFreesWhatItLoaded)
{
    // Promises two pages while only page 0 is written, so loading fails after one surface already
    // exists.
    std::ofstream(folder + "two.fnt") << "common scaleW=256 scaleH=256 pages=2\nchar id=65 width=1\n";
    writeFixturePage(folder + "two_00.tga");
    EXPECT_EQ(renderSystem->createFont((folder + "two.fnt").c_str()), nullptr);
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getFonts().empty());
    // The surface's own Errors come first, then the font's and the render system's.
    std::vector<std::string> errors = currentLog("Error");
    // Guards the index below: with fewer than two entries the unsigned subtraction would wrap
    // around.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[errors.size() - 2], "Unable to load font page.");
    EXPECT_EQ(errors.back(), "Failed to load new font.");
}

TEST_F(fontDrawing, everyShippedFontLoads)
{
    for (const char* key : {"font_tm", "font_tm2", "font_tm3", "font_timesNewRoman", "font_rough"})
    {
        g_font* font = renderSystem->createFont(getConfigString(key).c_str());
        ASSERT_NE(font, nullptr) << key;
        // Digits and the minus sign are drawn by every font (lives can show -1).
        for (char c : std::string("0123456789-"))
            EXPECT_GT(font->getGlyph(static_cast<unsigned char>(c)).xAdvance, 0) << key << " " << c;
        // Each font is released before the next one loads, so no font depends on another being
        // present.
        renderSystem->destroyFont(font);
    }
    EXPECT_TRUE(currentLog("Error").empty());
}

// A line reaching past both edges of the screen binds and draws only the
// glyphs that show, and the picture is the one its visible part alone makes.
TEST_F(fontDrawing, glyphsWhollyOutsideTheScreenAreSkippedAndThePictureIsTheSame)
{
    g_font* font = nullptr;
    g_effect* effect = nullptr;
    ASSERT_NO_FATAL_FAILURE(makeFixtureFont(font, effect));
    auto draw = [&](const std::string& text, float x, float y) {
        display.clear(255, 0, 0, 255, true);
        renderSystem->beginScene(effect);
        renderSystem->setPass(1);
        startRecordingDraws();
        renderSystem->renderText(font, text.c_str(), x, y, 0, 0, 0, 255);
        stopRecordingDraws();
        renderSystem->endScene();
        int draws = 0;
        for (const std::string& line : recordedDraws())
            draws += line.rfind("drawUser", 0) == 0 ? 1 : 0;
        return draws;
    };
    // 200 glyphs from x -900: glyph i covers -899 + 9 i to -891 + 9 i, so
    // glyphs 100 to 188 show (188 begins at 793, 189 at 802).
    EXPECT_EQ(draw(std::string(200, 'A'), -900.0f, 50.0f), 89);
    std::vector<uint8_t> whole = backBuffer();
    EXPECT_EQ(draw(std::string(89, 'A'), 0.0f, 50.0f), 89);
    EXPECT_EQ(backBuffer(), whole);
    // Above and below the screen nothing is drawn.
    EXPECT_EQ(draw("AAAA", 100.0f, -20.0f), 0);
    EXPECT_EQ(draw("AAAA", 100.0f, 601.0f), 0);

    renderSystem->destroyEffect(effect);
    renderSystem->destroyFont(font);
}
