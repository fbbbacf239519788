/*
 * Reads the game's log back by searching its text for tags, without a full XML parser. The log is
 * flushed and read whole, parseLog cuts it into events, and the other functions filter or count
 * those. Calls on the game's own log read the file again each time, so they see what was logged
 * since.
 */
#include "support/logReader.h"

#include "core/c_logger.h"
#include "support/testFiles.h"

namespace
{
std::string unescapeXml(std::string s)
{
    // "&amp;" has to come last: "&amp;lt;" stands for the text "&lt;", and replacing the ampersand
    // first would turn it into "<".
    const char* from[] = {"&lt;", "&gt;", "&quot;", "&apos;", "&amp;"};
    const char* to[] = {"<", ">", "\"", "'", "&"};
    for (int i = 0; i < 5; ++i)
        for (size_t at = s.find(from[i]); at != std::string::npos; at = s.find(from[i], at + 1))
            s.replace(at, std::string(from[i]).size(), to[i]);
    return s;
}

// The text between <tag> and </tag> inside event; false when it has none.
bool field(const std::string& event, const std::string& tag, std::string& value)
{
    size_t start = event.find("<" + tag + ">");
    size_t end = event.find("</" + tag + ">");
    if (start == std::string::npos || end == std::string::npos)
        return false;
    // The 2 is for the angle brackets: "<type>" is 4 + 2 characters long.
    start += tag.size() + 2;
    value = event.substr(start, end - start);
    return true;
}

std::string currentLogText()
{
    logger.flush();
    return readTextFile(logger.getPath());
}
} // namespace

std::vector<loggedEvent> parseLog(const std::string& logText)
{
    std::vector<loggedEvent> events;
    for (size_t at = logText.find("<event>"); at != std::string::npos; at = logText.find("<event>", at + 1))
    {
        size_t end = logText.find("</event>", at);
        // An event without its end tag, as in a log cut short, ends the parse; the events before
        // it are kept.
        if (end == std::string::npos)
            break;
        std::string event = logText.substr(at, end - at);
        loggedEvent e;
        // An event lacking either field also ends the parse, so any later ones are left out.
        if (!field(event, "type", e.type) || !field(event, "message", e.message))
            break;
        e.message = unescapeXml(e.message);
        events.push_back(e);
    }
    return events;
}

std::vector<loggedEvent> readLog()
{
    return parseLog(currentLogText());
}

size_t logSize()
{
    return readLog().size();
}

std::vector<std::string> logMessages(const std::string& logText, const std::string& type)
{
    std::vector<std::string> messages;
    for (const loggedEvent& e : parseLog(logText))
        if (type.empty() || e.type == type)
            messages.push_back(e.message);
    return messages;
}

std::vector<std::string> currentLog(const std::string& type)
{
    return logMessages(currentLogText(), type);
}

std::vector<std::string> messagesOfType(const std::string& type, size_t skip)
{
    std::vector<std::string> out;
    std::vector<loggedEvent> events = readLog();
    // skip counts events of every type, so a logSize() taken earlier fits here; one past the end
    // gives an empty list.
    for (size_t i = skip; i < events.size(); ++i)
        if (events[i].type == type)
            out.push_back(events[i].message);
    return out;
}

int countLogged(const char* type, const char* message)
{
    int count = 0;
    for (const loggedEvent& e : readLog())
        if (e.type == type && (!message || e.message == message))
            ++count;
    return count;
}

int countLogged(const char* type, const std::string& message)
{
    // An empty string is not a null pointer, so it counts only events whose message is empty.
    return countLogged(type, message.c_str());
}
