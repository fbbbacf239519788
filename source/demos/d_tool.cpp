/*
 * Gives the content tools their common resources, input queries, drawing and dialogs. Creation
 * stops at the first failure, and each destroy step tests its pointer and nulls it, so these steps
 * can run after a partial setup or a second time. beginDrawing comes before any text, since
 * drawText relies on the open scene and on the pass the caller has set. Both dialog calls end in
 * afterDialog, which keeps input meant for the dialog from acting on the tool.
 */
#include "demos/d_tool.h"

#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_dialogs.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_font.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"

namespace
{
// The dialogs' filter: description and pattern, each ended by a NUL, the
// list ended by a second one.
std::string filterOf(const char* description, const char* pattern)
{
    // The NULs are pushed one by one because appending a C string stops at its first NUL. "Level"
    // with "*.lvl" becomes Level, NUL, *.lvl, NUL, NUL.
    std::string filter(description);
    filter.push_back('\0');
    filter += pattern;
    filter.push_back('\0');
    filter.push_back('\0');
    return filter;
}
}

// Only a reference to the texts is kept, so the table must outlive the tool; the waypoint editor
// passes a constant at namespace scope.
d_tool::d_tool(const d_toolTexts& texts) : m_texts(texts), m_effect(nullptr), m_font(nullptr)
{
    m_name = texts.name;
}

bool d_tool::createEffectAndFont()
{
    return createToolEffect() && createToolFont();
}

bool d_tool::createToolEffect()
{
    LOG_DEBUG(m_texts.creatingEffect);
    m_effect = m_renderSystem->createEffect(getConfigString(m_texts.effectKey).c_str());
    if (!m_effect)
    {
        LOG_ERROR("Invalid effect returned from render system.");
        return false;
    }
    d_setScreenSize(m_effect, m_display);
    return true;
}

bool d_tool::createToolFont()
{
    LOG_DEBUG(m_texts.creatingFont);
    m_font = m_renderSystem->createFont(getConfigString("font_timesNewRoman").c_str());
    if (!m_font)
    {
        LOG_ERROR("Invalid font returned from render system.");
        return false;
    }
    return true;
}

void d_tool::destroyToolFont()
{
    if (!m_font)
        return;
    LOG_DEBUG(m_texts.destroyingFont);
    m_renderSystem->destroyFont(m_font);
    m_font = nullptr;
}

void d_tool::destroyToolEffect()
{
    if (!m_effect)
        return;
    LOG_DEBUG(m_texts.freeingEffect);
    m_renderSystem->destroyEffect(m_effect);
    m_effect = nullptr;
}

void d_tool::giveBack(g_surface*& surface, [[maybe_unused]] const char* event)
{
    if (!surface)
        return;
    LOG_DEBUG(event);
    m_renderSystem->destroySurface(surface);
    surface = nullptr;
}

void d_tool::giveBack(g_mesh*& mesh, [[maybe_unused]] const char* event)
{
    if (!mesh)
        return;
    LOG_DEBUG(event);
    m_renderSystem->destroyMesh(mesh);
    mesh = nullptr;
}

bool d_tool::leaveOnEscape()
{
    if (!released(keyEscape))
        return false;
    mainApp->changeDemo("Debug Menu");
    return true;
}

bool d_tool::released(unsigned char key) const
{
    return m_inputState->wasKeyReleased(key);
}

bool d_tool::held(unsigned char key) const
{
    return m_inputState->isKeyDown(key);
}

bool d_tool::clicked(int button) const
{
    return m_inputState->wasMouseButtonReleased(button);
}

void d_tool::beginDrawing()
{
    m_display->clear(255, 200, 150, 255, true);
    m_renderSystem->beginScene(m_effect);
}

void d_tool::drawText(const char* text, float x, float y)
{
    m_renderSystem->renderText(m_font, text, x, y, 255, 0, 0, 255);
}

void d_tool::drawNameAndHelp()
{
    drawText(m_texts.name, 0, 0);
    drawText("Controls", m_texts.helpX, m_texts.helpY);
    // With helpY at 430 the heading stands at 430, and nine lines run from 460 to 460 + 8 * 15 =
    // 580.
    float y = m_texts.helpY + 30;
    for (const char* line : m_texts.help)
    {
        drawText(line, m_texts.helpX, y);
        y += 15;
    }
}

bool d_tool::askOpen(c_string& path, const char* title, const char* description, const char* pattern)
{
    // Overwritten before the dialog opens, so the caller's earlier path is gone even when the user
    // cancels. The filter is a temporary string that lives until the dialog call has returned.
    path = "";
    bool chosen = g_openDialog(path, title, filterOf(description, pattern).c_str());
    afterDialog();
    return chosen;
}

bool d_tool::askSave(c_string& path, const char* title, const char* description, const char* pattern)
{
    path = "";
    bool chosen = g_saveDialog(path, title, filterOf(description, pattern).c_str());
    afterDialog();
    return chosen;
}

void d_tool::afterDialog()
{
    m_inputState->dropEdgesUntilPressed();
}
