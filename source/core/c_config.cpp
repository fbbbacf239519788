#include "core/c_config.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/c_hardwareCheck.h"
#include "core/c_logger.h"
#include "core/c_messageBox.h"
#include "core/c_settingsFolder.h"
#include "core/c_string.h"
#include "platform/pf_folders.h"
#include "platform/pf_shell.h"
#include "platform/pf_termination.h"

// Made on first use and never destroyed, so a log event during static
// destruction (the logger's close) can still read "debugMode", whatever
// order the program's statics are built in.
configMap& globalConfig()
{
    static configMap* map = new configMap;
    return *map;
}

configMap& defaultConfig()
{
    static configMap* map = new configMap;
    return *map;
}

// Takes all the readings at once, so the getters need no parsing and a value may be read as any
// type. The readings must change together with the text, so assign through here.
void configValue::set(const std::string& newText)
{
    text = newText;
    intValue = stringToInt(text.c_str());
    floatValue = float(stringToFloat(text.c_str()));
    boolValue = stringToBool(text.c_str());
}

int getConfigInt(const char* key) { return globalConfig()[key].intValue; }
float getConfigFloat(const char* key) { return globalConfig()[key].floatValue; }
bool getConfigBool(const char* key) { return globalConfig()[key].boolValue; }
std::string getConfigString(const char* key) { return globalConfig()[key].text; }
void setConfigInt(const char* key, int value) { globalConfig()[key].set(intToString(value)); }
void setConfigFloat(const char* key, float value) { globalConfig()[key].set(floatToString(value)); }
void setConfigBool(const char* key, bool value) { globalConfig()[key].set(boolToString(value)); }
void setConfigString(const char* key, const char* value) { globalConfig()[key].set(value ? value : ""); }

int getDefaultConfigInt(const char* key) { return defaultConfig()[key].intValue; }
float getDefaultConfigFloat(const char* key) { return defaultConfig()[key].floatValue; }
bool getDefaultConfigBool(const char* key) { return defaultConfig()[key].boolValue; }
void setDefaultConfigInt(const char* key, int value) { defaultConfig()[key].set(intToString(value)); }
void setDefaultConfigFloat(const char* key, float value) { defaultConfig()[key].set(floatToString(value)); }
void setDefaultConfigBool(const char* key, bool value) { defaultConfig()[key].set(boolToString(value)); }

namespace
{
typedef std::vector<std::pair<std::string, std::string>> configPairs;

// The numbers whose users fail, stall or misbehave outside these bounds: a
// texture size the device cannot make, a particle pool too large to
// allocate, a cursor that stands still or a frame limit that waits for ever.
// A value outside its bounds keeps the one an earlier file gave, else the
// fallback (what the shipped files or the lowest tier of the profiler hold).
struct numberRule
{
    const char* key;
    double lowest, highest;
    bool whole;
    const char* fallback;
};

const numberRule numberRules[] = {
    {"maxLoadTextureSizeX", 1, 16384, true, "128"},
    {"maxLoadTextureSizeY", 1, 16384, true, "128"},
    // Render targets are at least the 800 by 600 of the picture.
    {"maxCreateTextureSizeX", 800, 16384, true, "800"},
    {"maxCreateTextureSizeY", 600, 16384, true, "600"},
    {"shadowSurfaceWidth", 1, 2048, true, "400"},
    {"shadowSurfaceHeight", 1, 2048, true, "300"},
    {"blurSurfaceWidth", 1, 2048, true, "400"},
    {"blurSurfaceHeight", 1, 2048, true, "300"},
    {"ps_rocket_numParticleGroups", 0, 100, true, "5"},
    {"ps_rocket_numParticlesPerGroup", 0, 500, true, "20"},
    {"ps_smoke_numParticleGroups", 0, 100, true, "5"},
    {"ps_smoke_numParticlesPerGroup", 0, 500, true, "20"},
    {"ps_blood_numParticleGroups", 0, 100, true, "5"},
    {"ps_blood_numParticlesPerGroup", 0, 500, true, "20"},
    {"ps_water_numParticleGroups", 0, 100, true, "5"},
    {"ps_water_numParticlesPerGroup", 0, 500, true, "20"},
    {"texQuality", 0, 2, true, "0"},
    {"particleQuality", 0, 3, true, "1"},
    {"lightingQuality", 0, 2, true, "0"},
    {"mouseSensitivity", 0.1, 10, false, "1.0"},
    {"FPSlimit", 10, 1000, false, "60"},
};

// Every key the profiler writes; a profile without one of them, or with one
// that does not read as its kind, is no profile.
const char* const profileKeys[] = {
    "maxLoadTextureSizeX", "maxLoadTextureSizeY", "maxCreateTextureSizeX", "maxCreateTextureSizeY",
    "ps_rocketFire", "ps_smoke", "ps_blood", "ps_water",
    "ps_rocket_numParticleGroups", "ps_rocket_numParticlesPerGroup",
    "ps_smoke_numParticleGroups", "ps_smoke_numParticlesPerGroup",
    "ps_blood_numParticleGroups", "ps_blood_numParticlesPerGroup",
    "ps_water_numParticleGroups", "ps_water_numParticlesPerGroup",
    "lighting", "normalMaps", "backShadows", "bloomFilter", "motionBlur", "waterReflections", "distortions",
    "texQuality", "particleQuality", "lightingQuality", "shadows", "reflections",
};

const numberRule* findRule(const std::string& key)
{
    for (const numberRule& rule : numberRules)
        if (key == rule.key)
            return &rule;
    return nullptr;
}

// The whole word must be the number: "5e2" reads as 5 as an int, "inf" and
// "nan" as no number at all here.
bool readsInRange(const std::string& text, const numberRule& rule)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double number = 0.0;
    if (rule.whole)
    {
        long long whole = 0;
        if (!(in >> whole))
            return false;
        number = double(whole);
    }
    else if (!(in >> number))
        return false;
    if (in.peek() != std::char_traits<char>::eof())
        return false;
    return std::isfinite(number) && number >= rule.lowest && number <= rule.highest;
}

