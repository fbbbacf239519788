#pragma once

// The game's own demo list started in the debug menu, driven the way a
// person drives a tool: keys and the mouse go through SDL's queue, the
// window pump and the input core; dialogs take their answers from the answer
// file. What a tool did is read from the files it saves, its log and the
// back buffer.

#include "demos/menuFixture.h"

#include "demos/d_screenEffect.h"
#include "graphics/g_renderSystem.h"
#include "input/i_core.h"
#include "input/inputEvents.h"
#include "support/seams.h"
#include "platform/pf_folders.h"
#include "platform/pf_image.h"
#include "platform/pf_keyboardTable.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <cstdlib>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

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
public:
    struct colour
    {
        int r, g, b;
    };

protected:
    static constexpr colour clearColour = {255, 200, 150};
    // Quit messages that went through the window pump so far.
    int quits = 0;

    void SetUp() override
    {
        start({}, {});
        setUpGame();
    }

    // The game set up in the debug menu, its input core on the window.
    void setUpGame()
    {
        setConfigBool("debugMode", true);
        ASSERT_TRUE(game->setup());
        ASSERT_EQ(current(), "Debug Menu");
        // The log drops Warnings while debugMode is on; the tools' cancels are read from it.
        setConfigBool("debugMode", false);
        ASSERT_TRUE(game->getInputCore()->create(game->getDisplay(), 1.0f, game->getInputState()));
        pumpEvents();
    }

    void TearDown() override
    {
        if (game)
        {
            game->shutdown();
            game->getInputCore()->destroy();
        }
        menuFixture::TearDown();
    }

    // The person's answers to the dialogs, in order ("cancel" cancels).
    void answers(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        // A file of its own each time: the answer file is read once.
        answerDialogsFrom(writeTempFile("answers" + std::to_string(++m_answerFiles) + ".txt", text));
    }

    // Switches to the tool and runs its first frame.
    void enter(const char* name)
    {
        mainApp->changeDemo(name);
        step();
        ASSERT_EQ(current(), name);
        step();
    }

    // One pass of the main loop: the events so far reach the input state,
    // then the game's frame runs.
    void step()
    {
        pf_message message;
        while (pf_peekMessage(message))
        {
            quits += message.type == pf_msgQuit;
            pf_dispatchMessage(message);
        }
        game->getInputState()->clearEvents();
        game->getInputCore()->update();
        at(clock + 16);
        if (m_toolAfterExit)
            game->getCurrentDemo()->frame();
        else
            game->frame();
    }

    // The game runs no frame after an exit, yet the tool still holds what it
    // held: the passes in `look` run the tool's own frame, to read that.
    void afterTheExit(const std::function<void()>& look)
    {
        ASSERT_NE(game->getCurrentDemo(), nullptr);
        m_toolAfterExit = true;
        look();
        m_toolAfterExit = false;
    }

    // The run a test ended on an exit is over: a new game goes on in the
    // demo that ran, freshly entered.
    void forgetQuit()
    {
        std::string demo = current();
        game->shutdown();
        game->getInputCore()->destroy();
        remakeGame();
        setUpGame();
        quits = 0;
        if (!demo.empty() && demo != current())
            enter(demo.c_str());
    }

    // One more pass; true once a quit message has come through.
    bool ended()
    {
        step();
        return quits > 0;
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }

    void keys(const std::vector<SDL_Scancode>& codes, bool down)
    {
        for (SDL_Scancode code : codes)
            pushKey(code, down);
    }

    // The keys go down in one pass and come up in the next, the pass in
    // which their commands act.
    void tap(const std::vector<SDL_Scancode>& codes)
    {
        keys(codes, true);
        step();
        keys(codes, false);
        step();
    }

    // The keys tapped while the modifiers are held over both passes.
    void tapWith(const std::vector<SDL_Scancode>& modifiers, const std::vector<SDL_Scancode>& codes)
    {
        keys(modifiers, true);
        tap(codes);
        keys(modifiers, false);
        step();
    }

    void tap(SDL_Scancode code) { tap(std::vector<SDL_Scancode>{code}); }

    // A key named by the game's own key code (input/i_keys.h).
    void tapKey(unsigned char key) { tap(scancodeOf(key)); }

    static SDL_Scancode scancodeOf(unsigned char key)
    {
        for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
            if (pf_keyCodeFromScancode(s) == key)
                return static_cast<SDL_Scancode>(s);
        ADD_FAILURE() << "no scancode for key " << int(key);
        return SDL_SCANCODE_UNKNOWN;
    }

    // S, with the save dialog answered by a file of the test's own: its path.
    std::string savedPath(const std::string& name)
    {
        std::string path = tempPath(name);
        answers({path});
        tap(SDL_SCANCODE_S);
        return path;
    }

    // The same, the saved file's text.
    std::string saveAs(const std::string& name) { return readTextFile(savedPath(name)); }

    // Back to the debug menu: the switch happens in the pass after the release.
    void leave()
    {
        tap(SDL_SCANCODE_ESCAPE);
        step();
    }

    // A debug menu entry's key, then the pass that switches to the tool.
    void choose(SDL_Scancode entry, const char* name)
    {
        tap(entry);
        step();
        std::vector<std::string> errors = currentLog("Error");
        ASSERT_EQ(current(), name) << (errors.empty() ? std::string() : errors.front());
    }

    void tapTimes(SDL_Scancode code, int times)
    {
        for (int i = 0; i < times; ++i)
            tap({code});
    }

    // The pointer's move waits for the next pass.
    void moveTo(int x, int y) { pushMotion(game->getDisplay()->getWindow()->getSdlWindowId(), x, y, 0, 0); }

    void pointAt(int x, int y)
    {
        moveTo(x, y);
        step();
    }

    void click(Uint8 button)
    {
        pushButton(button, true);
        step();
        pushButton(button, false);
        step();
    }

    void clickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        pointAt(x, y);
        click(button);
    }

    // Press at from, hold while moving to to over a few passes, release there.
    void dragLeft(int fromX, int fromY, int toX, int toY)
    {
        pointAt(fromX, fromY);
        pushButton(SDL_BUTTON_LEFT, true);
        step();
        pointAt((fromX + toX) / 2, (fromY + toY) / 2);
        moveTo(toX, toY);
        steps(2);
        pushButton(SDL_BUTTON_LEFT, false);
        step();
    }

    void click(Uint8 button, int x, int y) { clickAt(x, y, button); }

    // The button goes down or up, and a pass runs.
    void press(Uint8 button, bool down)
    {
        pushButton(button, down);
        step();
    }

    // A drag with this button: down at the first point, moved in the next
    // pass, up at the second point in the pass after.
    void drag(Uint8 button, int x0, int y0, int x1, int y1)
    {
        pointAt(x0, y0);
        pushButton(button, true);
        step();
        pointAt(x1, y1);
        pushButton(button, false);
        step();
    }

    // A pixel after one more frame, so what the last command changed is drawn.
    std::vector<uint8_t> shownAt(int x, int y)
    {
        step();
        return pixelAt(backBuffer(), 800, x, y);
    }

    // A middle-button drag between two screen points.
    void drag(int x0, int y0, int x1, int y1)
    {
        pointAt(x0, y0);
        pushButton(SDL_BUTTON_MIDDLE, true);
        step();
        pushMotion(game->getDisplay()->getWindow()->getSdlWindowId(), x1, y1, 0, 0);
        pushButton(SDL_BUTTON_MIDDLE, false);
        step();
    }

    // Held over `frames` passes at the given frame rate, then let go.
    void hold(const std::vector<SDL_Scancode>& codes, int frames, double framesPerSecond)
    {
        fixFrameTime(1.0 / framesPerSecond);
        keys(codes, true);
        steps(frames);
        keys(codes, false);
        fixFrameTime(1.0 / 60.0);
        step();
    }

    // Fills the back buffer with black, so a frame that draws nothing leaves it so.
    void blackenBackBuffer() { game->getDisplay()->clear(0, 0, 0, 255, true); }

    // "old bytes" in tempPath("locked")/name, a file no save can replace:
    // nothing new can be made in its folder (root ignores the folder's
    // permissions, so a folder also stands where the temporary file would go).
    std::string lockedFile(const std::string& name)
    {
        std::string folder = tempPath("locked");
        EXPECT_TRUE(pf_createFolder(folder));
        std::string target = folder + "/" + name;
        writeTempFile("locked/" + name, "old bytes");
        EXPECT_TRUE(pf_createFolder(target + ".tmp" + std::to_string(getpid())));
        chmod(folder.c_str(), 0555);
        return target;
    }
    void unlockFolder() { chmod(tempPath("locked").c_str(), 0755); }
    // A save into a locked file failed: the old bytes stand and one Warning
    // names the path.
    void expectSaveRefused(const std::string& target)
    {
        EXPECT_EQ(readTextFile(target), "old bytes");
        std::vector<std::string> warnings = currentLog("Warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind("Failed to open save file. ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(target.substr(target.rfind("locked/"))), std::string::npos) << "names the path";
    }

    // F3 on a level file that does not read; the back buffer is black before
    // the frame that reads it, so a test sees whether that frame drew.
    void openBrokenLevel()
    {
        answers({writeTempFile("broken.level", "numBackgroundTilesX 0\nnumBackgroundTilesY 0\nnumbarriers 0\n")});
        keys({SDL_SCANCODE_F3}, true);
        step();
        keys({SDL_SCANCODE_F3}, false);
        blackenBackBuffer();
        step();
    }

    colour pixel(const std::vector<uint8_t>& rgba, int x, int y) const
    {
        std::vector<uint8_t> p = pixelAt(rgba, 800, x, y);
        return {p[0], p[1], p[2]};
    }
    colour pixel(int x, int y) { return pixel(backBuffer(), x, y); }

    static bool near(const colour& a, const colour& b, int tolerance = 4)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    // `over` at this opacity on `under`.
    static colour blend(const colour& over, float alpha, const colour& under)
    {
        auto mix = [&](int o, int u) { return int(std::lround(o * alpha + u * (1.0f - alpha))); };
        return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
    }

    struct text
    {
        std::string words;
        float x, y;
    };

    // Whether the back buffer's region shows exactly these red texts on the
    // tools' clear colour, as the tool's effect and font draw them.
    bool showsTexts(const std::vector<uint8_t>& shown, const char* effectKey, const std::vector<text>& texts, int x0,
                    int y0, int x1, int y1)
    {
        g_renderSystem* rs = game->getDisplay()->getRenderSystem();
        g_effect* effect = rs->createEffect(getConfigString(effectKey).c_str());
        g_font* font = rs->createFont(getConfigString("font_timesNewRoman").c_str());
        if (!effect || !font)
            return false;
        d_setScreenSize(effect, game->getDisplay());
        game->getDisplay()->clear(255, 200, 150, 255, true);
        rs->beginScene(effect);
        rs->setPass(1);
        for (const text& t : texts)
            rs->renderText(font, t.words.c_str(), t.x, t.y, 255, 0, 0, 255);
        rs->endScene();
        std::vector<uint8_t> expected = backBuffer();
        rs->destroyFont(font);
        rs->destroyEffect(effect);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(pixel(shown, x, y), pixel(expected, x, y), 2))
                    return false;
        return true;
    }

    // The numbers after a keyword on each line of a saved level that starts with it.
    static std::vector<std::vector<float>> records(const std::string& file, const std::string& keyword)
    {
        std::vector<std::vector<float>> found;
        std::istringstream lines(file);
        std::string line;
        while (std::getline(lines, line))
        {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (first != keyword)
                continue;
            std::vector<float> numbers;
            float value;
            while (words >> value)
                numbers.push_back(value);
            found.push_back(numbers);
        }
        return found;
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

    // The words of every line of a saved level that starts with keyword.
    static std::vector<std::vector<std::string>> words(const std::string& file, const std::string& keyword)
    {
        std::vector<std::vector<std::string>> found;
        std::istringstream lines(file);
        for (std::string line; std::getline(lines, line);)
        {
            std::istringstream in(line);
            std::vector<std::string> record;
            for (std::string word; in >> word;)
                record.push_back(word);
            if (!record.empty() && record[0] == keyword)
                found.push_back(record);
        }
        return found;
    }

    // Whether `wanted` appear in `messages` in this order (others between).
    static bool inOrder(const std::vector<std::string>& messages, const std::vector<std::string>& wanted)
    {
        size_t next = 0;
        for (const std::string& m : messages)
            if (next < wanted.size() && m == wanted[next])
                ++next;
        return next == wanted.size();
    }

private:
    int m_answerFiles = 0;
    bool m_toolAfterExit = false;
};
