// The normal map tester on the game's own demo list, driven through SDL's
// event queue with scripted dialog answers; judged by its draw calls and
// pixels.

#include "demos/toolFixture.h"

#include <stb_image_write.h>

#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"

namespace
{
// Enters the tool with two queued dialog answers and checks what it draws, as a list of recorded
// calls and as pixels of the back buffer. recordFrame cuts one frame's log down to targets,
// scenes, passes, textures and draws. texture and targets look up loaded surfaces and return the
// device's names for them, so an expected frame can be written as plain strings. Those lookups
// work once the tool has been entered, because the surfaces do not exist before that.
const std::string image = "base/surfaces/tiles/organoweb.png";           // 256 x 256
const std::string normalMap = "base/surfaces/barriers/platform_256_n.png";  // 256 x 64

class normalMapTester : public toolFixture
{
protected:
    // The answers must be queued before the tool is entered, since it asks for both files while it
    // sets up: the picture first, then the normal map.
    void enterWith(const std::string& first, const std::string& second)
    {
        answers({first, second});
        enter("Normal Map Tester");
    }

    // The target changes, passes and texture bindings of one frame.
    std::vector<std::string> recordFrame()
    {
        startRecordingDraws();
        step();
        stopRecordingDraws();
        std::vector<std::string> lines;
        // rfind with position 0 can match at the start of the line alone, so this is a prefix
        // test.
        for (const std::string& line : recordedDraws())
            if (line.rfind("target", 0) == 0 || line.rfind("pass", 0) == 0 || line.rfind("texture", 0) == 0 ||
                line.rfind("draw", 0) == 0 || line == "beginScene" || line == "endScene")
                lines.push_back(line);
        return lines;
    }

    // Returns the description of the first surface whose file name ends in the last part of the
    // given path. If none does, the text "missing" and the path come back, which match no recorded
    // line and so name the file in the failure.
    std::string texture(const std::string& file)
    {
        // The dialog hands the tool its path relative to the current folder.
        std::string name = file.substr(file.rfind('/') + 1);
        for (const std::unique_ptr<g_surface>& s : game->getDisplay()->getRenderSystem()->getSurfaces())
        {
            std::string loaded = s->getFileName();
            // The length is compared first, because the unsigned subtraction would wrap for a name
            // shorter than the one sought.
            if (loaded.size() >= name.size() && loaded.compare(loaded.size() - name.size(), name.size(), name) == 0)
                return pf_device::describeTexture(s->getTexture());
        }
        return "missing " + file;
    }

    // The render targets: the scene's 800 x 600 and the two of 400 x 300, in
    // the order they were made.
    std::vector<std::string> targets()
    {
        std::vector<std::string> scene, small;
        // Width alone tells the kinds apart: 800 is the scene, and another width goes to the small
        // ones in the order of the surface list.
        for (const std::unique_ptr<g_surface>& s : game->getDisplay()->getRenderSystem()->getSurfaces())
            if (s->isRenderTarget())
                (s->getWidth() == 800 ? scene : small).push_back(pf_device::describeTexture(s->getTexture()));
        EXPECT_EQ(scene.size(), 1u);
        EXPECT_EQ(small.size(), 2u);
        // The expectations above do not stop the test, so three empty names are returned to keep
        // the caller's indexes 0 to 2 valid.
        if (scene.size() != 1 || small.size() != 2)
            return {"", "", ""};
        return {scene[0], small[0], small[1]};
    }

    // The name in black: over a plain white picture, lit smoothly, its
    // glyphs are much darker than the picture just below them.
    bool blackTitle()
    {
        std::vector<uint8_t> rgba = backBuffer();
        auto brightness = [&](int x, int y) {
            std::vector<uint8_t> p = pixelAt(rgba, 800, x, y);
            return p[0] + p[1] + p[2];
        };
        int dark = 0;
        // Compares the 120 x 14 corner that holds the title with the pixels 30 rows below. With
        // 700 below, a pixel of 300 counts as dark because it is under 350. The comparison is
        // strict, so an all-black picture, 0 against 0, counts nothing; 30 dark pixels are enough.
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 120; ++x)
                dark += brightness(x, y) < 0.5f * brightness(x, y + 30);
        return dark >= 30;
    }

    // Enters with a white picture over the flat normal map.
    void enterWithWhite()
    {
        // Four bytes of 255 per pixel make an opaque white picture, so dark pixels in the corner
        // cannot come from the picture itself.
        std::vector<uint8_t> white(256 * 256 * 4, 255);
        std::string path = tempPath("white.png");
        ASSERT_TRUE(stbi_write_png(path.c_str(), 256, 256, 4, white.data(), 256 * 4));
        enterWith(path, normalMap);
    }
};
}

