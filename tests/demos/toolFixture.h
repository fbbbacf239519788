#pragma once

// The game's own demo list with the debug menu first, on the real display,
// input and sound, driven the way a person drives a tool: keys and buttons
// through SDL's event queue and the input core, dialogs answered from the
// answer file, a clock the test moves.

#include "demos/menuFixture.h"

#include "input/i_core.h"
#include "input/inputEvents.h"
#include "platform/pf_dialogs.h"

#include <fstream>
#include <string>
#include <vector>

class toolFixture : public menuFixture
{
protected:
    unsigned frameMs = 16;
    // Set once the quit message went through the window pump.
    bool quitRequested = false;

    void SetUp() override
    {
        start({}, {});
        setConfigBool("debugMode", true);
        ASSERT_TRUE(game->setup());
        // Warnings are written only outside debug mode; the tools still
        // return to the debug menu.
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->getInputCore()->create(game->getDisplay(), 1.0f, game->getInputState()));
        answerDialogs({});
    }

    void TearDown() override
    {
        if (game)
            game->getInputCore()->destroy();
        menuFixture::TearDown();
    }

    // The lines the next dialogs take, in order: a path, or "cancel".
    void answerDialogs(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        pf_setDialogAnswerFile(writeTempFile("dialogAnswers" + std::to_string(++m_answerFiles), text));
    }

    // Switches to the tool and runs its first frame.
    void open(const char* name)
    {
        mainApp->changeDemo(name);
        pass();
        pass();
        std::vector<std::string> errors = currentLog("Error");
        ASSERT_EQ(current(), name) << (errors.empty() ? std::string() : errors.front());
    }

    // One pass of the main loop: the waiting events reach the input state,
    // then the game's frame.
    void pass()
    {
        pf_message message;
        while (pf_peekMessage(message))
        {
            quitRequested = quitRequested || message.type == pf_msgQuit;
            pf_dispatchMessage(message);
        }
        game->getInputState()->clearEvents();
        game->getInputCore()->update();
        at(clock + frameMs);
        game->getTimer()->setFrameTime(frameMs / 1000.0);
        game->frame();
    }

    // Keys pressed in one pass and released together in the next, which
    // runs their commands; modifiers stay held over both.
    void tap(const std::vector<SDL_Scancode>& keys, const std::vector<SDL_Scancode>& modifiers = {})
    {
        for (SDL_Scancode key : modifiers)
            pushKey(key, true);
        for (SDL_Scancode key : keys)
            pushKey(key, true);
        pass();
        for (SDL_Scancode key : keys)
            pushKey(key, false);
        pass();
        for (SDL_Scancode key : modifiers)
            pushKey(key, false);
        pass();
    }

    // The pointer to (x, y) of the 800 x 600 picture.
    void pointAt(int x, int y)
    {
        pushMotion(game->getDisplay()->getWindow()->getSdlWindowId(), x, y, 0, 0);
        pass();
    }

    // A button clicked where the pointer is: down in one pass, up in the next.
    void click(Uint8 button)
    {
        pushButton(button, true);
        pass();
        pushButton(button, false);
        pass();
    }

    void holdKey(SDL_Scancode key, unsigned milliseconds)
    {
        pushKey(key, true);
        for (unsigned t = 0; t < milliseconds; t += frameMs)
            pass();
        pushKey(key, false);
        pass();
    }

private:
    int m_answerFiles = 0;
};
