#pragma once

#include <string>

struct d_playableLevelSettings;

// A playable level's log events in its own words: logged from its class's
// customSetup or customShutdown (whichever part does the work), with the
// level's name inside the texts that name it.
class d_levelEvents
{
public:
    explicit d_levelEvents(const d_playableLevelSettings& settings);

    void setup(int level, const char* message, const char* file, unsigned line) const;
    void shutdown(int level, const char* message, const char* file, unsigned line) const;
    // before + the level's name + after: "Creating " + "level 1" + " effect."
    std::string named(const char* before, const char* after) const;

private:
    const char* m_className;
    const char* m_logName;
};
