/*
 * Shows the final score for a fixed time, or until a skip key is released, and then asks for the
 * credits. customSetup notes the start time, and customFrame measures against it while it draws
 * the two lines.
 */
#include "demos/d_ending.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "demos/d_textScreen.h"
#include "graphics/g_renderSystem.h"

#include <string>

namespace
{
// Milliseconds. The test is strictly greater, so a frame at exactly 7000 still stays.
const unsigned showFor = 7000;
}

d_ending::d_ending() : m_effect(nullptr), m_startTime(0), m_font(nullptr)
{
    m_name = "Ending";
}

bool d_ending::customSetup()
{
    if (!d_createTextScreen(m_renderSystem, m_display, "Creating ending effect.",
                            "Creating the default font for ending.", m_effect, m_font))
        return false;
    // Refreshed after the effect and font are made, so that their loading does not shorten the
    // screen.
    m_startTime = m_timer->getTime(true, false);
    return true;
}

void d_ending::customFrame()
{
    // The credits follow in debug mode too; this frame is still drawn.
    if (m_timer->getTime(false, false) - m_startTime > showFor || d_skipKeyReleased(m_inputState))
        mainApp->changeDemo("Credits");

    // The score is read from the config in each frame, so it has to survive the switch from the
    // level to this screen.
    std::string line = "Tobias escapes from the island with " + std::to_string(getConfigInt("score")) +
                       " treasure chests.";
    d_beginTextScene(m_renderSystem, m_display, m_effect);
    m_renderSystem->renderText(m_font, line.c_str(), 135.0f, 200.0f, 130, 130, 100, 255);
    m_renderSystem->renderText(m_font, "The End", 350.0f, 400.0f, 130, 100, 100, 255);
    m_renderSystem->endScene();
}

void d_ending::customShutdown()
{
    stopAllSounds();
    d_destroyTextScreen(m_renderSystem, "Destroying default font for ending.", "Freeing custom effect for ending.",
                        m_effect, m_font);
    m_startTime = 0;
}
