#pragma once

// A level on the offscreen display: the shipped configuration (sound off),
// the level effect and a physics scene.

#include "core/c_config.h"
#include "effectsFixture.h"
#include "level/l_level.h"
#include "level/l_player.h"

class levelTest : public effectsTest
{
protected:
    void SetUp() override
    {
        readConfigFile("base/config/global.cfg");
        readConfigFile("base/config/resources.cfg");
        readConfigFile("base/config/game.cfg");
        effectsTest::SetUp();
        setConfigBool("audioEnabled", false);
        createScene(1200.0f);
        baseSurfaces = renderSystem->getSurfaces().size();
        baseMeshes = renderSystem->getMeshes().size();
    }

    void TearDown() override
    {
        level.destroy();
        effectsTest::TearDown();
    }

    bool createLevel(int tilesX = 4, int tilesY = 3)
    {
        return level.create(tilesX, tilesY, renderSystem, &scene, &timer, effect);
    }

    // A hero (type 0) whose box centre starts at (x, y).
    l_player* addHero(float x, float y, int type = 0)
    {
        return level.addPlayer(getConfigString("actor_mainPlayer").c_str(),
                               vector2(getConfigFloat("playerWidth"), getConfigFloat("playerHeight")),
                               rect(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f), type);
    }

    // Nothing the level made is left with the render system.
    bool allGivenBack() const
    {
        return renderSystem->getSurfaces().size() == baseSurfaces && renderSystem->getMeshes().size() == baseMeshes;
    }

    l_level level;
    size_t baseSurfaces = 0;
    size_t baseMeshes = 0;
};
