/*
 * Shows a picture lit through its normal map from the pointer's position, with a bloom filter on
 * request. customSetup() gets both pictures from file dialogs and makes the meshes and render
 * targets. In customFrame(), drawScene() draws the lit picture straight to the back buffer or,
 * with m_bloom set, into m_bloomSceneImage, from which drawBloom() builds the visible frame.
 * m_bloom must therefore hold one value through both calls.
 */
#include "demos/d_normalMapTester.h"

#include "core/c_logger.h"
#include "demos/d_screenEffect.h"
#include "graphics/g_display.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "maths/rect.h"

namespace
{
const d_toolTexts texts = {"Normal Map Tester", "effect_normalMapTester", "Creating normal map tester effect.",
                           "Creating font for normal map tester.", "Freeing font for normal map tester.",
                           "Freeing effect for normal map tester.", 0, 0, {}};
const char* const noSurface = "Invalid surface returned from render system.";
const uint32_t opaqueWhite = 0xFFFFFFFFu;
}

d_normalMapTester::d_normalMapTester()
    : d_tool(texts), m_sourceImage(nullptr), m_normalMap(nullptr), m_bloomImage1(nullptr), m_bloomImage2(nullptr),
      m_bloomSceneImage(nullptr), m_imageMesh(nullptr), m_sceneMesh(nullptr), m_bloom(false)
{
}

bool d_normalMapTester::customSetup()
{
    if (!createEffectAndFont())
        return false;
    // The normal map is asked for only once the source image has loaded. Both must be there before
    // the image mesh, which takes its size from the normal map.
    if (!loadChosenImage(m_sourceImage, "Open Original Image") || !loadChosenImage(m_normalMap, "Open Normal Map"))
        return false;
    // The quad takes the normal map's own size in pixels, whatever the
    // quality setting scaled its texture to.
    LOG_DEBUG("Creating image mesh for normal map tester.");
    rect imageArea(0.0f, 0.0f, float(m_normalMap->getImageWidth()), float(m_normalMap->getImageHeight()));
    m_imageMesh = g_createRectangleMesh(m_renderSystem, imageArea, opaqueWhite);
    if (!m_imageMesh)
    {
        LOG_ERROR("Invalid image mesh returned from render system.");
        return false;
    }
    LOG_DEBUG("Creating scene mesh for normal map tester.");
    // Covers the whole 800 by 600 screen; drawBloom() draws each filter stage with it.
    m_sceneMesh = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, 800.0f, 600.0f), opaqueWhite);
    if (!m_sceneMesh)
    {
        LOG_ERROR("Invalid scene mesh returned from render system.");
        return false;
    }
    if (!createTargets())
        return false;
    // customShutdown() leaves the flag as it was, so this is what starts the tool with the filter
    // off.
    m_bloom = false;
    d_setScreenSize(m_effect, m_display);
    return true;
}

bool d_normalMapTester::loadChosenImage(g_surface*& image, const char* title)
{
    c_string path;
    // Without a path the setup fails, since drawScene() needs both pictures.
    if (!askOpen(path, title, "All Files (*.*)", "*.*"))
    {
        LOG_ERROR("Cannot open file dialog.");
        return false;
    }
    LOG_DEBUG("Loading image for normal map tester.");
    image = m_renderSystem->createSurfaceFromFile(path.c_str(), 0);
    if (!image)
    {
        LOG_ERROR(noSurface);
        return false;
    }
    return true;
}

bool d_normalMapTester::createTargets()
{
    // The surface is a reference to the member, so storing into t.surface in the loop fills the
    // member itself, where customShutdown() finds it.
    struct target
    {
        g_surface*& surface;
        int width, height;
    };
    // The two blur targets are half the scene's width and height, a quarter of its pixels.
    target targets[] = {{m_bloomImage1, 400, 300}, {m_bloomImage2, 400, 300}, {m_bloomSceneImage, 800, 600}};
    for (target& t : targets)
    {
        LOG_DEBUG("Creating render target for normal map tester.");
        t.surface = m_renderSystem->createSurfaceAsRenderTarget(t.width, t.height, true);
        if (!t.surface)
        {
            LOG_ERROR(noSurface);
            return false;
        }
    }
    return true;
}

