/*
 * Logs on behalf of a level class, building the function name from the class name in the settings.
 * Callers pass their own file and line, because __LINE__ taken here would name this code instead.
 */
#include "demos/d_levelEvents.h"

#include "core/c_factory.h"
#include "demos/d_playableLevelSettings.h"

// Only the pointers are kept, so the text behind them must outlive this object.
d_levelEvents::d_levelEvents(const d_playableLevelSettings& settings)
    : m_className(settings.className), m_logName(settings.logName)
{
}

void d_levelEvents::setup(int level, const char* message, const char* file, unsigned line) const
{
    c_logSite{file, std::string(m_className) + "::customSetup", line}.log(level, message);
}

void d_levelEvents::shutdown(int level, const char* message, const char* file, unsigned line) const
{
    c_logSite{file, std::string(m_className) + "::customShutdown", line}.log(level, message);
}

std::string d_levelEvents::named(const char* before, const char* after) const
{
    return std::string(before) + m_logName + after;
}
