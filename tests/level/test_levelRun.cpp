#include <gtest/gtest.h>

#include <string>

#include "level/l_levelFile.h"
#include "levelFixture.h"
#include "levelGeometry.h"

namespace
{

// A player who knows only to run right and to jump at a pit, a step up or
// anything that stops him, in the real level with the real physics.
class levelRun : public levelTest
{
protected:
    // True when the hero reaches `exit` alive within the frame budget.
    bool runToExit(const char* file, const rect& exit, int frames, std::string& failure)
    {
        l_levelData data;
        std::string error;
        if (!l_levelFile::read(file, data) || !geometry.load(data, error))
            return false;
        setConfigFloat("physicsGravity", 1200.0f);
        timer.setFrameTime(1.0 / 60.0);
        if (!level.createFromFile(file, renderSystem, &scene, &timer, effect))
            return false;
        // Only the way is under test here, not the fight.
        while (level.getNumPlayers() > 0)
            level.removePlayer(level.getPlayer(0));
        vector2 start = level.getPlayerStart().getCenter();
        l_player* hero = addHero(start.x, start.y);
        if (!hero)
            return false;

        float lastX = start.x;
        int stuckFrames = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            vector2 at = hero->getPosition();
            float feet = hero->getBounds().maxY;
            if (exit.overlaps(hero->getBounds()))
                return true;
            if (!hero->isAlive() || feet > level.getBounds().maxY)
            {
                failure = "lost at x " + std::to_string(at.x);
                return false;
            }
            hero->aimAt(at + vector2(400.0f, 0.0f));
            hero->runRight();
            // On a slope the player may count as falling for a frame; his feet tell.
            bool onGround = hero->getState() != l_player::stateJump &&
                            (hero->getState() != l_player::stateFall ||
                             !geometry.floorsAt(at.x, feet - 8.0f, feet + 8.0f).empty());
            bool pitAhead = geometry.floorsAt(at.x + 90.0f, feet - 210.0f, feet + 60.0f).empty();
            // A floor higher up close ahead: jump now, with the run-up, not
            // once he stands against it.
            bool stepAhead = false;
            for (float d = 60.0f; d <= 140.0f; d += 20.0f)
                stepAhead = stepAhead || !geometry.floorsAt(at.x + d, feet - 210.0f, feet - 12.0f).empty();
            stuckFrames = at.x > lastX + 0.5f ? 0 : stuckFrames + 1;
            lastX = at.x;
            if (onGround && (pitAhead || stepAhead || stuckFrames > 10))
                hero->jump();
            scene.update(&timer);
            level.update(false);
            advance(16);
        }
        failure = "out of time at x " + std::to_string(hero->getPosition().x);
        return false;
    }

    levelGeometry geometry;
};

} // namespace

TEST_F(levelRun, theHeroCanRunAndJumpFromTheStartToTheExit)
{
    struct
    {
        const char* file;
        rect exit;
    } cases[] = {
        {"base/levels/level1.level", rect(23732, 992, 23887, 1246)},
        {"base/levels/level2.level", rect(26194, 1280, 26350, 1523)},
    };
    for (const auto& c : cases)
    {
        std::string failure;
        EXPECT_TRUE(runToExit(c.file, c.exit, 9000, failure)) << c.file << ": " << failure;
        level.destroy();
    }
}
