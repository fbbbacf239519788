/*
 * Checks level barriers, pieces that are both a picture and a set of collision segments read from
 * a small text file. The tests write such files, add them through a barrier layer, and then ask
 * the shared physics scene whether lines are blocked, or the render system which surfaces it holds
 * and what was drawn. Layer, scene and render system have to agree: a barrier that is removed or
 * fails to load must leave neither segments nor surfaces behind.
 */
#include <gtest/gtest.h>

#include "core/c_config.h"
#include "graphics/g_mesh.h"
#include "level/l_barrier.h"
#include "level/l_barrierLayer.h"
#include "level/l_foreground.h"
#include "pieceTestSupport.h"
#include "physics/p_barrierTree.h"

namespace
{

class barrier : public pieceTest
{
protected:
    void SetUp() override
    {
        pieceTest::SetUp();
        picture = writeFlatImage("picture.png", 64, 32, 220, 40, 40);
        normals = writeFlatImage("normals.png", 64, 32, 128, 128, 255);
    }

    // Builds the part of the file that precedes numBarriers, with the keywords in the order the
    // reader expects. The trailing underscores keep the parameters apart from the members of the
    // same names.
    std::string header(const std::string& picture_, const std::string& normals_)
    {
        return "width 64\nheight 32\nsurfaceMap " + picture_ + "\nnormalMap " + normals_ + "\n";
    }

    // A 64 by 32 piece whose one segment runs from (0, 10) to (64, 10).
    std::string ledgeFile()
    {
        return writeTempFile("ledge.barrier", header(picture, normals) + "numBarriers 1\nbarrier 0 0 10 64 10\n");
    }

    // Counts at the root of the barrier tree; the tests use it to show that no segment is left.
    size_t segmentsInScene() const { return scene.getBarrierTree().getRoot()->getBarriers().size(); }

    std::string picture;
    std::string normals;
};

} // namespace

TEST_F(barrier, collidesWhereItWasPlacedAndNowhereElseAfterItMoves)
{
    // The foreground's barriers are as solid as the barrier layer's.
    l_barrierLayer barriers;
    l_foreground foreground;
    l_barrierLayer* layers[] = {&barriers, &foreground};
    std::string file = ledgeFile();
    for (l_barrierLayer* layer : layers)
    {
        ASSERT_TRUE(layer->create(renderSystem, &scene, nullptr));
        // Placed at (100, 50), the segment runs from (100, 60) to (164, 60) and the rectangle ends
        // at y = 50 + 32 = 82. So lines crossing y = 60 at x = 132 and 101 are blocked, while x =
        // 170 is past the end. The line at x = 32 would hit only if the offset were ignored.
        ASSERT_TRUE(layer->addBarrier(file.c_str(), 100.0f, 50.0f));
        l_barrier* barrier = layer->getBarrier(0);
        EXPECT_EQ(barrier->getRect().minX, 100.0f);
        EXPECT_EQ(barrier->getRect().maxY, 82.0f);
        EXPECT_STREQ(barrier->getFileName(), file.c_str());
        EXPECT_TRUE(scene.isLineBlocked(vector2(132, 40), vector2(132, 80)));
        EXPECT_TRUE(scene.isLineBlocked(vector2(101, 55), vector2(101, 65)));
        EXPECT_FALSE(scene.isLineBlocked(vector2(32, 0), vector2(32, 30)));
        EXPECT_FALSE(scene.isLineBlocked(vector2(170, 40), vector2(170, 80)));

        // Moving must take the segment along: it now lies at y = 10 from x = 0 to 64, and the old
        // place is free.
        barrier->setPosition(0.0f, 0.0f);
        EXPECT_TRUE(scene.isLineBlocked(vector2(32, 0), vector2(32, 30)));
        EXPECT_FALSE(scene.isLineBlocked(vector2(132, 40), vector2(132, 80)));

        // Both layers use the same scene. A segment left here by the first would still block the
        // line at x = 32 when the second expects it to be free.
        layer->clearBarriers();
        EXPECT_EQ(layer->getNumBarriers(), 0);
        EXPECT_EQ(segmentsInScene(), 0u);
        layer->destroy();
    }
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
}