void d_normalMapTester::customFrame()
{
    int x, y;
    m_inputState->getMousePosition(x, y);
    m_lightPosition = vector2(static_cast<float>(x), static_cast<float>(y));
    if (leaveOnEscape())
        return;
    // Toggled before any drawing: a change between drawScene() and drawBloom() could leave the
    // scene in its offscreen target with nothing on the back buffer.
    if (released(keySpace))
        m_bloom = !m_bloom;
    drawScene();
    if (m_bloom)
        drawBloom();
}

void d_normalMapTester::clear()
{
    m_display->clear(255, 200, 150, 255, true);
}

void d_normalMapTester::drawScene()
{
    // Null selects the back buffer. The target is set before clear(), which works on whichever
    // target is current.
    m_renderSystem->setRenderTarget(m_bloom ? m_bloomSceneImage : nullptr);
    clear();
    m_renderSystem->beginScene(m_effect);
    const float light[2] = {m_lightPosition.x, m_lightPosition.y};
    m_effect->setFloatArray("lightPos", light, 2);
    m_renderSystem->setPass(2);
    m_renderSystem->setTexture(m_sourceImage, "texture0");
    m_renderSystem->setTexture(m_normalMap, "texture1");
    m_renderSystem->renderMesh(m_imageMesh, false, 0);
    // With the filter on, the title waits for the last stage of drawBloom(); drawn here it would
    // be blurred along with the scene.
    if (!m_bloom)
        drawTitle();
    m_renderSystem->endScene();
}

// Bright part at half size, blurred, then added to the scene on the back
// buffer; the title goes on last, past the filter.
void d_normalMapTester::drawBloom()
{
    struct stage
    {
        g_surface* target;
        int pass;
        g_surface* texture0;
        g_surface* texture1;
    };
    // Each stage reads what an earlier one wrote and none reads its own target. The scene goes
    // into image 1, image 1 into image 2, and the last stage joins image 2 with the untouched
    // scene. Changing the order would make a stage read the previous frame's picture.
    const stage stages[] = {{m_bloomImage1, 3, m_bloomSceneImage, nullptr},
                            {m_bloomImage2, 4, m_bloomImage1, nullptr},
                            {nullptr, 5, m_bloomImage2, m_bloomSceneImage}};
    for (const stage& s : stages)
    {
        m_renderSystem->setRenderTarget(s.target);
        clear();
        m_renderSystem->beginScene(m_effect);
        m_renderSystem->setPass(s.pass);
        m_renderSystem->setTexture(s.texture0, "texture0");
        if (s.texture1)
            m_renderSystem->setTexture(s.texture1, "texture1");
        m_renderSystem->renderMesh(m_sceneMesh, false, 0);
        // Only the last stage has a null target, so the title is drawn once.
        if (!s.target)
            drawTitle();
        m_renderSystem->endScene();
    }
}

void d_normalMapTester::drawTitle()
{
    // Changes the current pass, so it has to follow the mesh drawing of its scene; both callers
    // call it just before endScene().
    m_renderSystem->setPass(textPass);
    m_renderSystem->renderText(m_font, m_texts.name, 0, 0, 0, 0, 0, 255);
}

void d_normalMapTester::customShutdown()
{
    // The meshes and surfaces go first, and the font and effect that createEffectAndFont() made go
    // last.
    giveBack(m_imageMesh, "Freeing image mesh for normal map tester.");
    giveBack(m_sceneMesh, "Freeing scene mesh for normal map tester.");
    giveBack(m_bloomSceneImage, "Freeing bloom filter scene image for normal map tester.");
    giveBack(m_bloomImage1, "Freeing bloom filter image 1 for normal map tester.");
    giveBack(m_bloomImage2, "Freeing bloom filter image 2 for normal map tester.");
    giveBack(m_normalMap, "Freeing normal map for normal map tester.");
    giveBack(m_sourceImage, "Freeing source image for normal map tester.");
    destroyToolFont();
    destroyToolEffect();
    m_lightPosition = vector2(0.0f, 0.0f);
}
