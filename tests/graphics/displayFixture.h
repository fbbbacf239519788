#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"
#include "platform/pf_device.h"
#include "platform/pf_window.h"
#include "support/logReader.h"
#include "support/pixels.h"
#include "support/seams.h"
#include "support/testFiles.h"

// An effect file compiled and told the 800 by 600 screen's size, as every
// user of an effect sets it up; null when it does not compile.
inline g_effect* createScreenEffect(g_renderSystem* renderSystem, const char* file)
{
    g_effect* effect = renderSystem->createEffect(file);
    if (effect)
    {
        effect->setFloat("halfWidth", 400.0f);
        effect->setFloat("halfHeight", 300.0f);
        effect->setFloat("inverseWidth", 1.0f / 800.0f);
        effect->setFloat("inverseHeight", 1.0f / 600.0f);
    }
    return effect;
}

// A windowed 800 by 600 display on the offscreen driver, with the log open.
class displayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logger.open();
        setConfigBool("vsyncOn", false);
        setConfigInt("maxLoadTextureSizeX", 2048);
        setConfigInt("maxLoadTextureSizeY", 2048);
        setConfigInt("maxCreateTextureSizeX", 2048);
        setConfigInt("maxCreateTextureSizeY", 2048);
    }

    void TearDown() override
    {
        display.destroy();
        clearDeviceFaults();
        pf_clearMessages();
        logger.close();
    }

    void createDisplay(int width = 800, int height = 600)
    {
        ASSERT_TRUE(display.create("test", true, width, height, 32, nullptr));
        device = display.getDevice();
        renderSystem = display.getRenderSystem();
        ASSERT_NE(device, nullptr);
    }

    // RGBA of one pixel of the back buffer (or a render target), y down.
    std::vector<uint8_t> pixelAt(int x, int y, pf_texture* texture = nullptr)
    {
        std::vector<uint8_t> pixels;
        EXPECT_EQ(device->readPixels(texture, pixels), pf_ok);
        int width = texture ? pf_textureWidth(texture) : g_display::backBufferWidth;
        return ::pixelAt(pixels, width, x, y);
    }

    g_display display;
    pf_device* device = nullptr;
    g_renderSystem* renderSystem = nullptr;
};

inline std::vector<uint8_t> rgba(int r, int g, int b, int a)
{
    return {(uint8_t)r, (uint8_t)g, (uint8_t)b, (uint8_t)a};
}

// Per channel within `tolerance`.
inline bool near(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance = 2)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] - b[i] > tolerance || b[i] - a[i] > tolerance)
            return false;
    return true;
}

inline std::string describe(const std::vector<uint8_t>& c)
{
    std::string s;
    for (uint8_t v : c)
        s += std::to_string(v) + " ";
    return s;
}
