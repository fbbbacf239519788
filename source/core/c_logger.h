#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// The game's XML event log ("log.xml" in the per-user folder). One global
// instance, `logger`; it is opened by an explicit call from the entry point
// (after the single-instance check), so a second instance never touches the
// running one's log. Events logged before `open` are dropped.
class c_logger : public std::ofstream
{
public:
    enum { levelDebug = 0, levelWarning = 1, levelError = 2 };

    c_logger();
    ~c_logger();

    // Opens the log (truncating it), copies the stylesheet beside it and
    // writes the header and "Logger created".
    void open();
    // Writes the footer, closes the file and, after an Error, offers to show
    // the log. Called by the destructor too; the second call does nothing.
    void close();

    void log(int level, const char* sourceFile, const char* function, unsigned line, const char* message);
    void log(int level, const char* sourceFile, const char* function, unsigned line, const std::string& message)
    {
        log(level, sourceFile, function, line, message.c_str());
    }

    const std::string& getPath() const { return m_path; }
    bool errorLogged() const { return m_errorLogged; }
    uint32_t eventCount() const { return m_eventCounter; }

    // "bool c_main::changeDemo(const char*)" -> "c_main::changeDemo".
    static std::string functionName(const char* prettyFunction);

private:
    void writeEscaped(const char* text);

    uint32_t m_startTime;
    uint32_t m_eventCounter;
    bool m_errorLogged;
    bool m_opened;
    std::string m_path;
};

extern c_logger logger;

#define OSTV_LOG(level, message) \
    logger.log((level), __FILE__, c_logger::functionName(__PRETTY_FUNCTION__).c_str(), __LINE__, (message))

// The release build compiles Debug events out; their arguments are not evaluated.
#ifdef OSTV_RELEASE
#define LOG_DEBUG(message) ((void)0)
#else
#define LOG_DEBUG(message) OSTV_LOG(c_logger::levelDebug, message)
#endif
#define LOG_WARNING(message) OSTV_LOG(c_logger::levelWarning, message)
#define LOG_ERROR(message) OSTV_LOG(c_logger::levelError, message)
