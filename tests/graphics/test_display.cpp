/*
 * Follows a display from window placement through creation and presenting to destruction and
 * recovery from a lost device. Most of it turns on present, which handles window messages, shows
 * the frame and resets the device after a failure; its result says whether the program's loop
 * should go on. The loss tests force lost answers or a single failing call, then judge the
 * recovery by that result, the log and whether the render system can draw. The last test destroys
 * a display while the program exits.
 */
#include "displayFixture.h"

#include <algorithm>

#include "graphics/g_dialogs.h"

namespace
{
bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(displayPlacement, centresTheOuterWindowOrPutsItAtZeroWhereItDoesNotFit)
{
    // The frame is what the client area lacks of the wanted size, and the outer window is the
    // wanted size plus that frame. In the second case 800 - 784 = 16 gives an outer width of 816
    // and x = (1920 - 816) / 2 = 552. In the last case the outer size 1936x1118 exceeds the
    // screen, and the position is 0, 0 instead of -8, -19.
    struct
    {
        int width, height, screenWidth, screenHeight, clientWidth, clientHeight;
        int x, y, outerWidth, outerHeight;
    } cases[] = {
        // No frame: the window is the client area, centred.
        {800, 600, 1920, 1080, 800, 600, 560, 240, 800, 600},
        // A frame of 8 + 8 by 30 + 8 around the client area.
        {800, 600, 1920, 1080, 784, 562, 552, 221, 816, 638},
        // Exactly the screen's width: at 0 on that axis only.
        {800, 600, 816, 1080, 784, 562, 0, 221, 816, 638},
        // Larger than the screen on both axes.
        {1920, 1080, 1920, 1080, 1904, 1042, 0, 0, 1936, 1118},
    };
    for (const auto& c : cases)
    {
        int x, y, w, h;
        g_display::computePlacement(c.width, c.height, c.screenWidth, c.screenHeight, c.clientWidth,
                                    c.clientHeight, x, y, w, h);
        EXPECT_EQ(x, c.x) << c.width << "x" << c.height << " on " << c.screenWidth;
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.outerWidth);
        EXPECT_EQ(h, c.outerHeight);
    }
}

using displayLife = displayTest;

