/*
 * Tests the device layer directly: raw quads are drawn through one effect on the offscreen
 * display, and the outcome is judged by pixels read back, by result codes or by the recorded list
 * of calls. The fixture brings up the display first and then compiles the effect on its device.
 * The effect's halfWidth and halfHeight must match whichever target is being drawn to. A draw
 * counts only between beginPass and end, and each test releases the buffers and targets it made
 * before TearDown destroys the display.
 */
#include "displayFixture.h"

#include "platform/pf_effect.h"

namespace
{
// A device-level quad: four vertices and two triangles in raw buffers.
struct rawQuad
{
    pf_vertexBuffer* vertices = nullptr;
    pf_indexBuffer* indices = nullptr;

    // The corners run clockwise on screen from (x0, y0), with texture coordinates going from 0 to
    // 1 across the quad. A failing ASSERT returns from this method only, so the calling test
    // carries on with whatever had been made by then.
    void create(pf_device* device, float x0, float y0, float x1, float y1, uint32_t colour)
    {
        ASSERT_EQ(device->createVertexBuffer(4, false, &vertices), pf_ok);
        ASSERT_EQ(device->createIndexBuffer(6, &indices), pf_ok);
        pf_vertex* v;
        ASSERT_EQ(device->lockVertexBuffer(vertices, &v), pf_ok);
        v[0] = {x0, y0, 0, colour, 0, 0};
        v[1] = {x1, y0, 0, colour, 1, 0};
        v[2] = {x1, y1, 0, colour, 1, 1};
        v[3] = {x0, y1, 0, colour, 0, 1};
        ASSERT_EQ(device->unlockVertexBuffer(vertices), pf_ok);
        uint16_t* i;
        ASSERT_EQ(device->lockIndexBuffer(indices, &i), pf_ok);
        // The two triangles share the diagonal from corner 0 to corner 2: 0, 1, 2 is the upper
        // right half and 0, 2, 3 the lower left.
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k)
            i[k] = order[k];
        ASSERT_EQ(device->unlockIndexBuffer(indices), pf_ok);
    }
    void release(pf_device* device)
    {
        // Must run while the device is still alive, so tests call it before their body ends and
        // not from a destructor.
        device->releaseVertexBuffer(vertices);
        device->releaseIndexBuffer(indices);
        vertices = nullptr;
        indices = nullptr;
    }
    pf_result draw(pf_device* device) { return device->drawIndexed(vertices, indices, 0, 0, 4, 0, 2); }
};

class graphicsDevice : public displayTest
{
protected:
    void SetUp() override
    {
        displayTest::SetUp();
        // Fills in the device pointer that compiling the effect needs, so it has to come before
        // createFromFile.
        createDisplay();
        std::string errors;
        ASSERT_EQ(effect.createFromFile(device, "base/effects/test.fx", errors), pf_ok) << errors;
        // Half of the 800 by 600 back buffer. A test that draws to a smaller target sets half of
        // that target's size instead.
        effect.setFloat("halfWidth", 400.0f);
        effect.setFloat("halfHeight", 300.0f);
    }
    void TearDown() override
    {
        // The effect was made on the display's device, so it goes before the base class destroys
        // the display.
        effect.release();
        displayTest::TearDown();
    }
    pf_effect effect;
};

TEST_F(graphicsDevice, aColouredQuadLandsWhereItWasDrawn)
{
    rawQuad quad;
    // Colours are packed as alpha, red, green, blue: 0xff20c040 is read back as the bytes 0x20,
    // 0xc0, 0x40, 255.
    quad.create(device, 100, 50, 300, 150, 0xff20c040);
    device->clear(true, 0xff000000);
    effect.begin("technique0");
    effect.beginPass(0);
    ASSERT_EQ(quad.draw(device), pf_ok);
    effect.end();

    // The samples sit one or two pixels inside two opposite corners, so a picture that is shifted
    // or mirrored vertically misses them.
    EXPECT_TRUE(near(pixelAt(101, 51), rgba(0x20, 0xc0, 0x40, 255))) << describe(pixelAt(101, 51));
    EXPECT_TRUE(near(pixelAt(298, 148), rgba(0x20, 0xc0, 0x40, 255)));
    // Just outside each edge stays clear.
    for (auto p : {std::make_pair(99, 100), std::make_pair(301, 100), std::make_pair(200, 48),
                   std::make_pair(200, 152)})
        EXPECT_TRUE(near(pixelAt(p.first, p.second), rgba(0, 0, 0, 255))) << p.first << "," << p.second;
    quad.release(device);
}

