// The level tools' shared frame, the three placers and the background
// editor, driven through the event path and judged by the level files they
// save, the log and the picture.

#include "demos/toolFixture.h"

#include "demos/observedLevels.h"
#include "level/l_object.h"
#include "level/l_player.h"
#include "support/logReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace
{
int count(const std::vector<std::string>& log, const std::string& text)
{
    return static_cast<int>(std::count(log.begin(), log.end(), text));
}

const char* const groundPiece = "base/barriers/ground_flat_256.barrier";

class levelTools : public toolFixture
{
protected:
    // A piece loaded with the middle button at the pointer, carried, and
    // dropped with the right button at (x, y).
    void placeAt(const char* file, int x, int y)
    {
        answers({file});
        pointAt(x, y);
        click(SDL_BUTTON_MIDDLE);
        pointAt(x, y);
        click(SDL_BUTTON_RIGHT);
    }

    // The world position of the layer's piece as the saved level has it.
    std::pair<float, float> savedPosition(const char* keyword, size_t index = 0)
    {
        std::vector<std::vector<std::string>> pieces = words(saveAs("where.level"), keyword);
        EXPECT_GT(pieces.size(), index);
        if (pieces.size() <= index)
            return {0, 0};
        return {std::stof(pieces[index][3]), std::stof(pieces[index][4])};
    }

    std::pair<int, int> savedGrid()
    {
        std::string text = saveAs("grid.level");
        return {std::stoi(words(text, "numBackgroundTilesX").at(0).at(1)),
                std::stoi(words(text, "numBackgroundTilesY").at(0).at(1))};
    }
};
}

TEST_F(levelTools, theDebugMenuOpensEachLevelToolWithItsNameAndEscapeLeadsBack)
{
    const struct
    {
        SDL_Scancode key;
        const char* name;
    } tools[] = {
        {SDL_SCANCODE_6, "Background Editor"}, {SDL_SCANCODE_7, "Barrier Placer"},
        {SDL_SCANCODE_8, "Object Placer"},     {SDL_SCANCODE_9, "Foreground Editor"},
        {SDL_SCANCODE_0, "Waypoint Editor"},   {SDL_SCANCODE_D, "Level Debugger"},
    };
    for (const auto& tool : tools)
    {
        tap({tool.key});
        steps(2);
        ASSERT_EQ(current(), tool.name);
        // The name in red at the top left over the tools' clear colour.
        std::vector<uint8_t> picture = backBuffer();
        int red = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 60; ++x)
            {
                std::vector<uint8_t> p = pixelAt(picture, 800, x, y);
                red += p[0] > 200 && p[1] < 120 && p[2] < 90;
            }
        EXPECT_GT(red, 20) << tool.name;
        std::vector<uint8_t> corner = pixelAt(picture, 800, 200, 5);
        EXPECT_EQ(corner, (std::vector<uint8_t>{255, 200, 150, 255})) << tool.name;
        tap({SDL_SCANCODE_ESCAPE});
        step();
        ASSERT_EQ(current(), "Debug Menu") << tool.name;
    }
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(levelTools, aPlacedPieceRestsWhereThePointerDroppedItInItsOwnLayer)
{
    const struct
    {
        const char* tool;
        const char* keyword;
        const char* other;
    } placers[] = {{"Barrier Placer", "barrier", "foregroundObject"},
                   {"Foreground Editor", "foregroundObject", "barrier"}};
    for (const auto& placer : placers)
    {
        enter(placer.tool);
        answers({groundPiece});
        pointAt(300, 200);
        click(SDL_BUTTON_MIDDLE);
        pointAt(400, 250);
        click(SDL_BUTTON_RIGHT);
        pointAt(100, 100); // dropped: it no longer follows
        std::string text = saveAs("placed.level");
        std::vector<std::vector<std::string>> pieces = words(text, placer.keyword);
        ASSERT_EQ(pieces.size(), 1u) << placer.tool;
        EXPECT_EQ(pieces[0][2], groundPiece);
        // The view's top-left corner is (-256, -256) in the first frames.
        EXPECT_EQ(pieces[0][3], "144");
        EXPECT_EQ(pieces[0][4], "-6");
        EXPECT_TRUE(words(text, placer.other).empty());
        tap({SDL_SCANCODE_ESCAPE});
        step();
    }
}

