/*
 * Tests g_surface on its own, calling it directly with a device instead of through the render
 * system. Images are written to temporary files with known texels, and size limits are set through
 * the configuration before the surface is created. Creating and destroy() work as a count of
 * holders, while destroyDeviceObjects() and recreateDeviceObjects() drop and rebuild the texture
 * around a device reset without touching that count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/c_config.h"
#include "graphics/g_surface.h"
#include "graphics/resourceTesting.h"
#include "support/testFiles.h"
#include "platform/pf_device.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace
{

// Many tests name their local g_surface "surface" as well, which hides this class name inside the
// test body.
class surface : public resourceTest
{
protected:
    void SetUp() override
    {
        resourceTest::SetUp();
        // Generous limits by default, so the small pictures and targets used here keep their own
        // size unless a test lowers them.
        setLimits(512, 512, 2048, 2048);
    }

    void setLimits(int loadX, int loadY, int createX, int createY)
    {
        setConfigInt("maxLoadTextureSizeX", loadX);
        setConfigInt("maxLoadTextureSizeY", loadY);
        setConfigInt("maxCreateTextureSizeX", createX);
        setConfigInt("maxCreateTextureSizeY", createY);
    }

    // A width by height picture: opaque red with an opaque black top-left texel.
    std::string writeImage(const char* name, int width, int height)
    {
        // Four bytes per texel, starting at zero, so the loop needs to set just red and alpha.
        std::vector<uint8_t> pixels(size_t(width * height) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            pixels[i] = 255;
            pixels[i + 3] = 255;
        }
        // Clears the red of the first texel and leaves its alpha at 255, which makes it opaque
        // black.
        pixels[0] = 0;
        std::string path = tempPath(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a string.
        EXPECT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0);
        return path;
    }
};

} // namespace

TEST_F(surface, sharedImageNeedsOneGiveBackPerHolder)
{
    const std::string path = writeImage("shared.png", 16, 8);
    g_surface surface;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(surface.createFromFile(path.c_str(), 0, device));
    EXPECT_EQ(surface.getReferences(), 3);
    EXPECT_EQ(countLogged("Warning", "Attempt to create surface twice."), 2);
    EXPECT_EQ(std::string(surface.getFileName()), path);
    // The id is kept because the texture pointer can't be used once the last holder has given
    // back; the device can still be asked about an id.
    const unsigned id = pf_textureId(surface.getTexture());

    // destroy() returns true when the surface ends up empty. With three holders the count goes 3,
    // 2, 1, 0, so the first two calls return false and the texture lives on.
    EXPECT_FALSE(surface.destroy());
    EXPECT_FALSE(surface.destroy());
    EXPECT_NE(device->findTexture(id), nullptr);
    EXPECT_TRUE(surface.destroy());
    EXPECT_EQ(device->findTexture(id), nullptr);
    EXPECT_EQ(surface.getTexture(), nullptr);
    EXPECT_EQ(std::string(surface.getFileName()), "");
    EXPECT_EQ(surface.getWidth(), 0);

    // An empty surface gives back at once and never counts below 0.
    EXPECT_TRUE(surface.destroy());
    EXPECT_EQ(surface.getReferences(), 0);
}

TEST_F(surface, imagesLargerThanTheLoadLimitBecomeExactlyTheLimit)
{
    // One side over its limit is enough to set both sides to the limits, and the proportions are
    // not kept. A 64 by 32 file with limits 128 and 16 is too tall, so it becomes 128 by 16.
    const struct
    {
        int fileWidth, fileHeight, limitX, limitY, width, height;
    } cases[] = {
        {64, 32, 512, 512, 64, 32},  // within: the file's own size
        {64, 32, 64, 32, 64, 32},    // at the limit
        {60, 20, 512, 512, 60, 20},  // no rounding to powers of two
        {64, 32, 32, 32, 32, 32},    // too wide
        {64, 32, 128, 16, 128, 16},  // too tall: the other side grows to the limit too
    };
    for (const auto& c : cases)
    {
        setLimits(c.limitX, c.limitY, 2048, 2048);
        const std::string path = writeImage("sized.png", c.fileWidth, c.fileHeight);
        g_surface surface;
        ASSERT_TRUE(surface.createFromFile(path.c_str(), 0, device));
        EXPECT_EQ(surface.getWidth(), c.width) << c.fileWidth << "x" << c.fileHeight;
        EXPECT_EQ(surface.getHeight(), c.height) << c.fileWidth << "x" << c.fileHeight;
        EXPECT_EQ(pf_textureWidth(surface.getTexture()), c.width);
        // The picture's own size stays known for the tools' files.
        EXPECT_EQ(surface.getImageWidth(), c.fileWidth);
        EXPECT_EQ(surface.getImageHeight(), c.fileHeight);
        EXPECT_EQ(surface.getReferences(), 1);
        EXPECT_TRUE(surface.destroy());
        EXPECT_EQ(surface.getImageWidth(), 0);
    }
}

TEST_F(surface, colourKeyReachesTheTexture)
{
    const std::string path = writeImage("keyed.png", 4, 4);
    g_surface surface;
    // The key is opaque black with alpha in the top byte, which matches the top-left texel that
    // writeImage leaves.
    ASSERT_TRUE(surface.createFromFile(path.c_str(), 0xFF000000u, device));
    EXPECT_EQ(surface.getColourKey(), 0xFF000000u);
    std::vector<uint8_t> pixels;
    ASSERT_FALSE(pf_failed(device->readPixels(surface.getTexture(), pixels)));
    // 4 by 4 texels at 4 bytes each make 64. Stopping here on another size keeps the read of the
    // first 8 bytes in range.
    ASSERT_EQ(pixels.size(), 64u);
    // The keyed texel has lost its alpha as well, while its red neighbour is unchanged.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 8),
              (std::vector<uint8_t>{0, 0, 0, 0, 255, 0, 0, 255}));
    surface.destroy();
}

TEST_F(surface, missingOrBrokenImageFailsAndLeavesTheSurfaceEmpty)
{
    g_surface surface;
    EXPECT_FALSE(surface.createFromFile("base/surfaces/doesNotExist.png", 0, device));
    std::vector<std::string> errors = messagesOfType("Error");
    // Exactly two errors are expected, and the test must stop otherwise because errors[1] is read
    // next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "D3DXCreateTextureFromFileA failed.");
    EXPECT_EQ(surface.getTexture(), nullptr);
    EXPECT_EQ(surface.getReferences(), 0);
    EXPECT_TRUE(surface.destroy());
}

TEST_F(surface, renderTargetsAreClampedToTheCreateLimit)
{
    const struct
    {
        // Each side is clamped by itself, unlike a loaded image: 800 by 600 with limits 1024 and
        // 256 gives 800 by 256, and the width doesn't grow.
        int width, height, limitX, limitY, expectWidth, expectHeight;
    } cases[] = {{800, 600, 512, 512, 512, 512}, {400, 300, 2048, 2048, 400, 300}, {800, 600, 1024, 256, 800, 256}};
    for (const auto& c : cases)
    {
        setLimits(512, 512, c.limitX, c.limitY);
        g_surface target;
        ASSERT_TRUE(target.createAsRenderTarget(c.width, c.height, device, true));
        EXPECT_TRUE(target.isRenderTarget());
        EXPECT_EQ(target.getWidth(), c.expectWidth);
        EXPECT_EQ(target.getHeight(), c.expectHeight);
        EXPECT_EQ(pf_textureWidth(target.getTexture()), c.expectWidth);
        EXPECT_EQ(pf_textureHeight(target.getTexture()), c.expectHeight);
        EXPECT_EQ(std::string(target.getFileName()), "");
        EXPECT_TRUE(target.destroy());
    }
    EXPECT_EQ(poolCount(), 0);

    g_surface twice;
    ASSERT_TRUE(twice.createAsRenderTarget(64, 64, device, false));
    // Creating again on a surface in use succeeds, adds a holder and logs the warning. The targets
    // in the loop were new objects, so the total is one.
    EXPECT_TRUE(twice.createAsRenderTarget(64, 64, device, false));
    EXPECT_EQ(twice.getReferences(), 2);
    EXPECT_EQ(countLogged("Warning", "Attempt to create surface twice."), 1);
}

TEST_F(surface, resetRebuildsRenderTargetsAndLeavesImagesAlone)
{
    const std::string path = writeImage("kept.png", 8, 8);
    g_surface image;
    g_surface opaque;
    g_surface blended;
    ASSERT_TRUE(image.createFromFile(path.c_str(), 0, device));
    ASSERT_TRUE(opaque.createAsRenderTarget(400, 300, device, false));
    ASSERT_TRUE(blended.createAsRenderTarget(200, 100, device, true));
    pf_texture* imageTexture = image.getTexture();

    // The same call goes to all three: the targets release their textures, which a device reset
    // requires of default pool resources, while the image keeps its own.
    for (g_surface* s : {&image, &opaque, &blended})
        s->destroyDeviceObjects();
    EXPECT_EQ(poolCount(), 0);
    EXPECT_EQ(opaque.getTexture(), nullptr);
    EXPECT_EQ(image.getTexture(), imageTexture);
    // Setting a released target is harmless.
    opaque.setAsRenderTarget(device);

    for (g_surface* s : {&image, &opaque, &blended})
        ASSERT_TRUE(s->recreateDeviceObjects(device));
    // The same pointer as before shows that the image was not loaded again.
    EXPECT_EQ(image.getTexture(), imageTexture);
    EXPECT_EQ(pf_textureWidth(opaque.getTexture()), 400);
    EXPECT_EQ(pf_textureHeight(opaque.getTexture()), 300);
    EXPECT_EQ(pf_textureWidth(blended.getTexture()), 200);
    // The alpha choice survives the reset.
    EXPECT_FALSE(pf_textureHasAlpha(opaque.getTexture()));
    EXPECT_TRUE(pf_textureHasAlpha(blended.getTexture()));
    // A rebuild restores the texture for the existing holder and must not count as another one, or
    // the single destroy() at the end would not free it.
    EXPECT_EQ(opaque.getReferences(), 1);

    // A rebuild that fails leaves nothing behind to release twice.
    opaque.destroyDeviceObjects();
    // The armed failure is used up by the next creation, so the second rebuild below can succeed.
    failNextDeviceCall(pf_deviceCallCreate, pf_gfxOutOfVideoMemory);
    EXPECT_FALSE(opaque.recreateDeviceObjects(device));
    EXPECT_EQ(opaque.getTexture(), nullptr);
    // Releasing again with no texture must be harmless, since another reset may follow a failed
    // rebuild.
    opaque.destroyDeviceObjects();
    ASSERT_TRUE(opaque.recreateDeviceObjects(device));
    // The size outlives both the release and the failed rebuild, so a later attempt still knows to
    // make it 400 wide.
    EXPECT_EQ(pf_textureWidth(opaque.getTexture()), 400);

    for (g_surface* s : {&image, &opaque, &blended})
        EXPECT_TRUE(s->destroy());
    EXPECT_EQ(poolCount(), 0);
}
