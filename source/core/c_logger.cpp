/*
 * Turns log calls into an XML file, written one event at a time between a header and a footer.
 * m_opened gates the work: log and close return at once while it is false, so open has to come
 * first and close does its work once per open. log numbers and times an event, picks its type word
 * and passes the free text through writeEscaped, which keeps the markup well formed. An Error also
 * sets a flag that close reads when deciding whether to offer the file.
 */
#include "core/c_logger.h"

#include <cstring>

#include "core/c_config.h"
#include "platform/pf_clock.h"
#include "platform/pf_folders.h"
#include "platform/pf_messageBox.h"
#include "platform/pf_shell.h"

// Its construction needs nothing else; what its close at exit reads (the
// configuration maps, a test's seams) is made on first use and never
// destroyed, so the order the program's statics are built in does not matter.
c_logger logger;

c_logger::c_logger()
    : m_startTime(0), m_eventCounter(0), m_errorLogged(false), m_opened(false)
{
}

c_logger::~c_logger()
{
    close();
}

void c_logger::open()
{
    // A second open would truncate the events already written.
    if (m_opened)
        return;
    // Set even when the file cannot be created: events are then still counted and an Error still
    // remembered, while writes to the failed stream go nowhere.
    m_opened = true;
    m_eventCounter = 0;
    m_errorLogged = false;

    std::string folder = pf_userFolder();
    if (!folder.empty())
    {
        pf_copyFileNoOverwrite("base/logs/log.xsl", folder + "log.xsl");
        m_path = folder + "log.xml";
    }
    else
        m_path = "base/logs/log.xml";

    // Qualified because this class's own open hides the stream's.
    std::ofstream::open(m_path, std::ios::out | std::ios::trunc);
    if (!is_open())
    {
        pf_messageBox(nullptr, "Uh Oh",
                      "Failed to create log file. You may not have permission\n"
                      "to create log files in this directory. This application\n"
                      "will continue to run, but if errors occur, you will not\n"
                      "be able to view them. Sorry",
                      pf_buttonsOk);
    }

    *this << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" << std::endl;
    *this << "<?xml-stylesheet type=\"text/xsl\" href=\"log.xsl\"?>" << std::endl;
    *this << "<log>" << std::endl;
    *this << "<events>" << std::endl;

    // Taken before the first event, whose elapsed time is measured from it.
    m_startTime = pf_milliseconds();
#ifndef OSTV_RELEASE
    log(levelDebug, __FILE__, "c_logger::c_logger", __LINE__, "Logger created");
#endif
}

void c_logger::close()
{
    if (!m_opened)
        return;
#ifndef OSTV_RELEASE
    // Has to come before m_opened is cleared, or log would drop it.
    log(levelDebug, __FILE__, "c_logger::~c_logger", __LINE__, "Shutting down logger");
#endif
    *this << "</events>" << std::endl;
    *this << "</log>" << std::endl;
    // Read before the stream is closed, since is_open is false afterwards.
    bool wasOpen = is_open();
    std::ofstream::close();
    m_opened = false;

    // Only a log that exists is worth offering.
    if (m_errorLogged && wasOpen)
    {
        int answer = pf_messageBox(nullptr, "Uh oh.", "Errors occured. Would you like to view the log file?",
                                   pf_buttonsYesNo);
        // The document is opened only after a Yes, so a No also skips the message below.
        if (answer == pf_resultYes && !pf_openDocument(m_path))
        {
            // No program takes XML files here: say where the log is instead.
            std::string where = !m_path.empty() && m_path[0] == '/' ? m_path : pf_currentDirectory() + "/" + m_path;
            std::string text = "The log file could not be opened. You will find it at\n" + where;
            pf_messageBox(nullptr, "Uh oh.", text.c_str(), pf_buttonsOk);
        }
    }
}

