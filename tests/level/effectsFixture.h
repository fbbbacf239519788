#pragma once

// Shared by the light, effect, projectile, weapon and powerup suites: the
// level effect on a display, the configuration the effect system reads, and
// a physics scene with a floor.

#include <string>
#include <utility>
#include <vector>

#include "core/c_config.h"
#include "graphics/g_effect.h"
#include "level/l_effectSystem.h"
#include "levelTestSupport.h"
#include "physics/p_scene.h"
#include "support/seams.h"

// A content file's text from its records: one keyword and its value a line.
inline std::string joinRecords(const std::vector<std::pair<std::string, std::string>>& records)
{
    std::string text;
    for (const auto& r : records)
        text += r.first + " " + r.second + "\n";
    return text;
}

class effectsTest : public levelDisplayTest
{
protected:
    void SetUp() override
    {
        levelDisplayTest::SetUp();
        setConfigInt("numLights", 8);
        setConfigFloat("lightAmbience", 0.25f);
        const char* systems[][2] = {{"rocket", "fire"}, {"smoke", "smoke"}, {"blood", "blood"}, {"water", "water"}};
        for (const auto& s : systems)
        {
            std::string key = std::string("ps_") + s[0] + "_";
            setConfigInt((key + "numParticleGroups").c_str(), 4);
            setConfigInt((key + "numParticlesPerGroup").c_str(), 8);
            setConfigBool((key + "additiveBlend").c_str(), false);
            setConfigString((key + "surface").c_str(), (std::string("base/surfaces/particles/") + s[1] + ".png").c_str());
        }
        setConfigFloat("defaultBloom", 1.0f);
        setConfigFloat("bloomHighlights", 1.0f);
        setConfigFloat("hitBloomLimit", 2.0f);
        setConfigFloat("hitBloomHighlights", 3.0f);
        setConfigFloat("bloomReturnTime", 500.0f);
        stepTimer(timer, 100000);
        effect = renderSystem->createEffect("base/effects/level20.fx");
        ASSERT_NE(effect, nullptr);
        effect->setFloat("halfWidth", 400.0f);
        effect->setFloat("halfHeight", 300.0f);
        effect->setFloat("inverseWidth", 1.0f / 800.0f);
        effect->setFloat("inverseHeight", 1.0f / 600.0f);
    }

    void TearDown() override
    {
        // A recording a test started ends with the test.
        stopRecordingDraws();
        effects.destroy();
        scene.destroy();
        levelDisplayTest::TearDown();
    }

    void createEffects() { ASSERT_TRUE(effects.create(renderSystem, effect, &timer, nullptr)); }

    // Gravity off unless asked; a floor along y = 500 from x = -1000 to 3000.
    void createScene(float gravity = 0.0f)
    {
        ASSERT_TRUE(scene.create(false, vector2(0.0f, gravity), 0.0f, 1, rect(-2000.0f, -2000.0f, 4000.0f, 4000.0f)));
    }

    void advance(unsigned milliseconds) { stepTimer(timer, timer.getTime(false, false) + milliseconds); }

    // The recorded lines that begin with prefix.
    std::vector<std::string> recorded(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : recordedDraws())
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line);
        return out;
    }

    g_effect* effect = nullptr;
    l_effectSystem effects;
    p_scene scene;
};
