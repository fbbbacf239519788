/*
 * Drives i_core with pushed SDL events and checks what i_state then reports, on a display opened
 * for each test. Events go through the pump to the input devices, core.update() reads the devices
 * and feeds the state, and the tests read positions, keys, buttons and wheel from the state. The
 * display must be created before the core, which takes a pointer to it, and destroyed after it.
 * The last test needs no fixture: it makes creation fail and checks the order of the lines in the
 * log.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/c_logger.h"
#include "graphics/g_display.h"
#include "input/i_core.h"
#include "input/i_state.h"
#include "inputEvents.h"
#include "platform/pf_inputDevice.h"
#include "platform/pf_messageBox.h"
#include "support/testFiles.h"
#include "support/seams.h"

namespace
{
class inputCore : public testing::Test
{
protected:
    void TearDown() override
    {
        // The core was created on the display, so it goes first.
        core.destroy();
        display.destroy();
    }

    // A failed ASSERT returns only from this helper, so the calling test still runs its remaining
    // lines.
    void start(bool windowed, float sensitivity)
    {
        ASSERT_TRUE(display.create("Ostvallenmir", windowed, 800, 600, 32, nullptr));
        ASSERT_TRUE(core.create(&display, sensitivity, &state));
        pumpEvents();
    }

    // One pass of the main loop's input step: the pump, then the poll.
    void poll()
    {
        pumpEvents();
        // Clearing comes before the update so that the presses, releases and wheel of this pass
        // are still there for the test to read. Cleared afterwards, they would be lost.
        state.clearEvents();
        core.update();
    }

    void position(int& x, int& y) const { state.getMousePosition(x, y); }

    unsigned windowId() const { return display.getWindow()->getSdlWindowId(); }

    struct cursorCase
    {
        int cursorX, cursorY;
        int x, y;
    };

    // Puts the windowed cursor at each place in turn and checks the position
    // the game reads back.
    void expectCursorPositions(std::initializer_list<cursorCase> cursors)
    {
        for (const cursorCase& c : cursors)
        {
            // The relative movement is zero, so the position read back can only come from where
            // the cursor is.
            pushMotion(windowId(), c.cursorX, c.cursorY, 0, 0);
            poll();
            int x, y;
            position(x, y);
            EXPECT_EQ(x, c.x) << "cursor " << c.cursorX << ", " << c.cursorY;
            EXPECT_EQ(y, c.y) << "cursor " << c.cursorX << ", " << c.cursorY;
        }
    }

    g_display display;
    i_state state;
    i_core core;
};
}

TEST_F(inputCore, FullScreenPositionStopsAtTheEdgesWithoutPilingUpBeyond)
{
    start(false, 1.0f);
    // Each row starts where the last one stopped, the first at the centre (400, 300). After 5000
    // to the right x stops at 799, and -10 then gives 789. Had the excess been kept, x would still
    // read 799.
    const struct
    {
        int dx, dy;
        int x, y;
    } moves[] = {
        {10, -20, 410, 280}, {5000, 0, 799, 280}, {-10, 0, 789, 280},
        {0, 4000, 789, 599}, {0, -1, 789, 598}, {-9000, -9000, 0, 0}, {3, 2, 3, 2},
    };
    for (const auto& m : moves)
    {
        // The cursor place stays at 0, 0, so only the relative movement can move the full-screen
        // position.
        pushMotion(windowId(), 0, 0, m.dx, m.dy);
        poll();
        int x, y;
        position(x, y);
        EXPECT_EQ(x, m.x) << "after " << m.dx << ", " << m.dy;
        EXPECT_EQ(y, m.y) << "after " << m.dx << ", " << m.dy;
    }
}

TEST_F(inputCore, FullScreenSensitivityScalesAndTheReportTruncates)
{
    start(false, 0.5f);
    // From the centre (400) to x = 10, then two moves of 3 units: 11.5, 13.
    const int reported[] = {10, 11, 13};
    // Half of -780 is -390, which takes 400 to 10. The fraction has to survive between passes:
    // storing the truncated 11 would end at 12 instead of 13.
    const int moves[] = {-780, 3, 3};
    for (int i = 0; i < 3; ++i)
    {
        pushMotion(windowId(), 0, 0, moves[i], 0);
        poll();
        int x, y;
        position(x, y);
        EXPECT_EQ(x, reported[i]) << "move " << i;
        EXPECT_EQ(y, 300);
    }
}

TEST_F(inputCore, WindowedPositionIsTheCursorOverTheClientAreaClamped)
{
    start(true, 1.0f);
    expectCursorPositions({
        {100, 200, 100, 200}, {-50, 300, 0, 300}, {900, 700, 799, 599}, {400, -1, 400, 0}, {799, 599, 799, 599},
    });

    // An unmoved cursor reports nothing: a position set since stays.
    state.setMousePosition(1, 1);
    // The cursor still rests at 799, 599. A core that wrote it on every pass would overwrite the
    // 1, 1 set above.
    core.update();
    int x, y;
    position(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST_F(inputCore, WindowedCursorIsScaledBackIntoTheBackBuffer)
{
    start(true, 1.0f);
    // A 1600 by 900 client shows the 800 by 600 picture 1.5 times as large,
    // 200 pixels in from the left.
    SDL_SetWindowSize(display.getWindow()->getSdlWindow(), 1600, 900);
    pumpEvents();
    // The first row gives (950 - 200) / 1.5 = 500 and 450 / 1.5 = 300. A cursor at 100 lies in the
    // bar left of the picture and clamps to 0, and 1399 gives 799.3, cut to 799.
    expectCursorPositions({
        {950, 450, 500, 300}, {800, 450, 400, 300}, {200, 0, 0, 0}, {100, 450, 0, 300}, {1399, 899, 799, 599},
    });
}

TEST_F(inputCore, ButtonsAreRemappedAndTheWheelPassesThrough)
{
    start(true, 1.0f);
    // The device buffer holds right at index 1 and middle at 2, while the state has right at 2, so
    // the core must swap them.
    const struct
    {
        Uint8 sdlButton;
        int button;
    } buttons[] = {{SDL_BUTTON_LEFT, i_state::buttonLeft},
                   {SDL_BUTTON_RIGHT, i_state::buttonRight},
                   {SDL_BUTTON_MIDDLE, i_state::buttonMiddle}};
    for (const auto& b : buttons)
    {
        pushButton(b.sdlButton, true);
        poll();
        // Looking at all three indices also catches a press that lands on the wrong button.
        for (int other = 0; other < 3; ++other)
        {
            EXPECT_EQ(state.isMouseButtonDown(other), other == b.button) << int(b.sdlButton) << " " << other;
            EXPECT_EQ(state.wasMouseButtonPressed(other), other == b.button) << int(b.sdlButton) << " " << other;
        }
        poll();
        EXPECT_TRUE(state.isMouseButtonDown(b.button));
        EXPECT_FALSE(state.wasMouseButtonPressed(b.button));
        pushButton(b.sdlButton, false);
        poll();
        EXPECT_FALSE(state.isMouseButtonDown(b.button));
        EXPECT_TRUE(state.wasMouseButtonReleased(b.button));
    }

    pushWheel(-2);
    poll();
    // One notch counts 120, so two notches back give -240.
    EXPECT_EQ(state.getMouseWheel(), -240);
    poll();
    EXPECT_EQ(state.getMouseWheel(), 0);
}

TEST_F(inputCore, KeysArriveAfterAFailedMouseReadAndTheMouseComesBack)
{
    start(false, 1.0f);
    pushKey(SDL_SCANCODE_W, true);
    pushMotion(windowId(), 0, 0, 50, 0);
    pushButton(SDL_BUTTON_LEFT, true);
    // The mouse read of the next pass fails. The keyboard must still be fed, and the movement of
    // 50 is lost: x ends at 400 + 20 = 420, not 470.
    inputForceLoss(pf_deviceMouse);
    poll();
    EXPECT_TRUE(state.wasKeyPressed(17));
    EXPECT_TRUE(state.isKeyDown(17));
    int x, y;
    position(x, y);
    EXPECT_EQ(x, 0); // no position reported yet
    EXPECT_FALSE(state.isMouseButtonDown(0));

    // The failed pass acquired the mouse again, so the next one reads it.
    pushMotion(windowId(), 0, 0, 20, 0);
    pushKey(SDL_SCANCODE_W, false);
    poll();
    EXPECT_TRUE(state.wasKeyReleased(17));
    // The press was pushed before the loss. It shows now because a button is read as a held state
    // and not as a queued event.
    EXPECT_TRUE(state.isMouseButtonDown(0));
    position(x, y);
    EXPECT_EQ(x, 420);
}

TEST_F(inputCore, InputStopsOutOfTheFrontAndResumesOnceBack)
{
    start(true, 1.0f);
    // The window has to be shown, because a hidden one can be acquired whatever has the focus.
    display.show(true);
    inputForceBackground(true);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    poll();
    poll();
    EXPECT_FALSE(state.isKeyDown(1));

    inputForceBackground(false);
    poll(); // acquires again
    poll();
    // Escape was never let go, so its press is reported late, on the first good read.
    EXPECT_TRUE(state.wasKeyPressed(1));
}

namespace
{
// True when `second` follows `first` in `text`.
bool inOrder(const std::string& text, const char* first, const char* second)
{
    size_t at = text.find(first);
    return at != std::string::npos && text.find(second, at) != std::string::npos;
}
}

TEST(inputCoreCreate, AFailedStepLogsTheResultThenItsOwnErrorAndLeavesARemovableCore)
{
    recordMessageBoxes(pf_resultNo);
    logger.open();

    {
        // A display without its window: the keyboard's level needs one.
        g_display display;
        i_state state;
        i_core core;
        EXPECT_FALSE(core.create(&display, 1.0f, &state));
        // After a failed create, update must do no harm and destroy may be called twice.
        core.update();
        core.destroy();
        core.destroy();
    }
    EXPECT_TRUE(inOrder(readTextFile(logger.getPath()), "E_HANDLE", "Failed to set DirectInput keyboard cooperative level."));

    {
        g_display display;
        ASSERT_TRUE(display.create("Ostvallenmir", true, 800, 600, 32, nullptr));
        display.show(true);
        i_state state;
        i_core core;
        // With the window shown but out of the front, creation gets as far as acquiring the
        // keyboard and is refused there.
        inputForceBackground(true);
        EXPECT_FALSE(core.create(&display, 1.0f, &state));
        inputForceBackground(false);
        core.update();
        core.destroy();
        display.destroy();
    }
    // The log also holds the first core's lines, so the destroying line counts only after the
    // failed acquire.
    std::string text = readTextFile(logger.getPath());
    EXPECT_TRUE(inOrder(text, "Actuire DirectInput keyboard.", "DIERR_HANDLEEXISTS"));
    EXPECT_TRUE(inOrder(text, "DIERR_HANDLEEXISTS", "Failed to acquire DirectInput keyboard."));
    EXPECT_TRUE(
        inOrder(text, "Failed to acquire DirectInput keyboard.", "Destroying primary DirectInput interface."));
    logger.close();
    stopRecordingMessageBoxes();
}
