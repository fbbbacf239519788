#pragma once

#include <istream>

#include "core/c_string.h"
#include "maths/rect.h"

class g_mesh;
class g_renderSystem;
class g_surface;
class p_body;
class p_joint;
class p_scene;
class p_tokenReader;

// A loose piece of scenery read from an object file: a soft body of
// particles and joints drawn as one quad riding on the body's first joint.
class l_object
{
public:
    // More records than any tool writes: a count above it is a broken file.
    static const int maxRecords = 100000;

    l_object();
    ~l_object();

    // Reads the file and makes the body and quad; the object then lies at its
    // file coordinates. On failure nothing made stays behind.
    bool create(const char* file, g_renderSystem* renderSystem, p_scene* scene);
    // Moves the body, without giving it speed, so the top-left of its box is at (x, y).
    void setPosition(float x, float y);
    // The body's box, widened to the picture's size; also stores its corner.
    rect getRect();
    const char* getFileName() const { return m_fileName.c_str(); }
    void render(const rect& view);
    void destroy();

    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    p_body* getBody() const { return m_body; }

private:
    l_object(const l_object&) = delete;
    l_object& operator=(const l_object&) = delete;

    void read(std::istream& in);
    void readBody(p_tokenReader& reader, bool flexible, int numParticles, int numJoints);
    bool createQuad();

    float m_width;
    float m_height;
    float m_x;
    float m_y;
    g_surface* m_surfaceMap;
    g_surface* m_normalMap;
    g_mesh* m_mesh;
    p_body* m_body;
    p_joint* m_boneJoint;
    g_renderSystem* m_renderSystem;
    p_scene* m_scene;
    c_string m_fileName;
};
