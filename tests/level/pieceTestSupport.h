#pragma once

// Shared by the level pieces' suites: a physics scene, the level effect set
// up for an 800 by 600 target, and pictures written into the test's folder.

#include <functional>
#include <string>
#include <vector>

#include "graphics/g_effect.h"
#include "graphics/g_surface.h"
#include "levelTestSupport.h"
#include "physics/p_scene.h"

// A width by height PNG of one colour (0-255 each); its path.
std::string writeFlatImage(const std::string& name, int width, int height, int r, int g, int b, int a = 255);

// The colour of a pixel without its alpha (blending leaves alpha targets'
// alpha in between).
inline std::vector<uint8_t> colourOf(std::vector<uint8_t> pixel)
{
    pixel.resize(3);
    return pixel;
}

inline std::vector<uint8_t> rgb(int r, int g, int b)
{
    return {(uint8_t)r, (uint8_t)g, (uint8_t)b};
}

// Error events logged after the first `skip` events.
inline std::vector<std::string> errorsSince(size_t skip)
{
    return messagesOfType("Error", skip);
}

// Runs add, which must fail with `error` and then the layer's `layerError`
// as its last two Error events.
inline void expectFailure(const std::function<bool()>& add, const std::string& error, const std::string& layerError,
                          const std::string& name)
{
    size_t before = logSize();
    EXPECT_FALSE(add()) << name;
    std::vector<std::string> errors = errorsSince(before);
    ASSERT_GE(errors.size(), 2u) << name;
    EXPECT_EQ(errors[errors.size() - 2], error) << name;
    EXPECT_EQ(errors.back(), layerError) << name;
}

class pieceTest : public levelDisplayTest
{
protected:
    void SetUp() override
    {
        levelDisplayTest::SetUp();
        ASSERT_TRUE(scene.create(false, vector2(0.0f, 1200.0f), 50.0f, 3, rect(-10000, -10000, 10000, 10000)));
        setConfigBool("normalMaps", true);
    }

    void TearDown() override
    {
        scene.destroy();
        levelDisplayTest::TearDown();
    }

    g_effect* levelEffect()
    {
        g_effect* effect = renderSystem->createEffect("base/effects/level20.fx");
        EXPECT_NE(effect, nullptr);
        if (effect)
        {
            effect->setFloat("halfWidth", 400.0f);
            effect->setFloat("halfHeight", 300.0f);
            effect->setFloat("inverseWidth", 1.0f / 800.0f);
            effect->setFloat("inverseHeight", 1.0f / 600.0f);
        }
        return effect;
    }

    // An 800 by 600 target cleared to one colour and made current.
    g_surface* clearedTarget(int r, int g, int b, int a = 255)
    {
        g_surface* target = renderSystem->createSurfaceAsRenderTarget(800, 600, true);
        EXPECT_NE(target, nullptr);
        renderSystem->setRenderTarget(target);
        display.clear((unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a, true);
        return target;
    }

    // One scene of one pass of the effect on the current target.
    void drawPass(g_effect* effect, int pass, const std::function<void()>& draw)
    {
        renderSystem->beginScene(effect);
        renderSystem->setPass(pass);
        draw();
        renderSystem->endScene();
    }

    std::vector<uint8_t> at(g_surface* target, int x, int y) { return pixelAt(x, y, target->getTexture()); }

    // Main light at (x, y), white, far reaching, with this ambience.
    void setLight(g_effect* effect, float x, float y, float ambience)
    {
        float pos[2] = {x, y};
        float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        effect->setFloatArray("lightPos", pos, 2);
        effect->setFloatArray("lightColor", colour, 4);
        effect->setFloat("lightRange", 5000.0f);
        effect->setFloat("ambience", ambience);
    }

    p_scene scene;
};
