/*
 * Owns the graphics objects in four lists and guards drawing with two flags, one for valid device
 * objects and one for an open scene. The create methods build an object and keep it in its list,
 * returning a plain pointer that stays valid until the matching destroy method or shutdown removes
 * the object. On a device loss destroyDeviceObjects and recreateDeviceObjects swap only the device
 * side, so those pointers survive. setup must succeed before scenes can be drawn, and a draw
 * outside an open scene is skipped.
 */
#include "graphics/g_renderSystem.h"

#include <cstring>

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "graphics/g_effect.h"
#include "graphics/g_font.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"

namespace
{
const c_factoryTexts surfaceFileTexts = {"Allocating memory for surface.", "Unable to allocate memory for surface.",
                                         "Loading surface.", "Failed to load surface."};
const c_factoryTexts renderTargetTexts = {"Allocating memory for surface.", "Unable to allocate memory for surface.",
                                          "Creating render garget.", "Failed to load surface."};
const c_factoryTexts meshTexts = {"Allocating memory for new mesh object.",
                                  "Unable to allocate memory to new mesh object.", "Setting up new mesh object.",
                                  "Failed to setup new mesh object."};
const c_factoryTexts meshFileTexts = {"Allocating memory for new mesh object.",
                                      "Unable to allocate memory to new mesh object.", "Load new mesh object.",
                                      "Failed to setup new mesh object."};
const c_factoryTexts effectTexts = {"Allocating memory for new effect.", "Unable to allocate effect memory.",
                                    "Loading effect.", "Failed to load new effect."};
const c_factoryTexts fontTexts = {"Allocating memory for new font.", "Unable to allocate font memory.",
                                  "Loading font.", "Failed to load new font."};

// A surface is shared by reference count: it is free once every share is given back.
void releaseSurface(g_surface& surface)
{
    // destroy gives back one reference and returns true once none is left. With three references
    // it returns false, false, true; with none it returns true at once, so the loop also ends for
    // a surface that failed to load.
    while (!surface.destroy())
    {
    }
}

void releaseMesh(g_mesh& mesh)
{
    mesh.destroy();
}

void releaseEffect(g_effect& effect)
{
    effect.destroy();
}
} // namespace

g_renderSystem::g_renderSystem()
    : m_device(nullptr), m_defaultRenderTarget(nullptr), m_currentEffect(nullptr), m_deviceObjectsValid(false),
      m_sceneActive(false)
{
}

g_renderSystem::~g_renderSystem()
{
    LOG_DEBUG("Shutting down render system in deconstructor.");
    shutdown();
}

bool g_renderSystem::setup(pf_device* device)
{
    // Stored before the check, so a failed setup with null leaves the device null and the drawing
    // methods return early.
    m_device = device;
    if (!device)
    {
        LOG_ERROR("Invalid Direct3D device passed to render system.");
        return false;
    }
    LOG_DEBUG("Clearing managed component lists.");
    // Clearing the lists deletes what they still own, so pointers from before a repeated setup are
    // no longer valid.
    m_surfaces.clear();
    m_meshes.clear();
    m_effects.clear();
    m_fonts.clear();
    m_currentEffect = nullptr;
    m_sceneActive = false;
    LOG_DEBUG("Getting default render target.");
    if (pf_failed(device->getBackBuffer(&m_defaultRenderTarget)) || !m_defaultRenderTarget)
    {
        m_defaultRenderTarget = nullptr;
        LOG_ERROR("Null surface returned when getting default render target.");
        return false;
    }
    // Set last, when the back buffer is held; until then beginScene opens no scene.
    m_deviceObjectsValid = true;
    return true;
}

