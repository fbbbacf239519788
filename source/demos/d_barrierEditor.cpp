#include "demos/d_barrierEditor.h"

#include "graphics/g_renderSystem.h"

namespace
{
const d_toolTexts texts = {"Barrier Editor", "effect_barrierEditor", "Creating barrier editor effect.", "Creating the default font for barrier editor",
                           "Destroying default font for barrier editor.", "Freeing custom effect for barrier editor.", 600, 415,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit"}};
}

d_barrierEditor::d_barrierEditor() : d_tool(texts) {}

bool d_barrierEditor::customSetup()
{
    return createEffectAndFont();
}

void d_barrierEditor::customFrame()
{
    if (leaveOnEscape())
        return;
    beginDrawing();
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    m_renderSystem->endScene();
}

void d_barrierEditor::customShutdown()
{
    destroyToolFont();
    destroyToolEffect();
}
