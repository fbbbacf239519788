// The barrier editor on the game's own demo list, driven through SDL's event
// queue with scripted dialog answers; judged by the files it writes and the
// pixels it draws.

#include "demos/toolFixture.h"

#include "demos/observedLevels.h"
#include "level/l_player.h"
#include "platform/pf_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace
{
const Uint8 left = SDL_BUTTON_LEFT;
const Uint8 right = SDL_BUTTON_RIGHT;
// The picture and normal map of a new barrier; defaultHeader() takes its size from this picture.
const std::string surfaceMap = "base/surfaces/tiles/organoweb.png";
const std::string normalMap = "base/surfaces/tiles/organoweb_n.png";

// The four lines that open a barrier file. The maps default to those of a new barrier, so a test
// names them just when it changes them.
std::string header(int width, int height, const std::string& surface = surfaceMap,
                   const std::string& normal = normalMap)
{
    return "width " + std::to_string(width) + "\nheight " + std::to_string(height) + "\nsurfaceMap " + surface +
           "\nnormalMap " + normal + "\n";
}

// Opens the editor for each test and adds helpers for the expected file and for looking up a
// colour in the picture.
class barrierEditor : public toolFixture
{
protected:
    void SetUp() override
    {
        toolFixture::SetUp();
        enter("Barrier Editor");
        // A fatal failure in SetUp keeps the test body from running, so no test sends its input to
        // the wrong demo.
        ASSERT_EQ(current(), "Barrier Editor");
    }

    // Looks for a red pixel from (x0, y0) up to but not including (x1, y1).
    bool anyRedIn(int x0, int y0, int x1, int y1)
    {
        // Read once for the whole search, since fetching the picture for each pixel would be slow.
        std::vector<uint8_t> rgba = backBuffer();
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (isColour(pixelAt(rgba, 800, x, y), 255, 0, 0))
                    return true;
        return false;
    }

    // The size is read from the picture file itself, so the expected text follows the shipped
    // picture.
    std::string defaultHeader() { return header(fileWidth(surfaceMap), fileHeight(surfaceMap)); }
};

}

TEST_F(barrierEditor, onlyRealDragsAddSegmentsAndSaveWritesTheExactFile)
{
    // With no segments the count line is still written, with 0.
    EXPECT_EQ(saveAs("empty.barrier"), defaultHeader() + "numBarriers 0\n");

    // Pressed and released on the same pixel; it must not appear in the file saved below.
    drag(left, 100, 100, 100, 100);  // no length
    drag(left, 10, 20, 300, 20);
    drag(left, 50, 50, 51, 50);      // one pixel is a segment
    drag(left, 5, 5, 9, 200);
    // This takes away the segment from (5, 5) to (9, 200), the last one drawn.
    tapKey(keyDelete);                  // the new segment is selected: gone again
    tapKey(keyDelete);                  // nothing selected: nothing happens
    // The second Delete left both of these in place, so removing a segment does not select another
    // one.
    EXPECT_EQ(saveAs("two.barrier"),
              defaultHeader() + "numBarriers 2\nbarrier 0 10 20 300 20\nbarrier 1 50 50 51 50\n");
    EXPECT_EQ(countLogged("Warning"), 0);
}

TEST_F(barrierEditor, aReleaseWithoutAPressInTheEditorAddsNothing)
{
    leave();
    ASSERT_EQ(current(), "Debug Menu");
    pointAt(30, 30);
    // The button is already down when the editor opens, so the editor sees the release without the
    // press.
    press(left, true);  // pressed in the menu
    enter("Barrier Editor");
    // Moved well away from (30, 30), so a segment made from the two places would have a length and
    // be saved.
    pointAt(200, 200);
    press(left, false);
    EXPECT_EQ(saveAs("stray.barrier"), defaultHeader() + "numBarriers 0\n");
}