// Objects are released while m_device is still set, and the device pointer is dropped at the end.
// A second call, such as the one from the destructor after an explicit shutdown, finds empty lists
// and a null target and releases nothing again.
void g_renderSystem::shutdown()
{
    LOG_DEBUG("Destroying managed surfaces.");
    for (std::unique_ptr<g_surface>& surface : m_surfaces)
    {
        // Ends the surface whatever its reference count, so holders that have not given back their
        // share are left with a dead pointer.
        releaseSurface(*surface);
        surface.reset();
    }
    m_surfaces.clear();

    LOG_DEBUG("Destroying managed meshes.");
    for (std::unique_ptr<g_mesh>& mesh : m_meshes)
    {
        mesh->destroy();
        mesh.reset();
    }
    m_meshes.clear();

    LOG_DEBUG("Destroying each effect.");
    for (std::unique_ptr<g_effect>& effect : m_effects)
    {
        effect->destroy();
        effect.reset();
    }
    m_effects.clear();

    LOG_DEBUG("Destroying each font.");
    // Their pages went with the surfaces above.
    m_fonts.clear();

    LOG_DEBUG("Releasing default render target.");
    // The back buffer was obtained in setup or in a rebuild, and this gives it back before the
    // device pointer goes.
    if (m_defaultRenderTarget && m_device)
        m_device->releaseTexture(m_defaultRenderTarget);
    m_defaultRenderTarget = nullptr;
    m_device = nullptr;
    m_currentEffect = nullptr;
    m_deviceObjectsValid = false;
    m_sceneActive = false;
}

void g_renderSystem::destroyDeviceObjects()
{
    // Until a rebuild succeeds nothing may draw with what is released here.
    m_deviceObjectsValid = false;
    // The flag is dropped without a call to the device or the effect, so a later endScene returns
    // at once.
    m_sceneActive = false;
    for (const std::unique_ptr<g_surface>& surface : m_surfaces)
    {
        LOG_DEBUG("Destroying surface device objects.");
        // A surface releases its texture here only if it is a render target; textures loaded from
        // files are kept.
        surface->destroyDeviceObjects();
    }
    for (const std::unique_ptr<g_mesh>& mesh : m_meshes)
    {
        LOG_DEBUG("Destroying mesh device objects.");
        mesh->destroyDeviceObjects();
    }
    for (const std::unique_ptr<g_effect>& effect : m_effects)
    {
        LOG_DEBUG("Destroying effect device objects.");
        effect->destroyDeviceObjects();
    }
    // Nothing is called on the fonts themselves; their pages are surfaces and were handled in the
    // first loop.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        LOG_DEBUG("Destroying font device objects.");
    LOG_DEBUG("Releasing default render target.");
    // Released once and nulled, so a second loss before a good reset
    // releases nothing twice.
    if (m_defaultRenderTarget && m_device)
        m_device->releaseTexture(m_defaultRenderTarget);
    m_defaultRenderTarget = nullptr;
}

// Stops at the first failure and returns false with m_deviceObjectsValid unchanged, which after
// destroyDeviceObjects means drawing stays off. The call can be repeated: surfaces release a
// target made by an earlier attempt before making a new one.
bool g_renderSystem::recreateDeviceObjects()
{
    if (!m_device)
        return false;
    for (const std::unique_ptr<g_surface>& surface : m_surfaces)
    {
        LOG_DEBUG("Recreating surface device objects.");
        if (!surface->recreateDeviceObjects(m_device))
        {
            LOG_ERROR("Failed to recreate surface device objects.");
            return false;
        }
    }
    for (const std::unique_ptr<g_mesh>& mesh : m_meshes)
    {
        LOG_DEBUG("Recreating mesh device objects.");
        if (!mesh->recreateDeviceObjects(m_device))
        {
            LOG_ERROR("Failed to recreate mesh device objects.");
            return false;
        }
    }
    for (const std::unique_ptr<g_effect>& effect : m_effects)
    {
        LOG_DEBUG("Recreating effect device objects.");
        if (!effect->recreateDeviceObjects())
        {
            LOG_ERROR("Failed to recreate effect device objects.");
            return false;
        }
    }
    for (size_t i = 0; i < m_fonts.size(); ++i)
        LOG_DEBUG("Recreating font device objects.");
    LOG_DEBUG("Getting default render target.");
    // Fetched only when none is held, so a repeated rebuild does not take the back buffer twice.
    if (!m_defaultRenderTarget && (pf_failed(m_device->getBackBuffer(&m_defaultRenderTarget)) ||
                                   !m_defaultRenderTarget))
    {
        m_defaultRenderTarget = nullptr;
        LOG_ERROR("Null surface returned when getting default render target.");
        return false;
    }
    // Drawing is allowed again only after every object and the back buffer are back.
    m_deviceObjectsValid = true;
    return true;
}

