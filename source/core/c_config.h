#pragma once

#include <map>
#include <string>

// One stored configuration value with the readings taken from its text.
struct configValue
{
    std::string text;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;

    void set(const std::string& newText);
};

typedef std::map<std::string, configValue> configMap;

// Settings, resource keys and game progress. Looking up a missing key adds it
// with empty text.
configMap& globalConfig();
configMap& defaultConfig();

int getConfigInt(const char* key);
float getConfigFloat(const char* key);
bool getConfigBool(const char* key);
std::string getConfigString(const char* key);
void setConfigInt(const char* key, int value);
void setConfigFloat(const char* key, float value);
void setConfigBool(const char* key, bool value);
void setConfigString(const char* key, const char* value);

int getDefaultConfigInt(const char* key);
float getDefaultConfigFloat(const char* key);
bool getDefaultConfigBool(const char* key);
void setDefaultConfigInt(const char* key, int value);
void setDefaultConfigFloat(const char* key, float value);
void setDefaultConfigBool(const char* key, bool value);

// 1 success, 0 failure, 2 the profiler was started and the game must end quietly.
int setupGlobalConfig();
// Writes custom.cfg (temporary file, then rename) and empties both maps.
void shutdownGlobalConfig();

// Reads one file of key/value word pairs into globalConfig; false when it
// cannot be opened. A number its users cannot take (a texture size, a
// particle count, the mouse sensitivity, the frame limit) is not stored: the
// earlier value stays, and a Warning names the key, the file and the value.
bool readConfigFile(const std::string& path);