TEST_F(graphicsDevice, theBackBufferKeepsItsPictureAcrossPresent)
{
    // Effects blend onto the previous frame, so present must not discard it.
    device->clear(true, 0xff804020);
    ASSERT_EQ(device->present(), pf_ok);
    ASSERT_EQ(device->present(), pf_ok);
    EXPECT_TRUE(near(pixelAt(400, 300), rgba(0x80, 0x40, 0x20, 255)));
}

TEST_F(graphicsDevice, aRenderTargetSampledLaterIsNotUpsideDown)
{
    pf_texture* target = nullptr;
    ASSERT_EQ(device->createRenderTarget(64, 64, true, &target), pf_ok);
    rawQuad topHalf, screen;
    // Red fills rows 0 to 31 of the 64 and the blue clear shows below, so a flip at either stage
    // swaps the colours found at rows 5 and 60.
    topHalf.create(device, 0, 0, 64, 32, 0xffff0000);
    screen.create(device, 0, 0, 64, 64, 0xffffffff);

    device->setRenderTarget(target);
    device->clear(true, 0xff0000ff);
    effect.setFloat("halfWidth", 32.0f);
    effect.setFloat("halfHeight", 32.0f);
    effect.begin("technique0");
    effect.beginPass(0);
    topHalf.draw(device);
    effect.end();
    // Read back directly: row 0 is the top.
    EXPECT_TRUE(near(pixelAt(10, 5, target), rgba(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixelAt(10, 60, target), rgba(0, 0, 255, 255)));

    device->setRenderTarget(nullptr);
    device->clear(true, 0xff000000);
    // Without going back to the screen's half size, the 64 by 64 quad would not land on the back
    // buffer's first 64 pixels.
    effect.setFloat("halfWidth", 400.0f);
    effect.setFloat("halfHeight", 300.0f);
    effect.setTexture("texture0", target);
    effect.begin("technique0");
    // Pass 1 draws with texture0, and as the quad is white the target's own colours are expected
    // back.
    effect.beginPass(1);
    screen.draw(device);
    effect.end();
    EXPECT_TRUE(near(pixelAt(10, 5), rgba(255, 0, 0, 255))) << describe(pixelAt(10, 5));
    EXPECT_TRUE(near(pixelAt(10, 60), rgba(0, 0, 255, 255))) << describe(pixelAt(10, 60));

    topHalf.release(device);
    screen.release(device);
    device->releaseTexture(target);
}

TEST_F(graphicsDevice, aPassSamplingItsOwnTargetReadsACopy)
{
    pf_texture* target = nullptr;
    ASSERT_EQ(device->createRenderTarget(32, 32, true, &target), pf_ok);
    rawQuad quad;
    quad.create(device, 0, 0, 32, 32, 0xffffffff);
    device->setRenderTarget(target);
    device->clear(true, 0xff202020);
    effect.setFloat("halfWidth", 16.0f);
    effect.setFloat("halfHeight", 16.0f);
    // Pass 4 adds texture0 + texture1 onto the target: both are the target.
    effect.setTexture("texture0", target);
    effect.setTexture("texture1", target);
    effect.begin("technique0");
    effect.beginPass(4);
    quad.draw(device);
    // Still the same pass, so this draw reads the copy holding 0x20 and not the 0x60 left by the
    // first. Reading the live target would give 0x60 + 2 * 0x60, which saturates at 255.
    quad.draw(device);
    effect.end();
    // Each draw adds twice the pass's starting value (0x20): 0x20 + 4 * 0x20.
    EXPECT_TRUE(near(pixelAt(16, 16, target), rgba(0xa0, 0xa0, 0xa0, 255), 3)) << describe(pixelAt(16, 16, target));
    quad.release(device);
    device->releaseTexture(target);
}

TEST_F(graphicsDevice, aTargetWithoutAlphaKeepsAlphaOpaque)
{
    pf_texture* withAlpha = nullptr;
    pf_texture* without = nullptr;
    ASSERT_EQ(device->createRenderTarget(16, 16, true, &withAlpha), pf_ok);
    ASSERT_EQ(device->createRenderTarget(16, 16, false, &without), pf_ok);
    EXPECT_TRUE(pf_textureHasAlpha(withAlpha));
    EXPECT_FALSE(pf_textureHasAlpha(without));
    for (pf_texture* t : {withAlpha, without})
    {
        device->setRenderTarget(t);
        device->clear(true, 0x40102030);
    }
    // Pixels come back as RGBA, so index 3 is alpha. Both targets were cleared with alpha 0x40,
    // but only the first has somewhere to keep it.
    EXPECT_EQ(pixelAt(0, 0, withAlpha)[3], 0x40);
    EXPECT_EQ(pixelAt(0, 0, without)[3], 255);
    device->releaseTexture(withAlpha);
    device->releaseTexture(without);
}

TEST_F(graphicsDevice, drawsThatWouldReadOutsideTheirBuffersAreRefused)
{
    rawQuad quad;
    quad.create(device, 0, 0, 10, 10, 0xffffffff);
    effect.begin("technique0");
    effect.beginPass(0);
    // The buffers hold 4 vertices and 6 indices. Starting at index 3, two triangles would read
    // indices 3 to 8; an offset of 2 added to indices up to 3 would reach vertex 5. A draw of no
    // triangles is refused as well.
    EXPECT_EQ(device->drawIndexed(quad.vertices, quad.indices, 0, 0, 4, 3, 2), pf_errInvalidCall);
    EXPECT_EQ(device->drawIndexed(quad.vertices, quad.indices, 2, 0, 4, 0, 2), pf_errInvalidCall);
    EXPECT_EQ(device->drawIndexed(quad.vertices, quad.indices, 0, 0, 4, 0, 0), pf_errInvalidCall);
    effect.end();
    // Outside a pass there is no program to draw with.
    EXPECT_EQ(quad.draw(device), pf_errInvalidCall);
    quad.release(device);
}

TEST_F(graphicsDevice, resetWaitsForTheLossToEndAndForEveryDefaultPoolObject)
{
    pf_texture* target = nullptr;
    ASSERT_EQ(device->createRenderTarget(16, 16, true, &target), pf_ok);
    const pf_presentParameters& parameters = device->getParameters();
    // The 2 shows up as two testCooperativeLevel answers of "lost" before the third says "not
    // reset". The reset tried in between fails and does not use one up.
    forceDeviceLoss(2);
    EXPECT_EQ(device->present(), pf_errDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), pf_errDeviceLost);
    EXPECT_EQ(device->reset(parameters), pf_errDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), pf_errDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), pf_errDeviceNotReset);
    EXPECT_EQ(device->present(), pf_errDeviceLost);

    // The render system's back-buffer reference and the target block it.
    EXPECT_EQ(device->reset(parameters), pf_errInvalidCall);
    // Everything in the default pool has to go before the reset, which the count of 0 confirms.
    // The render system may rebuild its objects only once the reset has succeeded.
    renderSystem->destroyDeviceObjects();
    device->releaseTexture(target);
    EXPECT_EQ(device->getDefaultPoolCount(), 0);
    EXPECT_EQ(device->reset(parameters), pf_ok);
    EXPECT_EQ(device->testCooperativeLevel(), pf_ok);
    EXPECT_EQ(device->present(), pf_ok);
    EXPECT_TRUE(renderSystem->recreateDeviceObjects());
}