void c_logger::log(int level, const char* sourceFile, const char* function, unsigned line, const char* message)
{
    if (!m_opened)
        return;
    if (level == levelWarning && getConfigBool("debugMode"))
        return;

    // Unsigned subtraction stays right if the millisecond counter wraps once. For 3725250 ms the
    // next lines give 1 hr, 2 min (125250 / 60000), 5 s (5250 / 1000) and 250 ms.
    uint32_t elapsed = pf_milliseconds() - m_startTime;
    uint32_t hours = elapsed / 3600000u;
    uint32_t minutes = (elapsed - hours * 3600000u) / 60000u;
    uint32_t seconds = (elapsed - (hours * 60u + minutes) * 60000u) / 1000u;
    uint32_t milliseconds = elapsed % 1000u;

    // Counted only past the checks above, so dropped events leave no gap in the ids; the first is
    // 1.
    m_eventCounter++;
    if (level == levelError)
        m_errorLogged = true;

    const char* type = "Undefined";
    if (level == levelDebug)
        type = "Debug";
    else if (level == levelWarning)
        type = "Warning";
    else if (level == levelError)
        type = "Error";

    // Ends up after the last separator of either kind: "source/core/c_main.cpp" is logged as
    // "c_main.cpp".
    const char* file = sourceFile ? sourceFile : "";
    for (const char* c = file; *c; c++)
    {
        if (*c == '/' || *c == '\\')
            file = c + 1;
    }

    *this << "<event>" << std::endl;
    *this << "<id>" << m_eventCounter << "</id>" << std::endl;
    *this << "<type>" << type << "</type>" << std::endl;
    *this << "<time>" << hours << "hr " << minutes << "min " << seconds << "s " << milliseconds << "ms</time>"
          << std::endl;
    *this << "<file>";
    writeEscaped(file);
    *this << "</file>" << std::endl;
    *this << "<function>";
    writeEscaped(function);
    *this << "</function>" << std::endl;
    *this << "<line>" << line << "</line>" << std::endl;
    *this << "<message>";
    writeEscaped(message);
    *this << "</message>" << std::endl;
    *this << "</event>" << std::endl;
}

void c_logger::writeEscaped(const char* text)
{
    if (!text)
        return;
    // Read as unsigned so that bytes from 0x80 up are not negative, which would pass the control
    // character test below and index digits out of range.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++)
    {
        switch (*c)
        {
        case '&':
            *this << "&amp;";
            break;
        case '<':
            *this << "&lt;";
            break;
        case '>':
            *this << "&gt;";
            break;
        default:
            // XML 1.0 allows no control characters but tab, line feed and
            // carriage return, not even as references: show them as "\xNN".
            if (*c < 0x20 && *c != '\t' && *c != '\n' && *c != '\r')
            {
                // High four bits first, then the low four: byte 0x1B gives '1' and 'B'.
                static const char digits[] = "0123456789ABCDEF";
                *this << "\\x" << digits[*c >> 4] << digits[*c & 15];
            }
            else
                put(char(*c));
            break;
        }
    }
}

std::string c_logger::functionName(const char* prettyFunction)
{
    if (!prettyFunction)
        return "";
    std::string text = prettyFunction;
    // Cut the parameter list: the first '(' that is not part of "operator()".
    size_t open = text.find('(');
    // The name "operator()" holds a '(' of its own at offset 8, so the search resumes past its ten
    // characters to find the parameter list.
    size_t op = text.find("operator()");
    if (op != std::string::npos && open == op + 8)
        open = text.find('(', op + 10);
    if (open != std::string::npos)
        text.erase(open);
    // Drop the return type: everything up to the last space outside templates.
    int depth = 0;
    // Index where the name begins. In "std::map<int, int> c_main::f" the space after the comma is
    // at depth 1 and is passed over, leaving "c_main::f".
    size_t start = 0;
    for (size_t i = 0; i < text.size(); i++)
    {
        if (text[i] == '<')
            depth++;
        else if (text[i] == '>')
            depth--;
        else if (text[i] == ' ' && depth == 0)
            start = i + 1;
    }
    text.erase(0, start);
    // A helper in an unnamed namespace is logged by its own name.
    const std::string unnamed = "{anonymous}::";
    // The search resumes at the same index because the erase moved the following text there.
    for (size_t at = text.find(unnamed); at != std::string::npos; at = text.find(unnamed, at))
        text.erase(at, unnamed.size());
    return text;
}
