// The level effect's passes, each drawn on small known inputs and checked
// by the pixels it leaves. Inputs are render targets filled with flat
// quads (pass 30), so no image files are needed.
#include "displayFixture.h"

#include <cmath>

#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"

namespace
{
// Vertex colour with alpha and all channels at 255, so a mesh adds no tint of its own.
const uint32_t white = 0xFFFFFFFF;

// A flat-normal texel and one tilted toward the image's left.
const int flat[3] = {128, 128, 255};
const int facingLeft[3] = {26, 128, 230}; // n = (-0.8, 0, 0.6)

// Shared set-up for the pass tests. Effect parameters stay set from one draw to the next, and the
// tests lean on this: setLight is called once and then holds for several draws.
class levelEffect : public displayTest
{
protected:
    // The base set-up and the display come first because the effect and meshes are created from
    // the render system. A failed ASSERT here keeps gtest from running the test body, so tests use
    // effect, unitSquare and screen without checking them.
    void SetUp() override
    {
        displayTest::SetUp();
        createDisplay();
        effect = createScreenEffect(renderSystem, "base/effects/level20.fx");
        ASSERT_NE(effect, nullptr);
        unitSquare = g_createRectangleMesh(renderSystem, rect(0, 0, 1, 1), white);
        screen = g_createRectangleMesh(renderSystem, rect(0, 0, 800, 600), white);
        ASSERT_NE(unitSquare, nullptr);
        ASSERT_NE(screen, nullptr);
    }

    // The default size matches the screen mesh. Smaller targets are still drawn with the same 800
    // x 600 coordinates, so 400 x 300 holds the picture at half scale.
    g_surface* target(int width = 800, int height = 600, bool alpha = false)
    {
        g_surface* s = renderSystem->createSurfaceAsRenderTarget(width, height, alpha);
        EXPECT_NE(s, nullptr);
        return s;
    }