TEST_F(graphicsDevice, recordingListsTheSceneInOrder)
{
    rawQuad quad;
    quad.create(device, 0, 0, 10, 10, 0xffffffff);
    pf_texture* target = nullptr;
    ASSERT_EQ(device->createRenderTarget(8, 8, true, &target), pf_ok);
    startRecordingDraws();
    device->setRenderTarget(target);
    device->clear(true, 0xff112233);
    device->beginScene();
    effect.begin("technique0");
    effect.setFloat("quadAlpha", 0.5f);
    effect.beginPass(1);
    effect.setTexture("texture0", target);
    // A name the effect does not declare leaves no line in the recording.
    effect.setFloat("notDeclared", 1.0f);
    quad.draw(device);
    effect.end();
    device->endScene();
    device->setRenderTarget(nullptr);
    stopRecordingDraws();
    std::string id = pf_device::describeTexture(target);
    // Parameters appear where they were set, before or after the pass line. The numbers after
    // "draw" are the first index and the triangle count.
    std::vector<std::string> expected = {"target " + id,
                                         "clear ff112233",
                                         "beginScene",
                                         "effect base/effects/test.fx technique0",
                                         "float quadAlpha 0.5",
                                         "pass 1",
                                         "texture texture0 " + id,
                                         "draw 0 2",
                                         "endScene",
                                         "target back"};
    EXPECT_EQ(recordedDraws(), expected);
    quad.release(device);
    device->releaseTexture(target);
}

TEST_F(graphicsDevice, aTextureReleasedWhileAnEffectHoldsItBindsAsNone)
{
    uint8_t white[4] = {255, 255, 255, 255};
    pf_texture* texture = nullptr;
    ASSERT_EQ(device->createTexture(1, 1, white, &texture), pf_ok);
    effect.setTexture("texture0", texture);
    // The effect still has this texture set when it goes, and pass 1 below would sample it. The
    // draw must succeed without touching the released texture; its colour is not checked.
    device->releaseTexture(texture);
    rawQuad quad;
    quad.create(device, 0, 0, 10, 10, 0xffffffff);
    effect.begin("technique0");
    effect.beginPass(1);
    EXPECT_EQ(quad.draw(device), pf_ok);
    effect.end();
    quad.release(device);
}
} // namespace