TEST_F(levelTools, aSecondPieceIsCarriedAloneACancelKeepsCarryingAndDeleteClearsAll)
{
    enter("Barrier Placer");
    answers({groundPiece, groundPiece, "cancel"});
    pointAt(256, 256);
    click(SDL_BUTTON_MIDDLE);
    pointAt(300, 256);
    click(SDL_BUTTON_MIDDLE); // the first stays at world (44, 0)
    click(SDL_BUTTON_MIDDLE); // cancelled: the second is still carried
    EXPECT_EQ(count(currentLog("Warning"), "Failed to get open file dialog."), 1);
    pointAt(356, 306);
    std::vector<std::vector<std::string>> pieces = words(saveAs("two.level"), "barrier");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0][3] + " " + pieces[0][4], "44 0");
    EXPECT_EQ(pieces[1][3] + " " + pieces[1][4], "100 50");

    tap({SDL_SCANCODE_DELETE});
    pointAt(500, 500);
    EXPECT_EQ(words(saveAs("none.level"), "numBarriers").at(0).at(1), "0");
}

TEST_F(levelTools, arrowsScroll128UnlessAModifierIsHeldAndHeldKeysScroll3000ASecondAtAnyFrameRate)
{
    enter("Barrier Placer");
    // A piece carried at the pointer's corner sits at the scroll offset.
    answers({groundPiece});
    pointAt(0, 0);
    click(SDL_BUTTON_MIDDLE);
    tap({SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN});
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_LEFT});
    tapWith({SDL_SCANCODE_LCTRL}, {SDL_SCANCODE_LEFT});
    pointAt(0, 0);
    EXPECT_EQ(savedPosition("barrier"), std::make_pair(-384.0f, -128.0f));

    for (int fps : {50, 25})
    {
        std::pair<float, float> before = savedPosition("barrier");
        hold({SDL_SCANCODE_F}, fps, fps);
        hold({SDL_SCANCODE_G}, fps, fps);
        pointAt(0, 0);
        std::pair<float, float> after = savedPosition("barrier");
        EXPECT_NEAR(after.first - before.first, -3000.0f, 0.5f) << fps;
        EXPECT_NEAR(after.second - before.second, 3000.0f, 0.5f) << fps;
    }
}

TEST_F(levelTools, theObjectPlacerCarriesAtThePointInTheClampedViewUnderThePointer)
{
    enter("Object Placer");
    // An empty level holds the clamped view still, however far it scrolls.
    tap({SDL_SCANCODE_RIGHT});
    tap({SDL_SCANCODE_RIGHT});
    hold({SDL_SCANCODE_H}, 30, 60); // no held scrolling here
    answers({"base/objects/crate.object"});
    pointAt(400, 300);
    click(SDL_BUTTON_MIDDLE);
    pointAt(400, 300);
    // The crate (64 x 64) is drawn just below and right of the pointer.
    std::vector<uint8_t> picture = backBuffer();
    EXPECT_NE(pixelAt(picture, 800, 432, 332), (std::vector<uint8_t>{255, 200, 150, 255}));
    EXPECT_EQ(pixelAt(picture, 800, 380, 280), (std::vector<uint8_t>{255, 200, 150, 255}));
    click(SDL_BUTTON_RIGHT);
    EXPECT_EQ(words(saveAs("crate.level"), "object").size(), 1u);
}

TEST_F(levelTools, escapeWithF2MakesTheNewLevelFirstAndDrawsNothingMore)
{
    enter("Barrier Placer");
    placeAt(groundPiece, 300, 300);
    size_t before = currentLog("Debug").size();
    tap({SDL_SCANCODE_F2, SDL_SCANCODE_ESCAPE});
    step();
    std::vector<std::string> debug = currentLog("Debug");
    std::vector<std::string> since(debug.begin() + static_cast<long>(before), debug.end());
    EXPECT_EQ(count(since, "Creating level for barrier placer."), 1);
    EXPECT_EQ(current(), "Debug Menu");
}

TEST_F(levelTools, openingALevelAndSavingItKeepsItsContent)
{
    enter("Barrier Placer");
    answers({"cancel"});
    tap({SDL_SCANCODE_F3});
    EXPECT_EQ(count(currentLog("Warning"), "Failed to get open level dialog."), 1);
    answers({"base/levels/samplelevel.level"});
    tap({SDL_SCANCODE_F3});
    ASSERT_TRUE(currentLog("Error").empty());
    std::string original = readTextFile("base/levels/samplelevel.level");
    std::string saved = saveAs("copy.level");
    for (const char* keyword : {"numBackgroundTilesX", "numBarriers", "numObjects", "numPlayers", "playerStart"})
        EXPECT_EQ(words(saved, keyword), words(original, keyword)) << keyword;
    EXPECT_EQ(words(saved, "barrier"), words(original, "barrier"));

    answers({"cancel"});
    tap({SDL_SCANCODE_S});
    EXPECT_EQ(count(currentLog("Warning"), "Failed to get save level dialog."), 1);
}

