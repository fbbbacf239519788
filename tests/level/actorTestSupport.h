#pragma once

// Shared by the actor, player and brain suites: a display, a physics scene
// with the game's gravity and the game's resource keys, and a small weapon
// written into the test's data folder.

#include <string>

#include "core/c_config.h"
#include "levelTestSupport.h"
#include "physics/p_scene.h"

class actorSceneTest : public levelDisplayTest
{
protected:
    void SetUp() override
    {
        levelDisplayTest::SetUp();
        ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
        ASSERT_TRUE(readConfigFile("base/config/game.cfg"));
        setConfigBool("normalMaps", true);
        ASSERT_TRUE(scene.create(false, vector2(0.0f, 1200.0f), 50.0f, 3, rect(-20000, -20000, 20000, 20000)));
    }

    void TearDown() override
    {
        scene.destroy();
        levelDisplayTest::TearDown();
    }

    vector2 size() const { return vector2(getConfigFloat("playerWidth"), getConfigFloat("playerHeight")); }

    p_scene scene;
};

// A weapon file (with its picture and two-bone mesh) of the given recoil and
// size; its path.
inline std::string writeTestWeapon(const std::string& name, int recoilTime, float recoilPower, int width,
                                   int height)
{
    std::string image = writeTestImage(name + ".png", 16, 16);
    std::string mesh = writeTempFile(name + ".mesh",
                                     "numVertices 4\nnumTriangles 2\nnumBones 2\n"
                                     "vertex 0 0 0 255 255 255 255 0 0 0 0 1 0\n"
                                     "vertex 1 10 0 255 255 255 255 1 0 1 1 1 0\n"
                                     "vertex 2 10 4 255 255 255 255 1 1 1 1 1 0\n"
                                     "vertex 3 0 4 255 255 255 255 0 1 0 0 1 0\n"
                                     "triangle 0 0 1 2 0\ntriangle 1 0 2 3 0\n"
                                     "bone 0 0 2 10 2\nbone 1 0 2 10 2\n");
    return writeTempFile(name + ".weapon", "surfaceMap " + image + "\nnormalMap " + image + "\nmeshFile " + mesh +
                                               "\nrecoilTime " + std::to_string(recoilTime) + "\nrecoilPower " +
                                               std::to_string(recoilPower) + "\nwidth " + std::to_string(width) +
                                               "\nheight " + std::to_string(height) + "\ntype 0\n");
}
