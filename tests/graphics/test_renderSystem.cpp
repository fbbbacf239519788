/*
 * Checks the render system's managed lists, its scene calls and its recovery from device loss, by
 * way of return values, logged messages, recorded calls and pixels read back. The fixture gives
 * each test a display and one effect, and drawQuad runs the scene sequence that several drawing
 * tests share. Log checks take logSize() first and then look at messages after that mark, so
 * earlier output doesn't count. In the loss tests the rebuild happens inside display.present(), so
 * that call has to come between forcing the loss and drawing again.
 */
#include "displayFixture.h"

#include <algorithm>
#include <functional>

#include "graphics/g_effect.h"
#include "graphics/g_font.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"

namespace
{
const char* const sampleImage = "tests/graphics/fixtures/sample.jpg";

class graphicsRenderSystem : public displayTest
{
protected:
    void SetUp() override
    {
        // The base set-up and createDisplay() come first because renderSystem is used straight
        // after them.
        displayTest::SetUp();
        createDisplay();
        effect = renderSystem->createEffect("base/effects/test.fx");
        ASSERT_NE(effect, nullptr);
        // These values are half the size of the target being drawn into. A test that draws into
        // another size has to set both again, as the loss test does with 50 and 25 for its 100 by
        // 50 target.
        effect->setFloat("halfWidth", 400.0f);
        effect->setFloat("halfHeight", 300.0f);
    }

    // A solid quad drawn with pass 0 into whatever target is set.
    void drawQuad(g_mesh* mesh)
    {
        // The pass is chosen inside the scene and before the mesh, since the draw uses whichever
        // pass is current. The effect comes from the fixture's pointer, so that must be a live
        // one.
        renderSystem->beginScene(effect);
        renderSystem->setPass(0);
        renderSystem->renderMesh(mesh, false, 0);
        renderSystem->endScene();
    }

    // Counts recorded lines by how they start, so "draw" matches "draw 0 2", and "target" matches
    // both a set target and "target back".
    static int count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        return (int)std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.compare(0, prefix.size(), prefix) == 0;
        });
    }

    // The render system owns this effect. The pointer is stale after destroyEffect() or
    // shutdown(), and a test that goes on drawing must assign a new one.
    g_effect* effect = nullptr;
};

TEST_F(graphicsRenderSystem, oneFileLoadedTwiceIsOneSurfaceFreedByTheSecondGiveBack)
{
    g_surface* a = renderSystem->createSurfaceFromFile(sampleImage, 0);
    ASSERT_NE(a, nullptr);
    // The mark is taken after the first load, so the messages checked below come from the second
    // load alone.
    size_t before = logSize();
    g_surface* b = renderSystem->createSurfaceFromFile(sampleImage, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(renderSystem->getSurfaces().size(), 1u);
    std::vector<std::string> debug = messagesOfType("Debug", before);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "Surface already loaded."), debug.end());
    // Comparing whole vectors also proves the number of warnings: a second one would fail the
    // test.
    EXPECT_EQ(messagesOfType("Warning", before), std::vector<std::string>{"Attempt to create surface twice."});

    renderSystem->destroySurface(a);
    // Two loads made two holders, so the first give back lowers the count from 2 to 1 and the
    // surface stays listed.
    EXPECT_EQ(renderSystem->getSurfaces().size(), 1u);
    renderSystem->destroySurface(b);
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
}

TEST_F(graphicsRenderSystem, misuseIsOneWarningAndChangesNothing)
{
    // These objects are made directly rather than through the render system, so they are valid
    // pointers that its lists don't contain.
    g_surface unlisted;
    ASSERT_TRUE(unlisted.createAsRenderTarget(8, 8, device, true));
    g_mesh unlistedMesh;
    ASSERT_TRUE(unlistedMesh.create(device, 3, 1, 0));
    g_effect unlistedEffect;

    // Each case pairs one wrong call with the one warning it must log: null arguments first, then
    // objects that aren't in a managed list.
    struct
    {
        std::function<void()> call;
        std::string warning;
    } cases[] = {
        {[&] { renderSystem->destroySurface(nullptr); }, "Attempt to destroy null surface."},
        {[&] { renderSystem->destroyMesh(nullptr); }, "Attempt to destroy null mesh object."},
        {[&] { renderSystem->destroyEffect(nullptr); }, "Attempt to destroy null effect."},
        {[&] { renderSystem->destroyFont(nullptr); }, "Attempt to destroy null font."},
        {[&] { renderSystem->renderMesh(nullptr, false, 0); }, "Attempt to render null mesh."},
        {[&] { renderSystem->renderText(nullptr, "x", 0, 0, 1, 1, 1, 1); }, "Attempt to draw null font text."},
        {[&] { renderSystem->destroySurface(&unlisted); }, "Could not find surface to delete in managed list."},
        {[&] { renderSystem->destroyMesh(&unlistedMesh); }, "Could not find mesh in managed list."},
        {[&] { renderSystem->destroyEffect(&unlistedEffect); }, "Could not locate effect in managed list."},
    };
    for (const auto& c : cases)
    {
        size_t before = logSize();
        c.call();
        EXPECT_EQ(messagesOfType("Warning", before), std::vector<std::string>{c.warning});
        EXPECT_TRUE(messagesOfType("Error", before).empty()) << c.warning;
    }
    // The effect made in SetUp is still listed, so none of the wrong calls removed it.
    EXPECT_EQ(renderSystem->getEffects().size(), 1u);
}