TEST_F(barrierEditor, aRightClickSelectsTheNearestSegmentCloserThanTenPixels)
{
    // A right click, with or without segments to hit, and the lines that remain in the file after
    // Delete.
    struct row
    {
        bool segments;
        int x, y;
        const char* left;  // what stays after Delete
    };
    // Named for what remains: first means that the lower segment at y 116 was deleted, second that
    // the upper one at y 104 was.
    const char* both = "numBarriers 2\nbarrier 0 100 104 200 104\nbarrier 1 100 116 200 116\n";
    const char* first = "numBarriers 1\nbarrier 0 100 104 200 104\n";
    const char* second = "numBarriers 1\nbarrier 0 100 116 200 116\n";
    // At (150, 110) both lines are 6 away. (250, 104) lies on the first line's extension but 50
    // from its end, so it selects nothing. (205, 106) is about 5.4 from the first line's end and
    // 11.2 from the second's, so the first one goes.
    const row rows[] = {
        {false, 150, 110, "numBarriers 0\n"},
        {true, 150, 110, second},  // a tie: the earlier one
        {true, 150, 114, first},
        {true, 150, 125, first},   // 9 pixels
        {true, 150, 126, both},    // 10 pixels: nothing selected
        {true, 150, 300, both},
        {true, 250, 104, both},    // beyond the end, measured to the end point
        {true, 205, 106, second},
    };
    int n = 0;
    for (const row& r : rows)
    {
        // Starts the row with an empty barrier, whatever the row before left behind.
        tapKey(keyF2);
        if (r.segments)
        {
            drag(left, 100, 104, 200, 104);
            drag(left, 100, 116, 200, 116);
        }
        // The segment drawn last is still selected at this point. The rows that keep both
        // therefore also show that a click with nothing near clears the selection; otherwise
        // Delete would take the second segment.
        click(right, r.x, r.y);
        tapKey(keyDelete);
        EXPECT_EQ(saveAs("select" + std::to_string(++n) + ".barrier"), defaultHeader() + r.left)
            << "right click at " << r.x << ", " << r.y;
    }
}

TEST_F(barrierEditor, markersShowTheEndPointsAndTheSelectionAndBHidesThem)
{
    drag(left, 100, 300, 300, 300);
    drag(left, 100, 400, 300, 400);
    // One more frame, so the picture looked at contains the markers of both segments.
    step();
    // Green marks the ends of a segment that is not selected.
    EXPECT_TRUE(isColour(shownAt(100, 300), 0, 255, 0));
    EXPECT_TRUE(isColour(shownAt(300, 400), 255, 0, 0)) << "the new segment is selected";
    // 4 pixels from the centre is inside the marker, and 107 below, at 7 pixels, is outside.
    EXPECT_TRUE(isColour(shownAt(104, 300), 0, 255, 0)) << "radius 5";
    EXPECT_FALSE(isColour(shownAt(107, 300), 0, 255, 0));
    EXPECT_FALSE(isColour(shownAt(200, 300), 0, 255, 0)) << "the line itself is not drawn";
    // 2 pixels below the first segment and 98 above the second, so the selection moves to the
    // first and the colours change places.
    click(right, 200, 302);
    EXPECT_TRUE(isColour(shownAt(100, 300), 255, 0, 0));
    EXPECT_TRUE(isColour(shownAt(100, 400), 0, 255, 0));
    tapKey(keyB);
    // The same two places that were coloured a moment ago, so a picture without markers is the one
    // way to pass.
    EXPECT_FALSE(isColour(shownAt(100, 300), 255, 0, 0));
    EXPECT_FALSE(isColour(shownAt(100, 400), 0, 255, 0));
    // The picture is lit over its own size; beyond it the clear colour shows.
    int width = fileWidth(surfaceMap);
    // 3 pixels to either side of the picture's right edge; (255, 200, 150) is the clear colour.
    EXPECT_FALSE(isColour(shownAt(width - 3, 100), 255, 200, 150));
    EXPECT_TRUE(isColour(shownAt(width + 3, 100), 255, 200, 150));
}

