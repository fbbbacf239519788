// The game played through as a player plays it: the playable level's own
// hero, driven only by keys and the mouse pushed through SDL's event queue
// and the game's input core, from the start of level 1 to its exit and on
// through level 2 into the ending, at 60 and at 30 frames a second.

#include "demos/menuFixture.h"

#include "demos/observedLevels.h"
#include "input/i_core.h"
#include "input/inputEvents.h"
#include "level/l_levelData.h"
#include "level/l_levelFile.h"
#include "level/l_player.h"
#include "level/l_actor.h"
#include "physics/p_particle.h"
#include "level/levelGeometry.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A place where the hero must jump: where the obstacle begins and how far
// up (negative down) the floor he lands on lies.
const float heroHalfWidth = 20.0f;

struct jumpPlace
{
    float x;
    float rise;
};

// Where a hero who runs right along the floor must jump, worked out from a
// level file's barriers: wherever the walk is blocked (a step too high, a
// wall, a rock in the way of his head) or the floor ends over a pit.
std::vector<jumpPlace> jumpTable(const char* file, std::string& error)
{
    l_levelData data;
    levelGeometry geometry;
    std::vector<jumpPlace> jumps;
    if (!l_levelFile::read(file, data) || !geometry.load(data, error))
    {
        error = "cannot read " + std::string(file) + " " + error;
        return jumps;
    }
    const float step = levelGeometry::column;
    float x = data.playerStart.getCenter().x;
    std::vector<float> under = geometry.floorsAt(x, data.playerStart.getCenter().y, 1.0e6f);
    if (under.empty())
    {
        error = "no floor under the start";
        return jumps;
    }
    float floor = under.front();
    const float width = 256.0f * data.tilesX;
    // Below the bottom row is the sea.
    const float waterLine = 256.0f * data.tilesY;
    while (x + step < width - 64.0f)
    {
        float next = geometry.walkTo(x, floor, x + step);
        if (next >= 0.0f)
        {
            x += step;
            floor = next;
            continue;
        }
        // A floor further down with room above it just past the edge: he runs off.
        bool dropped = false;
        for (float ahead = x + step; ahead <= x + 48.0f && !dropped; ahead += step)
        {
            std::vector<float> below = geometry.floorsAt(ahead, floor + 70.0f, waterLine);
            // The whole way down from where his head is now must be clear.
            if (!below.empty() &&
                geometry.boxClear(ahead - heroHalfWidth, floor - 200.0f, ahead + heroHalfWidth, below.front() - 12.0f))
            {
                x = ahead;
                floor = below.front();
                dropped = true;
            }
        }
        if (dropped)
            continue;
        // Anything else is jumped: he lands on the first floor ahead that a
        // jump reaches, the highest where there are several.
        const float edge = x + step;
        bool landed = false;
        for (float ahead = x + step; ahead < x + levelGeometry::maxGap && !landed; ahead += step)
        {
            for (float f : geometry.floorsAt(ahead, floor - levelGeometry::maxStepUp, floor + 70.0f))
            {
                if (!geometry.boxClear(ahead - 10.0f, f - 200.0f, ahead + 10.0f, f - 12.0f))
                    continue;
                jumps.push_back({edge, floor - f});
                x = ahead;
                floor = f;
                landed = true;
                break;
            }
        }
        if (!landed)
        {
            error = "no landing after x " + std::to_string(x);
            return jumps;
        }
    }
    return jumps;
}

class playThrough : public menuFixture
{
protected:
    void SetUp() override
    {
        startNewGame(false);
        ASSERT_TRUE(game->setup());
        ASSERT_TRUE(game->getInputCore()->create(game->getDisplay(), 1.0f, game->getInputState()));
        pass();
    }

    void TearDown() override
    {
        game->getInputCore()->destroy();
        menuFixture::TearDown();
    }

    observedLevel* level() { return dynamic_cast<observedLevel*>(game->getCurrentDemo()); }

    // One pass of the main loop: the window pump and the input core's poll,
    // then the game's frame at the next time stamp.
    void pass()
    {
        pumpEvents();
        game->getInputState()->clearEvents();
        game->getInputCore()->update();
        m_time += 1000.0 / m_fps;
        frameAt(static_cast<unsigned>(m_time));
    }

