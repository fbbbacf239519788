/*
 * Handles the life of fonts and the drawing of text for the render system. A font is allocated,
 * loaded through this render system and listed in m_fonts only on success; destroyFont returns its
 * pages, takes it off the list and deletes it.
 */
#include "graphics/g_renderSystem.h"

#include <new>

#include "core/c_logger.h"
#include "graphics/g_font.h"

// Deletes the object alone and leaves m_fonts as it is.
void g_renderSystem::deleteFont(g_font* font)
{
    delete font;
}

g_font* g_renderSystem::createFont(const char* fileName)
{
    LOG_DEBUG("Allocating memory for new font.");
    g_font* font = new (std::nothrow) g_font;
    if (!font)
    {
        LOG_ERROR("Unable to allocate font memory.");
        return nullptr;
    }
    LOG_DEBUG("Loading font.");
    // A null name takes the same failure path, so font->destroy has to cope with a font that
    // loaded nothing.
    if (!fileName || !font->create(fileName, this))
    {
        LOG_ERROR("Failed to load new font.");
        // Gives back the pages it had already loaded.
        font->destroy(this);
        delete font;
        return nullptr;
    }
    m_fonts.push_back(font);
    return font;
}

void g_renderSystem::destroyFont(g_font* font)
{
    if (!font)
    {
        LOG_WARNING("Attempt to destroy null font.");
        return;
    }
    LOG_DEBUG("Destroying font.");
    font->destroy(this);
    // Only a font found in the list is deleted.
    if (!removeFromList(m_fonts, font))
    {
        LOG_WARNING("Could not locate font in managed list.");
        return;
    }
    delete font;
}

void g_renderSystem::renderText(g_font* font, const char* text, float x, float y, unsigned char r,
                                unsigned char g, unsigned char b, unsigned char a)
{
    if (!font)
    {
        LOG_WARNING("Attempt to draw null font text.");
        return;
    }
    if (!m_device || !m_sceneActive || !text)
        return;
    font->renderText(text, x, y, r, g, b, a, m_device, this);
}
