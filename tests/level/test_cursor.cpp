/*
 * Checks the cursor's quad, its colour change between red and green, and its behaviour when
 * creation fails or never happened. Each cursor is built from a picture written by the test, and
 * the render system's lists show whether destroy gave its surface and mesh back.
 */
#include <gtest/gtest.h>

#include "graphics/g_mesh.h"
#include "level/l_cursor.h"
#include "levelTestSupport.h"

namespace
{

class cursor : public levelDisplayTest
{
};

} // namespace

TEST_F(cursor, quadIsOneUnitLargerThanThePictureAroundTheCentre)
{
    // Half the picture size goes to each side of the centre, plus one unit on the far sides: a
    // width of 32 runs from -16 to 16 + 1 = 17.
    struct
    {
        int width;
        int height;
        float minX, minY, maxX, maxY;
    } cases[] = {{32, 32, -16.0f, -16.0f, 17.0f, 17.0f}, {16, 8, -8.0f, -4.0f, 9.0f, 5.0f}};
    for (const auto& c : cases)
    {
        l_cursor cursor;
        std::string file = writeTestImage("cursor" + std::to_string(c.width) + ".png", c.width, c.height);
        ASSERT_TRUE(cursor.create(file.c_str(), nullptr, &timer, renderSystem));
        // Vertex 0 is the minimum corner and vertex 2 the opposite one, so these two give the
        // whole extent.
        const g_meshVertex* v = cursor.getMesh()->getVertices();
        EXPECT_FLOAT_EQ(v[0].position.x, c.minX);
        EXPECT_FLOAT_EQ(v[0].position.y, c.minY);
        EXPECT_FLOAT_EQ(v[2].position.x, c.maxX);
        EXPECT_FLOAT_EQ(v[2].position.y, c.maxY);
        EXPECT_FLOAT_EQ(v[2].texCoords.x, 1.0f);
        EXPECT_FLOAT_EQ(v[3].texCoords.y, 1.0f);
        EXPECT_FLOAT_EQ(cursor.getRed(), 1.0f);
        EXPECT_FLOAT_EQ(cursor.getGreen(), 0.0f);
        cursor.destroy();
    }
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
}

TEST_F(cursor, turnsGreenWithinAThirdOfASecondAtAnyFrameTime)
{
    l_cursor cursor;
    std::string file = writeTestImage("cursor.png", 32, 32);
    ASSERT_TRUE(cursor.create(file.c_str(), nullptr, &timer, renderSystem));
    const double frameTimes[] = {0.001, 1.0 / 60.0, 0.1, 0.25, 2.0};
    for (double frameTime : frameTimes)
    {
        fixFrameTime(frameTime);
        timer.frame();
        cursor.setTargeting(true);
        int frames = 0;
        // Counts the frames needed to cover a third of a second: 4 at 0.1 s, 2 at 0.25 s and a
        // single one at 2 s. The small tolerance keeps rounding in the sum from adding a frame at
        // 1/60 s, where 20 frames fit exactly.
        for (double elapsed = 0.0; elapsed < 1.0 / 3.0 - 1e-9; elapsed += frameTime)
        {
            cursor.update();
            ++frames;
            // Checked on every frame, since a long step must stop at the end of the range.
            EXPECT_GE(cursor.getRed(), 0.0f);
            EXPECT_LE(cursor.getGreen(), 1.0f);
        }
        EXPECT_FLOAT_EQ(cursor.getRed(), 0.0f) << "frame time " << frameTime;
        EXPECT_FLOAT_EQ(cursor.getGreen(), 1.0f) << "frame time " << frameTime;

        cursor.setTargeting(false);
        // The way back takes as many frames as the way there and leaves the cursor red for the
        // next frame time.
        for (int i = 0; i < frames; ++i)
            cursor.update();
        EXPECT_FLOAT_EQ(cursor.getRed(), 1.0f) << "frame time " << frameTime;
        EXPECT_FLOAT_EQ(cursor.getGreen(), 0.0f) << "frame time " << frameTime;
        EXPECT_FLOAT_EQ(cursor.getBlue(), 0.0f);
    }
}

TEST_F(cursor, aMissingPictureIsOneErrorAndDestroyIsSafeAfterItAndTwice)
{
    size_t before = logSize();
    l_cursor cursor;
    EXPECT_FALSE(cursor.create(tempPath("none.png").c_str(), nullptr, &timer, renderSystem));
    std::vector<std::string> errors = messagesOfType("Error", before);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Failed to load cursor map.");
    cursor.destroy();
    cursor.destroy();
    EXPECT_TRUE(renderSystem->getSurfaces().empty());

    // There is nothing to compare here: both calls must simply return without a mesh or surface to
    // work on.
    l_cursor neverCreated;
    neverCreated.destroy();
    neverCreated.render();
}
