#pragma once

// A content tool on the game's own demo list, driven the way a user drives
// it: keys and mouse go through SDL's queue, the window pump and the input
// core; the file dialogs take their answers from an answer file.

#include "demos/menuFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "input/i_core.h"
#include "platform/pf_dialogs.h"
#include "platform/pf_image.h"
#include "platform/pf_keyboardTable.h"
#include "platform/pf_window.h"
#include "support/logReader.h"
#include "support/testFiles.h"

// An image file's own width and height in pixels.
inline int fileWidth(const std::string& path)
{
    pf_image image;
    std::string error;
    EXPECT_TRUE(pf_loadImage(path.c_str(), 0, 0, 0, image, error)) << error;
    return image.width;
}

inline int fileHeight(const std::string& path)
{
    pf_image image;
    std::string error;
    EXPECT_TRUE(pf_loadImage(path.c_str(), 0, 0, 0, image, error)) << error;
    return image.height;
}

// A read-back pixel of about this colour.
inline bool isColour(const std::vector<uint8_t>& p, int r, int g, int b)
{
    return p.size() == 4 && std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
}

class toolFixture : public menuFixture
{
protected:
    void SetUp() override
    {
        start({}, {});
        setConfigBool("debugMode", true);
        ASSERT_TRUE(game->setup());
        // The debug mode that opened the menu also silences Warnings.
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->getInputCore()->create(game->getDisplay(), 1.0f, game->getInputState()));
        step();
        ASSERT_EQ(current(), "Debug Menu");
    }

    void TearDown() override
    {
        if (game)
            game->getInputCore()->destroy();
        menuFixture::TearDown();
    }

    // Switches to the tool; its set-up runs in this pass, its first frame in the next.
    void enter(const char* name)
    {
        mainApp->changeDemo(name);
        step();
        step();
    }

    // One pass of the main loop: the pump, the poll, the game's frame.
    void step()
    {
        pf_message message;
        while (pf_peekMessage(message))
        {
            if (message.type == pf_msgQuit)
                m_quit = true;
            else
                pf_dispatchMessage(message);
        }
        at(clock + 16);
        game->getInputState()->clearEvents();
        game->getInputCore()->update();
        game->frame();
    }

    // The program was asked to end.
    bool ended()
    {
        step();
        return m_quit;
    }

    void resetQuit() { m_quit = false; }

    static SDL_Scancode scancodeOf(unsigned char key)
    {
        for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
            if (pf_keyCodeFromScancode(s) == key)
                return static_cast<SDL_Scancode>(s);
        ADD_FAILURE() << "no scancode for key " << int(key);
        return SDL_SCANCODE_UNKNOWN;
    }

    // Down in one pass, up in the next: the command runs in the second.
    void tap(unsigned char key)
    {
        pushEvent(keyEvent(key, true));
        step();
        pushEvent(keyEvent(key, false));
        step();
    }

    void moveTo(int x, int y)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = game->getDisplay()->getWindow()->getSdlWindowId();
        event.motion.x = x;
        event.motion.y = y;
        pushEvent(event);
        step();
    }

    // SDL's buttons: 1 left, 2 middle, 3 right.
    void button(Uint8 which, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = which;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        pushEvent(event);
        step();
    }

    void click(Uint8 which, int x, int y)
    {
        moveTo(x, y);
        button(which, true);
        button(which, false);
    }

    void drag(Uint8 which, int x0, int y0, int x1, int y1)
    {
        moveTo(x0, y0);
        button(which, true);
        moveTo(x1, y1);
        button(which, false);
    }

    // The next dialogs answer these lines in turn (a path, or "cancel").
    void answers(const std::vector<std::string>& lines)
    {
        std::string path = tempPath("answers" + std::to_string(++m_answerFiles) + ".txt");
        std::ofstream out(path);
        for (const std::string& line : lines)
            out << line << "\n";
        out.close();
        pf_setDialogAnswerFile(path);
    }

    // Back to the debug menu: the switch happens in the pass after the release.
    void leave()
    {
        tap(keyEscape);
        step();
    }

    // After one more frame, so what the last command changed is drawn.
    std::vector<uint8_t> pixel(int x, int y)
    {
        step();
        return pixelAt(backBuffer(), 800, x, y);
    }

private:
    static void pushEvent(SDL_Event event) { SDL_PushEvent(&event); }
    static SDL_Event keyEvent(unsigned char key, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancodeOf(key);
        return event;
    }

    bool m_quit = false;
    int m_answerFiles = 0;
};
