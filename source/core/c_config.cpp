#include "core/c_config.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/c_hardwareCheck.h"
#include "core/c_logger.h"
#include "core/c_messageBox.h"
#include "core/c_settingsFolder.h"
#include "core/c_string.h"
#include "platform/pf_folders.h"
#include "platform/pf_shell.h"
#include "platform/pf_termination.h"

// The maps are built before the logger and outlive it, so a log event during
// static destruction can still read "debugMode".
configMap globalConfig __attribute__((init_priority(1000)));
configMap defaultConfig __attribute__((init_priority(1000)));

void configValue::set(const std::string& newText)
{
    text = newText;
    intValue = stringToInt(text.c_str());
    floatValue = float(stringToFloat(text.c_str()));
    boolValue = stringToBool(text.c_str());
}

int getConfigInt(const char* key) { return globalConfig[key].intValue; }
float getConfigFloat(const char* key) { return globalConfig[key].floatValue; }
bool getConfigBool(const char* key) { return globalConfig[key].boolValue; }
std::string getConfigString(const char* key) { return globalConfig[key].text; }
void setConfigInt(const char* key, int value) { globalConfig[key].set(intToString(value)); }
void setConfigFloat(const char* key, float value) { globalConfig[key].set(floatToString(value)); }
void setConfigBool(const char* key, bool value) { globalConfig[key].set(boolToString(value)); }
void setConfigString(const char* key, const char* value) { globalConfig[key].set(value ? value : ""); }

int getDefaultConfigInt(const char* key) { return defaultConfig[key].intValue; }
float getDefaultConfigFloat(const char* key) { return defaultConfig[key].floatValue; }
bool getDefaultConfigBool(const char* key) { return defaultConfig[key].boolValue; }
void setDefaultConfigInt(const char* key, int value) { defaultConfig[key].set(intToString(value)); }
void setDefaultConfigFloat(const char* key, float value) { defaultConfig[key].set(floatToString(value)); }
void setDefaultConfigBool(const char* key, bool value) { defaultConfig[key].set(boolToString(value)); }

bool readConfigFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file.is_open())
        return false;
    // Editors may save a UTF-8 byte-order mark first; it would become part
    // of the first key, which would then be lost without a word.
    const char bom[] = "\xEF\xBB\xBF";
    char start[3] = {0, 0, 0};
    file.read(start, 3);
    if (file.gcount() != 3 || std::memcmp(start, bom, 3) != 0)
    {
        file.clear();
        file.seekg(0);
    }
    // Words are whole std::strings: a word of any length is read safely.
    std::string key;
    while (file >> key)
    {
        std::string value;
        file >> value;
        globalConfig[key].set(value);
    }
    return true;
}

namespace
{
int textureQuality(int maxLoadTextureSizeX)
{
    if (maxLoadTextureSizeX <= 128)
        return 0;
    if (maxLoadTextureSizeX <= 256)
        return 1;
    return 2;
}

int particleQuality()
{
    bool rocket = getConfigBool("ps_rocketFire");
    bool smoke = getConfigBool("ps_smoke");
    bool blood = getConfigBool("ps_blood");
    bool water = getConfigBool("ps_water");
    if (rocket && smoke && blood && water)
        return 3;
    if (rocket && smoke && blood && !water)
        return 2;
    if (rocket && blood && !smoke && !water)
        return 1;
    return 0;
}

int lightingQuality()
{
    if (!getConfigBool("lighting"))
        return 0;
    return getConfigBool("normalMaps") ? 2 : 1;
}

// The "_" keys mirror the user's settings; `toDefaults` stores them in
// defaultConfig, otherwise in globalConfig. Both read globalConfig.
void deriveUserKeys(bool toDefaults)
{
    auto setInt = toDefaults ? setDefaultConfigInt : setConfigInt;
    auto setFloat = toDefaults ? setDefaultConfigFloat : setConfigFloat;
    auto setBool = toDefaults ? setDefaultConfigBool : setConfigBool;

    setFloat("_mouseSensitivity", getConfigFloat("mouseSensitivity"));
    setBool("_audioEffects", getConfigBool("audioEffects"));
    setBool("_positionedSounds", getConfigBool("positionedSounds"));
    setBool("_windowed", getConfigBool("windowed"));
    setBool("_vsyncOn", getConfigBool("vsyncOn"));
    setInt("_texQuality", textureQuality(getConfigInt("maxLoadTextureSizeX")));
    setInt("_particleQuality", particleQuality());
    setInt("_lightingQuality", lightingQuality());
    setBool("_shadows", getConfigBool("backShadows"));
    setBool("_bloomFilter", getConfigBool("bloomFilter"));
    setBool("_motionBlur", getConfigBool("motionBlur"));
    setBool("_reflections", getConfigBool("waterReflections"));
    setBool("_distortions", getConfigBool("distortions"));
}

const char* const profilerMessage =
    "Your computer has not been profiled for optimum\n"
    "game performance. It will be profiled now. After\n"
    "your computer is profiled run Ostvallenmir again.\n";

std::string perUserFile(const char* name)
{
    return c_settingsFolder() + name;
}
}

