// The waypoint editor on the game's own demo list, driven through the real
// input path and the dialog answer file.

#include "demos/toolFixture.h"

namespace
{
const char* const editor = "Waypoint Editor";
const toolFixture::colour green = {0, 255, 0};
const toolFixture::colour red = {255, 0, 0};
const float quadAlpha = 0x88 / 255.0f;

class waypointEditor : public toolFixture
{
protected:
    void SetUp() override
    {
        toolFixture::SetUp();
        enter(editor);
    }

    bool showsReadouts(const char* mode, const char* type)
    {
        return showsTexts(backBuffer(), "effect_waypointEditor", {{mode, 600, 0}, {type, 600, 15}}, 600, 0, 800, 45);
    }

    colour selected() const { return blend(green, quadAlpha, clearColour); }
};

const char* const emptyLevel = "numBackgroundTilesX 0\nnumBackgroundTilesY 0\nnumBarriers 0\nnumObjects 0\n"
                               "numPlayers 0\nnumForegroundObjects 0\nplayerStart 10 20 110 220\n"
                               "playerEnd 0 0 0 0\n";
}

TEST_F(waypointEditor, setUpShowsTheNameHelpAndReadoutsAndThePointerAt256IsOverTheOrigin)
{
    EXPECT_TRUE(inOrder(currentLog("Debug"),
                        {"Creating waypoint editor effect.", "Creating the default font for waypoint editor",
                         "Creating physics scene for waypoint editor.", "Creating level for waypoint editor.",
                         "Creating Non-Type Mesh", "Creating Active Type Mesh", "Creating Inactive Type Mesh"}));
    EXPECT_TRUE(currentLog("Error").empty());

    std::vector<uint8_t> shown = backBuffer();
    EXPECT_TRUE(near(pixel(shown, 300, 300), clearColour));
    EXPECT_TRUE(showsTexts(shown, "effect_waypointEditor",
                           {{"Waypoint Editor", 0, 0}, {"Player Start", 600, 0}, {"Primary Player", 600, 15}}, 0, 0,
                           800, 45));
    EXPECT_TRUE(showsTexts(shown, "effect_waypointEditor",
                           {{"Controls", 600, 430},
                            {"F2 = New", 600, 460},
                            {"F3 = Open", 600, 475},
                            {"S = Save", 600, 490},
                            {"Escape = Exit", 600, 505},
                            {"Arrow Keys = Scroll", 600, 520},
                            {"M = Change Mode", 600, 535},
                            {"E = Change Enemy Type", 600, 550},
                            {"Middle Click + Drag = Place", 600, 565},
                            {"Right Click = Remove", 600, 580}},
                           590, 420, 800, 600));

    // The view's top-left corner is (-256, -256): screen (256, 256) is the world origin.
    drag(256, 256, 266, 276);
    EXPECT_TRUE(near(pixel(261, 266), selected()));
    EXPECT_EQ(records(saveAs("origin.level"), "playerStart"), (std::vector<std::vector<float>>{{0, 0, 10, 20}}));
}

TEST_F(waypointEditor, modesAndTypesWrapAndEachModePlacesItsOwnArea)
{
    drag(100, 100, 150, 150); // mode 0: the player start area
    tap({SDL_SCANCODE_M});
    drag(200, 100, 260, 160); // mode 1: the end area
    tap({SDL_SCANCODE_M});
    tapTimes(SDL_SCANCODE_E, 4);
    EXPECT_TRUE(showsReadouts("Enemy Start", "Undefined Zombie"));
    drag(300, 200, 340, 300); // mode 2, type 4
    tap({SDL_SCANCODE_E});
    drag(400, 200, 440, 300); // type 0 again, the last enemy
    tap({SDL_SCANCODE_M});
    EXPECT_TRUE(showsReadouts("Enemy Secondary", "Primary Player"));
    drag(450, 200, 480, 230); // mode 3: a waypoint of the last enemy

    // The last enemy in green with its waypoint in blue, the other in red.
    std::vector<uint8_t> shown = backBuffer();
    EXPECT_TRUE(near(pixel(shown, 320, 250), blend(red, quadAlpha, clearColour)));
    EXPECT_TRUE(near(pixel(shown, 420, 250), selected()));
    EXPECT_TRUE(near(pixel(shown, 465, 215), blend({0, 0, 255}, quadAlpha, clearColour)));
    EXPECT_TRUE(near(pixel(shown, 125, 125), clearColour)); // the start area only in mode 0

    tap({SDL_SCANCODE_M});
    EXPECT_TRUE(showsReadouts("Player Start", "Primary Player"));
    drag(120, 400, 130, 420); // mode 0 once more replaces the start area
    EXPECT_TRUE(near(pixel(125, 410), selected()));
    EXPECT_TRUE(near(pixel(125, 125), clearColour));

    std::string file = saveAs("modes.level");
    EXPECT_EQ(records(file, "playerStart"), (std::vector<std::vector<float>>{{-136, 144, -126, 164}}));
    EXPECT_EQ(records(file, "playerEnd"), (std::vector<std::vector<float>>{{-56, -156, 4, -96}}));
    // Index, type, start area, waypoints after the start area.
    EXPECT_EQ(records(file, "player"),
              (std::vector<std::vector<float>>{{0, 4, 44, -56, 84, 44, 0}, {1, 0, 144, -56, 184, 44, 1}}));
    EXPECT_EQ(records(file, "playerWaypoint"), (std::vector<std::vector<float>>{{1, 194, -56, 224, -26}}));

    // E five times from any type comes back to it.
    tap({SDL_SCANCODE_M});
    tap({SDL_SCANCODE_M});
    tapTimes(SDL_SCANCODE_E, 5);
    EXPECT_TRUE(showsReadouts("Enemy Start", "Primary Player"));
}