TEST_F(barrierEditor, aLoadedFileKeepsItsOwnSizeThroughLoadAndSave)
{
    // The size 123 by 45 is not the picture's own, the coordinates have fractions, and the numbers
    // after the word barrier are out of order or no number at all.
    std::string path = writeTempFile("own.barrier", header(123, 45) +
                                                        "numBarriers 2\nbarrier 7 1.5 2 3 4\nbarrier x 0.333333 5 6 7\n"
                                                        "words after the last segment are not read");
    answers({path});
    tapKey(keyF3);
    EXPECT_TRUE(isColour(shownAt(130, 10), 255, 200, 150)) << "the quad takes the file's size";
    // 118 is inside the width of 123 and 130 outside it, while the picture's own width plays no
    // part.
    EXPECT_FALSE(isColour(shownAt(118, 10), 255, 200, 150));
    // The segments are numbered anew from 0, whatever stood in the file, and the fractions come
    // back unchanged.
    EXPECT_EQ(saveAs("again.barrier"),
              header(123, 45) + "numBarriers 2\nbarrier 0 1.5 2 3 4\nbarrier 1 0.333333 5 6 7\n");
    EXPECT_EQ(countLogged("Error"), 0);
}

TEST_F(barrierEditor, aBrokenFileIsOneErrorAndEndsTheRun)
{
    struct row
    {
        std::string text;
        const char* error;
    };
    // The first row promises two segments and holds one, so the missing second is reported as a
    // wrong word. The fourth breaks off inside a segment, before its last coordinate, and has a
    // message of its own.
    const row rows[] = {
        {header(10, 10) + "numBarriers 2\nbarrier 0 1 2 3 4\n", "Unexpected identifier. Expected barrier"},
        {header(10, 10) + "barriers 0\n", "Unexpected identifier. Expected numBarriers"},
        {"width 10\n", "Unexpected identifier. Expected height"},
        {header(10, 10) + "numBarriers 1\nbarrier 0 1 2 3", "Unexpected end of barrier file."},
        {header(10, 10, "base/surfaces/none.png"), "Invalid surface returned from render system."},
    };
    for (const row& r : rows)
    {
        // Errors add up in the log from row to row, so the count before the load is needed to see
        // that one was added.
        int before = countLogged("Error");
        answers({writeTempFile("broken.barrier", r.text)});
        tapKey(keyF3);
        EXPECT_TRUE(ended()) << r.error;
        // A picture that does not load is first the render system's own Error.
        if (r.text.find("none.png") == std::string::npos)
        {
            EXPECT_EQ(countLogged("Error"), before + 1) << r.error;
        }
        // Counted over the whole log, which works because each row expects a different message.
        EXPECT_EQ(countLogged("Error", r.error), 1);
        // Clears the ended run, so the next row can be judged by ended() again.
        forgetQuit();
    }
}

TEST_F(barrierEditor, mapsChangeThePictureAtItsOwnSizeAndClearTheSegments)
{
    // A quality setting that scales textures down changes nothing in the file.
    leave();
    // Set while the editor is closed, so that it starts with the smaller limits and loads its
    // pictures under them.
    setConfigInt("maxLoadTextureSizeX", 64);
    setConfigInt("maxLoadTextureSizeY", 64);
    enter("Barrier Editor");
    const std::string picture = "base/surfaces/barriers/platform_256.png";
    const std::string normal = "base/surfaces/barriers/platform_256_n.png";
    drag(left, 10, 10, 20, 20);
    // Two answers in the order of use: M takes the picture and N the normal map.
    answers({picture, normal});
    tapKey(keyM);
    // Drawn again because M has already cleared the first segment; this one shows that N clears as
    // well.
    drag(left, 10, 10, 20, 20);
    tapKey(keyN);
    // 256 by 64 is the size of the picture file, although textures are limited to 64 here.
    EXPECT_EQ(saveAs("maps.barrier"), header(256, 64, picture, normal) + "numBarriers 0\n");

    // Cancelled, the maps stay and the segments still go.
    drag(left, 10, 10, 20, 20);
    answers({"cancel", "cancel"});
    tapKey(keyM);
    drag(left, 10, 10, 20, 20);
    tapKey(keyN);
    // One warning for each of the two cancelled dialogs.
    EXPECT_EQ(countLogged("Warning", "Failed to get open file dialog."), 2);
    EXPECT_EQ(saveAs("kept.barrier"), header(256, 64, picture, normal) + "numBarriers 0\n");

    // F2 brings the defaults back.
    tapKey(keyF2);
    // Both the maps and the size return, not just the empty list of segments.
    EXPECT_EQ(saveAs("new.barrier"), defaultHeader() + "numBarriers 0\n");
}

