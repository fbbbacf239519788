#include "demos/d_normalMapTester.h"

#include "graphics/g_renderSystem.h"

namespace
{
const d_toolTexts texts = {"Normal Map Tester", "effect_normalMapTester", "Creating normal map tester effect.", "Creating the default font for normal map tester",
                           "Destroying default font for normal map tester.", "Freeing custom effect for normal map tester.", 0, 0,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit"}};
}

d_normalMapTester::d_normalMapTester() : d_tool(texts) {}

bool d_normalMapTester::customSetup()
{
    return createEffectAndFont();
}

void d_normalMapTester::customFrame()
{
    if (leaveOnEscape())
        return;
    beginDrawing();
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    m_renderSystem->endScene();
}

void d_normalMapTester::customShutdown()
{
    destroyToolFont();
    destroyToolEffect();
}
