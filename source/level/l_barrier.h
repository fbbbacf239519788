#pragma once

#include <istream>
#include <vector>

#include "core/c_string.h"
#include "maths/rect.h"

class g_mesh;
class g_renderSystem;
class g_surface;
class p_barrier;
class p_scene;
class p_tokenReader;

// A static piece of scenery read from a barrier file: a textured rectangle
// and the line segments that make it solid, moved as a whole.
class l_barrier
{
public:
    // More records than any tool writes: a count above it is a broken file.
    static const int maxRecords = 100000;

    l_barrier();
    ~l_barrier();

    // Reads the file and makes the surfaces and segments; the barrier then
    // sits at (0, 0). On failure nothing made stays behind.
    bool create(const char* file, g_renderSystem* renderSystem, p_scene* scene);
    void setPosition(float x, float y);
    rect getRect() const;
    const char* getFileName() const { return m_fileName.c_str(); }
    // Draws through the layer's quad when it overlaps the view.
    void render(g_mesh* layerMesh, const rect& view);
    void destroy();

    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    const std::vector<p_barrier*>& getSegments() const { return m_segments; }

private:
    l_barrier(const l_barrier&) = delete;
    l_barrier& operator=(const l_barrier&) = delete;

    void read(std::istream& in);
    void readSegments(p_tokenReader& reader);

    float m_width;
    float m_height;
    float m_x;
    float m_y;
    g_surface* m_surfaceMap;
    g_surface* m_normalMap;
    std::vector<p_barrier*> m_segments;
    g_renderSystem* m_renderSystem;
    p_scene* m_scene;
    c_string m_fileName;
};
