#pragma once

// The game's own demo list from the debug menu, driven the way a user drives
// it: keys and the mouse as SDL events through the window pump and the input
// core, file dialogs answered from a script, a fixed 1/60 s step.

#include "demos/menuFixture.h"

#include "core/c_logger.h"
#include "input/i_core.h"
#include "platform/pf_window.h"
#include "support/logReader.h"
#include "support/testFiles.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class actorToolFixture : public menuFixture
{
protected:
    void SetUp() override
    {
        start({}, {});
        setConfigBool("debugMode", true);
        ASSERT_TRUE(game->setup());
        ASSERT_EQ(current(), "Debug Menu");
        ASSERT_TRUE(game->getInputState()->initialize());
        ASSERT_TRUE(game->getInputCore()->create(game->getDisplay(), 1.0f, game->getInputState()));
        step();
    }

    void TearDown() override
    {
        game->getInputCore()->destroy();
        menuFixture::TearDown();
    }

    // One pass of the main loop: the pump, the poll, the game's frame.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            pf_message message;
            while (pf_peekMessage(message))
                if (message.type == pf_msgQuit)
                    quits++;
                else
                    pf_dispatchMessage(message);
            game->getInputState()->clearEvents();
            game->getInputCore()->update();
            at(clock + 16);
            game->frame();
        }
    }

    // The debug menu's entry key, then the frame that switches to the tool.
    void open(SDL_Scancode entry, const char* name)
    {
        tap(entry);
        step();
        std::vector<std::string> errors = currentLog("Error");
        ASSERT_EQ(current(), name) << (errors.empty() ? std::string() : errors.front());
    }

    void key(SDL_Scancode code, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }

    // Down in one frame, up in the next (the command acts in that one).
    void tap(SDL_Scancode code)
    {
        key(code, true);
        step();
        key(code, false);
        step();
    }

    // Several keys that come up in the same frame.
    void tapTogether(const std::vector<SDL_Scancode>& codes)
    {
        for (SDL_Scancode code : codes)
            key(code, true);
        step();
        for (SDL_Scancode code : codes)
            key(code, false);
        step();
    }

    void moveTo(int x, int y)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = game->getDisplay()->getWindow()->getSdlWindowId();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    void button(Uint8 which, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = which;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }

    void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT)
    {
        moveTo(x, y);
        step();
        button(which, true);
        step();
        button(which, false);
        step();
    }

    // Press at from, hold while moving to to, release there.
    void drag(int fromX, int fromY, int toX, int toY)
    {
        moveTo(fromX, fromY);
        step();
        button(SDL_BUTTON_LEFT, true);
        step();
        moveTo((fromX + toX) / 2, (fromY + toY) / 2);
        step();
        moveTo(toX, toY);
        step(2);
        button(SDL_BUTTON_LEFT, false);
        step();
    }

    // The next dialogs answer these paths in turn ("cancel" cancels); each
    // script is a new file, so the dialogs start reading it from its top.
    void answer(const std::vector<std::string>& paths)
    {
        std::string text;
        for (const std::string& path : paths)
            text += path + "\n";
        setConfigString("dialogAnswerFile",
                        writeTempFile("answers" + std::to_string(++scripts) + ".txt", text).c_str());
    }

    // The back buffer's pixels of a rectangle, row by row.
    std::vector<uint8_t> region(int x0, int y0, int x1, int y1)
    {
        std::vector<uint8_t> all = backBuffer();
        std::vector<uint8_t> part;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                std::vector<uint8_t> p = pixelAt(all, 800, x, y);
                part.insert(part.end(), p.begin(), p.end());
            }
        return part;
    }

    static std::vector<std::string> linesOf(const std::string& path)
    {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    int quits = 0;
    int scripts = 0;
};