// ---- factory ----------------------------------------------------------------

g_surface* g_renderSystem::createSurfaceFromFile(const char* fileName, unsigned colourKey)
{
    // Looks for a surface already loaded under the same name, compared exactly, so a different
    // spelling of one path loads a second copy. The colour key is not compared: a later caller
    // shares the texture made with the first caller's key.
    if (fileName)
        for (const std::unique_ptr<g_surface>& surface : m_surfaces)
        {
            // Render targets have no file name and are never shared.
            if (!surface->isRenderTarget() && std::strcmp(surface->getFileName(), fileName) == 0)
            {
                LOG_DEBUG("Surface already loaded.");
                // The texture is already there, so this loads nothing and adds one net reference,
                // which the caller gives back through destroySurface.
                surface->createFromFile(fileName, colourKey, m_device);
                return surface.get();
            }
        }
    return c_keepOwned(m_surfaces, c_makeOwned<g_surface>(surfaceFileTexts, C_LOG_SITE, [&](g_surface& surface) {
        // The null test comes first because createFromFile would turn a null name into an empty
        // one and try to load it.
        return fileName && surface.createFromFile(fileName, colourKey, m_device);
    }, releaseSurface));
}

g_surface* g_renderSystem::createSurfaceAsRenderTarget(int width, int height, bool alpha)
{
    // No lookup is made here: each call builds a new target with one reference.
    return c_keepOwned(m_surfaces, c_makeOwned<g_surface>(renderTargetTexts, C_LOG_SITE, [&](g_surface& surface) {
        return surface.createAsRenderTarget(width, height, m_device, alpha);
    }, releaseSurface));
}

g_mesh* g_renderSystem::createMesh(int vertices, int triangles, int bones)
{
    // The mesh is not counted or shared, so one destroyMesh call ends it.
    return c_keepOwned(m_meshes, c_makeOwned<g_mesh>(meshTexts, C_LOG_SITE, [&](g_mesh& mesh) {
        return mesh.create(m_device, vertices, triangles, bones);
    }, releaseMesh));
}

g_mesh* g_renderSystem::createMeshFromFile(const char* fileName, vector2 scale)
{
    return c_keepOwned(m_meshes, c_makeOwned<g_mesh>(meshFileTexts, C_LOG_SITE, [&](g_mesh& mesh) {
        return fileName && mesh.createFromFile(m_device, fileName, scale);
    }, releaseMesh));
}

g_effect* g_renderSystem::createEffect(const char* fileName)
{
    return c_keepOwned(m_effects, c_makeOwned<g_effect>(effectTexts, C_LOG_SITE, [&](g_effect& effect) {
        return effect.create(fileName, m_device);
    }, releaseEffect));
}

g_font* g_renderSystem::createFont(const char* fileName)
{
    // A failed font gives back the pages it had already loaded.
    return c_keepOwned(m_fonts, c_makeOwned<g_font>(fontTexts, C_LOG_SITE, [&](g_font& font) {
        // The font is given this render system both to load and to give back its pages, as these
        // are surfaces held in m_surfaces.
        return fileName && font.create(fileName, this);
    }, [this](g_font& font) { font.destroy(this); }));
}

// ---- giving back ------------------------------------------------------------

void g_renderSystem::destroySurface(g_surface* surface)
{
    if (!surface)
    {
        LOG_WARNING("Attempt to destroy null surface.");
        return;
    }
    LOG_DEBUG("Destroying surface.");
    // Gives back one reference and keeps the object while others remain. If two callers loaded the
    // same file, the first call returns here and the second one goes on to delete the surface.
    if (!surface->destroy())
        return;
    if (!c_removeOwned(m_surfaces, surface))
        LOG_WARNING("Could not find surface to delete in managed list.");
}

void g_renderSystem::destroyMesh(g_mesh* mesh)
{
    if (!mesh)
    {
        LOG_WARNING("Attempt to destroy null mesh object.");
        return;
    }
    LOG_DEBUG("Destroying mesh.");
    // Runs before the list is searched, so the pointer must be a live mesh; passing one that was
    // already destroyed is not caught by the warning below.
    mesh->destroy();
    if (!c_removeOwned(m_meshes, mesh))
        LOG_WARNING("Could not find mesh in managed list.");
}