TEST_F(waypointEditor, rightClicksRemoveOnlyWhatHoldsThePointAndOnlyTheFirstEnemy)
{
    // A drag up and to the left stores its minimum above its maximum: it
    // still draws between the two points but no click can clear it.
    drag(150, 150, 100, 100);
    EXPECT_TRUE(near(pixel(125, 125), selected()));
    pointAt(125, 125);
    click(SDL_BUTTON_RIGHT);
    EXPECT_TRUE(near(pixel(125, 125), selected()));
    drag(100, 100, 150, 150);
    pointAt(200, 200);
    click(SDL_BUTTON_RIGHT); // outside: kept
    EXPECT_TRUE(near(pixel(125, 125), selected()));
    pointAt(150, 150);
    click(SDL_BUTTON_RIGHT); // on the edge: cleared
    EXPECT_TRUE(near(pixel(125, 125), clearColour));

    tap({SDL_SCANCODE_M});
    tap({SDL_SCANCODE_M});
    drag(100, 100, 200, 200); // the primary player
    tap({SDL_SCANCODE_E});
    drag(150, 150, 250, 250); // a basic zombie over it
    tap({SDL_SCANCODE_E});
    drag(500, 100, 600, 200); // a constant zombie, the last enemy
    pointAt(175, 175);
    click(SDL_BUTTON_RIGHT);
    // Only the first in the level's order went; the last enemy is cleared,
    // so a waypoint drag now adds nothing.
    tap({SDL_SCANCODE_M});
    drag(300, 300, 350, 350);
    std::vector<uint8_t> shown = backBuffer();
    EXPECT_TRUE(near(pixel(shown, 120, 120), clearColour));
    EXPECT_TRUE(near(pixel(shown, 175, 175), blend(red, quadAlpha, clearColour)));
    EXPECT_TRUE(near(pixel(shown, 550, 150), blend(red, quadAlpha, clearColour)));
    EXPECT_TRUE(near(pixel(shown, 325, 325), clearColour));

    tapTimes(SDL_SCANCODE_M, 3);
    pointAt(700, 400);
    click(SDL_BUTTON_RIGHT); // no enemy there: nothing changes

    std::string file = saveAs("removed.level");
    EXPECT_EQ(records(file, "player"),
              (std::vector<std::vector<float>>{{0, 1, -106, -106, -6, -6, 0}, {1, 2, 244, -156, 344, -56, 0}}));
    EXPECT_TRUE(records(file, "playerWaypoint").empty());
    EXPECT_TRUE(currentLog("Error").empty());
}