TEST_F(barrier, aBrokenFileIsOneErrorAndLeavesNothingBehind)
{
    const std::string good = header(picture, normals);
    // The cases follow the file from top to bottom. Keywords are case sensitive, a number must
    // fill its whole word (64px fails) and fit a finite float (1e99 fails), and a bad count has an
    // error of its own. Several cases break only after a segment or a picture has been read, which
    // is what gives the checks for leftovers below their point.
    struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"width", "widht 64\n", "Unexpected identifier. Expected width"},
        {"height", "width 64\nHeight 32\n", "Unexpected identifier. Expected height"},
        {"surfaceMap", "width 64\nheight 32\nsurface " + picture + "\n", "Unexpected identifier. Expected surfaceMap"},
        {"normalMap", "width 64\nheight 32\nsurfaceMap " + picture + "\nnormal " + normals + "\n",
         "Unexpected identifier. Expected normalMap"},
        {"numBarriers", good + "numbarriers 1\n", "Unexpected identifier. Expected numBarriers"},
        {"barrier", good + "numBarriers 2\nbarrier 0 0 10 64 10\nbarier 1 0 0 0 10\n",
         "Unexpected identifier. Expected barrier"},
        {"truncated", good + "numBarriers 2\nbarrier 0 0 10 64 10\nbarrier 1 0 0 0\n", "Unexpected end of barrier file."},
        {"too few", good + "numBarriers 3\nbarrier 0 0 10 64 10\n", "Unexpected end of barrier file."},
        {"letters", good + "numBarriers 1\nbarrier 0 0 ten 64 10\n", "Invalid number in barrier file."},
        {"trailing", "width 64px\n", "Invalid number in barrier file."},
        {"not finite", good + "numBarriers 1\nbarrier 0 0 nan 64 10\n", "Invalid number in barrier file."},
        {"overflow", good + "numBarriers 1\nbarrier 0 0 1e99 64 10\n", "Invalid number in barrier file."},
        {"negative", good + "numBarriers -1\n", "Invalid number of barriers in barrier file."},
        {"absurd", good + "numBarriers 100001\n", "Invalid number of barriers in barrier file."},
        {"no count", good + "numBarriers many\n", "Invalid number of barriers in barrier file."},
        {"picture", header("missing.png", normals) + "numBarriers 0\n", "Invalid surface returned from render system."},
        {"normals", header(picture, "missing.png") + "numBarriers 0\n", "Invalid surface returned from render system."},
        {"empty", "", "Unexpected end of barrier file."},
    };
    l_barrierLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    for (const auto& c : cases)
    {
        std::string file = writeTempFile("broken.barrier", c.text);
        expectFailure([&] { return layer.addBarrier(file.c_str(), 0.0f, 0.0f); }, c.error,
                      "Failed to create new level barrier.", c.name);
        EXPECT_EQ(layer.getNumBarriers(), 0) << c.name;
        EXPECT_EQ(segmentsInScene(), 0u) << c.name;
        EXPECT_EQ(renderSystem->getSurfaces().size(), 0u) << c.name;
    }
    expectFailure([&] { return layer.addBarrier("no/such.barrier", 0.0f, 0.0f); }, "Failed to open file.",
                  "Failed to create new level barrier.", "missing file");
    layer.destroy();
}

TEST_F(barrier, aFileWithoutSegmentsIsAPictureWithoutCollisionAndExtraTextIsNotRead)
{
    std::string file = writeTempFile("flat.barrier", header(picture, normals) + "numBarriers 0\nanything else\n");
    l_barrierLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    ASSERT_TRUE(layer.addBarrier(file.c_str(), 10.0f, 20.0f));
    EXPECT_EQ(segmentsInScene(), 0u);
    // The diagonal runs right through the picture's rectangle, from (10, 20) to (74, 52), so only
    // segments could block it.
    EXPECT_FALSE(scene.isLineBlocked(vector2(0, 0), vector2(100, 100)));
    layer.destroy();
}

