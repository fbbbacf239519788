#include "demos/d_menuScreenTable.h"

#include "demos/d_menuStages.h"

namespace
{
typedef d_menuStages s;

const char* const yesNo[] = {"yes", "no"};
const char* const enabledDisabled[] = {"enabled", "disabled"};
const char* const textureLevels[] = {"low", "medium", "high"};
const char* const particleLevels[] = {"none", "low", "medium", "high"};
const char* const lightingLevels[] = {"low", "medium", "high"};

const float backX = 344.0f;
const float backY = 470.0f;
const float labelX = 200.0f;

const d_menuRow mainRows[] = {
    {"new game", 344.0f, 240.0f, rowLink, nullptr, s::stageDifficulty, nullptr},
    {"config", 344.0f, 270.0f, rowLink, nullptr, s::stageConfig, nullptr},
    {"credits", 344.0f, 300.0f, rowLink, nullptr, s::stageCredits, nullptr},
    {"run away", 344.0f, 330.0f, rowLink, nullptr, s::stageRunAway, nullptr},
};

const d_menuRow configRows[] = {
    {"graphics", 344.0f, 200.0f, rowLink, nullptr, s::stageGraphics, nullptr},
    {"input", 344.0f, 230.0f, rowLink, nullptr, s::stageInput, nullptr},
    {"audio", 344.0f, 260.0f, rowLink, nullptr, s::stageAudio, nullptr},
    {"set defaults", 344.0f, 320.0f, rowSetDefaults, nullptr, 0, nullptr},
    {"back", backX, backY, rowLink, nullptr, s::stageMain, nullptr},
};

const d_menuRow graphicsRows[] = {
    {"windowed mode", labelX, 150.0f, rowSwitch, "_windowed", 0, yesNo},
    {"vsync", labelX, 180.0f, rowSwitch, "_vsyncOn", 0, enabledDisabled},
    {"texture quality", labelX, 210.0f, rowLevel, "_texQuality", 2, textureLevels},
    {"particle effects", labelX, 240.0f, rowLevel, "_particleQuality", 3, particleLevels},
    {"lighting quality", labelX, 270.0f, rowLevel, "_lightingQuality", 2, lightingLevels},
    {"shadows", labelX, 300.0f, rowSwitch, "_shadows", 0, enabledDisabled},
    {"bloom filter", labelX, 330.0f, rowSwitch, "_bloomFilter", 0, enabledDisabled},
    {"motion blur", labelX, 360.0f, rowSwitch, "_motionBlur", 0, enabledDisabled},
    {"reflections", labelX, 390.0f, rowSwitch, "_reflections", 0, enabledDisabled},
    {"distortions", labelX, 420.0f, rowSwitch, "_distortions", 0, enabledDisabled},
    {"back", backX, backY, rowLink, nullptr, s::stageConfig, nullptr},
};

const d_menuRow inputRows[] = {
    {"mouse sensitivity", labelX, 150.0f, rowSensitivity, "_mouseSensitivity", 0, nullptr},
    {"back", backX, backY, rowLink, nullptr, s::stageConfig, nullptr},
};

const d_menuRow audioRows[] = {
    {"advanced effects", labelX, 150.0f, rowSwitch, "_audioEffects", 0, enabledDisabled},
    {"3d sounds", labelX, 180.0f, rowSwitch, "_positionedSounds", 0, enabledDisabled},
    {"back", backX, backY, rowLink, nullptr, s::stageConfig, nullptr},
};

const d_menuRow difficultyRows[] = {
    {"mate", 357.0f, 250.0f, rowChoice, "difficulty", s::stageLoading, nullptr},
    {"captain", 351.0f, 290.0f, rowChoice, "difficulty", s::stageLoading, nullptr},
    {"master", 351.0f, 330.0f, rowChoice, "difficulty", s::stageLoading, nullptr},
};

template <int count>
constexpr int countOf(const d_menuRow (&)[count])
{
    return count;
}

const d_menuScreen screens[] = {
    {s::stageMain, nullptr, 0.0f, mainRows, countOf(mainRows), false, true, false},
    {s::stageConfig, "config", 344.0f, configRows, countOf(configRows), false, true, true},
    {s::stageGraphics, "config :: graphics", 300.0f, graphicsRows, countOf(graphicsRows), false, true, true},
    {s::stageInput, "config :: input", 300.0f, inputRows, countOf(inputRows), false, true, true},
    {s::stageAudio, "config :: audio", 300.0f, audioRows, countOf(audioRows), false, true, true},
    {s::stageDifficulty, "Difficulty", 340.0f, difficultyRows, countOf(difficultyRows), true, false, false},
};
}

const d_menuScreen* d_findMenuScreen(int stage)
{
    for (const d_menuScreen& screen : screens)
        if (screen.stage == stage)
            return &screen;
    return nullptr;
}

const d_userSetting d_userSettings[] = {
    {"_mouseSensitivity", settingFloat}, {"_audioEffects", settingBool},   {"_positionedSounds", settingBool},
    {"_windowed", settingBool},          {"_vsyncOn", settingBool},        {"_texQuality", settingInt},
    {"_particleQuality", settingInt},    {"_lightingQuality", settingInt}, {"_shadows", settingBool},
    {"_bloomFilter", settingBool},       {"_motionBlur", settingBool},     {"_reflections", settingBool},
    {"_distortions", settingBool},
};
const int d_userSettingCount = sizeof(d_userSettings) / sizeof(d_userSettings[0]);