std::string numberText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string notInRange(const numberRule& rule)
{
    return std::string("not ") + (rule.whole ? "a whole number" : "a number") + " from " +
           numberText(rule.lowest) + " to " + numberText(rule.highest);
}

bool readsAsBool(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return lower == "true" || lower == "false";
}

bool readPairs(const std::string& path, configPairs& pairs)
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
        pairs.emplace_back(key, value);
    }
    return true;
}

// A number its users cannot take is never stored, so it is neither used nor
// written back to custom.cfg.
void store(const std::string& key, const std::string& value, const std::string& path)
{
    const numberRule* rule = findRule(key);
    if (!rule || readsInRange(value, *rule))
    {
        globalConfig()[key].set(value);
        return;
    }
    auto earlier = globalConfig().find(key);
    bool kept = earlier != globalConfig().end() && readsInRange(earlier->second.text, *rule);
    if (!kept)
        globalConfig()[key].set(rule->fallback);
    std::string message = "Setting \"" + key + "\" in " + path + " is \"" + value + "\", " + notInRange(*rule) +
                          (kept ? "; keeping " : "; using ") + globalConfig()[key].text + ".";
    LOG_WARNING(message.c_str());
}

// What is wrong with a hardware profile, "" when nothing: the first key
// missing or bad, and how many more are.
std::string profileFault(const configPairs& pairs)
{
    std::string first;
    int more = 0;
    for (const char* key : profileKeys)
    {
        const std::string* value = nullptr;
        for (const auto& pair : pairs)
            if (pair.first == key)
                value = &pair.second;  // the last one wins, as when stored
        std::string fault;
        const numberRule* rule = findRule(key);
        if (!value)
            fault = std::string("has no \"") + key + "\"";
        else if (rule ? !readsInRange(*value, *rule) : !readsAsBool(*value))
            fault = std::string("holds \"") + key + " " + *value + "\", " +
                    (rule ? notInRange(*rule) : std::string("neither true nor false"));
        if (fault.empty())
            continue;
        if (first.empty())
            first = fault;
        else
            ++more;
    }
    if (!first.empty() && more > 0)
        first += " (and " + std::to_string(more) + " more keys are missing or bad)";
    return first;
}
}

bool readConfigFile(const std::string& path)
{
    configPairs pairs;
    if (!readPairs(path, pairs))
        return false;
    for (const auto& pair : pairs)
        store(pair.first, pair.second, path);
    return true;
}

namespace
{
// Only the width decides: up to 128 gives 0, 129 to 256 gives 1, anything larger 2. Saving turns
// the levels back into 128, 256 and 512, so a width of 1024 comes back as 512 in the next run.
int textureQuality(int maxLoadTextureSizeX)
{
    if (maxLoadTextureSizeX <= 128)
        return 0;
    if (maxLoadTextureSizeX <= 256)
        return 1;
    return 2;
}

// Only three combinations have a level of their own. Any other gives 0: rocket and smoke without
// blood, for instance, is saved as all four switched off.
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

// normalMaps counts only with lighting on; with lighting off, both are saved as false.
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
    // The reads below are the same in both cases, so the result depends on when this is called:
    // before custom.cfg for the defaults, after it for the user's values.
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

    // A profile that lacks a key or holds a bad value (a crash, a full disk
    // or a hand edit) is taken as none, or every start would fail the same way.
    const std::string profilePath = perUserFile("defaults.cfg");
    configPairs profile;
    bool profiled = readPairs(profilePath, profile);
    std::string fault = profiled ? profileFault(profile) : "";
    if (!fault.empty())
    {
        std::string message = "The hardware profile " + profilePath + " " + fault + "; it is made again.";
        LOG_WARNING(message.c_str());
    }
    if (!profiled || !fault.empty())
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
    for (const auto& pair : profile)
        store(pair.first, pair.second, profilePath);

    defaultConfig() = globalConfig();
    deriveUserKeys(true);

    readConfigFile(perUserFile("custom.cfg"));
    deriveUserKeys(false);

    if (!checkHardware())
        return 0;
    return 1;
}

namespace
{
// The reverse of particleQuality, with particle counts added: level 3 allows 15 x 50 = 750 for
// rocket and 500 for blood, level 2 gives 240 per system, level 1 gives 100. The counts are
// written even for a system that is switched off.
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
        // No counts are written at level 0, so the next run takes them from the files read before
        // custom.cfg.
        return;
    }
    for (int i = 0; i < 4; i++)
    {
        // The count keys say "rocket" where the switch says "rocketFire", so the two cannot share
        // one name.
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

    globalConfig().clear();
    defaultConfig().clear();
}