    void setRate(double fps)
    {
        m_fps = fps;
        m_time = clock;
        fixFrameTime(1.0 / fps);
    }

    unsigned windowId() { return game->getDisplay()->getWindow()->getSdlWindowId(); }

    // Runs the current level to its end: D held, the mouse ahead of the hero
    // (held down to fire when he is armed), W pressed at each jump place
    // from a run-up before it. False with the reason on a death
    // or when the time runs out.
    bool runLevel(const std::vector<jumpPlace>& jumps, double seconds, std::string& failure)
    {
        const std::string name = current();
        pushMotion(windowId(), 700, 300, 0, 0);
        pushKey(SDL_SCANCODE_D, true);
        bool armed = level()->getHero()->getAmmo() > 0;
        if (armed)
            pushButton(SDL_BUTTON_LEFT, true);
        size_t nextJump = 0;
        bool wDown = false;
        float furthest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * m_fps); ++frame)
        {
            if (current() != name)
                break;
            l_player* hero = level()->getHero();
            float x = hero->getPosition().x;
            furthest = std::max(furthest, x);
            if (!hero->isAlive())
            {
                failure = name + ": died at x " + std::to_string(x);
                return false;
            }
            // W again and again, as a player does, from the run-up until he
            // is past the place: a press finds him on the ground or is lost,
            // and a jump that fell short is tried again once he is down.
            while (nextJump < jumps.size() && x > jumps[nextJump].x + levelGeometry::column)
                ++nextJump;
            bool inRunUp = nextJump < jumps.size() && x > jumps[nextJump].x - runUp(jumps[nextJump]);
            if (wDown)
            {
                pushKey(SDL_SCANCODE_W, false);
                wDown = false;
            }
            else if (inRunUp && hero->getState() != l_player::stateJump)
            {
                pushKey(SDL_SCANCODE_W, true);
                wDown = true;
            }
            pass();
        }
        pushKey(SDL_SCANCODE_D, false);
        pushKey(SDL_SCANCODE_W, false);
        if (armed)
            pushButton(SDL_BUTTON_LEFT, false);
        pass();
        if (current() == name)
        {
            failure = name + ": out of time, furthest x " + std::to_string(furthest);
            return false;
        }
        return true;
    }

    // A jump (750 up against a gravity of 1200, at a run of 320) is highest
    // 200 on; a climb starts far enough back to be above the obstacle when
    // he reaches it, a jump over a gap from near its edge.
    // From a new game's level 1 through level 2 into the ending, at one rate.
    void playToTheEnding(double fps)
    {
        std::string error;
        std::vector<jumpPlace> jumps1 = jumpTable("base/levels/level1.level", error);
        ASSERT_TRUE(error.empty()) << error;
        std::vector<jumpPlace> jumps2 = jumpTable("base/levels/level2.level", error);
        ASSERT_TRUE(error.empty()) << error;
        game->changeDemo("Level 1");
        setRate(fps);
        pass();
        ASSERT_EQ(current(), "Level 1");
        std::string failure;
        ASSERT_TRUE(runLevel(jumps1, 300.0, failure)) << failure;
        pass();
        ASSERT_EQ(current(), "Level 2");
        ASSERT_TRUE(runLevel(jumps2, 300.0, failure)) << failure;
        pass();
        EXPECT_EQ(current(), "Ending");
        EXPECT_EQ(getConfigInt("numLives"), 3) << "no life lost";
        EXPECT_GT(getConfigInt("score"), 0);
    }

    static float runUp(const jumpPlace& place) { return place.rise > 100.0f ? 120.0f : 50.0f; }
    double m_fps = 60.0;
    double m_time = 0.0;
};
}

TEST_F(playThrough, levelOneAndLevelTwoArePlayedIntoTheEndingAtSixtyFramesASecond) { playToTheEnding(60.0); }

TEST_F(playThrough, levelOneAndLevelTwoArePlayedIntoTheEndingAtThirtyFramesASecond) { playToTheEnding(30.0); }