TEST_F(barrierEditor, aMapPathWithWhiteSpaceIsRefusedAtSave)
{
    std::string spaced = tempPath("my map.png");
    std::string bytes = readTextFile(surfaceMap);
    // Copying a real picture lets the map load, so the refusal can come from its path alone. The
    // unnamed stream closes at the end of the statement, before the editor reads the file.
    std::ofstream(spaced, std::ios::binary) << bytes;
    answers({spaced});
    tapKey(keyM);
    // The save is asked for by hand here, because the test has to show that this file does not
    // come into being.
    std::string target = tempPath("spaced.barrier");
    answers({target});
    tapKey(keyS);
    EXPECT_FALSE(pf_fileExists(target));
    std::vector<std::string> warnings = currentLog("Warning");
    // Stops before the text is looked at, as warnings[0] needs an entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("white space"), std::string::npos) << warnings[0];
    // The message must name the path, so that the user knows which map to rename.
    EXPECT_NE(warnings[0].find("my map.png"), std::string::npos) << warnings[0];
}

TEST_F(barrierEditor, aFailedWriteKeepsTheOldFile)
{
    std::string target = lockedFile("old.barrier");
    answers({target});
    // Gives the editor something new to write, so an overwritten file would differ from the old
    // one.
    drag(left, 10, 10, 20, 20);
    tapKey(keyS);
    // Unlocked after the attempt to save and before the checks.
    unlockFolder();
    expectSaveRefused(target);
}

TEST_F(barrierEditor, theFileCommandsRunOutsideTheSceneAndTheTextsStillShow)
{
    for (unsigned char key : {keyS, keyF3, keyF2})
    {
        // With this answer the dialogs of S and F3 return without a file, so nothing is saved or
        // loaded.
        answers({"cancel"});
        // The press is sent by hand, so that one step sees the key go down and the next can be
        // recorded on its own.
        SDL_Event down = {};
        down.type = SDL_KEYDOWN;
        down.key.state = SDL_PRESSED;
        down.key.keysym.scancode = scancodeOf(key);
        SDL_PushEvent(&down);
        step();
        // Copied from the press, so the release carries the same key.
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        SDL_PushEvent(&up);
        // Recording starts after the step with the press and covers exactly one step, the one that
        // receives the release.
        startRecordingDraws();
        step();
        stopRecordingDraws();
        // Keeps the scene and pass marks and drops the other draws, whose number does not matter
        // here.
        std::vector<std::string> scenes;
        for (const std::string& line : recordedDraws())
            if (line == "beginScene" || line == "endScene" || line == "pass 1" || line == "pass 2")
                scenes.push_back(line);
        // Two complete scenes, one inside neither the other nor a command: pass 2 in the first and
        // pass 1 in the second. A scene left open or begun twice would change this list.
        EXPECT_EQ(scenes, (std::vector<std::string>{"beginScene", "pass 2", "endScene", "beginScene", "pass 1",
                                                    "endScene"}))
            << int(key);
        // A search over the corner where the title stands, as the exact pixels of its letters are
        // not fixed here.
        EXPECT_TRUE(anyRedIn(0, 0, 100, 16)) << "the title is drawn after the command";
    }
}

