/*
 * Tests i_state by itself, with no window, device or event. The tests take the core's part:
 * clearEvents() opens a frame, the setters feed it, and the getters tell what is held and what
 * changed in that frame. Held keys, held buttons and the position outlast clearEvents(), while
 * edges and the wheel do not.
 */
#include <gtest/gtest.h>

#include "input/i_state.h"

namespace
{
struct edgeFrame
{
    bool feed;     // whether the core feeds a state this frame
    bool down;     // the state fed
    bool held, pressed, released;
};

// A key goes down, is held, is fed the same state again, goes up, stays up.
const edgeFrame keyFrames[] = {
    {true, true, true, true, false},
    {false, false, true, false, false},
    {true, true, true, false, false},
    {true, false, false, false, true},
    {true, false, false, false, false},
    {false, false, false, false, false},
};
}

TEST(inputState, KeyEdgesFollowTheFedStatesFrameByFrame)
{
    i_state state;
    const unsigned char keys[] = {1, 57, 200, 255, 0};
    for (unsigned char key : keys)
    {
        int frame = 0;
        for (const edgeFrame& f : keyFrames)
        {
            state.clearEvents();
            if (f.feed)
                state.setKey(key, f.down);
            SCOPED_TRACE(testing::Message() << "key " << int(key) << " frame " << frame++);
            EXPECT_EQ(state.isKeyDown(key), f.held);
            EXPECT_EQ(state.wasKeyPressed(key), f.pressed);
            EXPECT_EQ(state.wasKeyReleased(key), f.released);
            // The neighbouring key must stay untouched. For 255 the cast wraps the sum round to
            // key 0.
            EXPECT_FALSE(state.isKeyDown(static_cast<unsigned char>(key + 1)));
        }
    }
}

TEST(inputState, ButtonEdgesAndIndicesOutsideTheThreeButtons)
{
    i_state state;
    state.setMouseButton(i_state::buttonRight, true);
    EXPECT_TRUE(state.isMouseButtonDown(2));
    EXPECT_TRUE(state.wasMouseButtonPressed(2));
    EXPECT_FALSE(state.isMouseButtonDown(1));

    // Clearing takes away the press but leaves the button held.
    state.clearEvents();
    EXPECT_TRUE(state.isMouseButtonDown(2));
    EXPECT_FALSE(state.wasMouseButtonPressed(2));

    state.setMouseButton(2, false);
    EXPECT_FALSE(state.isMouseButtonDown(2));
    EXPECT_TRUE(state.wasMouseButtonReleased(2));

    // Indices past the three buttons are never held and feeding them changes nothing.
    for (int button : {-1, 3, 1000})
    {
        state.setMouseButton(button, true);
        EXPECT_FALSE(state.isMouseButtonDown(button));
        EXPECT_FALSE(state.wasMouseButtonPressed(button));
        EXPECT_FALSE(state.wasMouseButtonReleased(button));
    }
}

TEST(inputState, ClearEventsKeepsThePositionAndZeroesTheWheel)
{
    i_state state;
    state.setMousePosition(120, 45);
    state.setMouseWheel(-240);
    EXPECT_EQ(state.getMouseWheel(), -240);

    state.clearEvents();
    int x = 0, y = 0;
    state.getMousePosition(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(state.getMouseWheel(), 0);

    // The same position fed again moves nothing.
    state.setMousePosition(120, 45);
    state.getMousePosition(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 45);
}

TEST(inputState, InitializeAndShutdownForgetEverything)
{
    i_state state;
    state.setKey(28, true);
    state.setMouseButton(0, true);
    state.setMousePosition(5, 6);
    state.setMouseWheel(120);

    EXPECT_TRUE(state.initialize());
    // Starting from -1 shows that the zeros below were really written by the state.
    int x = -1, y = -1;
    state.getMousePosition(x, y);
    EXPECT_FALSE(state.isKeyDown(28));
    EXPECT_FALSE(state.wasKeyPressed(28));
    EXPECT_FALSE(state.isMouseButtonDown(0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(state.getMouseWheel(), 0);

    // initialize() has already emptied the state, so shutdown() needs a fresh press to forget.
    state.setKey(28, true);
    state.shutdown();
    EXPECT_FALSE(state.isKeyDown(28));
    EXPECT_FALSE(state.wasKeyPressed(28));
}
