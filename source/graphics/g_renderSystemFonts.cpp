#include "graphics/g_renderSystem.h"

#include "core/c_logger.h"

// Fonts arrive with the font class; until then no font can be made.
void g_renderSystem::deleteFont(g_font*) {}

g_font* g_renderSystem::createFont(const char*)
{
    LOG_DEBUG("Allocating memory for new font.");
    LOG_ERROR("Unable to allocate font memory.");
    return nullptr;
}

void g_renderSystem::destroyFont(g_font* font)
{
    if (!font)
        LOG_WARNING("Attempt to destroy null font.");
}

void g_renderSystem::renderText(g_font* font, const char*, float, float, unsigned char, unsigned char,
                                unsigned char, unsigned char)
{
    if (!font)
        LOG_WARNING("Attempt to draw null font text.");
}
