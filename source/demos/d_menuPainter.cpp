#include "demos/d_menuPainter.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "maths/rect.h"

namespace
{
// The passes of the main-menu effect.
enum pass { textPass = 1, stagePass = 2, landscapePass = 3, cloudsPass = 4, flatPass = 5 };
const int stageSize[2] = {800, 600};
const float screenWidth = 800.0f;
const float screenHeight = 600.0f;
}

d_menuPainter::d_menuPainter()
    : m_renderSystem(nullptr), m_display(nullptr), m_effect(nullptr), m_fonts{nullptr, nullptr, nullptr},
      m_quad(nullptr), m_currentStageSurface(nullptr), m_nextStageSurface(nullptr), m_landscape(nullptr),
      m_clouds(nullptr)
{
}

bool d_menuPainter::create(g_renderSystem* renderSystem, g_display* display)
{
    m_renderSystem = renderSystem;
    m_display = display;
    LOG_DEBUG("Creating main menu effect.");
    m_effect = d_createMainMenuEffect(m_renderSystem, m_display);
    if (!m_effect || !createFonts())
        return false;
    LOG_DEBUG("Creating rectangle mesh for main menu transitions.");
    m_quad = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, 1.0f, 1.0f), 0xFFFFFFFFu);
    if (!m_quad)
    {
        LOG_ERROR("Failed to create rectangle mesh for main menu transitions.");
        return false;
    }
    return createPictures();
}

bool d_menuPainter::createFonts()
{
    const struct
    {
        const char* debugText;
        const char* key;
    } fonts[] = {
        {"Creating the default font for main menu.", "font_tm"},
        {"Creating the second font for main menu.", "font_tm2"},
        {"Creating the third font for main menu.", "font_tm3"},
    };
    for (int i = 0; i < 3; ++i)
    {
        LOG_DEBUG(fonts[i].debugText);
        m_fonts[i] = m_renderSystem->createFont(getConfigString(fonts[i].key).c_str());
        if (!m_fonts[i])
        {
            LOG_ERROR("Invalid font returned from render system.");
            return false;
        }
    }
    return true;
}

bool d_menuPainter::createPictures()
{
    // The two stages are drawn into; the landscape and clouds are read from
    // their files (key).
    const struct
    {
        const char* debugText;
        const char* key;
        const char* errorText;
        g_surface** surface;
    } pictures[] = {
        {"Creating current stage surface for main menu.", nullptr,
         "Failed to create current stage surface for main menu.", &m_currentStageSurface},
        {"Creating next stage surface for main menu.", nullptr, "Failed to create next stage surface for main menu.",
         &m_nextStageSurface},
        {"Loading background landscape for main menu.", "surf_mainmenu_background_landscape",
         "Failed to load background landscape.", &m_landscape},
        {"Loading background clouds for main menu.", "surf_mainmenu_background_clouds",
         "Failed to load background clouds.", &m_clouds},
    };
    for (const auto& p : pictures)
    {
        LOG_DEBUG(p.debugText);
        *p.surface = p.key ? m_renderSystem->createSurfaceFromFile(getConfigString(p.key).c_str(), 0)
                           : m_renderSystem->createSurfaceAsRenderTarget(stageSize[0], stageSize[1], false);
        if (!*p.surface)
        {
            LOG_ERROR(p.errorText);
            return false;
        }
    }
    return true;
}

void d_menuPainter::release()
{
    const struct
    {
        const char* debugText;
        g_surface** surface;
    } surfaces[] = {
        {"Destroying background landscape.", &m_landscape},
        {"Destroying background clouds.", &m_clouds},
        {"Destroying next stage surface for main menu.", &m_nextStageSurface},
        {"Destroying current stage surface for main menu.", &m_currentStageSurface},
    };
    for (const auto& s : surfaces)
    {
        LOG_DEBUG(s.debugText);
        if (*s.surface)
            m_renderSystem->destroySurface(*s.surface);
        *s.surface = nullptr;
    }
    LOG_DEBUG("Destroying main menu rectangle mesh.");
    if (m_quad)
        m_renderSystem->destroyMesh(m_quad);
    m_quad = nullptr;
    [[maybe_unused]] const char* fontTexts[3] = {"Destroying default font for main menu.", "Destroying second font for main menu.",
                                "Destroying third font for main menu."};
    for (int i = 2; i >= 0; --i)
    {
        LOG_DEBUG(fontTexts[i]);
        if (m_fonts[i])
            m_renderSystem->destroyFont(m_fonts[i]);
        m_fonts[i] = nullptr;
    }
    LOG_DEBUG("Freeing custom effect for main menu.");
    if (m_effect)
        m_renderSystem->destroyEffect(m_effect);
    m_effect = nullptr;
}

