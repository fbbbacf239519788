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
#include "testFiles.h"

// One logged event, as read back from the log file.
struct loggedEvent
{
    std::string type;
    std::string message;
};

inline std::string unescapeXml(std::string s)
{
    const char* from[] = {"&lt;", "&gt;", "&quot;", "&apos;", "&amp;"};
    const char* to[] = {"<", ">", "\"", "'", "&"};
    for (int i = 0; i < 5; ++i)
        for (size_t at = s.find(from[i]); at != std::string::npos; at = s.find(from[i], at + 1))
            s.replace(at, std::string(from[i]).size(), to[i]);
    return s;
}

inline std::vector<loggedEvent> readLog()
{
    logger.flush();
    std::string text = readTextFile(logger.getPath());
    std::vector<loggedEvent> events;
    for (size_t at = text.find("<event>"); at != std::string::npos; at = text.find("<event>", at + 1))
    {
        size_t t0 = text.find("<type>", at), t1 = text.find("</type>", at);
        size_t m0 = text.find("<message>", at), m1 = text.find("</message>", at);
        if (t1 == std::string::npos || m1 == std::string::npos)
            break;
        loggedEvent e;
        e.type = text.substr(t0 + 6, t1 - t0 - 6);
        e.message = unescapeXml(text.substr(m0 + 9, m1 - m0 - 9));
        events.push_back(e);
    }
    return events;
}

// Events of one type after the first `skip` events.
inline std::vector<std::string> messagesOfType(const std::string& type, size_t skip = 0)
{
    std::vector<std::string> out;
    std::vector<loggedEvent> events = readLog();
    for (size_t i = skip; i < events.size(); ++i)
        if (events[i].type == type)
            out.push_back(events[i].message);
    return out;
}

inline size_t logSize()
{
    return readLog().size();
}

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
        size_t at = ((size_t)y * width + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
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