TEST_F(graphicsRenderSystem, aFactoryFailureIsOneErrorAndNothingListed)
{
    // Each call returns whether it produced an object, so true means the factory wrongly
    // succeeded.
    struct
    {
        std::function<bool()> made;
        std::string error;
    } cases[] = {
        {[&] { return renderSystem->createSurfaceFromFile("base/none.png", 0) != nullptr; }, "Failed to load surface."},
        {[&] { return renderSystem->createMeshFromFile("base/none.mesh", vector2(1, 1)) != nullptr; },
         "Failed to setup new mesh object."},
        {[&] { return renderSystem->createFont("base/none.fnt") != nullptr; }, "Failed to load new font."},
        {[&] {
             // The failure is armed inside the call, so it hits this case's own creation and not
             // that of an earlier case.
             failNextDeviceCall(pf_deviceCallCreate, pf_gfxOutOfVideoMemory);
             return renderSystem->createSurfaceAsRenderTarget(64, 64, true) != nullptr;
         },
         "Failed to load surface."},
    };
    for (const auto& c : cases)
    {
        size_t before = logSize();
        EXPECT_FALSE(c.made());
        std::vector<std::string> errors = messagesOfType("Error", before);
        // Calling back() on an empty vector is undefined, so this has to stop the test first. The
        // last error is the one compared because lower layers may log their own before it.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.error);
    }
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
    EXPECT_TRUE(renderSystem->getFonts().empty());
}

TEST_F(graphicsRenderSystem, givingBackTheCurrentEffectLeavesNoCurrentEffect)
{
    g_mesh* quad = g_createRectangleMesh(renderSystem, rect(0, 0, 10, 10), 0xffffffff);
    renderSystem->beginScene(effect);
    renderSystem->setPass(0);
    // The effect is given back in the middle of its scene, while it is still the current one.
    renderSystem->destroyEffect(effect);
    EXPECT_EQ(renderSystem->getCurrentEffect(), nullptr);
    // What a careless caller does next reaches no freed effect.
    renderSystem->setPass(1);
    renderSystem->setTexture(nullptr, "texture0");
    renderSystem->renderMesh(quad, false, 0);
    renderSystem->endScene();

    // drawQuad uses the fixture's pointer, so the new effect is stored there, and its two sizes
    // are set afresh.
    effect = renderSystem->createEffect("base/effects/test.fx");
    ASSERT_NE(effect, nullptr);
    effect->setFloat("halfWidth", 400.0f);
    effect->setFloat("halfHeight", 300.0f);
    display.clear(0, 0, 0, 255, true);
    drawQuad(quad);
    // The target was cleared to black and the quad covers 0 to 10 on both axes, so white at (5, 5)
    // proves that the new effect drew.
    EXPECT_TRUE(near(pixelAt(5, 5), rgba(255, 255, 255, 255)));
}

TEST_F(graphicsRenderSystem, aSceneIsRecordedAndATextureBeforeTheSceneDoesNothing)
{
    g_surface* target = renderSystem->createSurfaceAsRenderTarget(128, 64, true);
    g_surface* image = renderSystem->createSurfaceFromFile(sampleImage, 0);
    g_mesh* quad = g_createRectangleMesh(renderSystem, rect(0, 0, 128, 64), 0xffffffff);
    ASSERT_TRUE(target && image && quad);
    std::string targetId = pf_device::describeTexture(target->getTexture());
    std::string imageId = pf_device::describeTexture(image->getTexture());

    startRecordingDraws();
    // No scene is open yet, so this call must leave no line in the recording: the expected list
    // starts with the target.
    renderSystem->setTexture(image, "texture0");
    renderSystem->setRenderTarget(target);
    display.clear(0, 0, 0, 255, true);
    renderSystem->beginScene(effect);
    renderSystem->setPass(1);
    renderSystem->setTexture(image, "texture0");
    renderSystem->renderMesh(quad, false, 0);
    renderSystem->endScene();
    renderSystem->setRenderTarget(nullptr);
    stopRecordingDraws();

    // The whole list is compared, so an extra, missing or reordered call fails. The clear colour
    // is written alpha first: clear(0, 0, 0, 255) gives ff000000.
    std::vector<std::string> expected = {"target " + targetId,
                                         "clear ff000000",
                                         "beginScene",
                                         "effect base/effects/test.fx technique0",
                                         "pass 1",
                                         "texture texture0 " + imageId,
                                         "draw 0 2",
                                         "endScene",
                                         "target back"};
    EXPECT_EQ(recordedDraws(), expected);
}

