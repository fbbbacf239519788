#include "demos/d_objectEditor.h"

#include "graphics/g_renderSystem.h"

namespace
{
const d_toolTexts texts = {"Object Editor", "effect_objectEditor", "Creating object editor effect.", "Creating the default font for object editor",
                           "Destroying default font for object editor.", "Freeing custom effect for object editor.", 550, 325,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit"}};
}

d_objectEditor::d_objectEditor() : d_tool(texts) {}

bool d_objectEditor::customSetup()
{
    return createEffectAndFont();
}

void d_objectEditor::customFrame()
{
    if (leaveOnEscape())
        return;
    beginDrawing();
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    m_renderSystem->endScene();
}

void d_objectEditor::customShutdown()
{
    destroyToolFont();
    destroyToolEffect();
}
