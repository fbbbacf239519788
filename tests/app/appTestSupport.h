#pragma once

// Shared pieces of the application tests: a scripted demo that writes what
// happens to it into a journal, log reading, and the quit message.

#include "core/c_logger.h"
#include "demos/d_baseDemo.h"
#include "platform/pf_window.h"
#include "support/logReader.h"
#include "support/testFiles.h"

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

// Whether the quit message is among those waiting in the thread's queue.
inline bool quitPosted()
{
    pf_message message;
    while (pf_peekMessage(message))
        if (message.type == pf_msgQuit)
            return true;
    return false;
}
