#pragma once

#include <memory>
#include <vector>

#include "maths/vector2.h"

class pf_device;
struct pf_texture;
struct pf_vertex;
class g_surface;
class g_mesh;
class g_effect;
class g_font;

// Creates, owns and frees every surface, mesh, effect and font, and carries
// the scene protocol: setRenderTarget, beginScene(effect), setPass, draws,
// endScene.
class g_renderSystem
{
public:
    g_renderSystem();
    ~g_renderSystem();

    bool setup(pf_device* device);
    void shutdown();
    void destroyDeviceObjects();
    bool recreateDeviceObjects();

    g_surface* createSurfaceFromFile(const char* fileName, unsigned colourKey);
    g_surface* createSurfaceAsRenderTarget(int width, int height, bool alpha);
    g_mesh* createMesh(int vertices, int triangles, int bones);
    g_mesh* createMeshFromFile(const char* fileName, vector2 scale);
    g_effect* createEffect(const char* fileName);
    g_font* createFont(const char* fileName);

    void destroySurface(g_surface* surface);
    void destroyMesh(g_mesh* mesh);
    void destroyEffect(g_effect* effect);
    void destroyFont(g_font* font);

    void setRenderTarget(g_surface* surface);
    void beginScene(g_effect* effect);
    void setPass(int pass);
    void setTexture(g_surface* surface, const char* name);
    void renderMesh(g_mesh* mesh, bool stretch, int group);
    // Triangles (three vertices each) straight from memory with the current
    // pass: many small quads in one draw call.
    void renderTriangles(const pf_vertex* vertices, int triangles);
    void renderText(g_font* font, const char* text, float x, float y,
                    unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void endScene();

    pf_device* getDevice() const { return m_device; }
    g_effect* getCurrentEffect() const { return m_currentEffect; }
    // False from a failed device rebuild until one succeeds: scenes are
    // then skipped, as their objects are gone.
    bool canDraw() const { return m_deviceObjectsValid; }

    const std::vector<std::unique_ptr<g_surface>>& getSurfaces() const { return m_surfaces; }
    const std::vector<std::unique_ptr<g_mesh>>& getMeshes() const { return m_meshes; }
    const std::vector<std::unique_ptr<g_effect>>& getEffects() const { return m_effects; }
    const std::vector<std::unique_ptr<g_font>>& getFonts() const { return m_fonts; }

private:
    g_renderSystem(const g_renderSystem&) = delete;
    g_renderSystem& operator=(const g_renderSystem&) = delete;

    pf_device* m_device;
    std::vector<std::unique_ptr<g_surface>> m_surfaces;
    std::vector<std::unique_ptr<g_mesh>> m_meshes;
    std::vector<std::unique_ptr<g_effect>> m_effects;
    std::vector<std::unique_ptr<g_font>> m_fonts;
    pf_texture* m_defaultRenderTarget;
    g_effect* m_currentEffect;
    bool m_deviceObjectsValid;
    bool m_sceneActive;
};