// The way a modder works: a new barrier piece drawn over a shipped picture,
// placed into a level with the barrier placer, and the hero stands on it.
TEST_F(barrierEditor, aPieceDrawnHereCarriesTheHeroInThePlayableLevel)
{
    const std::string picture = "base/surfaces/barriers/platform_256.png";
    const std::string normal = "base/surfaces/barriers/platform_256_n.png";
    answers({picture, normal});
    // The maps come before the drag, because changing a map clears the segments.
    tapKey(keyM);
    tapKey(keyN);
    // Across the full width of 256, 8 pixels below the top edge of the picture.
    drag(left, 0, 8, 256, 8);
    std::string piece = tempPath("mine.barrier");
    saveAs("mine.barrier");
    leave();

    // A level with its start area and tiles but nothing to stand on.
    std::string flat = readTextFile("tests/demos/fixtures/flat.level");
    std::string empty;
    std::istringstream lines(flat);
    for (std::string line; std::getline(lines, line);)
    {
        // The space after the word keeps other lines that merely begin with barrier from being
        // dropped.
        if (line.rfind("barrier ", 0) == 0)
            continue;
        // The count has to go to 0 together with the lines dropped above, or it would promise
        // segments that are no longer there.
        empty += (line.rfind("numBarriers", 0) == 0 ? "numBarriers 0" : line) + "\n";
    }
    std::string levelPath = writeTempFile("empty.level", empty);
    std::string placed = tempPath("placed.level");

    enter("Barrier Placer");
    ASSERT_EQ(current(), "Barrier Placer");
    // Used up in this order: the level for F3, the piece for the placing and the target for S.
    answers({levelPath, piece, placed});
    tapKey(keyF3);
    // The start area is 880 to 920 across, its foot at 460: put the piece's
    // top-left corner at (780, 440) with the view's corner at (384, 128).
    for (int i = 0; i < 5; ++i)
        tapKey(keyRight);
    for (int i = 0; i < 3; ++i)
        tapKey(keyDown);
    // The place on screen plus the view's corner gives the place in the level: 396 + 384 = 780 and
    // 312 + 128 = 440.
    click(SDL_BUTTON_MIDDLE, 396, 312);
    click(right, 396, 312);
    tapKey(keyS);
    ASSERT_EQ(countLogged("Error"), 0);
    std::string saved = readTextFile(placed);
    // The level names the piece by its file and its top-left corner, so the line drawn at y 8 lies
    // at 440 + 8 = 448.
    EXPECT_NE(saved.find("mine.barrier 780 440\n"), std::string::npos) << saved;
    leave();

    // A level to play and the height of the hero after it has run for a while.
    struct run
    {
        std::string level;
        float y;
    };
    // The second run is the same level without the piece, to show that nothing else in it holds
    // the hero up.
    std::vector<run> runs = {{placed, 0}, {levelPath, 0}};
    for (run& r : runs)
    {
        // Set before the level is entered, as this setting names the file to play.
        setConfigString("level_sampleLevel", r.level.c_str());
        enter("Sample Level");
        ASSERT_EQ(current(), "Sample Level");
        observedLevel* level = dynamic_cast<observedLevel*>(game->getCurrentDemo());
        ASSERT_NE(level, nullptr);
        // Time to land on the piece, or to fall well below it in the run without one.
        for (int i = 0; i < 150; ++i)
            step();
        r.y = level->getHero()->getPosition().y;
        for (int i = 0; i < 30; ++i)
            step();
        // In the other level the hero is still falling, so being at rest is asked of this one
        // alone.
        if (r.level == placed)
        {
            EXPECT_NEAR(level->getHero()->getPosition().y, r.y, 2.0f) << "at rest";
        }
        mainApp->changeDemo("Debug Menu");
        step();
    }
    // y grows downwards, so standing on the segment means a position above it, with a smaller y
    // than 448.
    EXPECT_LT(runs[0].y, 448.0f) << "stands on the segment at 448";
    // Rules out a hero thrown far upwards, who would also pass the check before.
    EXPECT_GT(runs[0].y, 300.0f);
    EXPECT_GT(runs[1].y, runs[0].y + 100.0f) << "without the piece the hero falls";
}
