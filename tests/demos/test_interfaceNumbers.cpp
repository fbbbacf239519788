// The interface's numbers read back from the picture of a running level.
//
// The numbers are drawn half-transparent over the game's picture, so a test
// cannot compare them against one plain colour. Instead the same frame is
// drawn twice, still (no time passes), with the number under test and with
// another: the two pictures must differ exactly where the two numbers, drawn
// alone in the interface's font, colour and pass, differ.

#include "demos/menuFixture.h"

#include "demos/observedLevels.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_effect.h"
#include "level/l_player.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Where and how the interface draws one of its numbers.
struct numberPlace
{
    float x, y;
    int r, g, b, a;
    int x0, y0, x1, y1;  // the region read back
};
const numberPlace ammoPlace = {50, 540, 180, 180, 180, 110, 45, 532, 200, 600};
const numberPlace livesPlace = {42, 10, 180, 180, 180, 110, 36, 2, 160, 70};
const numberPlace scorePlace = {730, 10, 220, 220, 100, 110, 724, 2, 800, 70};

// How two pictures' regions differ where two texts do.
struct agreement
{
    int expected;  // pixels where the texts differ clearly
    int missed;    // of those, where the pictures are the same
    int stray;     // pixels where the pictures differ and the texts do not
};

class interfaceNumbers : public menuFixture
{
protected:
    void SetUp() override
    {
        // No debug line: its frame counter would change between two drawings.
        startNewGame(false);
        setConfigBool("showFPS", false);
        setConfigBool("motionBlur", false);
        ASSERT_TRUE(game->setup());
    }

    observedLevel* level() { return dynamic_cast<observedLevel*>(game->getCurrentDemo()); }
    l_player* hero() { return level()->getHero(); }

    void enter(const char* name)
    {
        mainApp->changeDemo(name);
        frameAt(clock + 16);
        ASSERT_EQ(current(), name);
        ASSERT_NE(level(), nullptr);
        game->getInputState()->setMousePosition(600, 300);
        play(4000);  // past the fade-in
    }

    void play(unsigned milliseconds)
    {
        for (unsigned t = 0; t < milliseconds; t += 16)
            frameAt(clock + 16);
    }

    // The frame at time t drawn without moving anything.
    std::vector<uint8_t> stillFrame(unsigned t)
    {
        fixFrameTime(0.0);
        at(t);
        game->frame();
        game->getInputState()->clearEvents();
        fixFrameTime(1.0 / 60.0);
        return backBuffer();
    }

    // The text alone on black, as the interface draws it.
    std::vector<uint8_t> drawnAlone(const std::string& text, const numberPlace& p)
    {
        g_renderSystem* rs = game->getDisplay()->getRenderSystem();
        const char* effectKey = getConfigBool("high_shader_ver") ? "effect_level_20" : "effect_level_11";
        g_effect* effect = rs->createEffect(getConfigString(effectKey).c_str());
        g_font* font = rs->createFont(getConfigString("font_rough").c_str());
        EXPECT_TRUE(effect && font);
        if (!effect || !font)
            return {};
        d_setScreenSize(effect, game->getDisplay());
        game->getDisplay()->clear(0, 0, 0, 255, true);
        rs->beginScene(effect);
        rs->setPass(1);
        rs->renderText(font, text.c_str(), p.x, p.y, p.r, p.g, p.b, p.a);
        rs->endScene();
        std::vector<uint8_t> drawn = backBuffer();
        rs->destroyFont(font);
        rs->destroyEffect(effect);
        return drawn;
    }

    static int channelGap(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y)
    {
        int gap = 0;
        for (int c = 0; c < 3; ++c)
            gap = std::max(gap, std::abs(int(a[(y * 800 + x) * 4 + c]) - int(b[(y * 800 + x) * 4 + c])));
        return gap;
    }