TEST_F(barrier, withoutNormalMapsTheNormalMapIsNeitherLoadedNorBound)
{
    setConfigBool("normalMaps", false);
    // The normal map named here does not exist, so an attempt to load it would log an error, and
    // the single surface left is the picture.
    std::string file = writeTempFile("plain.barrier", header(picture, "never-read.png") + "numBarriers 0\n");
    l_barrierLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    size_t before = logSize();
    ASSERT_TRUE(layer.addBarrier(file.c_str(), 0.0f, 0.0f));
    EXPECT_TRUE(errorsSince(before).empty());
    EXPECT_EQ(renderSystem->getSurfaces().size(), 1u);
    g_effect* effect = levelEffect();
    ASSERT_NE(effect, nullptr);
    startRecordingDraws();
    drawPass(effect, 2, [&] { layer.render(rect(0, 0, 800, 600)); });
    stopRecordingDraws();
    size_t texture0 = 0;
    for (const std::string& line : recordedDraws())
    {
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_NE(line.rfind("texture texture1", 0), 0u) << line;
        texture0 += line.rfind("texture texture0", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(texture0, 1u);
    layer.destroy();
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
}

TEST_F(barrier, drawsItsPictureOverItsRectangleAndItsSilhouetteIntoTheShadows)
{
    std::string clear = writeFlatImage("clear.png", 64, 32, 220, 40, 40, 0);
    std::string glass = writeTempFile("glass.barrier", header(clear, normals) + "numBarriers 0\n");
    l_barrierLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    ASSERT_TRUE(layer.addBarrier(ledgeFile().c_str(), 300.0f, 250.0f));
    ASSERT_TRUE(layer.addBarrier(glass.c_str(), 500.0f, 250.0f));
    g_effect* effect = levelEffect();
    ASSERT_NE(effect, nullptr);
    // The view is 100 to the right of the world's origin.
    const rect view(100, 0, 900, 600);

    g_surface* colour = clearedTarget(0, 0, 255);
    // With the view starting at x = 100, the ledge at 300 covers screen x 200 to 264 and y 250 to
    // 282, and the pixels lie just inside and just outside those edges. The glass at 500 covers
    // 400 to 464; its picture has alpha 0, so the blue shows through.
    drawPass(effect, 2, [&] { layer.render(view); });
    EXPECT_TRUE(near(colourOf(at(colour, 201, 251)), rgb(220, 40, 40))) << describe(at(colour, 201, 251));
    EXPECT_TRUE(near(colourOf(at(colour, 262, 280)), rgb(220, 40, 40)));
    EXPECT_TRUE(near(colourOf(at(colour, 266, 260)), rgb(0, 0, 255))) << "right of the picture";
    EXPECT_TRUE(near(colourOf(at(colour, 230, 284)), rgb(0, 0, 255))) << "below the picture";
    EXPECT_TRUE(near(colourOf(at(colour, 430, 265)), rgb(0, 0, 255))) << "a clear picture shows nothing";

    // Silhouettes: shadow where a picture is opaque, nothing where it is clear.
    g_surface* shadows = clearedTarget(0, 0, 0, 0);
    // The light sits at the middle of the ledge on screen, (200 + 32, 250 + 16). Pixel (432, 266)
    // is the same spot on the glass.
    setLight(effect, 232.0f, 266.0f, 0.0f);
    drawPass(effect, 3, [&] { layer.render(view); });
    EXPECT_GT(at(shadows, 232, 266)[3], 60);
    EXPECT_EQ(at(shadows, 232, 200)[3], 0);
    EXPECT_EQ(at(shadows, 432, 266)[3], 0);
    layer.destroy();
}

TEST_F(barrier, drawnWhenItsRectangleTouchesTheViewAndNotWhenOutside)
{
    l_barrierLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    ASSERT_TRUE(layer.addBarrier(ledgeFile().c_str(), 800.0f, 100.0f));
    g_effect* effect = levelEffect();
    ASSERT_NE(effect, nullptr);
    // The barrier covers x 800 to 864 and y 100 to 132. Touching counts as visible: a view ending
    // at 800 or starting at 864 draws it, and half a unit further away it is skipped. The last two
    // cases do the same for its lower edge.
    struct
    {
        rect view;
        size_t draws;
    } cases[] = {{rect(0, 0, 800, 600), 1}, {rect(0, 0, 799.5f, 600), 0}, {rect(864, 0, 1664, 600), 1},
                 {rect(864.5f, 0, 1664, 600), 0}, {rect(0, 132, 800, 732), 1}, {rect(0, 133, 800, 733), 0}};
    for (const auto& c : cases)
    {
        startRecordingDraws();
        drawPass(effect, 2, [&] { layer.render(c.view); });
        stopRecordingDraws();
        size_t draws = 0;
        for (const std::string& line : recordedDraws())
            draws += line.rfind("draw ", 0) == 0 ? 1 : 0;
        // Emptied for each view, so that the next count does not include these draws.
        clearRecordedDraws();
        EXPECT_EQ(draws, c.draws) << c.view.minX << " " << c.view.minY;
    }
    layer.destroy();
}
