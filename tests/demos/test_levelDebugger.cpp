// The level debugger on the game's own demo list, driven through the real
// input path and the dialog answer file.

#include "demos/toolFixture.h"

namespace
{
const char* const debugger = "Level Debugger";
const toolFixture::colour red = {255, 0, 0};
const toolFixture::colour green = {0, 255, 0};

// A hero, two overlapping zombies (the first with a waypoint), a zombie whose
// start area runs backwards, and a floor piece under the bottom left.
const char* const testLevel = "numBackgroundTilesX 0\nnumBackgroundTilesY 0\nnumBarriers 1\nnumObjects 0\n"
                              "numPlayers 4\nnumForegroundObjects 0\nplayerStart 0 0 0 0\nplayerEnd 0 0 0 0\n"
                              "barrier 0 base/barriers/ground_flat_256.barrier -200 300\n"
                              "player 0 0 100 100 200 200 0\n"
                              "player 1 1 150 150 250 250 1\n"
                              "playerWaypoint 1 300 100 350 150\n"
                              "player 2 1 180 180 280 280 0\n"
                              "player 3 2 400 50 350 0 0\n";

class levelDebugger : public toolFixture
{
protected:
    void SetUp() override
    {
        toolFixture::SetUp();
        enter(debugger);
    }

    void open(const std::string& level)
    {
        answers({writeTempFile("test.level", level)});
        tap({SDL_SCANCODE_F3});
        ASSERT_TRUE(currentLog("Error").empty()) << currentLog("Error").front();
    }

    bool showsReadouts(const std::string& target, int barrier, int player)
    {
        return showsTexts(backBuffer(), "effect_levelDebugger",
                          {{"Target = " + target, 600, 0},
                           {"Selected Barrier: " + std::to_string(barrier), 600, 15},
                           {"Selected Player: " + std::to_string(player), 600, 30}},
                          600, 0, 800, 45);
    }

    colour halfRed() const { return blend(red, 0.5f, clearColour); }
    // A zombie's start area: red, and green over it as its waypoint 0.
    colour zombieArea() const { return blend(green, 0.5f, halfRed()); }
};

std::string zombieAt(int index, float x, float y)
{
    std::ostringstream line;
    line << "player " << index << " 1 " << x << " " << y << " " << x + 100 << " " << y + 100 << " 0\n";
    return line.str();
}

std::string levelWith(const std::vector<std::string>& players)
{
    std::string text = "numBackgroundTilesX 0\nnumBackgroundTilesY 0\nnumBarriers 0\nnumObjects 0\nnumPlayers " +
                       std::to_string(players.size()) + "\nnumForegroundObjects 0\nplayerStart 0 0 0 0\n"
                                                        "playerEnd 0 0 0 0\n";
    for (const std::string& p : players)
        text += p;
    return text;
}
}

TEST_F(levelDebugger, setUpShowsTheNameHelpAndReadoutsOverAnEmptyLevel)
{
    EXPECT_TRUE(inOrder(currentLog("Debug"), {"Creating level debugger effect.", "Creating physics scene for level debugger.",
                                              "Creating level for level debugger."}));
    EXPECT_TRUE(currentLog("Error").empty());
    pointAt(256, 256);
    step();
    std::vector<uint8_t> shown = backBuffer();
    EXPECT_TRUE(near(pixel(shown, 300, 300), clearColour));
    EXPECT_TRUE(showsTexts(shown, "effect_levelDebugger",
                           {{"Level Debugger", 0, 0},
                            {"Target = (0, 0)", 600, 0},
                            {"Selected Barrier: -1", 600, 15},
                            {"Selected Player: -1", 600, 30}},
                           0, 0, 800, 45));
    EXPECT_TRUE(showsTexts(shown, "effect_levelDebugger",
                           {{"Controls", 600, 430},
                            {"F2 = New", 600, 460},
                            {"F3 = Open", 600, 475},
                            {"Escape = Exit", 600, 490},
                            {"Arrow Keys = Scroll", 600, 505}},
                           590, 420, 800, 600));

    // In the frame that scrolls, the target still comes from the view the
    // camera left in the frame before.
    tap({SDL_SCANCODE_LEFT});
    EXPECT_TRUE(showsReadouts("(0, 0)", -1, -1));
    step();
    EXPECT_TRUE(showsReadouts("(-128, 0)", -1, -1));
}

TEST_F(levelDebugger, theReadoutsNameTheFirstEnemyAndTheBarrierUnderThePointer)
{
    open(testLevel);
    struct row
    {
        int x, y;
        const char* target;
        int barrier, player;
    };
    // Screen points; the world is the screen less 256.
    const row rows[] = {
        {386, 386, "(130, 130)", -1, -1}, // the hero alone is never selected
        {416, 416, "(160, 160)", -1, 1},  // the first zombie's start area
        {456, 456, "(200, 200)", -1, 1},  // both zombies: the first in order
        {516, 516, "(260, 260)", -1, 2},  // the second alone
        {576, 376, "(320, 120)", -1, 1},  // the first zombie's waypoint
        {631, 281, "(375, 25)", -1, -1},  // inside a backward area's span
        {100, 580, "(-156, 324)", 0, -1}, // the floor piece
    };
    for (const row& r : rows)
    {
        pointAt(r.x, r.y);
        step();
        EXPECT_TRUE(showsReadouts(r.target, r.barrier, r.player)) << r.target;
    }

    // Zombies red and their waypoints green, half transparent; waypoint 0
    // is the start area, so green lies over red there. The hero is not drawn.
    step();
    std::vector<uint8_t> shown = backBuffer();
    EXPECT_TRUE(near(pixel(shown, 386, 386), clearColour));
    EXPECT_TRUE(near(pixel(shown, 416, 416), blend(green, 0.5f, halfRed())));
    EXPECT_TRUE(near(pixel(shown, 576, 376), blend(green, 0.5f, clearColour)));
    EXPECT_TRUE(near(pixel(shown, 526, 526), blend(green, 0.5f, halfRed())));
    EXPECT_TRUE(near(pixel(shown, 631, 281), blend(green, 0.5f, halfRed())));

    // F2: an empty level, nothing selected.
    tap({SDL_SCANCODE_F2});
    pointAt(416, 416);
    step();
    EXPECT_TRUE(near(pixel(416, 416), clearColour));
    EXPECT_TRUE(showsReadouts("(160, 160)", -1, -1));
}