int setupGlobalConfig()
{
    if (!readConfigFile("base/config/global.cfg"))
        return 0;
    readConfigFile("base/config/resources.cfg");
    if (!readConfigFile("base/config/game.cfg"))
        return 0;

    if (!readConfigFile(perUserFile("defaults.cfg")))
    {
        c_messageBox(nullptr, "FYI", profilerMessage);
        // Ended while the box was up: the game ends without the profiler.
        if (pf_terminationRequested())
            return 2;
        // Unlike the game this was modelled on, a profiler that cannot be
        // started is reported rather than ignored.
        if (!pf_startProfiler())
        {
            LOG_ERROR("Unable to start the profiling program.");
            c_messageBox(nullptr, "Sorry", "The profiling program could not be started. Ostvallenmir will now exit.");
            return 0;
        }
        return 2;
    }

    defaultConfig = globalConfig;
    deriveUserKeys(true);

    readConfigFile(perUserFile("custom.cfg"));
    deriveUserKeys(false);

    if (!checkHardware())
        return 0;
    return 1;
}

namespace
{
void writeParticleLines(std::ostringstream& out, int quality)
{
    const char* systems[4] = {"rocket", "smoke", "blood", "water"};
    int groups[4] = {0, 0, 0, 0};
    int perGroup[4] = {0, 0, 0, 0};
    switch (quality)
    {
    case 3:
        out << "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water true\n";
        groups[0] = 15, groups[1] = 15, groups[2] = 10, groups[3] = 10;
        perGroup[0] = perGroup[1] = perGroup[2] = perGroup[3] = 50;
        break;
    case 2:
        out << "ps_rocketFire true\nps_smoke true\nps_blood true\nps_water false\n";
        groups[0] = groups[1] = groups[2] = groups[3] = 8;
        perGroup[0] = perGroup[1] = perGroup[2] = perGroup[3] = 30;
        break;
    case 1:
        out << "ps_rocketFire true\nps_smoke false\nps_blood true\nps_water false\n";
        groups[0] = groups[1] = groups[2] = groups[3] = 5;
        perGroup[0] = perGroup[1] = perGroup[2] = perGroup[3] = 20;
        break;
    default:
        out << "ps_rocketFire false\nps_smoke false\nps_blood false\nps_water false\n";
        return;
    }
    for (int i = 0; i < 4; i++)
    {
        out << "ps_" << systems[i] << "_numParticleGroups " << groups[i] << "\n";
        out << "ps_" << systems[i] << "_numParticlesPerGroup " << perGroup[i] << "\n";
    }
}

const char* boolText(const char* key)
{
    return getConfigBool(key) ? "true" : "false";
}
}

void shutdownGlobalConfig()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "mouseSensitivity " << getConfigFloat("_mouseSensitivity") << "\n";
    out << "audioEffects " << boolText("_audioEffects") << "\n";
    out << "positionedSounds " << boolText("_positionedSounds") << "\n";
    out << "windowed " << boolText("_windowed") << "\n";
    out << "vsyncOn " << boolText("_vsyncOn") << "\n";
    switch (getConfigInt("_texQuality"))
    {
    case 2:
        out << "maxLoadTextureSizeX 512\nmaxLoadTextureSizeY 512\n";
        break;
    case 1:
        out << "maxLoadTextureSizeX 256\nmaxLoadTextureSizeY 256\n";
        break;
    default:
        out << "maxLoadTextureSizeX 128\nmaxLoadTextureSizeY 128\n";
        break;
    }
    writeParticleLines(out, getConfigInt("_particleQuality"));
    switch (getConfigInt("_lightingQuality"))
    {
    case 2:
        out << "lighting true\nnormalMaps true\n";
        break;
    case 1:
        out << "lighting true\nnormalMaps false\n";
        break;
    default:
        out << "lighting false\nnormalMaps false\n";
        break;
    }
    out << "backShadows " << boolText("_shadows") << "\n";
    out << "bloomFilter " << boolText("_bloomFilter") << "\n";
    out << "motionBlur " << boolText("_motionBlur") << "\n";
    out << "waterReflections " << boolText("_reflections") << "\n";
    out << "distortions " << boolText("_distortions") << "\n";

    // A custom.cfg that cannot be written is silently kept as it was.
    pf_writeFileReplacing(perUserFile("custom.cfg"), out.str());

    globalConfig.clear();
    defaultConfig.clear();
}