TEST_F(levelTools, aLevelThatDoesNotReadEndsTheRun)
{
    const struct
    {
        const char* tool;
        const char* error;
    } tools[] = {{"Background Editor", "Failed to load level for background editor."},
                 {"Barrier Placer", "Failed to load level for barrier placer."},
                 {"Object Placer", "Failed to load level for object placer."},
                 {"Foreground Editor", "Failed to load level for foreground editor."}};
    for (const auto& tool : tools)
    {
        enter(tool.tool);
        answers({writeTempFile("broken.level", "numBackgroundTilesX 1\nnumBarriers")});
        tap({SDL_SCANCODE_F3});
        step();
        EXPECT_EQ(quits, 1) << tool.tool;
        forgetQuit();
        EXPECT_EQ(count(currentLog("Error"), tool.error), 1) << tool.tool;
        tap({SDL_SCANCODE_ESCAPE});
        step();
    }
}

TEST_F(levelTools, anEscapeThatClosedADialogNeverReachesTheTool)
{
    enter("Barrier Placer");
    answers({"cancel"});
    pushKey(SDL_SCANCODE_F3, true);
    step();
    // Escape goes down in the dialog; it comes up once the tool has the keys again.
    pushKey(SDL_SCANCODE_F3, false);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    step();
    pushKey(SDL_SCANCODE_ESCAPE, false);
    step();
    step();
    EXPECT_EQ(current(), "Barrier Placer");
    tap({SDL_SCANCODE_ESCAPE});
    step();
    EXPECT_EQ(current(), "Debug Menu");
}

TEST_F(levelTools, aSaveThatCannotBeWrittenLeavesTheOldFileAndOneThatWouldNotReadBackIsRefused)
{
    enter("Barrier Placer");
    placeAt(groundPiece, 300, 300);
    std::string path = writeTempFile("kept.level", "old");
    // Where the save's temporary file would go stands a folder.
    ASSERT_EQ(mkdir((path + ".tmp" + std::to_string(getpid())).c_str(), 0755), 0);
    answers({path});
    tap({SDL_SCANCODE_S});
    EXPECT_EQ(readTextFile(path), "old");
    EXPECT_EQ(count(currentLog("Warning"), "Failed to open save file."), 1);

    // A piece whose file name holds a blank would be read as two words.
    std::string spaced = writeTempFile("my ground.barrier", readTextFile(groundPiece));
    placeAt(spaced.c_str(), 400, 300);
    std::string fresh = tempPath("refused.level");
    answers({fresh});
    tap({SDL_SCANCODE_S});
    EXPECT_EQ(readTextFile(fresh), "");
    std::vector<std::string> warnings = currentLog("Warning");
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
        // The dialog hands the tool its path relative to the current folder.
        return w.find("my ground.barrier") != std::string::npos;
    }));
}

TEST_F(levelTools, theBackgroundEditorGrowsAndTrimsItsGridNeverBelowOneTile)
{
    enter("Background Editor");
    const struct
    {
        SDL_Scancode modifier;
        SDL_Scancode arrow;
        int columns, rows;
    } steps[] = {
        {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LEFT, 2, 1},  {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RIGHT, 3, 1},
        {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_DOWN, 3, 2},  {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_UP, 3, 3},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_UP, 3, 2},     {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LEFT, 2, 2},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RIGHT, 1, 2},  {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LEFT, 1, 2},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_DOWN, 1, 1},   {SDL_SCANCODE_LCTRL, SDL_SCANCODE_UP, 1, 1},
    };
    for (const auto& step : steps)
    {
        tapWith({step.modifier}, {step.arrow});
        EXPECT_EQ(savedGrid(), std::make_pair(step.columns, step.rows)) << step.columns << " x " << step.rows;
    }
    // Both modifiers: the arrows do nothing at all.
    tapWith({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL}, {SDL_SCANCODE_RIGHT});
    EXPECT_EQ(savedGrid(), std::make_pair(1, 1));
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(levelTools, theBackgroundEditorPaintsTheTileUnderThePointerAndKeepsTheViewOnItAsTheGridGrows)
{
    enter("Background Editor");
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_RIGHT});
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_DOWN}); // 2 x 2 of the default tile
    answers({"base/surfaces/tiles/sky.png", "base/surfaces/tiles/sky_n.png"});
    click(SDL_BUTTON_MIDDLE);
    // Screen (266, 266) is world (10, 10): tile (0, 0).
    pointAt(266, 266);
    click(SDL_BUTTON_RIGHT);
    // A column on the left moves every tile right, and the view with it.
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_LEFT});
    pointAt(266 + 256, 266);
    click(SDL_BUTTON_RIGHT); // now tile (2, 0), the old (1, 0)
    // Outside the grid: nothing.
    pointAt(100, 100);
    click(SDL_BUTTON_RIGHT);

    std::string text = saveAs("painted.level");
    std::vector<std::string> sky;
    for (const std::vector<std::string>& tile : words(text, "backgroundTile"))
        if (tile[3] == "base/surfaces/tiles/sky.png")
            sky.push_back(tile[1] + " " + tile[2] + " " + tile[4]);
    // The old left column is there twice.
    EXPECT_EQ(sky, (std::vector<std::string>{"0 0 base/surfaces/tiles/sky_n.png", "1 0 base/surfaces/tiles/sky_n.png",
                                             "2 0 base/surfaces/tiles/sky_n.png"}));
    EXPECT_EQ(words(text, "backgroundTile").size(), 6u);
}

