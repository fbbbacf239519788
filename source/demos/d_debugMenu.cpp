/*
 * Shows a list of demos and switches to one when its key is released. Drawing and input walk the
 * same table, so the order on screen is the order of testing. customFrame handles Escape first,
 * then the table, then draws; the switch itself is left to the application object.
 */
#include "demos/d_debugMenu.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_font.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"

#include <cstring>
#include <string>

namespace
{
const int textPass = 1;
}

// The key code and its label are separate values that nothing checks against each other, so change
// them together. The demo name is both the text shown and the name requested.
const d_debugMenu::entry d_debugMenu::entries[] = {
    {2, "1", "Actor Animation Editor"},
    {3, "2", "Normal Map Tester"},
    {4, "3", "Actor Creator"},
    {5, "4", "Barrier Editor"},
    {6, "5", "Object Editor"},
    {7, "6", "Background Editor"},
    {8, "7", "Barrier Placer"},
    {9, "8", "Object Placer"},
    {10, "9", "Foreground Editor"},
    {11, "0", "Waypoint Editor"},
    {30, "A", "Sample Level"},
    {48, "B", "Level 1"},
    {46, "C", "Main Menu"},
    {32, "D", "Level Debugger"},
    {18, "E", "Level 2"},
    {33, "F", "Credits"},
    {34, "G", "Intro"},
    {35, "H", "Ending"},
};
const int d_debugMenu::entryCount = sizeof(entries) / sizeof(entries[0]);

d_debugMenu::d_debugMenu() : m_effect(nullptr), m_font(nullptr)
{
    m_name = "Debug Menu";
}

bool d_debugMenu::customSetup()
{
    LOG_DEBUG("Creating debug menu effect.");
    m_effect = m_renderSystem->createEffect(getConfigString("effect_debugMenu").c_str());
    if (!m_effect)
    {
        LOG_ERROR("Invalid effect returned from render system.");
        return false;
    }
    d_setScreenSize(m_effect, m_display);

    LOG_DEBUG("Creating the default font for debug menu.");
    m_font = m_renderSystem->createFont(getConfigString("font_timesNewRoman").c_str());
    if (!m_font)
    {
        LOG_ERROR("Invalid font returned from render system.");
        return false;
    }
    return true;
}

void d_debugMenu::customFrame()
{
    // Escape wins over other keys released in the same frame, and nothing is drawn after it.
    if (m_inputState->wasKeyReleased(keyEscape))
    {
        mainApp->exit();
        return;
    }
    // The loop does not stop at a match: two keys released in one frame make two requests, in
    // table order.
    for (int i = 0; i < entryCount; ++i)
    {
        if (!m_inputState->wasKeyReleased(entries[i].key))
            continue;
        // A new game from here starts fresh.
        if (std::strcmp(entries[i].demo, "Level 1") == 0 || std::strcmp(entries[i].demo, "Level 2") == 0)
        {
            // Stored before the change is requested, so the level finds fresh values. The names
            // are compared as text, so renaming a level in the table alone would skip this.
            setConfigInt("numLives", 3);
            setConfigInt("difficulty", 0);
            setConfigInt("score", 0);
        }
        mainApp->changeDemo(entries[i].demo);
    }
    draw();
}

void d_debugMenu::draw()
{
    m_display->clear(255, 200, 150, 255, true);
    m_renderSystem->beginScene(m_effect);
    m_renderSystem->setPass(textPass);
    m_renderSystem->renderText(m_font, "Debug Menu", 0, 0, 0, 0, 0, 255);
    m_renderSystem->renderText(m_font, "Controls", 0, 50, 0, 0, 0, 255);
    m_renderSystem->renderText(m_font, "Escape - Exit", 0, 80, 0, 0, 0, 255);
    for (int i = 0; i < entryCount; ++i)
    {
        // Lines are 15 pixels apart from 95 down: the first entry stands at 95 and the eighteenth
        // at 95 + 15 * 17 = 350.
        std::string line = std::string(entries[i].label) + " - " + entries[i].demo;
        m_renderSystem->renderText(m_font, line.c_str(), 0, 95.0f + 15.0f * i, 0, 0, 0, 255);
    }
    m_renderSystem->endScene();
}

// Either pointer may be null when customSetup stopped early. Both are cleared afterwards, so a
// second shutdown without a setup in between destroys nothing twice.
void d_debugMenu::customShutdown()
{
    LOG_DEBUG("Destroying default font for debug menu.");
    if (m_font)
        m_renderSystem->destroyFont(m_font);
    LOG_DEBUG("Freeing custom effect for debug menu.");
    if (m_effect)
        m_renderSystem->destroyEffect(m_effect);
    m_font = nullptr;
    m_effect = nullptr;
}
