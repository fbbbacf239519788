/*
 * Writes small pictures to temporary files, loads them through pf_loadImage and compares the
 * bytes, sizes and error text that come back. samplePixels is the common reference: writeSample
 * encodes it, and the decoding and colour key tests check the loaded image against its known
 * texels. A load takes a colour key and a wanted width and height, where 0 for a side means the
 * file's own size. Apart from the stored jpg, each test writes the pictures it needs before
 * loading them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/testFiles.h"
#include "platform/pf_image.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace
{

// A 4 by 2 picture with distinct texels, one of them opaque black and one
// one step away from it, so keys and orientation both show.
std::vector<uint8_t> samplePixels()
{
    // Bytes run r, g, b, a, four texels to a row, top row first. The two opaque blacks are at (3,
    // 0) and (3, 1), and the near miss with red 1 is at (0, 1).
    return {
        255, 0,   0,   255, /**/ 0, 255, 0, 255, /**/ 0,   0,   255, 255, /**/ 0, 0, 0, 255,
        1,   0,   0,   255, /**/ 9, 9,   9, 255, /**/ 200, 100, 50,  255, /**/ 0, 0, 0, 255,
    };
}

// An unlisted format leaves ok at 0, so it fails the check at the end instead of passing
// unnoticed.
std::string writeSample(const char* format)
{
    std::vector<uint8_t> pixels = samplePixels();
    std::string path = tempPath(std::string("sample.") + format);
    std::string f = format;
    int ok = 0;
    if (f == "png")
        ok = stbi_write_png(path.c_str(), 4, 2, 4, pixels.data(), 16);
    else if (f == "bmp")
        ok = stbi_write_bmp(path.c_str(), 4, 2, 4, pixels.data());
    else if (f == "tga")
        ok = stbi_write_tga(path.c_str(), 4, 2, 4, pixels.data());
    else if (f == "jpg")
        return "tests/graphics/fixtures/sample.jpg"; // stb's jpg writer trips the sanitizer
    // Not ASSERT_NE: gtest's fatal assertions only compile in functions that return void.
    EXPECT_NE(ok, 0) << path;
    return path;
}

// Packs a texel as 0xAARRGGBB, the layout the colour keys use, so bytes 1, 0, 0, 255 become
// 0xFF010000. Each byte is widened before its shift, since 255 << 24 does not fit a signed int.
uint32_t texel(const pf_image& image, int x, int y)
{
    const uint8_t* p = &image.pixels[size_t(y * image.width + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

} // namespace

TEST(image, decodesEveryFormatTopRowFirstAtTheFileSize)
{
    // jpg is lossy: it only has to be close.
    const struct
    {
        const char* format;
        // Largest difference allowed in each single byte, alpha included.
        int tolerance;
    } cases[] = {{"png", 0}, {"bmp", 0}, {"tga", 0}, {"jpg", 40}};
    const std::vector<uint8_t> expected = samplePixels();
    for (const auto& c : cases)
    {
        pf_image image;
        std::string error;
        ASSERT_TRUE(pf_loadImage(writeSample(c.format).c_str(), 0, 0, 0, image, error)) << c.format << error;
        EXPECT_EQ(image.width, 4) << c.format;
        EXPECT_EQ(image.height, 2) << c.format;
        // Fatal, because the loop below indexes the loaded pixels by the expected size.
        ASSERT_EQ(image.pixels.size(), expected.size()) << c.format;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(image.pixels[i], expected[i], c.tolerance) << c.format << " byte " << i;
    }
}

TEST(image, colourKeyMakesExactMatchesTransparentBlack)
{
    const std::string path = writeSample("png");
    const struct
    {
        uint32_t key;
        int keyedTexels;
    } cases[] = {
        {0xFF000000u, 2}, // opaque black: both black texels
        {0x00000000u, 0}, // nothing in the file is transparent black
        {0xFF090909u, 1}, // the grey texel only
        {0xFE000000u, 0}, // alpha must match too
        {0xFF010001u, 0}, // one channel off
    };
    for (const auto& c : cases)
    {
        pf_image image;
        std::string error;
        ASSERT_TRUE(pf_loadImage(path.c_str(), c.key, 0, 0, image, error));
        // A keyed texel has all four bytes zero, so opaque black (0xFF000000) does not count as
        // keyed.
        int keyed = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                keyed += texel(image, x, y) == 0 ? 1 : 0;
        EXPECT_EQ(keyed, c.keyedTexels) << std::hex << c.key;
        // Texels that are not the key keep their colour.
        EXPECT_EQ(texel(image, 0, 0), 0xFFFF0000u);
        EXPECT_EQ(texel(image, 0, 1), 0xFF010000u);
    }
}

TEST(image, resizesToExactlyTheSizeAskedPerSide)
{
    const std::string path = writeSample("png");
    const struct
    {
        // A 0 keeps that side alone: {0, 1} asks for the file's width of 4 at height 1, and {3, 0}
        // for width 3 at the file's height of 2.
        int width, height, expectWidth, expectHeight;
    } cases[] = {{2, 2, 2, 2}, {8, 1, 8, 1}, {0, 1, 4, 1}, {3, 0, 3, 2}, {4, 2, 4, 2}};
    for (const auto& c : cases)
    {
        pf_image image;
        std::string error;
        ASSERT_TRUE(pf_loadImage(path.c_str(), 0, c.width, c.height, image, error)) << error;
        EXPECT_EQ(image.width, c.expectWidth);
        EXPECT_EQ(image.height, c.expectHeight);
        EXPECT_EQ(image.pixels.size(), size_t(c.expectWidth * c.expectHeight * 4));
    }
}

TEST(image, keyedTexelsDoNotDarkenTheirNeighboursWhenResized)
{
    // White with a keyed black column: halving must give white, not grey.
    std::vector<uint8_t> pixels;
    // Two rows of two texels, so odd i is the right-hand column.
    for (int i = 0; i < 4; ++i)
    {
        const bool black = (i % 2) == 1;
        for (int c = 0; c < 3; ++c)
            pixels.push_back(black ? 0 : 255);
        pixels.push_back(255);
    }
    std::string path = tempPath("stripes.png");
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, pixels.data(), 8), 0);
    pf_image image;
    std::string error;
    ASSERT_TRUE(pf_loadImage(path.c_str(), 0xFF000000u, 1, 1, image, error));
    EXPECT_EQ(image.pixels[0], 255);
    EXPECT_EQ(image.pixels[1], 255);
    EXPECT_EQ(image.pixels[2], 255);
    // Two of the four alphas stay 255, so their mean is about 128, while the colour comes from the
    // white texels alone.
    EXPECT_NEAR(image.pixels[3], 128, 2);
}

TEST(image, brokenOrMissingFilesFailWithAReasonAndNoPixels)
{
    std::string truncated = writeSample("png");
    {
        // The whole file is read before the output stream opens, because opening it with trunc
        // empties the same path. The block's end closes the stream, so the half file is on disk
        // before it is loaded.
        std::ifstream in(truncated, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(truncated, std::ios::binary | std::ios::trunc);
        out << bytes.substr(0, bytes.size() / 2);
    }
    std::string text = writeTempFile("notAnImage.png", "numVertices 4\n");
    const std::string cases[] = {tempPath("missing.png"), truncated, text, ""};
    for (const std::string& path : cases)
    {
        pf_image image;
        // A leftover width shows that a failed load resets the image and doesn't just leave it
        // untouched.
        image.width = 7;
        std::string error;
        EXPECT_FALSE(pf_loadImage(path.c_str(), 0, 0, 0, image, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.pixels.empty());
    }
}