void g_renderSystem::destroyEffect(g_effect* effect)
{
    if (!effect)
    {
        LOG_WARNING("Attempt to destroy null effect.");
        return;
    }
    LOG_DEBUG("Destroying effect.");
    effect->destroy();
    // A scene must never reach an effect that is gone.
    if (effect == m_currentEffect)
    {
        // Only the device scene is closed, since the effect has just been destroyed and its end
        // must not be called. Clearing m_sceneActive makes the caller's later endScene return, so
        // the device scene is not ended twice.
        if (m_sceneActive && m_device)
            m_device->endScene();
        m_currentEffect = nullptr;
        m_sceneActive = false;
    }
    if (!c_removeOwned(m_effects, effect))
        LOG_WARNING("Could not locate effect in managed list.");
}

void g_renderSystem::destroyFont(g_font* font)
{
    if (!font)
    {
        LOG_WARNING("Attempt to destroy null font.");
        return;
    }
    LOG_DEBUG("Destroying font.");
    // Must come before the removal, while the font still knows which pages to give back.
    font->destroy(this);
    if (!c_removeOwned(m_fonts, font))
        LOG_WARNING("Could not locate font in managed list.");
}

// ---- drawing ----------------------------------------------------------------

void g_renderSystem::setRenderTarget(g_surface* surface)
{
    // Without valid device objects the default target is null, so no target is set at all.
    // Otherwise a null surface selects the back buffer.
    if (!m_device || !m_deviceObjectsValid)
        return;
    if (surface)
        surface->setAsRenderTarget(m_device);
    else
        m_device->setRenderTarget(m_defaultRenderTarget);
}

void g_renderSystem::beginScene(g_effect* effect)
{
    // Recorded even when the scene is then skipped. m_sceneActive is not set in that case, so
    // after an ended scene the passes, draws and endScene that follow do nothing.
    m_currentEffect = effect;
    if (!m_device || !m_deviceObjectsValid)
        return;
    // The device scene opens before the effect begins; endScene closes them in reverse. A null
    // effect still opens a scene, in which setPass has no effect.
    m_device->beginScene();
    m_sceneActive = true;
    if (effect)
        effect->begin();
}

void g_renderSystem::setPass(int pass)
{
    if (m_currentEffect && m_sceneActive)
        m_currentEffect->setPass(pass);
}

void g_renderSystem::setTexture(g_surface* surface, const char* name)
{
    // Needs a current effect but no open scene. endScene leaves m_currentEffect set, so a call
    // between scenes still reaches the last effect used.
    if (!m_currentEffect)
        return;
    if (surface)
        surface->setAsTexture(name, m_currentEffect);
    else
        m_currentEffect->setTexture(name, nullptr);
}

void g_renderSystem::renderMesh(g_mesh* mesh, bool stretch, int group)
{
    if (!mesh)
    {
        LOG_WARNING("Attempt to render null mesh.");
        return;
    }
    // A missing scene is skipped without a warning, as this is the normal state while the device
    // is lost.
    if (!m_device || !m_sceneActive)
        return;
    mesh->render(m_device, stretch, group);
}

void g_renderSystem::renderTriangles(const pf_vertex* vertices, int triangles)
{
    // The array must hold three vertices per triangle: a count of 2 needs 6 vertices.
    if (!m_device || !m_sceneActive || !vertices || triangles <= 0)
        return;
    m_device->drawUserTriangles(vertices, triangles);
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
    // The text passes map pixels of the display's size to the screen.
    const pf_presentParameters& screen = m_device->getParameters();
    rect view(0.0f, 0.0f, static_cast<float>(screen.backBufferWidth), static_cast<float>(screen.backBufferHeight));
    font->renderText(text, x, y, r, g, b, a, m_device, this, view);
}

void g_renderSystem::endScene()
{
    if (!m_sceneActive)
        return;
    // Cleared first, so a second endScene without a beginScene does nothing.
    m_sceneActive = false;
    // The effect ends inside the device scene it was begun in.
    if (m_currentEffect)
        m_currentEffect->end();
    if (m_device)
        m_device->endScene();
}
