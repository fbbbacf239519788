#include "graphics/g_renderSystem.h"

#include <cstring>
#include <new>

#include "core/c_logger.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_surface.h"
#include "platform/pf_device.h"

namespace
{
// A surface is shared by reference count: only the last destroy frees it.
void deleteSurface(g_surface* surface)
{
    while (!surface->destroy())
    {
    }
    delete surface;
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
    m_device = device;
    if (!device)
    {
        LOG_ERROR("Invalid Direct3D device passed to render system.");
        return false;
    }
    LOG_DEBUG("Clearing managed component lists.");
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
    m_deviceObjectsValid = true;
    return true;
}

void g_renderSystem::shutdown()
{
    LOG_DEBUG("Destroying managed surfaces.");
    for (g_surface* surface : m_surfaces)
        deleteSurface(surface);
    m_surfaces.clear();

    LOG_DEBUG("Destroying managed meshes.");
    for (g_mesh* mesh : m_meshes)
    {
        mesh->destroy();
        delete mesh;
    }
    m_meshes.clear();

    LOG_DEBUG("Destroying each effect.");
    for (g_effect* effect : m_effects)
    {
        effect->destroy();
        delete effect;
    }
    m_effects.clear();

    LOG_DEBUG("Destroying each font.");
    // Their pages went with the surfaces above.
    for (g_font* font : m_fonts)
        deleteFont(font);
    m_fonts.clear();

    LOG_DEBUG("Releasing default render target.");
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
    m_sceneActive = false;
    for (g_surface* surface : m_surfaces)
    {
        LOG_DEBUG("Destroying surface device objects.");
        surface->destroyDeviceObjects();
    }
    for (g_mesh* mesh : m_meshes)
    {
        LOG_DEBUG("Destroying mesh device objects.");
        mesh->destroyDeviceObjects();
    }
    for (g_effect* effect : m_effects)
    {
        LOG_DEBUG("Destroying effect device objects.");
        effect->destroyDeviceObjects();
    }
    for (size_t i = 0; i < m_fonts.size(); ++i)
        LOG_DEBUG("Destroying font device objects.");
    LOG_DEBUG("Releasing default render target.");
    // Released once and nulled, so a second loss before a good reset
    // releases nothing twice.
    if (m_defaultRenderTarget && m_device)
        m_device->releaseTexture(m_defaultRenderTarget);
    m_defaultRenderTarget = nullptr;
}

bool g_renderSystem::recreateDeviceObjects()
{
    if (!m_device)
        return false;
    for (g_surface* surface : m_surfaces)
    {
        LOG_DEBUG("Recreating surface device objects.");
        if (!surface->recreateDeviceObjects(m_device))
        {
            LOG_ERROR("Failed to recreate surface device objects.");
            return false;
        }
    }
    for (g_mesh* mesh : m_meshes)
    {
        LOG_DEBUG("Recreating mesh device objects.");
        if (!mesh->recreateDeviceObjects(m_device))
        {
            LOG_ERROR("Failed to recreate mesh device objects.");
            return false;
        }
    }
    for (g_effect* effect : m_effects)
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
    if (!m_defaultRenderTarget && (pf_failed(m_device->getBackBuffer(&m_defaultRenderTarget)) ||
                                   !m_defaultRenderTarget))
    {
        m_defaultRenderTarget = nullptr;
        LOG_ERROR("Null surface returned when getting default render target.");
        return false;
    }
    m_deviceObjectsValid = true;
    return true;
}

// ---- factory ----------------------------------------------------------------

g_surface* g_renderSystem::createSurfaceFromFile(const char* fileName, unsigned colourKey)
{
    if (fileName)
        for (g_surface* surface : m_surfaces)
        {
            // Render targets have no file name and are never shared.
            if (!surface->isRenderTarget() && std::strcmp(surface->getFileName(), fileName) == 0)
            {
                LOG_DEBUG("Surface already loaded.");
                surface->createFromFile(fileName, colourKey, m_device);
                return surface;
            }
        }
    LOG_DEBUG("Allocating memory for surface.");
    g_surface* surface = new (std::nothrow) g_surface;
    if (!surface)
    {
        LOG_ERROR("Unable to allocate memory for surface.");
        return nullptr;
    }
    LOG_DEBUG("Loading surface.");
    if (!fileName || !surface->createFromFile(fileName, colourKey, m_device))
    {
        LOG_ERROR("Failed to load surface.");
        deleteSurface(surface);
        return nullptr;
    }
    m_surfaces.push_back(surface);
    return surface;
}

g_surface* g_renderSystem::createSurfaceAsRenderTarget(int width, int height, bool alpha)
{
    LOG_DEBUG("Allocating memory for surface.");
    g_surface* surface = new (std::nothrow) g_surface;
    if (!surface)
    {
        LOG_ERROR("Unable to allocate memory for surface.");
        return nullptr;
    }
    LOG_DEBUG("Creating render garget.");
    if (!surface->createAsRenderTarget(width, height, m_device, alpha))
    {
        LOG_ERROR("Failed to load surface.");
        deleteSurface(surface);
        return nullptr;
    }
    m_surfaces.push_back(surface);
    return surface;
}

g_mesh* g_renderSystem::createMesh(int vertices, int triangles, int bones)
{
    LOG_DEBUG("Allocating memory for new mesh object.");
    g_mesh* mesh = new (std::nothrow) g_mesh;
    if (!mesh)
    {
        LOG_ERROR("Unable to allocate memory to new mesh object.");
        return nullptr;
    }
    LOG_DEBUG("Setting up new mesh object.");
    if (!mesh->create(m_device, vertices, triangles, bones))
    {
        LOG_ERROR("Failed to setup new mesh object.");
        mesh->destroy();
        delete mesh;
        return nullptr;
    }
    m_meshes.push_back(mesh);
    return mesh;
}

g_mesh* g_renderSystem::createMeshFromFile(const char* fileName, vector2 scale)
{
    LOG_DEBUG("Allocating memory for new mesh object.");
    g_mesh* mesh = new (std::nothrow) g_mesh;
    if (!mesh)
    {
        LOG_ERROR("Unable to allocate memory to new mesh object.");
        return nullptr;
    }
    LOG_DEBUG("Load new mesh object.");
    if (!fileName || !mesh->createFromFile(m_device, fileName, scale))
    {
        LOG_ERROR("Failed to setup new mesh object.");
        mesh->destroy();
        delete mesh;
        return nullptr;
    }
    m_meshes.push_back(mesh);
    return mesh;
}

g_effect* g_renderSystem::createEffect(const char* fileName)
{
    LOG_DEBUG("Allocating memory for new effect.");
    g_effect* effect = new (std::nothrow) g_effect;
    if (!effect)
    {
        LOG_ERROR("Unable to allocate effect memory.");
        return nullptr;
    }
    LOG_DEBUG("Loading effect.");
    if (!effect->create(fileName, m_device))
    {
        LOG_ERROR("Failed to load new effect.");
        effect->destroy();
        delete effect;
        return nullptr;
    }
    m_effects.push_back(effect);
    return effect;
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
    if (!surface->destroy())
        return;
    if (!removeFromList(m_surfaces, surface))
    {
        LOG_WARNING("Could not find surface to delete in managed list.");
        return;
    }
    delete surface;
}

void g_renderSystem::destroyMesh(g_mesh* mesh)
{
    if (!mesh)
    {
        LOG_WARNING("Attempt to destroy null mesh object.");
        return;
    }
    LOG_DEBUG("Destroying mesh.");
    mesh->destroy();
    if (!removeFromList(m_meshes, mesh))
    {
        LOG_WARNING("Could not find mesh in managed list.");
        return;
    }
    delete mesh;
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
        if (m_sceneActive && m_device)
            m_device->endScene();
        m_currentEffect = nullptr;
        m_sceneActive = false;
    }
    if (!removeFromList(m_effects, effect))
    {
        LOG_WARNING("Could not locate effect in managed list.");
        return;
    }
    delete effect;
}

// ---- drawing ----------------------------------------------------------------

void g_renderSystem::setRenderTarget(g_surface* surface)
{
    if (!m_device || !m_deviceObjectsValid)
        return;
    if (surface)
        surface->setAsRenderTarget(m_device);
    else
        m_device->setRenderTarget(m_defaultRenderTarget);
}

void g_renderSystem::beginScene(g_effect* effect)
{
    m_currentEffect = effect;
    if (!m_device || !m_deviceObjectsValid)
        return;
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
    if (!m_device || !m_sceneActive)
        return;
    mesh->render(m_device, stretch, group);
}

void g_renderSystem::renderTriangles(const pf_vertex* vertices, int triangles)
{
    if (!m_device || !m_sceneActive || !vertices || triangles <= 0)
        return;
    m_device->drawUserTriangles(vertices, triangles);
}

void g_renderSystem::endScene()
{
    if (!m_sceneActive)
        return;
    m_sceneActive = false;
    if (m_currentEffect)
        m_currentEffect->end();
    if (m_device)
        m_device->endScene();
}
