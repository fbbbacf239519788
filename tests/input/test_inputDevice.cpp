/*
 * Checks the input devices directly, without i_core: a pf_input creates keyboards and mice, pushed
 * SDL events are pumped, and getDeviceState() returns what has gathered. A device needs its data
 * format before it can be acquired, and must be acquired before it can be read. The tests cover
 * what a read returns, how a device is lost and regained as the window leaves and returns to the
 * front, and which code answers each wrong call. The fixture gives each test a new window, not yet
 * shown, and a new pf_input.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "inputEvents.h"
#include "platform/pf_input.h"
#include "platform/pf_keyboard.h"
#include "platform/pf_window.h"
#include "support/seams.h"

namespace
{
class inputDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pf_registerWindowClass("inputDeviceTest", &pf_defaultWindowProc, nullptr));
        ASSERT_TRUE(window.create("inputDeviceTest", "input", false, 800, 600)) << pf_lastError();
        ASSERT_EQ(pf_input::create(&input), pf_inOk);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and then input may still be null.
        if (input)
            input->release();
        // One test has already destroyed the window by now, so a second destroy must be harmless.
        window.destroy();
    }

    // A device of the kind, its format set, at the level, acquired.
    pf_inputDevice* acquired(pf_inputDeviceKind kind, unsigned level)
    {
        pf_inputDevice* device = nullptr;
        EXPECT_EQ(input->createDevice(kind, &device), pf_inOk);
        EXPECT_EQ(device->setDataFormat(kind == pf_deviceKeyboard ? pf_formatKeyboard : pf_formatMouse), pf_inOk);
        EXPECT_EQ(device->setCooperativeLevel(&window, level), pf_inOk);
        EXPECT_EQ(device->acquire(), pf_inOk);
        return device;
    }

    pf_window window;
    pf_input* input = nullptr;
};

const unsigned foreground = pf_coopNonExclusive | pf_coopForeground;
}

TEST_F(inputDevice, KeyboardHoldsTheHighBitWhileAKeyIsDown)
{
    pf_inputDevice* keyboard = acquired(pf_deviceKeyboard, foreground);
    // One byte for each key code, indexed by the code.
    unsigned char keys[256];

    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_LEFT, true);
    pumpEvents();
    ASSERT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    EXPECT_EQ(keys[57], 0x80);
    EXPECT_EQ(keys[203], 0x80);
    // Code 1 is Escape, which nobody pressed: a key left alone must read 0.
    EXPECT_EQ(keys[1], 0);

    // A repeat keeps the key down; the state is immediate, so the key stays
    // down over any number of reads until it goes up.
    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_LEFT, false);
    pumpEvents();
    ASSERT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    ASSERT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    EXPECT_EQ(keys[57], 0x80);
    EXPECT_EQ(keys[203], 0);
    keyboard->release();
}

TEST_F(inputDevice, MouseReportsMovementSinceTheLastReadWheelAndFourButtons)
{
    pf_inputDevice* mouse = acquired(pf_deviceMouse, foreground);
    pf_mouseState state;

    // The relative parts add up to 3 + 5 = 8 and -2 - 5 = -7. The cursor itself goes from 10 to 5
    // in y, so taking the difference of places would give -5.
    pushMotion(window.getSdlWindowId(), 10, 10, 3, -2);
    pushMotion(window.getSdlWindowId(), 15, 5, 5, -5);
    pushWheel(2);
    // This notch counts against the two before it: (2 - 1) * 120 = 120.
    pushWheel(1, true);
    pushButton(SDL_BUTTON_RIGHT, true);
    pushButton(SDL_BUTTON_X1, true);
    pumpEvents();
    ASSERT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inOk);
    EXPECT_EQ(state.x, 8);
    EXPECT_EQ(state.y, -7);
    EXPECT_EQ(state.wheel, 120);
    // The bytes run left, right, middle, fourth, which is not the order SDL numbers its buttons
    // in.
    const unsigned char rightAndFourth[4] = {0, 0x80, 0, 0x80};
    EXPECT_EQ(std::memcmp(state.buttons, rightAndFourth, 4), 0);

    pushButton(SDL_BUTTON_RIGHT, false);
    pushButton(SDL_BUTTON_X1, false);
    pushButton(SDL_BUTTON_LEFT, true);
    pushButton(SDL_BUTTON_MIDDLE, true);
    pumpEvents();
    ASSERT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inOk);
    // Movement and wheel start again from zero after each read, whereas buttons keep their state
    // until an event changes it.
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
    EXPECT_EQ(state.wheel, 0);
    const unsigned char leftAndMiddle[4] = {0x80, 0, 0x80, 0};
    EXPECT_EQ(std::memcmp(state.buttons, leftAndMiddle, 4), 0);
    mouse->release();
}

TEST_F(inputDevice, ReadsFailOutOfTheFrontAndAcquiringWorksOnceBack)
{
    // Focus only matters once the window is shown, so without this the reads below would not fail.
    window.show();
    pf_inputDevice* keyboard = acquired(pf_deviceKeyboard, foreground);
    pf_inputDevice* mouse = acquired(pf_deviceMouse, pf_coopExclusive | pf_coopForeground);
    unsigned char keys[256];
    pf_mouseState state;

    inputForceBackground(true);
    // This movement arrives before any read has noticed the loss, yet it must not turn up after
    // the mouse is acquired again.
    pushMotion(window.getSdlWindowId(), 0, 0, 40, 40);
    pumpEvents();
    // The first read out of the front reports the loss and gives the device up. Later reads find
    // it not acquired, until an acquire succeeds.
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inInputLost);
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inNotAcquired);
    EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inInputLost);
    EXPECT_EQ(keyboard->acquire(), pf_inAccessDenied);
    EXPECT_EQ(mouse->acquire(), pf_inAccessDenied);
    // The refused acquire leaves the mouse as it was, so this read says not acquired and does not
    // report the loss again.
    EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inNotAcquired);

    inputForceBackground(false);
    EXPECT_EQ(keyboard->acquire(), pf_inOk);
    EXPECT_EQ(mouse->acquire(), pf_inOk);
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    // Movement made while the mouse was not held is not delivered.
    ASSERT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inOk);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);

    // A background device does not care where its window is.
    pf_inputDevice* background = acquired(pf_deviceKeyboard, pf_coopNonExclusive | pf_coopBackground);
    inputForceBackground(true);
    EXPECT_EQ(background->getDeviceState(sizeof(keys), keys), pf_inOk);
    inputForceBackground(false);

    background->release();
    mouse->release();
    keyboard->release();
}

TEST_F(inputDevice, AWindowNotShownYetCanBeAcquiredAndOnceShownFocusDecides)
{
    // As at start-up: the window is hidden and nothing has the focus.
    inputForceBackground(true);
    pf_inputDevice* keyboard = acquired(pf_deviceKeyboard, foreground);
    pf_inputDevice* mouse = acquired(pf_deviceMouse, pf_coopExclusive | pf_coopForeground);
    unsigned char keys[256];
    pf_mouseState state;
    // Reading works as well as acquiring, so input can be set up before the window is first shown.
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inOk);

    // Shown without the focus, the window is behind another one.
    window.show();
    // Nothing but show() happened in between: the read itself looks at the window and finds the
    // device lost.
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inInputLost);
    EXPECT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inInputLost);
    EXPECT_EQ(keyboard->acquire(), pf_inAccessDenied);

    inputForceBackground(false);
    EXPECT_EQ(keyboard->acquire(), pf_inOk);
    EXPECT_EQ(mouse->acquire(), pf_inOk);
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    mouse->release();
    keyboard->release();
}

TEST_F(inputDevice, ATapOrClickBetweenTwoReadsReadsHeldOnce)
{
    pf_inputDevice* keyboard = acquired(pf_deviceKeyboard, foreground);
    pf_inputDevice* mouse = acquired(pf_deviceMouse, foreground);
    unsigned char keys[256];
    pf_mouseState state;

    // Taps made while the devices are not held are not delivered.
    keyboard->unacquire();
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    pumpEvents();
    ASSERT_EQ(keyboard->acquire(), pf_inOk);

    // Down and up (with a repeat between) in one pump, then two reads.
    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_SPACE, false);
    pushButton(SDL_BUTTON_LEFT, true);
    pushButton(SDL_BUTTON_LEFT, false);
    pumpEvents();
    ASSERT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    ASSERT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inOk);
    EXPECT_EQ(keys[57], 0x80);
    EXPECT_EQ(keys[1], 0);
    EXPECT_EQ(state.buttons[0], 0x80);
    ASSERT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    ASSERT_EQ(mouse->getDeviceState(sizeof(state), &state), pf_inOk);
    // The remembered tap is used up by one read, and the second shows the key as it really is.
    EXPECT_EQ(keys[57], 0);
    EXPECT_EQ(state.buttons[0], 0);

    // Every reader sees the tap once.
    pf_inputDevice* second = acquired(pf_deviceKeyboard, foreground);
    pushKey(SDL_SCANCODE_TAB, true);
    pushKey(SDL_SCANCODE_TAB, false);
    pumpEvents();
    ASSERT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inOk);
    EXPECT_EQ(keys[15], 0x80);
    ASSERT_EQ(second->getDeviceState(sizeof(keys), keys), pf_inOk);
    EXPECT_EQ(keys[15], 0x80);
    second->release();
    mouse->release();
    keyboard->release();
}

TEST_F(inputDevice, WrongUseIsRefusedWithItsCode)
{
    // Created by hand, because acquired() would already have set the format and level.
    pf_inputDevice* keyboard = nullptr;
    ASSERT_EQ(input->createDevice(pf_deviceKeyboard, &keyboard), pf_inOk);
    unsigned char keys[256];

    EXPECT_EQ(keyboard->acquire(), pf_inInvalidParam); // no data format yet
    EXPECT_EQ(keyboard->setDataFormat(pf_formatMouse), pf_inInvalidParam);
    ASSERT_EQ(keyboard->setDataFormat(pf_formatKeyboard), pf_inOk);
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inNotAcquired);

    // A level needs exactly one of exclusive and non-exclusive, exactly one of foreground and
    // background, and no other bit. A foreground level also needs a window, while a background one
    // does without. The rows run on the same device, and the acquire after the loop uses the level
    // the last row leaves.
    const struct
    {
        pf_window* window;
        unsigned flags;
        long result;
    } levels[] = {
        {&window, pf_coopExclusive | pf_coopNonExclusive | pf_coopForeground, pf_inInvalidParam},
        {&window, pf_coopNonExclusive, pf_inInvalidParam},
        {&window, pf_coopNonExclusive | pf_coopForeground | pf_coopBackground, pf_inInvalidParam},
        {&window, pf_coopNonExclusive | pf_coopForeground | 64, pf_inInvalidParam},
        {nullptr, pf_coopNonExclusive | pf_coopForeground, pf_inBadHandle},
        {nullptr, pf_coopNonExclusive | pf_coopBackground, pf_inOk},
        {&window, foreground, pf_inOk},
    };
    for (const auto& level : levels)
        EXPECT_EQ(keyboard->setCooperativeLevel(level.window, level.flags), level.result) << level.flags;

    ASSERT_EQ(keyboard->acquire(), pf_inOk);
    // Acquiring a device that is already held succeeds, so callers need not keep track.
    EXPECT_EQ(keyboard->acquire(), pf_inOk);
    // Format and level are fixed while the device is held, even when the same values are set
    // again.
    EXPECT_EQ(keyboard->setDataFormat(pf_formatKeyboard), pf_inAcquired);
    EXPECT_EQ(keyboard->setCooperativeLevel(&window, foreground), pf_inAcquired);
    // The size must be that of the format, 256 bytes here.
    EXPECT_EQ(keyboard->getDeviceState(100, keys), pf_inInvalidParam);
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), nullptr), pf_inBadPointer);
    EXPECT_EQ(input->createDevice(pf_deviceKeyboard, nullptr), pf_inBadPointer);
    keyboard->release();
}

TEST_F(inputDevice, ADeviceWhoseWindowIsGoneCannotBeReadOrAcquired)
{
    pf_inputDevice* keyboard = acquired(pf_deviceKeyboard, foreground);
    // The device is still held as its window goes. The read must report a loss as it does for lost
    // focus, and acquiring is refused although a window merely hidden would allow it.
    window.destroy();
    unsigned char keys[256];
    EXPECT_EQ(keyboard->getDeviceState(sizeof(keys), keys), pf_inInputLost);
    EXPECT_EQ(keyboard->acquire(), pf_inAccessDenied);
    keyboard->release();
}

TEST_F(inputDevice, CursorIsThePointerOverTheWindowPlusItsClientOrigin)
{
    // An origin away from 0, 0 makes a forgotten offset show: the cursor should read 50 + 123 =
    // 173 and 70 + 45 = 115.
    SDL_SetWindowPosition(window.getSdlWindow(), 50, 70);
    pumpEvents();
    int originX = 0, originY = 0;
    window.getClientOrigin(originX, originY);
    ASSERT_EQ(originX, 50);
    ASSERT_EQ(originY, 70);
    pushMotion(window.getSdlWindowId(), 123, 45, 1, 1);
    pumpEvents();
    int x = 0, y = 0;
    pf_getCursorPos(x, y);
    EXPECT_EQ(x, originX + 123);
    EXPECT_EQ(y, originY + 45);
}