void d_menuPainter::beginStage(g_surface* target, unsigned char grey)
{
    m_renderSystem->setRenderTarget(target);
    m_display->clear(grey, grey, grey, 255, true);
    m_renderSystem->beginScene(m_effect);
}

void d_menuPainter::beginComposite()
{
    beginStage(nullptr, 0);
    m_renderSystem->setPass(stagePass);
}

void d_menuPainter::endScene()
{
    m_renderSystem->endScene();
}

void d_menuPainter::landscape(unsigned now)
{
    m_renderSystem->setTexture(m_landscape, "texture0");
    m_renderSystem->setTexture(m_clouds, "texture1");
    m_renderSystem->setPass(landscapePass);
    setTextureShift(now);
    quad(0.0f, 0.0f, screenWidth, screenHeight, 1.0f);
}

void d_menuPainter::clouds(unsigned now)
{
    m_renderSystem->setTexture(m_clouds, "texture0");
    m_renderSystem->setPass(cloudsPass);
    setTextureShift(now);
    quad(0.0f, 0.0f, screenWidth, screenHeight, 1.0f);
}

void d_menuPainter::lightning(float alpha)
{
    m_renderSystem->setPass(flatPass);
    quad(0.0f, 0.0f, screenWidth, screenHeight, alpha);
}

void d_menuPainter::startText()
{
    m_renderSystem->setPass(textPass);
}

void d_menuPainter::text(font which, const char* text, float x, float y, unsigned char r, unsigned char g,
                         unsigned char b)
{
    m_renderSystem->renderText(m_fonts[which], text, x, y, r, g, b, 255);
}

void d_menuPainter::row(const char* text, float x, float y, bool selected, bool withBar)
{
    if (selected)
    {
        this->text(secondFont, text, x, y, 200, 200, 200);
        if (withBar)
            selectionBar(y);
    }
    else
        this->text(firstFont, text, x, y, 150, 150, 150);
}

void d_menuPainter::title()
{
    text(thirdFont, "Ostvallenmir", 260.0f, 0.0f, 120, 100, 70);
}

void d_menuPainter::notice()
{
    text(firstFont, "Any changes made will be applied the next time the game is run.", 95.0f, 540.0f, 30, 75, 120);
}

void d_menuPainter::stagePicture(g_surface* picture, const d_menuStages::quadPlacement& placement)
{
    m_renderSystem->setTexture(picture, "texture0");
    quad(placement.x, placement.y, placement.width, placement.height, placement.alpha);
}

void d_menuPainter::selectionBar(float y)
{
    m_renderSystem->setPass(flatPass);
    quad(0.0f, y + 10.0f, screenWidth, 20.0f, 0.1f);
    m_renderSystem->setPass(textPass);
}

// The clouds drift across their texture once every 10 seconds sideways and
// once every 30 seconds downwards.
void d_menuPainter::setTextureShift(unsigned now)
{
    m_effect->setFloat("texShiftX", static_cast<float>(now % 10000) * 0.0001f);
    m_effect->setFloat("texShiftY", static_cast<float>(now % 30000) / 30000.0f);
}

void d_menuPainter::quad(float x, float y, float width, float height, float alpha)
{
    m_effect->setFloat("quadWidth", width);
    m_effect->setFloat("quadHeight", height);
    m_effect->setFloat("quadShiftX", x);
    m_effect->setFloat("quadShiftY", y);
    m_effect->setFloat("quadAlpha", alpha);
    m_renderSystem->renderMesh(m_quad, false, 0);
}