TEST_F(levelTools, aCancelledMapDialogKeepsThatMapOfThePair)
{
    enter("Background Editor");
    answers({"cancel", "base/surfaces/tiles/sky_n.png"});
    click(SDL_BUTTON_MIDDLE);
    answers({"cancel", "cancel"});
    click(SDL_BUTTON_MIDDLE);
    EXPECT_EQ(count(currentLog("Warning"), "Failed to get open file dialog."), 3);
    pointAt(300, 300);
    click(SDL_BUTTON_RIGHT);
    std::vector<std::vector<std::string>> tiles = words(saveAs("pair.level"), "backgroundTile");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0][3], getConfigString("surf_organoWebSurfaceMap").c_str());
    EXPECT_EQ(tiles[0][4], "base/surfaces/tiles/sky_n.png");
}

TEST_F(levelTools, aGridSavedEmptyByAnotherToolGrowsWithTheCurrentPairAndShowsTheOrigin)
{
    enter("Barrier Placer");
    std::string empty = saveAs("empty.level");
    ASSERT_EQ(words(empty, "numBackgroundTilesX").at(0).at(1), "0");
    tap({SDL_SCANCODE_ESCAPE});
    step();

    enter("Background Editor");
    answers({tempPath("empty.level")});
    tap({SDL_SCANCODE_F3});
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_RIGHT});
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_DOWN});
    // After F3 the view's top-left corner is the world origin: screen (10, 10) is tile (0, 0).
    answers({"base/surfaces/tiles/brick.png", "base/surfaces/tiles/brick_n.png"});
    click(SDL_BUTTON_MIDDLE);
    pointAt(10, 10);
    click(SDL_BUTTON_RIGHT);
    std::vector<std::vector<std::string>> tiles = words(saveAs("grown.level"), "backgroundTile");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0][3], "base/surfaces/tiles/brick.png");
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(levelTools, theGridNeverGrowsPastWhatTheLevelReaderLoads)
{
    // One row of 10,000 tiles is the most a level file may hold.
    std::string text = "numBackgroundTilesX 10000\nnumBackgroundTilesY 1\nnumBarriers 0\nnumObjects 0\n"
                       "numPlayers 0\nnumForegroundObjects 0\nplayerStart 0 0 0 0\nplayerEnd 0 0 0 0\n";
    for (int x = 0; x < 10000; ++x)
        text += "backgroundTile " + std::to_string(x) + " 0 base/surfaces/tiles/sky.png "
                "base/surfaces/tiles/sky_n.png\n";
    enter("Background Editor");
    answers({writeTempFile("widest.level", text)});
    tap({SDL_SCANCODE_F3});
    ASSERT_TRUE(currentLog("Error").empty());
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_DOWN});
    EXPECT_EQ(count(currentLog("Warning"), "Background too large to extend."), 1);
    EXPECT_EQ(savedGrid(), std::make_pair(10000, 1));
}

