#include "demos/d_actorCreator.h"

#include "graphics/g_renderSystem.h"

namespace
{
const d_toolTexts texts = {"Actor Creator", "effect_actorCreator", "Creating actor creator effect.", "Creating the default font for actor creator",
                           "Destroying default font for actor creator.", "Freeing custom effect for actor creator.", 20, 140,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit"}};
}

d_actorCreator::d_actorCreator() : d_tool(texts) {}

bool d_actorCreator::customSetup()
{
    return createEffectAndFont();
}

void d_actorCreator::customFrame()
{
    if (leaveOnEscape())
        return;
    beginDrawing();
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    m_renderSystem->endScene();
}

void d_actorCreator::customShutdown()
{
    destroyToolFont();
    destroyToolEffect();
}