TEST_F(levelDebugger, openCancelKeepsTheLevelAndThereIsNoSave)
{
    open(levelWith({zombieAt(0, 0, 0)}));
    EXPECT_TRUE(near(pixel(300, 300), zombieArea()));
    // S opens no dialog: the next answer is still there for F3's.
    std::string other = writeTempFile("other.level", levelWith({zombieAt(0, 200, 0)}));
    answers({other, "cancel"});
    tap({SDL_SCANCODE_S});
    EXPECT_EQ(countLogged("Debug", "Saving level."), 0);
    tap({SDL_SCANCODE_F3});
    EXPECT_TRUE(near(pixel(300, 300), clearColour));
    EXPECT_TRUE(near(pixel(500, 300), zombieArea()));
    tap({SDL_SCANCODE_F3});
    EXPECT_EQ(countLogged("Warning", "Failed to get open level dialog."), 1);
    EXPECT_TRUE(near(pixel(500, 300), zombieArea()));
}

TEST_F(levelDebugger, escapeWithNewInOneFrameAndAFailedOpenEndTheirFrames)
{
    open(levelWith({zombieAt(0, 0, 0)}));
    keys({SDL_SCANCODE_F2, SDL_SCANCODE_ESCAPE}, true);
    step();
    size_t before = logSize();
    keys({SDL_SCANCODE_F2, SDL_SCANCODE_ESCAPE}, false);
    blackenBackBuffer();
    step();
    EXPECT_TRUE(inOrder(messagesOfType("Debug", before), {"Destroying level.", "Creating level for level debugger."}));
    EXPECT_TRUE(near(pixel(300, 300), {0, 0, 0}));
    step();
    EXPECT_EQ(current(), "Debug Menu");
    EXPECT_TRUE(inOrder(messagesOfType("Debug", before),
                        {"Destroying level for level debugger.", "Destroying default font for level debugger.",
                         "Freeing custom effect for level debugger.", "Destroying quad mesh for level debugger."}));

    enter(debugger);
    openBrokenLevel();
    EXPECT_EQ(countLogged("Error", "Failed to load level for level debugger."), 1);
    EXPECT_TRUE(quitPosted());
    EXPECT_TRUE(near(pixel(300, 300), {0, 0, 0}));
}

TEST_F(levelDebugger, arrowsStopOnlyWhileBothLeftShiftAndLeftControlAreHeld)
{
    open(levelWith({zombieAt(0, 0, 0)})); // screen 256 to 356
    struct row
    {
        std::vector<SDL_Scancode> held;
        bool scrolls;
    };
    const row rows[] = {{{}, true},
                        {{SDL_SCANCODE_LSHIFT}, true},
                        {{SDL_SCANCODE_LCTRL}, true},
                        {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL}, false}};
    for (const row& r : rows)
    {
        keys(r.held, true);
        step();
        tap({SDL_SCANCODE_UP});
        keys(r.held, false);
        step();
        std::vector<uint8_t> shown = backBuffer();
        EXPECT_TRUE(near(pixel(shown, 300, r.scrolls ? 420 : 300), zombieArea())) << r.held.size();
        EXPECT_TRUE(near(pixel(shown, 300, r.scrolls ? 300 : 420), clearColour)) << r.held.size();
        if (r.scrolls)
            tap({SDL_SCANCODE_DOWN});
    }
}

TEST_F(levelDebugger, heldKeysScroll3000UnitsASecondAtAnyFrameRate)
{
    struct row
    {
        double framesPerSecond;
        std::vector<SDL_Scancode> held;
    };
    // After a second the view's corner is (-3256, -3256) or (2744, 2744);
    // each zombie's area then lies at screen (100, 100) to (200, 200).
    const row rows[] = {{30, {SDL_SCANCODE_F, SDL_SCANCODE_T}}, {120, {SDL_SCANCODE_H, SDL_SCANCODE_G}}};
    for (const row& r : rows)
    {
        open(levelWith({zombieAt(0, -3156, -3156), zombieAt(1, 2844, 2844)}));
        hold(r.held, int(r.framesPerSecond), r.framesPerSecond);
        std::vector<uint8_t> shown = backBuffer();
        for (int edge : {102, 198})
        {
            EXPECT_TRUE(near(pixel(shown, edge, 150), zombieArea())) << r.framesPerSecond << " " << edge;
            EXPECT_TRUE(near(pixel(shown, 150, edge), zombieArea())) << r.framesPerSecond << " " << edge;
        }
        for (int outside : {97, 203})
        {
            EXPECT_TRUE(near(pixel(shown, outside, 150), clearColour)) << r.framesPerSecond << " " << outside;
            EXPECT_TRUE(near(pixel(shown, 150, outside), clearColour)) << r.framesPerSecond << " " << outside;
        }
    }
}