TEST_F(displayLife, aCreatedWindowIsHiddenExactlySizedAndCentredUntilShown)
{
    createDisplay();
    pf_window* window = display.getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    int cw, ch, sw, sh, x, y;
    window->getClientSize(cw, ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 600);
    window->getScreenSize(sw, sh);
    window->getOuterPosition(x, y);
    // The screen differs between machines, so the expected position is worked out from its real
    // size: a width of 1920 gives (1920 - 800) / 2 = 560.
    EXPECT_EQ(x, sw > 800 ? (sw - 800) / 2 : 0);
    EXPECT_EQ(y, sh > 600 ? (sh - 600) / 2 : 0);
    EXPECT_STREQ(window->getClassName(), "qhtr517");
    EXPECT_EQ(g_getGlobalDialogDisplay(), &display);

    display.show(true);
    EXPECT_TRUE(window->isVisible());
    display.show(false);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(displayLife, drawingStaysAtTheBackBufferSizeWhateverTheWindowSize)
{
    // The size given here is the window's; the display goes on reporting the 800x600 it draws at.
    createDisplay(1024, 768);
    EXPECT_EQ(display.getWidth(), 800);
    EXPECT_EQ(display.getHeight(), 600);
    int cw, ch;
    display.getWindow()->getClientSize(cw, ch);
    EXPECT_EQ(cw, 1024);
    EXPECT_EQ(ch, 768);
    // 800x600 scaled by 1.28 fills 1024x768 exactly; the pointer maps back.
    float x, y;
    display.getWindow()->clientToBackBuffer(512.0f, 384.0f, x, y);
    EXPECT_FLOAT_EQ(x, 400.0f);
    EXPECT_FLOAT_EQ(y, 300.0f);
    // The top right corner checks the far end of the range: 1024 / 1.28 = 800, with y staying at
    // 0.
    display.getWindow()->clientToBackBuffer(1024.0f, 0.0f, x, y);
    EXPECT_FLOAT_EQ(x, 800.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_TRUE(display.present());
}

TEST_F(displayLife, aFullScreenWindowCoversTheDisplay)
{
    // False asks for full screen. The 640x480 passed along decides neither the window, which takes
    // the screen's size, nor the drawing width, which stays 800.
    ASSERT_TRUE(display.create("test", false, 640, 480, 32, nullptr));
    EXPECT_TRUE(display.isFullscreen());
    int cw, ch, sw, sh;
    display.getWindow()->getClientSize(cw, ch);
    display.getWindow()->getScreenSize(sw, sh);
    EXPECT_EQ(cw, sw);
    EXPECT_EQ(ch, sh);
    EXPECT_EQ(display.getWidth(), 800);
    EXPECT_TRUE(display.present());
}

TEST_F(displayLife, destroyAfterAFailedOrMissingCreateReleasesOnlyWhatExists)
{
    // Nothing has been created yet, so destroy has to cope with an empty display.
    display.destroy();
    // The class name is taken, so create fails at its first step.
    ASSERT_TRUE(pf_registerWindowClass("qhtr517", pf_defaultWindowProc, nullptr));
    size_t before = logSize();
    EXPECT_FALSE(display.create("t", true, 800, 600, 32, nullptr));
    EXPECT_EQ(messagesOfType("Error", before), std::vector<std::string>{"Failed to register window class."});
    display.destroy();
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_EQ(display.getDevice(), nullptr);
    // Gives the name back, because the createDisplay below has to register it itself.
    pf_unregisterWindowClass("qhtr517");

    createDisplay();
    display.destroy();
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_EQ(g_getGlobalDialogDisplay(), nullptr);
    // A second destroy in a row finds nothing left to release.
    display.destroy();
}

TEST_F(displayLife, closingTheWindowEndsTheLoop)
{
    createDisplay();
    pf_postMessage(display.getWindow(), pf_msgClose);
    bool running = true;
    // The close message is only queued, and present has to work through it before the loop ends.
    // Several rounds leave time for that, and the limit keeps a failing test from running for
    // ever.
    for (int i = 0; i < 5 && running; ++i)
        running = display.present();
    EXPECT_FALSE(running);
}

class lostDevice : public displayTest
{
protected:
    void SetUp() override
    {
        displayTest::SetUp();
        createDisplay();
    }
};

TEST_F(lostDevice, lostTwiceThenNotResetIsResetAndTheLoopGoesOn)
{
    // A render target is alive when the device is lost. Such an object blocks a reset, so the
    // recovery has to release it first and make it again afterwards.
    g_surface* target = renderSystem->createSurfaceAsRenderTarget(64, 32, true);
    ASSERT_NE(target, nullptr);
    forceDeviceLoss(2);
    size_t before = logSize();
    EXPECT_TRUE(display.present());
    std::vector<std::string> debug = messagesOfType("Debug", before);
    for (const char* step : {"Failed to present device. Resetting", "Waiting for the device to be reset",
                             "Destroying device objects.", "Resetting device.", "Recreating device objects."})
        EXPECT_TRUE(contains(debug, step)) << step;
    EXPECT_TRUE(messagesOfType("Warning", before).empty());
    EXPECT_TRUE(messagesOfType("Error", before).empty());
    EXPECT_TRUE(renderSystem->canDraw());
    EXPECT_EQ(device->testCooperativeLevel(), pf_ok);
    EXPECT_TRUE(display.present());
}

TEST_F(lostDevice, theQuitMessageDuringTheWaitEndsTheLoop)
{
    forceDeviceLoss(-1);
    // The first message is taken by present itself; the quit arrives while
    // reset waits.
    pf_postMessage(display.getWindow(), pf_msgActivate);
    pf_postQuitMessage();
    size_t before = logSize();
    // The wait must end through the quit message, not through a recovered device, and false
    // carries that out to the program's loop.
    EXPECT_FALSE(display.present());
    EXPECT_TRUE(contains(messagesOfType("Debug", before),
                         "Quit message received. Quitting from reset operation and program."));
}

TEST_F(lostDevice, aFailedResetIsOneWarningAndTheNextPresentTriesAgain)
{
    forceDeviceLoss(1);
    // The loss itself ends, but the reset that follows fails once.
    failNextDeviceCall(pf_deviceCallReset, pf_gfxOutOfVideoMemory);
    size_t before = logSize();
    // A failed reset does not end the program: present still returns true. Until a later reset
    // succeeds canDraw is false, which is how callers learn that drawing has to wait.
    EXPECT_TRUE(display.present());
    EXPECT_EQ(messagesOfType("Warning", before), std::vector<std::string>{"Failed to reset device."});
    EXPECT_FALSE(renderSystem->canDraw());

    before = logSize();
    // The forced failure is used up, so this present completes the reset and drawing is possible
    // again.
    EXPECT_TRUE(display.present());
    EXPECT_TRUE(messagesOfType("Warning", before).empty());
    EXPECT_TRUE(renderSystem->canDraw());
}

TEST_F(lostDevice, aPresentFailureWithAWorkingDeviceIsOneWarning)
{
    // Only the present call fails here; the device is not lost. The warning has the same text as
    // for a failed reset, but the render system can still draw afterwards.
    failNextDeviceCall(pf_deviceCallPresent, pf_gfxDriverInternalError);
    size_t before = logSize();
    EXPECT_TRUE(display.present());
    EXPECT_EQ(messagesOfType("Warning", before), std::vector<std::string>{"Failed to reset device."});
    EXPECT_TRUE(renderSystem->canDraw());
    EXPECT_TRUE(display.present());
}

TEST_F(lostDevice, vsyncChangesCountFromTheNextReset)
{
    EXPECT_FALSE(device->getParameters().vsync);
    setConfigBool("vsyncOn", true);
    // An ordinary present leaves the device's parameters alone, so the new setting shows only
    // after the forced loss below has led to a reset.
    EXPECT_TRUE(display.present());
    EXPECT_FALSE(device->getParameters().vsync);
    forceDeviceLoss(1);
    EXPECT_TRUE(display.present());
    EXPECT_TRUE(device->getParameters().vsync);
}
} // namespace

namespace
{
// Owns a display until the program's statics are destroyed, as a benchmark
// or tool holding its display in a static would.
struct displayHeldUntilExit
{
    g_display display;
    ~displayHeldUntilExit() { display.destroy(); }
};
} // namespace

// The holder is made before the window layer first runs, so it is destroyed
// after anything that layer keeps in statics. Its destroy dispatches the
// window's destruction, whose procedure posts the quit message: the queue
// must still be there. The sanitizer fails the process at exit otherwise.
TEST(displayExit, aDisplayDestroyedDuringExitStillHasItsMessageQueue)
{
    // A static inside a function is built when control first gets here, and statics are destroyed
    // in the reverse of the order in which they were built. Moving this line below the create call
    // would lose the order the test depends on.
    static displayHeldUntilExit held;
    setConfigBool("vsyncOn", false);
    ASSERT_TRUE(held.display.create("exit", true, 320, 240, 32, nullptr));
    pf_postMessage(held.display.getWindow(), pf_msgActivate);
    EXPECT_TRUE(held.display.present());
}
