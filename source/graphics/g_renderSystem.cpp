#include "graphics/g_renderSystem.h"

g_renderSystem::g_renderSystem()
    : m_device(nullptr), m_defaultRenderTarget(nullptr), m_currentEffect(nullptr),
      m_deviceObjectsValid(false), m_sceneActive(false)
{
}
g_renderSystem::~g_renderSystem() {}
bool g_renderSystem::setup(pf_device*) { return false; }
void g_renderSystem::shutdown() {}
void g_renderSystem::destroyDeviceObjects() {}
bool g_renderSystem::recreateDeviceObjects() { return false; }
g_surface* g_renderSystem::createSurfaceFromFile(const char*, unsigned) { return nullptr; }
g_surface* g_renderSystem::createSurfaceAsRenderTarget(int, int, bool) { return nullptr; }
g_mesh* g_renderSystem::createMesh(int, int, int) { return nullptr; }
g_mesh* g_renderSystem::createMeshFromFile(const char*, vector2) { return nullptr; }
g_effect* g_renderSystem::createEffect(const char*) { return nullptr; }
g_font* g_renderSystem::createFont(const char*) { return nullptr; }
void g_renderSystem::destroySurface(g_surface*) {}
void g_renderSystem::destroyMesh(g_mesh*) {}
void g_renderSystem::destroyEffect(g_effect*) {}
void g_renderSystem::destroyFont(g_font*) {}
void g_renderSystem::setRenderTarget(g_surface*) {}
void g_renderSystem::beginScene(g_effect*) {}
void g_renderSystem::setPass(int) {}
void g_renderSystem::setTexture(g_surface*, const char*) {}
void g_renderSystem::renderMesh(g_mesh*, bool, int) {}
void g_renderSystem::renderText(g_font*, const char*, float, float, unsigned char, unsigned char, unsigned char, unsigned char) {}
void g_renderSystem::endScene() {}