TEST_F(graphicsRenderSystem, afterALossTargetsAndMeshesAreBackAtTheirSizesAndDrawAgain)
{
    g_surface* target = renderSystem->createSurfaceAsRenderTarget(100, 50, false);
    g_mesh* quad = g_createRectangleMesh(renderSystem, rect(10, 10, 30, 30), 0xff00ff00);
    ASSERT_TRUE(target && quad);
    display.clear(0, 0, 0, 255, true);
    // Drawing once before the loss means the mesh has already been uploaded, so the later draw
    // shows that it can be uploaded again.
    drawQuad(quad);

    forceDeviceLoss(1);
    EXPECT_TRUE(display.present());
    EXPECT_TRUE(renderSystem->canDraw());
    EXPECT_EQ(target->getWidth(), 100);
    EXPECT_EQ(target->getHeight(), 50);
    EXPECT_TRUE(pf_textureIsRenderTarget(target->getTexture()));
    EXPECT_FALSE(pf_textureHasAlpha(target->getTexture()));

    // The mesh's contents are uploaded again at its next draw.
    renderSystem->setRenderTarget(target);
    display.clear(0, 0, 0, 255, true);
    effect->setFloat("halfWidth", 50.0f);
    effect->setFloat("halfHeight", 25.0f);
    drawQuad(quad);
    renderSystem->setRenderTarget(nullptr);
    // The quad spans 10 to 30, so (20, 20) lies inside and is green, while (40, 20) lies outside
    // and keeps the black of the clear.
    EXPECT_TRUE(near(pixelAt(20, 20, target->getTexture()), rgba(0, 255, 0, 255)));
    EXPECT_TRUE(near(pixelAt(40, 20, target->getTexture()), rgba(0, 0, 0, 255)));
}

TEST_F(graphicsRenderSystem, afterAFailedRebuildNothingDrawsUntilAResetSucceeds)
{
    g_surface* target = renderSystem->createSurfaceAsRenderTarget(64, 64, true);
    g_mesh* quad = g_createRectangleMesh(renderSystem, rect(0, 0, 10, 10), 0xffffffff);
    ASSERT_TRUE(target && quad);

    // The render target cannot be rebuilt after the first reset.
    forceDeviceLoss(1);
    // Armed after the target exists, so the creation that fails is the one made during the rebuild
    // in present().
    failNextDeviceCall(pf_deviceCallCreate, pf_gfxOutOfVideoMemory);
    size_t before = logSize();
    // present() returns true even though the rebuild failed; canDraw() is what reports the state.
    EXPECT_TRUE(display.present());
    std::vector<std::string> errors = messagesOfType("Error", before);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Failed to recreate surface device objects.");
    EXPECT_EQ(messagesOfType("Warning", before), std::vector<std::string>{"Failed to reset device."});
    EXPECT_FALSE(renderSystem->canDraw());

    startRecordingDraws();
    renderSystem->setRenderTarget(target);
    drawQuad(quad);
    renderSystem->setRenderTarget(nullptr);
    stopRecordingDraws();
    EXPECT_EQ(count(recordedDraws(), "draw"), 0);
    // Neither setting the target nor going back from it is recorded while drawing is off.
    EXPECT_EQ(count(recordedDraws(), "target"), 0);

    // The next present rebuilds; nothing was released twice on the way.
    before = logSize();
    EXPECT_TRUE(display.present());
    EXPECT_TRUE(messagesOfType("Warning", before).empty());
    EXPECT_TRUE(renderSystem->canDraw());
    EXPECT_EQ(device->getDefaultPoolCount(), 4);  // target, the mesh's two buffers, the back buffer
    EXPECT_EQ(target->getWidth(), 64);

    startRecordingDraws();
    drawQuad(quad);
    stopRecordingDraws();
    EXPECT_EQ(count(recordedDraws(), "draw"), 1);
}

TEST_F(graphicsRenderSystem, shutdownFreesEverythingStillListedAndCanRunTwice)
{
    ASSERT_NE(renderSystem->createSurfaceFromFile(sampleImage, 0), nullptr);
    // The same image is loaded twice and never given back, so shutdown has to free a surface that
    // still has two holders.
    ASSERT_NE(renderSystem->createSurfaceFromFile(sampleImage, 0), nullptr);
    ASSERT_NE(renderSystem->createSurfaceAsRenderTarget(32, 32, true), nullptr);
    ASSERT_NE(renderSystem->createMesh(4, 2, 1), nullptr);
    renderSystem->shutdown();
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
    EXPECT_TRUE(renderSystem->getEffects().empty());
    EXPECT_EQ(renderSystem->getCurrentEffect(), nullptr);
    // The back buffer counts in this pool too, so zero means it has been released along with the
    // target and the mesh buffers.
    EXPECT_EQ(device->getDefaultPoolCount(), 0);
    renderSystem->shutdown();
}
} // namespace
