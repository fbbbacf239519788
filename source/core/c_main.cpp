#include "core/c_main.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "demos/d_baseDemo.h"
#include "platform/pf_testSeams.h"

#include <cstring>
#include <string>

c_main* mainApp = nullptr;

c_main::c_main(demoMaker makeDemos)
    : m_renderSystem(nullptr), m_currentDemo(nullptr), m_droppedDemo(nullptr), m_makeDemos(makeDemos)
{
}

c_main::c_main(const std::vector<d_baseDemo*>& demos)
    : m_renderSystem(nullptr), m_currentDemo(nullptr), m_droppedDemo(nullptr), m_givenDemos(demos),
      m_makeDemos(nullptr)
{
}

c_main::~c_main()
{
    deleteDemos();
}

bool c_main::createDemos()
{
    if (!m_makeDemos)
    {
        m_demos = m_givenDemos;
        return true;
    }
    bool made = m_makeDemos(m_madeDemos);
    m_demos.clear();
    for (const std::unique_ptr<d_baseDemo>& demo : m_madeDemos)
        m_demos.push_back(demo.get());
    return made;
}

bool c_main::setup()
{
    m_timer.limitFramesPerSecond(getConfigBool("limitFPS"), getConfigFloat("FPSlimit"));

    LOG_DEBUG("Getting render system.");
    m_renderSystem = m_display.getRenderSystem();
    if (!m_renderSystem)
    {
        LOG_ERROR("Invalid render system returned from display.");
        return false;
    }

    if (!createDemos())
        return false;

    setConfigBool("skip_intro", false);

    // A test's seams may name the demo to start on instead of a menu.
    pf_testSeams* seams = pf_installedTestSeams();
    std::string first = seams ? seams->firstDemo() : "";
    if (first.empty())
        first = getConfigBool("debugMode") ? "Debug Menu" : "Main Menu";
    m_currentDemo = findDemo(first.c_str());
    if (!m_currentDemo)
    {
        // A first demo that is not in the list ends the run as an unknown
        // name does at a switch.
        dropUnknownDemo();
        return true;
    }

    LOG_DEBUG("Setting up current demo.");
    if (!m_currentDemo->setup(&m_display, &m_timer, &m_inputState, m_renderSystem))
    {
        LOG_ERROR("Unable to setup current demo.");
        return false;
    }
    // A request made during that set-up is dropped.
    m_pendingName = "";
    return true;
}

d_baseDemo* c_main::findDemo(const char* name) const
{
    for (d_baseDemo* demo : m_demos)
        if (std::strcmp(demo->getName(), name) == 0)
            return demo;
    return nullptr;
}

void c_main::dropUnknownDemo()
{
    LOG_ERROR("Could not locate demo to change.");
    exitWithFailure();
    // The old demo stops running here; the shutdown at the run's end still
    // gives back what it holds.
    m_droppedDemo = m_currentDemo;
    m_currentDemo = nullptr;
    m_pendingName = "";
}

void c_main::frame()
{
    // Nothing runs after an exit was asked for: the demo that asked may
    // already have given back what its frame uses.
    if (exitRequested())
        return;
    if (m_pendingName != "")
    {
        d_baseDemo* next = findDemo(m_pendingName.c_str());
        if (!next)
        {
            dropUnknownDemo();
            return;
        }
        stopAllSounds();
        if (m_currentDemo)
            m_currentDemo->shutdown();
        m_currentDemo = next;
        if (!m_currentDemo->setup(&m_display, &m_timer, &m_inputState, m_renderSystem))
        {
            LOG_ERROR("Failed to create demo.");
            exitWithFailure();
            m_currentDemo->shutdown();
            m_currentDemo = nullptr;
        }
        // Requests made during that shutdown or set-up are dropped, and a
        // pass that switches runs no demo frame.
        m_pendingName = "";
        return;
    }
    if (m_currentDemo)
        m_currentDemo->frame();
}

void c_main::shutdown()
{
    if (m_currentDemo)
        m_currentDemo->shutdown();
    if (m_droppedDemo)
        m_droppedDemo->shutdown();
    m_currentDemo = nullptr;
    m_droppedDemo = nullptr;
    deleteDemos();
}

void c_main::deleteDemos()
{
    // Demos handed in stay their owner's; the made ones go in list order.
    for (std::unique_ptr<d_baseDemo>& demo : m_madeDemos)
        demo.reset();
    std::vector<std::unique_ptr<d_baseDemo>>().swap(m_madeDemos);
    std::vector<d_baseDemo*>().swap(m_demos);
}

void c_main::changeDemo(const char* name)
{
    LOG_DEBUG("Changing demo to");
    LOG_DEBUG(name ? name : "");
    m_pendingName = name ? name : "";
}
