#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "platform/pf_messageBox.h"
#include "physics/p_scene.h"

// Opens the game's log in the test's own per-user folder, so tests can count
// the events a call logged. The exit prompt after an Error is answered "No".
inline void openTestLog()
{
    pf_recordMessageBoxes(pf_resultNo);
    logger.open();
}

// Events of a type ("Error", "Warning", "Debug") logged so far, optionally
// only those with a given message.
inline int countLogged(const char* type, const char* message = nullptr)
{
    logger.flush();
    std::ifstream in(logger.getPath());
    std::stringstream text;
    text << in.rdbuf();
    std::string log = text.str();
    std::string typeTag = std::string("<type>") + type + "</type>";
    int count = 0;
    for (size_t at = log.find(typeTag); at != std::string::npos; at = log.find(typeTag, at + 1))
    {
        if (!message)
        {
            ++count;
            continue;
        }
        size_t start = log.find("<message>", at);
        size_t end = log.find("</message>", at);
        if (start != std::string::npos && end != std::string::npos &&
            log.compare(start + 9, end - start - 9, message) == 0)
            ++count;
    }
    return count;
}

// A file in the test's private folder holding the given text.
inline std::string writeFixture(const char* name, const std::string& text)
{
    const char* home = std::getenv("XDG_DATA_HOME");
    std::string path = std::string(home ? home : "/tmp") + "/" + name;
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return path;
}

// The tools' scene: gravity (0, 1200), drag 50, three passes.
inline bool createToolScene(p_scene& scene, bool useTree = false, int iterations = 3)
{
    return scene.create(useTree, vector2(0.0f, 1200.0f), 50.0f, iterations,
                        rect(-10000.0f, -10000.0f, 10000.0f, 10000.0f));
}

// A timer stepping at exactly dt seconds.
inline c_timer fixedTimer(double dt)
{
    c_timer timer;
    timer.setFrameTime(dt);
    return timer;
}