    // Values must lie in 0 to 255, since the casts keep only the low eight bits. The target stays
    // bound afterwards.
    void clear(g_surface* into, int r, int g, int b, int a = 255)
    {
        renderSystem->setRenderTarget(into);
        display.clear((unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a, true);
    }

    // A flat rectangle of colour (0-255) in the 800 x 600 pixels of any target.
    void fill(g_surface* into, float x, float y, float w, float h, int r, int g, int b, int a = 255)
    {
        // The unit square is stretched and moved by the quad parameters, so filling (400, 300)
        // with size 2 x 2 covers exactly pixel (200, 150) of a 400 x 300 target. The call
        // overwrites all the quad parameters, so a test that sets its own must do so after its
        // last fill.
        renderSystem->setRenderTarget(into);
        renderSystem->beginScene(effect);
        renderSystem->setPass(30);
        effect->setFloat("quadWidth", w);
        effect->setFloat("quadHeight", h);
        effect->setFloat("quadShiftX", x);
        effect->setFloat("quadShiftY", y);
        effect->setFloat("quadAlpha", a / 255.0f);
        effect->setFloat("quadColorR", r / 255.0f);
        effect->setFloat("quadColorG", g / 255.0f);
        effect->setFloat("quadColorB", b / 255.0f);
        renderSystem->renderMesh(unitSquare, false, 0);
        renderSystem->endScene();
    }

    void draw(g_surface* into, int pass, g_mesh* mesh, g_surface* t0 = nullptr, g_surface* t1 = nullptr,
              g_surface* t2 = nullptr)
    {
        // All three texture slots are set on each draw, with null for those not given, so a pass
        // never depends on what an earlier draw bound.
        renderSystem->setRenderTarget(into);
        renderSystem->beginScene(effect);
        renderSystem->setPass(pass);
        renderSystem->setTexture(t0, "texture0");
        renderSystem->setTexture(t1, "texture1");
        renderSystem->setTexture(t2, "texture2");
        renderSystem->renderMesh(mesh, false, 0);
        renderSystem->endScene();
    }

    // Coordinates are the target's own pixels, not the 800 x 600 ones used for drawing. The result
    // holds r, g, b, a.
    std::vector<uint8_t> at(g_surface* s, int x, int y) { return pixelAt(x, y, s->getTexture()); }

    // Reads the whole target back, for tests that compare complete pictures.
    std::vector<uint8_t> all(g_surface* s)
    {
        std::vector<uint8_t> pixels;
        EXPECT_EQ(device->readPixels(s->getTexture(), pixels), pf_ok);
        return pixels;
    }

    // The light is plain white, so any tint found in the light buffer comes from the pass itself.
    void setLight(float x, float y, float range, float ambience)
    {
        float pos[2] = {x, y};
        float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        effect->setFloatArray("lightPos", pos, 2);
        effect->setFloatArray("lightColor", colour, 4);
        effect->setFloat("lightRange", range);
        effect->setFloat("ambience", ambience);
    }

    // The light buffer after drawing one full-screen white tile with this
    // normal map through pass 11 or 24.
    g_surface* litTile(int pass, const int normal[3])
    {
        g_surface* colour = target();
        g_surface* normals = target();
        g_surface* light = target();
        clear(colour, 255, 255, 255);
        clear(normals, normal[0], normal[1], normal[2]);
        // Starting from white means a pixel the pass failed to cover would read 255, far from the
        // dim ambient level the tests look for.
        clear(light, 255, 255, 255);
        draw(light, pass, screen, colour, normals);
        return light;
    }

    g_effect* effect = nullptr;
    g_mesh* unitSquare = nullptr;
    g_mesh* screen = nullptr;
};

// One channel is enough where the input is grey or the light is white.
int red(const std::vector<uint8_t>& c) { return c[0]; }

// The box spans 300 to 500 by 200 to 400 on screen. Pushed down by 24 and halved, its shadow
// covers x 150 to 250 and y 112 to 212 of the target.
TEST_F(levelEffect, silhouettesAreSoftBlackShapesCastAwayFromTheLight)
{
    g_surface* shadow = target(400, 300, true);
    g_surface* opaque = target(64, 64, true);
    g_surface* clearImage = target(64, 64, true);
    clear(opaque, 255, 255, 255, 255);
    clear(clearImage, 255, 255, 255, 0);
    g_mesh* box = g_createRectangleMesh(renderSystem, rect(300, 200, 500, 400), white);
    // At this distance the direction to the light changes by a thousandth at most across the box,
    // so the sideways push is far below one pixel.
    setLight(400, -100000, 500, 0.25f); // far above: shadows fall straight down

    clear(shadow, 0, 0, 0, 0);
    draw(shadow, 3, box, opaque);
    // Ordinary blending would darken the second layer: 153 + 153 * 0.4 is about 214, not 153.
    draw(shadow, 3, box, opaque); // overlaps keep one shadow's darkness
    // A transparent image must neither add to the shadow nor wipe out what is already there.
    draw(shadow, 3, box, clearImage);
    // Target pixels are half the screen's; the box is pushed down by 24 screen pixels.
    EXPECT_TRUE(near(at(shadow, 200, 150), rgba(0, 0, 0, 153))) << describe(at(shadow, 200, 150));
    EXPECT_TRUE(near(at(shadow, 200, 98), rgba(0, 0, 0, 0))) << describe(at(shadow, 200, 98));
    // Row 208 is screen row 416, below the box's own bottom edge at 400, so only the downward push
    // can darken it. Row 215 is screen row 430, past the pushed edge at 424.
    EXPECT_TRUE(near(at(shadow, 200, 208), rgba(0, 0, 0, 153))) << describe(at(shadow, 200, 208));
    EXPECT_TRUE(near(at(shadow, 200, 215), rgba(0, 0, 0, 0))) << describe(at(shadow, 200, 215));

    // The transparent image again on an empty target, where a faint shadow would not be hidden by
    // an earlier one.
    clear(shadow, 0, 0, 0, 0);
    draw(shadow, 3, box, clearImage);
    EXPECT_TRUE(near(at(shadow, 200, 150), rgba(0, 0, 0, 0)));
}

// A single lit pixel makes the blur's weights visible: what is read along the axis is 200 times
// each weight, and the weights should add up to one.
TEST_F(levelEffect, blursSpreadLightAlongTheirAxisAndKeepItsSum)
{
    struct
    {
        int pass;
        bool across; // spreads along x
    } cases[] = {{4, true}, {5, false}, {7, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pass);
        g_surface* source = target(400, 300, true);
        g_surface* blurred = target(400, 300, true);
        clear(source, 0, 0, 0, 0);
        // One bright target pixel at (200, 150): 2 x 2 screen pixels.
        fill(source, 400, 300, 2, 2, 200, 200, 200);
        draw(blurred, c.pass, screen, source);

        int sum = 0, spreadOther = 0;
        // Six pixels each way must catch the whole spread; the tolerance of 8 covers the rounding
        // of 13 separate reads. For the other axis the centre is swapped for its neighbour, since
        // the centre is lit whichever way the blur runs. Reading that neighbour twice is harmless,
        // as the sum has to be zero.
        for (int d = -6; d <= 6; ++d)
        {
            sum += red(c.across ? at(blurred, 200 + d, 150) : at(blurred, 200, 150 + d));
            spreadOther += red(c.across ? at(blurred, 200, 150 + (d == 0 ? 1 : d)) : at(blurred, 200 + (d == 0 ? 1 : d), 150));
        }
        EXPECT_NEAR(sum, 200, 8);
        EXPECT_EQ(spreadOther, 0);
        // These two checks reject a pass that merely copies its source: the centre must lose over
        // half its light and a pixel two steps away must receive some.
        EXPECT_LT(red(at(blurred, 200, 150)), 100);
        EXPECT_GT(red(c.across ? at(blurred, 202, 150) : at(blurred, 200, 152)), 5);
        // The source alpha is 255 at the lit pixel and 0 around it, so it has to spread too.
        EXPECT_GT(at(blurred, 200, 150)[3], 20) << "alpha is blurred with the colour";
    }
}

TEST_F(levelEffect, brightPassKeepsWhatLiesAboveTheLimitRaisedByTheHighlights)
{
    struct
    {
        int level;
        float limit, highlights;
        // Red after (level / 255 - limit) * highlights, clamped to 0 and 255. Level 255 with limit
        // 0.8 gives 0.2 * 255 = 51. Level 128 with limit 0.35 gives 0.152 * 2.5 * 255, about 97,
        // inside the tolerance. Level 128 under limit 0.8 is negative and ends at 0, and 0.65 *
        // 2.5 exceeds one and ends at 255.
        int expected;
    } cases[] = {
        {128, 0.8f, 1.0f, 0}, {255, 0.8f, 1.0f, 51}, {128, 0.35f, 2.5f, 96}, {255, 0.35f, 2.5f, 255}};
    g_surface* final = target();
    g_surface* bloom = target(400, 300, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        clear(final, c.level, c.level, c.level);
        effect->setFloat("bloomLimit", c.limit);
        effect->setFloat("bloomHighlights", c.highlights);
        draw(bloom, 6, screen, final);
        EXPECT_NEAR(red(at(bloom, 200, 150)), c.expected, 2);
    }
}

// Red and green each add up to 150; blue would be 300 and stops at 255. Adding the bloom twice
// would give a red of 200.
TEST_F(levelEffect, bloomIsAddedOnceOntoTheFinalPictureItDrawsInto)
{
    g_surface* final = target();
    g_surface* bloom = target(400, 300, true);
    clear(bloom, 50, 100, 150);
    clear(final, 100, 50, 150);
    // The pass reads the target it draws into: it must see the picture as it
    // was, not its own output.
    draw(final, 8, screen, bloom, final);
    EXPECT_TRUE(near(at(final, 10, 10), rgba(150, 150, 255, 255))) << describe(at(final, 10, 10));
    EXPECT_TRUE(near(at(final, 790, 590), rgba(150, 150, 255, 255)));
}

TEST_F(levelEffect, mainLightFallsOffWithRangeAndWithTheNormalsFacing)
{
    // The samples lie on the light's own row, at distances of 50, 150 and 250 on either side, and
    // at 350 for the spot beyond the range of 300.
    setLight(400, 300, 300, 0.25f);
    g_surface* flatLight = litTile(11, flat);
    // Beyond the range only the ambience is left, a cold light, held at half
    // its strength like all light in the buffer.
    std::vector<uint8_t> ambientLight = at(flatLight, 750, 300);
    EXPECT_GT(ambientLight[2], ambientLight[0] + 8);
    // An ambience of 0.25 at half strength is 0.25 * 255 / 2, about 32, and the tolerance leaves
    // room for the cold tint.
    EXPECT_NEAR(ambientLight[1], 29, 3);
    const int ambient = red(ambientLight);
    // The trailing underscore keeps this variable from hiding the helper near.
    int near_ = red(at(flatLight, 450, 300));
    int middle = red(at(flatLight, 550, 300));
    int far_ = red(at(flatLight, 650, 300));
    EXPECT_GT(near_, middle);
    EXPECT_GT(middle, far_);
    EXPECT_GT(far_, ambient);
    EXPECT_GT(near_, 120);
    EXPECT_NEAR(red(at(flatLight, 350, 300)), near_, 3) << "a flat surface is lit alike on both sides";
    EXPECT_NEAR(red(at(flatLight, 250, 300)), middle, 3);

    // A surface turned toward the left: brighter where the light lies to its
    // left, dark where it lies to its right.
    g_surface* tilted = litTile(11, facingLeft);
    // At 550 the light is 150 to the left, where the surface faces; at 250 it is the same distance
    // to the right. Both are compared with the flat surface at that distance, so falloff plays no
    // part.
    EXPECT_GT(red(at(tilted, 550, 300)), middle + 10);
    EXPECT_LT(red(at(tilted, 250, 300)), middle - 40);

    // Without normal maps the light is the flat one, whatever texture1 holds.
    g_surface* withoutMaps = litTile(24, facingLeft);
    EXPECT_NEAR(red(at(withoutMaps, 550, 300)), middle, 1);
    EXPECT_NEAR(red(at(withoutMaps, 250, 300)), middle, 3);
}

// The normal map has one colour throughout, so mirroring can't show in which texel is read, only
// in how the normal is turned to the screen.
TEST_F(levelEffect, normalMapsFollowATurnedAndMirroredMesh)
{
    setLight(400, 300, 300, 0.25f);
    g_surface* colour = target();
    g_surface* normals = target();
    g_surface* light = target();
    clear(colour, 255, 255, 255);
    clear(normals, facingLeft[0], facingLeft[1], facingLeft[2]);
    // The screen quad with its texture mirrored left to right: the map's left
    // now faces the screen's right.
    g_mesh* mirrored = renderSystem->createMesh(4, 2, 0);
    // u runs from 1 at the left edge to 0 at the right, the reverse of the screen mesh, while v
    // stays as usual.
    mirrored->setVertex(0, vector2(0, 0), white, vector2(1, 0), 0, 0, 0, 0);
    mirrored->setVertex(1, vector2(800, 0), white, vector2(0, 0), 0, 0, 0, 0);
    mirrored->setVertex(2, vector2(800, 600), white, vector2(0, 1), 0, 0, 0, 0);
    mirrored->setVertex(3, vector2(0, 600), white, vector2(1, 1), 0, 0, 0, 0);
    mirrored->setTriangle(0, 0, 1, 2, 0);
    mirrored->setTriangle(1, 0, 2, 3, 0);
    clear(light, 255, 255, 255);
    draw(light, 11, mirrored, colour, normals);
    // The opposite of the unmirrored case: the surface now faces right, so the point left of the
    // light is the bright one.
    EXPECT_GT(red(at(light, 250, 300)), red(at(light, 550, 300)) + 40);
}

// The first light has no blue and the second no red, so each one's share can be read from its own
// channel. The quad reaches from -1 to 1 and is placed and sized by the lightMesh parameters.
TEST_F(levelEffect, lightQuadsAddTheirLightWithinTheirRange)
{
    g_surface* light = target();
    g_mesh* quad = g_createRectangleMesh(renderSystem, rect(-1, -1, 1, 1), white);
    clear(light, 64, 64, 64);
    float colourA[4] = {0.5f, 0.25f, 0.0f, 1.0f};
    float colourB[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    float posA[2] = {300, 300}, posB[2] = {340, 300};
    renderSystem->setRenderTarget(light);
    renderSystem->beginScene(effect);
    renderSystem->setPass(13);
    effect->setFloat("lightMeshRange", 100.0f);
    effect->setFloatArray("lightMeshPos", posA, 2);
    effect->setFloatArray("lightMeshColor", colourA, 4);
    renderSystem->renderMesh(quad, false, 0);
    // Changed between two meshes of one scene: the second quad must be drawn with these values,
    // not with those of the first.
    effect->setFloatArray("lightMeshPos", posB, 2);
    effect->setFloatArray("lightMeshColor", colourB, 4);
    renderSystem->renderMesh(quad, false, 0);
    renderSystem->endScene();

    std::vector<uint8_t> atA = at(light, 300, 300);
    // Red 0.5 at half strength is about 64, added to the 64 already in the buffer. The second
    // light has no red to add here.
    EXPECT_NEAR(atA[0], 64 + 64, 3) << "half of the light is held";
    EXPECT_GT(atA[2], 64 + 5) << "the second light reaches the first's centre";
    // Twenty pixels from either centre.
    std::vector<uint8_t> between = at(light, 320, 300);
    EXPECT_NEAR(between[0] - 64, between[2] - 64, 2) << "equal distance from both: equal shares";
    // 120 pixels from the first light and about 126 from the second, both past the range of 100.
    EXPECT_TRUE(near(at(light, 300, 420), rgba(64, 64, 64, 255), 1)) << "beyond the range nothing is added";
}

TEST_F(levelEffect, drawnPictureIsMultipliedByTheLightBuffersLight)
{
    g_surface* drawn = target();
    g_surface* light = target();
    g_surface* final = target();
    clear(drawn, 200, 100, 50);
    clear(light, 128, 255, 64);
    // Each channel is drawn * light / 255 * 2: red 200 * 128 / 255 * 2 is about 201, green 100 * 2
    // = 200, blue 50 * 64 / 255 * 2 about 25.
    draw(final, 14, screen, drawn, light);
    // The buffer holds half the light: 128 is full light, 255 twice that.
    EXPECT_TRUE(near(at(final, 400, 300), rgba(201, 200, 25, 255), 1)) << describe(at(final, 400, 300));
}

// The water line is at row 300, so a row below it shows the row equally far above: 340 shows 260,
// inside the red band, and 400 shows 200, plain blue on the left and green on the right.
TEST_F(levelEffect, waterMirrorsTheSceneAboveItsLineAndRipplesWithTime)
{
    g_surface* final = target();
    g_surface* map = target(64, 64);
    g_surface* light = target();
    g_surface* out = target();
    clear(map, 255, 255, 255);
    clear(light, 255, 255, 255);
    clear(final, 0, 0, 255);
    fill(final, 0, 250, 800, 20, 255, 0, 0); // a red band 30 to 50 rows above the line
    // Drawn after the band, so it covers the band's right half. The red reflection is therefore
    // looked for only at x = 100.
    fill(final, 400, 0, 400, 300, 0, 255, 0); // green on the right, above the line
    float waterColour[4] = {1, 1, 1, 1};
    effect->setFloatArray("waterColor", waterColour, 4);
    effect->setFloat("waterShiftVert", 300.0f);
    effect->setFloat("waterShiftHoriz", 0.0f);
    effect->setFloat("waterAmbience", 0.4f);
    effect->setFloat("waterDistortTime", 0.0f);
    g_mesh* plane = g_createRectangleMesh(renderSystem, rect(0, 0, 1, 1), white);

    // The target is cleared before each water draw, so differences between pictures come from the
    // pass and not from an earlier one.
    clear(out, 0, 0, 0);
    draw(out, 10, plane, map, final, light);
    EXPECT_TRUE(near(at(out, 100, 290), rgba(0, 0, 0, 255))) << "nothing is drawn above the water line";
    std::vector<uint8_t> mirroredBand = at(out, 100, 340);
    std::vector<uint8_t> mirroredBlue = at(out, 100, 400);
    EXPECT_GT(mirroredBand[0], mirroredBand[2]) << describe(mirroredBand);
    EXPECT_GT(mirroredBlue[2], mirroredBlue[0] + 60) << describe(mirroredBlue);
    EXPECT_GT(at(out, 700, 400)[1], 120) << "the right side mirrors the green";

    // The ripple moves the reflection's edges as time goes on.
    std::vector<uint8_t> before = all(out);
    effect->setFloat("waterDistortTime", 1.3f);
    clear(out, 0, 0, 0);
    draw(out, 10, plane, map, final, light);
    // Whole pictures are compared, because the ripple may leave a single chosen pixel as it was.
    EXPECT_NE(all(out), before);

    // Without reflections or without lighting the water is its own map only.
    for (int pass : {28, 29})
    {
        SCOPED_TRACE(pass);
        clear(out, 0, 0, 0);
        draw(out, pass, plane, map, final, light);
        std::vector<uint8_t> c = at(out, 100, 340);
        EXPECT_NEAR(c[0], c[2], 2) << describe(c);
    }
}

// The distortion buffer stores a push per pixel, x in red and y in green, with 127 for none and
// larger values for right and down. Pass 19 writes a ring into it and pass 20 moves the picture by
// it.
TEST_F(levelEffect, shockwaveRingPushesThePictureOutwardAndGrey127LeavesItUnchanged)
{
    g_surface* distortion = target();
    g_surface* picture = target();
    g_surface* out = target();
    clear(picture, 0, 0, 0);
    // Stripes 20 wide with 20 of black between them, each a different green, so a sideways shift
    // changes pixels at the edges.
    for (int x = 0; x < 800; x += 40)
        fill(picture, (float)x, 0, 20, 600, 255, (x * 255) / 800, 128);

    // An all-grey buffer moves nothing: the picture comes through exactly.
    clear(distortion, 127, 127, 127);
    draw(out, 20, screen, picture, distortion);
    // An exact comparison: even a shift of a fraction of a pixel would blend the stripe edges.
    EXPECT_EQ(all(out), all(picture));

    // A ring from radius 50 to 150 around (400, 300).
    const int segments = 20;
    // Two rims of 20 vertices at the same unit positions. Only the colour, white or 0, tells them
    // apart; the radii come from the effect's parameters.
    g_mesh* ring = renderSystem->createMesh(2 * segments, 2 * segments, 0);
    for (int i = 0; i < segments; ++i)
    {
        // Dividing by segments - 1 puts the last vertex at the full turn, on top of the first.
        float a = (float)i / (float)(segments - 1) * 6.2831855f;
        vector2 p(std::cos(a), std::sin(a));
        ring->setVertex(i, p, white, vector2(0, 0), 0, 0, 0, 0);
        ring->setVertex(segments + i, p, 0, vector2(0, 0), 0, 0, 0, 0);
    }
    for (int k = 1; k <= segments; ++k)
    {
        // Two triangles per step join the rims: k = 1 gives (0, 20, 1) and (20, 21, 1). At k = 20
        // the remainder wraps to vertex 0; as vertices 19 and 0 coincide, that last step has no
        // width.
        ring->setTriangle(2 * (k - 1), k - 1, segments + k - 1, k % segments, 0);
        ring->setTriangle(2 * (k - 1) + 1, segments + k - 1, segments + (k % segments), k % segments, 0);
    }
    float centre[2] = {400, 300};
    // Not cleared again, so the grey 127 from above is still the background of the ring.
    renderSystem->setRenderTarget(distortion);
    renderSystem->beginScene(effect);
    renderSystem->setPass(19);
    effect->setFloatArray("shockwavePosition", centre, 2);
    effect->setFloat("shockwaveInnerRadius", 50.0f);
    effect->setFloat("shockwaveOuterRadius", 150.0f);
    effect->setFloat("shockwaveAlpha", 1.0f);
    effect->setFloat("shockwaveDistortionFadePercentage", 0.5f);
    effect->setFloat("shockwaveUseRadiusScale", 5.0f);
    renderSystem->renderMesh(ring, false, 0);
    renderSystem->endScene();

    EXPECT_TRUE(near(at(distortion, 400, 300), rgba(127, 127, 127, 255), 0)) << "inside the ring";
    EXPECT_TRUE(near(at(distortion, 600, 300), rgba(127, 127, 127, 255), 0)) << "outside the ring";
    // Each point is 100 from the centre, midway between the radii. Straight above, the push has no
    // sideways part, so red stays near 127.
    EXPECT_GT(at(distortion, 500, 300)[0], 127 + 30) << "right of the centre the push is to the right";
    EXPECT_LT(at(distortion, 300, 300)[0], 127 - 30);
    EXPECT_LT(at(distortion, 400, 200)[1], 127 - 30) << "above the centre the push is upward";
    EXPECT_NEAR(at(distortion, 400, 200)[0], 127, 10);

    effect->setFloat("distortionScale", 100.0f);
    draw(out, 20, screen, picture, distortion);
    int moved = 0;
    // Pixels shifted within one flat stripe look unchanged, so the test counts changes over the 80
    // pixels and does not demand one at each.
    for (int x = 460; x < 540; ++x)
        moved += at(out, x, 300) != at(picture, x, 300);
    EXPECT_GT(moved, 20) << "the stripes under the ring have moved";
    EXPECT_EQ(at(out, 700, 300), at(picture, 700, 300));
    EXPECT_EQ(at(out, 400, 300), at(picture, 400, 300));
}

TEST_F(levelEffect, motionBlendLaysTheNewPictureOverTheLastByTheQuadsAlpha)
{
    g_surface* back = target();
    g_surface* picture = target();
    g_mesh* blendQuad = g_createRectangleMesh(renderSystem, rect(0, 0, 800, 600), 0x99FFFFFF); // alpha 153
    clear(back, 0, 0, 0);
    clear(picture, 255, 255, 255);
    // The quad's alpha of 153 / 255 = 0.6 weighs the new picture: 255 * 0.6 = 153.
    draw(back, 1, blendQuad, picture);
    EXPECT_TRUE(near(at(back, 400, 300), rgba(153, 153, 153, 255), 1));
    clear(picture, 0, 0, 0);
    // The back picture is kept between the draws. Now 153 * 0.4 of it remains under a black
    // picture, about 61.
    draw(back, 1, blendQuad, picture);
    EXPECT_TRUE(near(at(back, 400, 300), rgba(61, 61, 61, 255), 1));
}

// All parameters are set once and each pass picks its own, so a pass that read another's position
// would draw in the wrong place and fail.
TEST_F(levelEffect, placedPassesDrawWhereAndInTheColourTheirParametersSay)
{
    g_surface* image = target(16, 16, true);
    clear(image, 255, 255, 255, 255);
    // Centred on the origin, so an unplaced pass shows only the quarter from (0, 0) to (8, 8) on
    // screen, which is why those cases read (4, 4).
    g_mesh* small = g_createRectangleMesh(renderSystem, rect(-8, -8, 8, 8), white);
    g_surface* out = target();
    float cursorColour[3] = {0.0f, 1.0f, 0.0f};
    effect->setFloatArray("cursorColor", cursorColour, 3);
    effect->setFloat("cursorTargetX", 100.0f);
    effect->setFloat("cursorTargetY", 120.0f);
    effect->setFloat("powerupX", 300.0f);
    effect->setFloat("powerupY", 320.0f);
    effect->setFloat("powerupAlpha", 0.5f);
    effect->setFloat("quadWidth", 20.0f);
    effect->setFloat("quadHeight", 10.0f);
    effect->setFloat("quadShiftX", 500.0f);
    effect->setFloat("quadShiftY", 520.0f);
    effect->setFloat("quadAlpha", 1.0f);
    effect->setFloat("quadColorR", 1.0f);
    effect->setFloat("quadColorG", 0.0f);
    effect->setFloat("quadColorB", 1.0f);
    setLight(300, 320, 200, 0.25f);
    struct
    {
        int pass;
        g_mesh* mesh;
        // A point inside the drawn quad. For pass 31 the unit square becomes 20 x 10 at (500,
        // 520), and (510, 525) is its middle.
        int x, y;
        std::vector<uint8_t> colour;
    } cases[] = {
        {21, small, 100, 120, rgba(0, 255, 0, 255)},   {22, small, 300, 320, rgba(128, 128, 128, 255)},
        {31, unitSquare, 510, 525, rgba(255, 0, 255, 255)}, {2, small, 4, 4, rgba(255, 255, 255, 255)},
        {9, small, 4, 4, rgba(255, 255, 255, 255)},
        // Into the light buffer, where half the light is held: projectiles
        // at full light, powerups lit by the main light right above them.
        {12, small, 4, 4, rgba(128, 128, 128, 255)}, {23, small, 300, 320, rgba(77, 78, 83, 255)},
        {0, small, 4, 4, rgba(0, 0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pass);
        clear(out, 0, 0, 0);
        draw(out, c.pass, c.mesh, image);
        EXPECT_TRUE(near(at(out, c.x, c.y), c.colour, 2)) << describe(at(out, c.x, c.y));
        // No quad reaches more than 10 pixels to the right of its sample point, so 40 pixels away
        // must be untouched black.
        EXPECT_TRUE(near(at(out, c.x + 40, c.y), rgba(0, 0, 0, 255), 0)) << "nothing beside it";
    }
}
} // namespace