TEST_F(levelTools, aLevelMadeFromNothingInTheToolsPlaysWithTheHeroOnItsFloorAndTheCrateOnIt)
{
    std::string made = tempPath("made.level");

    // A 4 x 3 grid of the default tile with one brick tile.
    enter("Background Editor");
    for (int i = 0; i < 3; ++i)
        tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_RIGHT});
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_DOWN});
    tapWith({SDL_SCANCODE_LSHIFT}, {SDL_SCANCODE_DOWN});
    answers({"base/surfaces/tiles/brick.png", "base/surfaces/tiles/brick_n.png"});
    click(SDL_BUTTON_MIDDLE);
    pointAt(266, 266);
    click(SDL_BUTTON_RIGHT);
    answers({made});
    tap({SDL_SCANCODE_S});
    leave();

    // Two floor pieces side by side; their floor line runs at y 532.
    enter("Barrier Placer");
    answers({made});
    tap({SDL_SCANCODE_F3});
    tapTimes(SDL_SCANCODE_DOWN, 2); // the view's top-left corner at (-256, 0)
    placeAt("base/barriers/ground_flat_512.barrier", 256, 500);
    placeAt("base/barriers/ground_flat_512.barrier", 768, 500);
    answers({made});
    tap({SDL_SCANCODE_S});
    leave();

    // A crate dropped above the floor.
    enter("Object Placer");
    answers({made});
    tap({SDL_SCANCODE_F3});
    placeAt("base/objects/crate.object", 600, 300);
    answers({made});
    tap({SDL_SCANCODE_S});
    leave();

    // The hero's start and end, and a zombie with two waypoints.
    enter("Waypoint Editor");
    answers({made});
    tap({SDL_SCANCODE_F3});
    tapTimes(SDL_SCANCODE_DOWN, 2); // world = screen + (-256, 0)
    drag(356, 380, 396, 500);       // mode 0: the start, world (100, 380)-(140, 500)
    tapTimes(SDL_SCANCODE_RIGHT, 4); // world = screen + (256, 0)
    tap({SDL_SCANCODE_M});
    drag(488, 380, 528, 500);       // mode 1: the end, world (744, 380)-(784, 500)
    tap({SDL_SCANCODE_M});
    tap({SDL_SCANCODE_E});          // a basic zombie
    drag(344, 400, 384, 520);       // mode 2: world (600, 400)-(640, 520)
    tap({SDL_SCANCODE_M});
    drag(244, 400, 284, 500);       // mode 3: its waypoints
    drag(544, 400, 584, 500);
    answers({made});
    tap({SDL_SCANCODE_S});
    leave();

    std::string file = readTextFile(made);
    EXPECT_EQ(words(file, "numBackgroundTilesX")[0][1], "4");
    EXPECT_EQ(words(file, "numBackgroundTilesY")[0][1], "3");
    EXPECT_EQ(words(file, "barrier").size(), 2u);
    EXPECT_EQ(words(file, "object").size(), 1u);
    EXPECT_EQ(words(file, "playerStart")[0], (std::vector<std::string>{"playerStart", "100", "380", "140", "500"}));
    EXPECT_EQ(words(file, "playerEnd")[0], (std::vector<std::string>{"playerEnd", "744", "380", "784", "500"}));
    ASSERT_EQ(words(file, "player").size(), 1u);
    EXPECT_EQ(words(file, "player")[0][2], "1");
    EXPECT_EQ(words(file, "playerWaypoint").size(), 2u);

    // The level debugger names the barrier and the zombie under the pointer.
    enter("Level Debugger");
    answers({made});
    tap({SDL_SCANCODE_F3});
    // The readouts' corner lies right of the grid, on the clear colour.
    tapTimes(SDL_SCANCODE_DOWN, 2);
    tapTimes(SDL_SCANCODE_RIGHT, 6); // world = screen + (512, 0)
    pointAt(108, 510); // world (620, 510): in the zombie's area and the second floor piece
    step();
    EXPECT_TRUE(showsTexts(backBuffer(), "effect_levelDebugger",
                           {{"Target = (620, 510)", 600, 0},
                            {"Selected Barrier: 1", 600, 15},
                            {"Selected Player: 0", 600, 30}},
                           600, 0, 800, 45));
    leave();

    // Played: the hero stands on the placed floor and the crate rests on it.
    ASSERT_TRUE(currentLog("Error").empty()) << currentLog("Error").front();
    setConfigString("level_sampleLevel", made.c_str());
    enter("Sample Level");
    observedLevel* level = dynamic_cast<observedLevel*>(game->getCurrentDemo());
    ASSERT_NE(level, nullptr);
    steps(240);
    float hero = level->getHero()->getPosition().y;
    rect crate = level->getLevel()->getObjectLayer()->getObject(0)->getRect();
    EXPECT_GT(hero, 380.0f);
    EXPECT_LT(hero, 532.0f);
    EXPECT_NEAR(crate.maxY, 532.0f, 4.0f);
    EXPECT_TRUE(currentLog("Error").empty());
}