TEST_F(normalMapTester, theImageQuadTakesTheNormalMapsOwnSize)
{
    // A quality setting that scales textures down does not shrink the quad.
    setConfigInt("maxLoadTextureSizeX", 64);
    // Both limits are set before the tool is entered, since the pictures are loaded on entry.
    setConfigInt("maxLoadTextureSizeY", 64);
    enterWithWhite();
    ASSERT_EQ(current(), "Normal Map Tester");
    pointAt(128, 32);
    // The map is 256 x 64: (250, 60) lies just inside the quad, while (250, 68) is just below it
    // and (262, 20) just to its right, where the background shows.
    EXPECT_FALSE(isColour(shownAt(250, 60), 255, 200, 150));
    EXPECT_TRUE(isColour(shownAt(250, 68), 255, 200, 150)) << "64 high, not the image's 256";
    EXPECT_TRUE(isColour(shownAt(262, 20), 255, 200, 150));
    EXPECT_TRUE(blackTitle());
}

TEST_F(normalMapTester, spaceRunsTheSceneThroughTheBloomFilterAndBack)
{
    enterWithWhite();
    const std::string source = texture(tempPath("white.png")), normal = texture(normalMap);
    std::vector<std::string> t = targets();
    const std::string scene = t[0], first = t[1], second = t[2];
    // With bloom off, pass 2 draws the picture and the normal map straight to the back buffer, and
    // pass 1 follows for what comes on top.
    const std::vector<std::string> plain = {"target back", "beginScene", "pass 2", "texture texture0 " + source,
                                            "texture texture1 " + normal, "draw 0 2", "pass 1"};
    std::vector<std::string> frame = recordFrame();
    // A shorter frame must stop the test here, since the range built next would run past its end.
    // Just the start of the frame is compared; what pass 1 draws is left open.
    ASSERT_GE(frame.size(), plain.size());
    EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + plain.size()), plain);
    // One beginScene in the whole frame shows that no filter target was drawn.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "beginScene"), 1);
    EXPECT_TRUE(blackTitle());

    tapKey(keySpace);
    frame = recordFrame();
    // The scene is drawn to its own target, goes through pass 3 into the first small target and
    // through pass 4 into the second, and pass 5 joins that with the untouched scene on the back
    // buffer. Each target's scene is ended before the next one reads it as a texture.
    std::vector<std::string> expected = {"target " + scene, "beginScene", "pass 2", "texture texture0 " + source,
                                         "texture texture1 " + normal, "draw 0 2", "endScene",
                                         "target " + first, "beginScene", "pass 3", "texture texture0 " + scene,
                                         "draw 0 2", "endScene",
                                         "target " + second, "beginScene", "pass 4", "texture texture0 " + first,
                                         "draw 0 2", "endScene",
                                         "target back", "beginScene", "pass 5", "texture texture0 " + second,
                                         "texture texture1 " + scene, "draw 0 2", "pass 1"};
    ASSERT_GE(frame.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + expected.size()), expected);
    // The expected list stops inside the back buffer's scene, so its end is checked apart.
    EXPECT_EQ(frame.back(), "endScene");
    EXPECT_TRUE(blackTitle()) << "the title stays out of the filter";
    EXPECT_FALSE(isColour(shownAt(100, 30), 255, 200, 150)) << "the picture reaches the back buffer";

    tapKey(keySpace);
    frame = recordFrame();
    EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + plain.size()), plain);
}

TEST_F(normalMapTester, aCancelledDialogAtSetUpEndsTheRun)
{
    // The first row cancels the picture's dialog, the second answers it and cancels the normal
    // map's.
    const std::vector<std::string> rows[] = {{"cancel"}, {image, "cancel"}};
    for (const std::vector<std::string>& r : rows)
    {
        // The log grows from row to row, so the count is taken afresh and must rise by exactly 1.
        int before = countLogged("Error", "Cannot open file dialog.");
        answers(r);
        mainApp->changeDemo("Normal Map Tester");
        step();
        EXPECT_EQ(countLogged("Error", "Cannot open file dialog."), before + 1);
        EXPECT_TRUE(ended());
        EXPECT_EQ(current(), "");
        // Clears the quit request, so that the next row is judged by its own.
        forgetQuit();
    }
}

TEST_F(normalMapTester, reEnteringAsksForBothFilesAgainWithBloomOff)
{
    enterWith(image, normalMap);
    // Bloom is switched on before leaving, so that a setting kept from the first run would show in
    // the second.
    tapKey(keySpace);
    leave();
    ASSERT_EQ(current(), "Debug Menu");
    const std::string squareMap = "base/surfaces/tiles/organoweb_n.png";
    enterWith(image, squareMap);
    ASSERT_EQ(current(), "Normal Map Tester");
    std::vector<std::string> frame = recordFrame();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "pass 3"), 0) << "bloom is off";
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "texture texture1 " + texture(squareMap)), 1)
        << "the file chosen this time";
    // The quad now takes the 256 x 256 map's size.
    EXPECT_FALSE(isColour(shownAt(250, 200), 255, 200, 150));
}
