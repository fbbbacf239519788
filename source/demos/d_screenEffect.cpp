/*
 * Creates the title screens' effect from a configured file and hands effects the display size as
 * shader constants.
 */
#include "demos/d_screenEffect.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"

void d_setScreenSize(g_effect* effect, const g_display* display)
{
    float width = static_cast<float>(display->getWidth());
    float height = static_cast<float>(display->getHeight());
    // At 800 by 600 the halves are 400 and 300 and the inverses 0.00125 and about 0.00167; neither
    // dimension may be zero.
    effect->setFloat("halfWidth", width / 2.0f);
    effect->setFloat("halfHeight", height / 2.0f);
    effect->setFloat("inverseWidth", 1.0f / width);
    effect->setFloat("inverseHeight", 1.0f / height);
}

g_effect* d_createMainMenuEffect(g_renderSystem* renderSystem, const g_display* display)
{
    const char* key = getConfigBool("high_shader_ver") ? "effect_mainMenu_20" : "effect_mainMenu_11";
    g_effect* effect = renderSystem->createEffect(getConfigString(key).c_str());
    if (!effect)
    {
        LOG_ERROR("Invalid effect returned from render system.");
        return nullptr;
    }
    // Runs only after the null test, because it writes through the effect.
    d_setScreenSize(effect, display);
    return effect;
}