TEST_F(waypointEditor, newOpenAndSaveWithTheirCancelsAndEscapeAfterNewInOneFrame)
{
    std::string level = writeTempFile("start.level", emptyLevel);
    std::string saved = tempPath("saved.level");
    answers({"cancel", level, "cancel", saved});

    drag(100, 100, 150, 150);
    tap({SDL_SCANCODE_F3}); // cancelled: the area stays
    EXPECT_EQ(countLogged("Warning", "Failed to get open level dialog."), 1);
    EXPECT_TRUE(near(pixel(125, 125), selected()));

    tap({SDL_SCANCODE_F3}); // the file's start area, (10, 20) to (110, 220)
    std::vector<uint8_t> shown = backBuffer();
    EXPECT_TRUE(near(pixel(shown, 125, 125), clearColour));
    EXPECT_TRUE(near(pixel(shown, 256 + 60, 256 + 120), selected()));

    tap({SDL_SCANCODE_S}); // cancelled: nothing written
    EXPECT_EQ(countLogged("Warning", "Failed to get save level dialog."), 1);
    EXPECT_TRUE(readTextFile(saved).empty());
    tap({SDL_SCANCODE_S});
    EXPECT_EQ(records(readTextFile(saved), "playerStart"), (std::vector<std::vector<float>>{{10, 20, 110, 220}}));

    tap({SDL_SCANCODE_F2}); // a new empty level
    EXPECT_TRUE(near(pixel(256 + 60, 256 + 120), clearColour));
    EXPECT_TRUE(currentLog("Error").empty());

    // F2 and Escape in one frame: the new level is made, then the switch is
    // asked for and nothing is drawn.
    drag(100, 100, 150, 150);
    keys({SDL_SCANCODE_F2, SDL_SCANCODE_ESCAPE}, true);
    step();
    size_t before = logSize();
    keys({SDL_SCANCODE_F2, SDL_SCANCODE_ESCAPE}, false);
    blackenBackBuffer();
    step();
    EXPECT_TRUE(inOrder(messagesOfType("Debug", before), {"Destroying level.", "Creating level for waypoint editor."}));
    EXPECT_TRUE(near(pixel(125, 125), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(700, 300), {0, 0, 0}));
    step();
    EXPECT_EQ(current(), "Debug Menu");
    EXPECT_TRUE(inOrder(messagesOfType("Debug", before),
                        {"Destroying inactive type mesh for waypoint editor.",
                         "Destroying active type mesh for waypoint editor.",
                         "Destroying non-type mesh for waypoint editor.", "Destroying level for waypoint editor.",
                         "Destroying default font for waypoint editor.", "Freeing custom effect for waypoint editor."}));
}

TEST_F(waypointEditor, aLevelThatFailsToOpenEndsTheRunInThatFrame)
{
    openBrokenLevel();
    EXPECT_EQ(countLogged("Error", "Failed to load level for waypoint editor."), 1);
    EXPECT_TRUE(quitPosted());
    // The frame ended at once: nothing was drawn on the destroyed level.
    EXPECT_TRUE(near(pixel(300, 300), {0, 0, 0}));
}

TEST_F(waypointEditor, arrowsStopOnlyWhileBothLeftShiftAndLeftControlAreHeld)
{
    struct row
    {
        std::vector<SDL_Scancode> held;
        bool scrolls;
    };
    const row rows[] = {{{}, true},
                        {{SDL_SCANCODE_LSHIFT}, true},
                        {{SDL_SCANCODE_LCTRL}, true},
                        {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL}, false}};
    drag(300, 300, 340, 340);
    for (const row& r : rows)
    {
        keys(r.held, true);
        step();
        tap({SDL_SCANCODE_LEFT});
        keys(r.held, false);
        step();
        std::vector<uint8_t> shown = backBuffer();
        int x = r.scrolls ? 320 + 128 : 320;
        EXPECT_TRUE(near(pixel(shown, x, 320), selected())) << r.held.size();
        EXPECT_TRUE(near(pixel(shown, r.scrolls ? 320 : 320 + 128, 320), clearColour)) << r.held.size();
        if (r.scrolls)
            tap({SDL_SCANCODE_RIGHT});
    }
}

TEST_F(waypointEditor, heldKeysScroll3000UnitsASecondAtAnyFrameRate)
{
    struct row
    {
        double framesPerSecond;
        std::vector<SDL_Scancode> held;
        float dx, dy;
    };
    const row rows[] = {{30, {SDL_SCANCODE_F, SDL_SCANCODE_T}, -3000, -3000},
                        {120, {SDL_SCANCODE_H, SDL_SCANCODE_G}, 3000, 3000}};
    int round = 0;
    for (const row& r : rows)
    {
        tap({SDL_SCANCODE_F2});
        hold(r.held, int(r.framesPerSecond), r.framesPerSecond);
        // The start area placed now lies at the pointer plus the scroll offset.
        drag(100, 100, 110, 110);
        std::vector<std::vector<float>> start = records(saveAs("scrolled" + std::to_string(round++) + ".level"),
                                                        "playerStart");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_NEAR(start[0][0], 100 - 256 + r.dx, 0.05f) << r.framesPerSecond;
        EXPECT_NEAR(start[0][1], 100 - 256 + r.dy, 0.05f) << r.framesPerSecond;
    }
}
