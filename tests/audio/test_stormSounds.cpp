// The title screens' storm as the content generator makes it: the loops join
// without a click and every sound is weather, not hiss.

#include "core/c_config.h"
#include "platform/pf_soundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<double> samples(const char* key)
{
    std::vector<int16_t> pcm;
    pf_soundFile file;
    EXPECT_EQ(file.open(getConfigString(key), true), 0) << key;
    EXPECT_EQ(file.readAll(pcm), 0) << key;
    std::vector<double> out(pcm.begin(), pcm.end());
    for (double& v : out)
        v /= 32768.0;
    return out;
}
}

TEST(stormSounds, loopsJoinWithoutAClickAndNoneIsHiss)
{
    ASSERT_TRUE(readConfigFile("base/config/resources.cfg"));
    const struct
    {
        const char* key;
        bool loops;
    } sounds[] = {{"sound_wind", true},           {"sound_windy", true},  {"sound_rainloop", true},
                  {"sound_thunderrumble", false}, {"sound_thunder", false}, {"sound_thunder_1", false}};
    for (const auto& s : sounds)
    {
        std::vector<double> x = samples(s.key);
        ASSERT_GT(x.size(), 44100u) << s.key;
        std::vector<double> steps;
        double energy = 0.0, stepEnergy = 0.0;
        for (size_t i = 1; i < x.size(); ++i)
        {
            steps.push_back(std::fabs(x[i] - x[i - 1]));
            energy += x[i] * x[i];
            stepEnergy += steps.back() * steps.back();
        }
        // White noise has twice its energy in its sample-to-sample steps;
        // wind, rain and thunder keep most of theirs below a few kHz.
        EXPECT_LT(stepEnergy / energy, 0.5) << s.key;
        if (!s.loops)
            continue;
        // The step from the last sample back to the first is one the sound
        // makes anyway, not the rare jump of a cut.
        std::sort(steps.begin(), steps.end());
        double rareStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(x.front() - x.back()), rareStep) << s.key;
    }
}