    agreement compare(const std::vector<uint8_t>& shown, const std::vector<uint8_t>& other, const std::string& shownText,
                      const std::string& otherText, const numberPlace& p)
    {
        std::vector<uint8_t> a = drawnAlone(shownText, p), b = drawnAlone(otherText, p);
        agreement result = {0, 0, 0};
        if (a.empty() || b.empty())
            return result;
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x)
            {
                int textGap = channelGap(a, b, x, y);
                bool pictureDiffers = channelGap(shown, other, x, y) > 3;
                if (textGap > 25)
                {
                    ++result.expected;
                    result.missed += !pictureDiffers;
                }
                // Beside a glyph's edge the two may disagree by a little.
                bool nearText = false;
                for (int dy = -1; dy <= 1 && !nearText; ++dy)
                    for (int dx = -1; dx <= 1 && !nearText; ++dx)
                        nearText = channelGap(a, b, std::min(std::max(x + dx, 0), 799),
                                          std::min(std::max(y + dy, 0), 599)) > 1;
                result.stray += pictureDiffers && !nearText;
            }
        return result;
    }

    // Whether the still frame at t shows `value` at the place: told apart
    // from the same frame showing `other`, drawn by `set`.
    void expectShown(int value, int other, const numberPlace& p, const std::function<void(int)>& set,
                     const char* what)
    {
        unsigned t = clock;
        std::vector<uint8_t> shown = stillFrame(t);
        set(other);
        std::vector<uint8_t> reference = stillFrame(t);
        set(value);
        agreement seen = compare(shown, reference, std::to_string(value), std::to_string(other), p);
        EXPECT_GT(seen.expected, 20) << what;
        EXPECT_LE(seen.missed, seen.expected / 10) << what << " shows " << value;
        EXPECT_LE(seen.stray, 10) << what << " shows " << value;
    }
};
}

// Level 1 shows the score and the lives left: the score set before entering,
// then one life fewer after a death and the level's starting score again.
TEST_F(interfaceNumbers, scoreAndLivesFollowTheGame)
{
    auto setScore = [](int v) { setConfigInt("score", v); };
    auto setLivesShown = [](int v) { setConfigInt("numLives", v + 1); };
    setConfigInt("score", 12);
    enter("Level 1");
    expectShown(12, 0, scorePlace, setScore, "score");
    expectShown(2, 8, livesPlace, setLivesShown, "lives");
    // Another number is told apart from the one shown.
    {
        unsigned t = clock;
        std::vector<uint8_t> shown = stillFrame(t);
        setScore(0);
        std::vector<uint8_t> reference = stillFrame(t);
        setScore(12);
        agreement wrong = compare(shown, reference, "13", "0", scorePlace);
        EXPECT_GT(wrong.missed + wrong.stray, 20) << "a wrong score would pass";
    }

    hero()->setAlive(false);
    play(3600);
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Level 1");
    ASSERT_EQ(getConfigInt("numLives"), 2);
    play(4000);
    expectShown(1, 8, livesPlace, setLivesShown, "lives after a death");
    expectShown(12, 0, scorePlace, setScore, "score after a death");
}

// Level 2 arms the hero: a shot held through the mouse button takes one
// round, and the ammunition shown goes down with it. The frames before and
// after are drawn at the same time stamp with the hero standing where he was.
TEST_F(interfaceNumbers, ammunitionGoesDownWithAShot)
{
    enter("Level 2");
    unsigned t = clock;
    int before = hero()->getAmmo();
    ASSERT_GT(before, 0);
    std::vector<uint8_t> full = stillFrame(t);
    game->getInputState()->setMouseButton(0, true);
    play(32);
    game->getInputState()->setMouseButton(0, false);
    play(3000);
    ASSERT_EQ(hero()->getAmmo(), before - 1);
    std::vector<uint8_t> fewer = stillFrame(t);
    agreement seen = compare(fewer, full, std::to_string(before - 1), std::to_string(before), ammoPlace);
    EXPECT_GT(seen.expected, 20);
    EXPECT_LE(seen.missed, seen.expected / 10) << "shows " << before - 1;
    EXPECT_LE(seen.stray, 10) << "shows " << before - 1;
}
