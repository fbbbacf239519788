#include "demos/d_actorAnimationEditor.h"

#include "graphics/g_renderSystem.h"

namespace
{
const d_toolTexts texts = {"Actor Animation Editor", "effect_actorAnimationEditor", "Creating actor animation editor effect.", "Creating the default font for actor animation editor",
                           "Destroying default font for actor animation editor.", "Freeing custom effect for actor animation editor.", 20, 140,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit"}};
}

d_actorAnimationEditor::d_actorAnimationEditor() : d_tool(texts) {}

bool d_actorAnimationEditor::customSetup()
{
    return createEffectAndFont();
}

void d_actorAnimationEditor::customFrame()
{
    if (leaveOnEscape())
        return;
    beginDrawing();
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    m_renderSystem->endScene();
}

void d_actorAnimationEditor::customShutdown()
{
    destroyToolFont();
    destroyToolEffect();
}
