/*
 * Creates, draws, scrolls and leaves black screens of text. The caller holds the effect and the
 * font and passes them by reference, so creation fills them and destruction nulls them. A false
 * result from d_scrollTextScreen means that d_leaveTextScreen has already asked for another demo
 * and the caller's screen is over.
 */
#include "demos/d_textScreen.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_timer.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"

namespace
{
const int textPass = 1;
}

// The Debug texts go unused in the release build, which has no Debug events.
bool d_createTextScreen(g_renderSystem* renderSystem, const g_display* display,
                        [[maybe_unused]] const char* effectText, [[maybe_unused]] const char* fontText,
                        g_effect*& effect, g_font*& font)
{
    LOG_DEBUG(effectText);
    effect = d_createMainMenuEffect(renderSystem, display);
    // The font is not touched on this path, so it must hold null beforehand: d_destroyTextScreen
    // frees whatever non-null pointer it finds.
    if (!effect)
        return false;
    LOG_DEBUG(fontText);
    font = renderSystem->createFont(getConfigString("font_tm").c_str());
    if (!font)
    {
        LOG_ERROR("Invalid font returned from render system.");
        return false;
    }
    return true;
}

void d_destroyTextScreen(g_renderSystem* renderSystem, [[maybe_unused]] const char* fontText,
                         [[maybe_unused]] const char* effectText, g_effect*& effect, g_font*& font)
{
    LOG_DEBUG(fontText);
    if (font)
        renderSystem->destroyFont(font);
    font = nullptr;
    LOG_DEBUG(effectText);
    if (effect)
        renderSystem->destroyEffect(effect);
    effect = nullptr;
}

void d_beginTextScene(g_renderSystem* renderSystem, g_display* display, g_effect* effect)
{
    renderSystem->setRenderTarget(nullptr);
    display->clear(0, 0, 0, 255, true);
    renderSystem->beginScene(effect);
    renderSystem->setPass(textPass);
}

bool d_skipKeyReleased(const i_state* input)
{
    return input->wasKeyReleased(keyEscape) || input->wasKeyReleased(keySpace) || input->wasKeyReleased(keyEnter);
}

bool d_scrollTextScreen(const i_state* input, c_timer* timer, unsigned startTime, float startY,
                        float risePerMillisecond, float endY, const char* next, float& y)
{
    if (d_skipKeyReleased(input))
    {
        d_leaveTextScreen(next);
        return false;
    }
    // Measured from the start time and not added up per frame, so the speed does not depend on the
    // frame rate. With startY 600 and 0.05 per millisecond, 2000 ms give 600 - 100 = 500.
    unsigned elapsed = timer->getTime(false, false) - startTime;
    y = startY - risePerMillisecond * static_cast<float>(elapsed);
    if (y < endY)
    {
        d_leaveTextScreen(next);
        return false;
    }
    return true;
}

void d_leaveTextScreen(const char* next)
{
    // Returns before "skip_intro" is set, so leaving a screen in debug mode does not mark the
    // title sequence as seen.
    if (getConfigBool("debugMode"))
    {
        mainApp->changeDemo("Debug Menu");
        return;
    }
    setConfigBool("skip_intro", true);
    mainApp->changeDemo(next);
}
