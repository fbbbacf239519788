#pragma once

// Shared pieces of the application tests: a scripted demo that writes what
// happens to it into a journal, log reading, and the quit message.

#include "core/c_logger.h"
#include "demos/d_baseDemo.h"
#include "platform/pf_window.h"
#include "testFiles.h"

#include <functional>
#include <string>
#include <vector>

class testDemo : public d_baseDemo
{
public:
    testDemo(const char* name, std::vector<std::string>& journal) : m_journal(journal) { m_name = name; }

    bool setupResult = true;
    std::function<void()> onSetup, onFrame, onShutdown;

protected:
    bool customSetup() override
    {
        note("setup");
        if (onSetup)
            onSetup();
        return setupResult;
    }
    void customFrame() override
    {
        note("frame");
        if (onFrame)
            onFrame();
    }
    void customShutdown() override
    {
        note("shutdown");
        if (onShutdown)
            onShutdown();
    }

private:
    void note(const char* what) { m_journal.push_back(std::string(getName()) + " " + what); }

    std::vector<std::string>& m_journal;
};

// The messages of the log's events of one type ("Debug", "Warning",
// "Error"), or of every type when type is empty, in order.
inline std::vector<std::string> logMessages(const std::string& logText, const std::string& type = "")
{
    std::vector<std::string> messages;
    size_t at = 0;
    while ((at = logText.find("<event", at)) != std::string::npos)
    {
        size_t end = logText.find("</event>", at);
        if (end == std::string::npos)
            break;
        std::string event = logText.substr(at, end - at);
        at = end;
        if (!type.empty() && event.find("<type>" + type + "</type>") == std::string::npos)
            continue;
        size_t m = event.find("<message>");
        size_t mEnd = event.find("</message>");
        if (m != std::string::npos && mEnd != std::string::npos)
            messages.push_back(event.substr(m + 9, mEnd - m - 9));
    }
    return messages;
}

inline std::vector<std::string> currentLog(const std::string& type = "")
{
    logger.flush();
    return logMessages(readTextFile(logger.getPath()), type);
}

// Whether the quit message is among those waiting in the thread's queue.
inline bool quitPosted()
{
    pf_message message;
    while (pf_peekMessage(message))
        if (message.type == pf_msgQuit)
            return true;
    return false;
}
