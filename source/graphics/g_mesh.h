#pragma once

#include <cstdint>
#include <vector>

#include "maths/rect.h"
#include "maths/vector2.h"

class pf_device;
class g_renderSystem;
struct pf_vertexBuffer;
struct pf_indexBuffer;
struct pf_vertex;

// One vertex as the owner sets it. The binding (along and across each bone)
// is computed by the mesh from the bind pose.
struct g_meshVertex
{
    vector2 position;
    uint32_t colour = 0; // ARGB, alpha in the top byte
    vector2 texCoords;
    int bone0 = 0;
    int bone1 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float along0 = 0.0f;
    float across0 = 0.0f;
    float along1 = 0.0f;
    float across1 = 0.0f;
};

struct g_meshTriangle
{
    int a = 0;
    int b = 0;
    int c = 0;
    int group = 0;
};

struct g_meshBone
{
    vector2 start;
    vector2 end;
};

// A 2-D triangle mesh, optionally skinned over two bones per vertex against a
// bind pose. Created, drawn and freed only through the render system.
// Positions and skinning are computed on the processor and uploaded only when
// a setter marked them stale.
class g_mesh
{
public:
    // Indices are 16-bit, so this is the most vertices a mesh can have.
    static const int maxVertices = 65536;

    g_mesh();
    ~g_mesh();

    bool create(pf_device* device, int vertices, int triangles, int bones);
    bool createFromFile(pf_device* device, const char* fileName, const vector2& scale);
    void destroy();

    bool setVertex(int index, const vector2& position, uint32_t colour, const vector2& texCoords, int bone0,
                   int bone1, float weight0, float weight1);
    bool setTriangle(int index, int a, int b, int c, int group);
    bool setInitialBone(int index, const vector2& start, const vector2& end);
    bool setTransformedBone(int index, const vector2& start, const vector2& end);
    bool flip();
    bool isFlipped() const { return m_flipped; }

    // Draws the triangles of one group, one draw call per run of consecutive
    // triangles in that group.
    void render(pf_device* device, bool stretch, int group);

    void destroyDeviceObjects();
    bool recreateDeviceObjects(pf_device* device);

    int getVertexCount() const { return m_vertexCount; }
    int getTriangleCount() const { return m_triangleCount; }
    int getBoneCount() const { return m_boneCount; }
    bool usesBones() const { return m_usesBones; }
    const g_meshVertex* getVertices() const { return m_vertices.data(); }
    const g_meshTriangle* getTriangles() const { return m_triangles.data(); }

    // The skinned vertices exactly as render uploads them (vertex count
    // entries); computes the bindings first when they are stale.
    void computeDeviceVertices(bool stretch, pf_vertex* out);

private:
    g_mesh(const g_mesh&) = delete;
    g_mesh& operator=(const g_mesh&) = delete;

    void releaseBuffers();
    // A bone of either pose; false for an index outside the skeleton.
    bool setBone(std::vector<g_meshBone>& bones, int index, const vector2& start, const vector2& end);
    void prepareBindings(bool stretch);
    bool uploadVertices(pf_device* device);
    bool uploadIndices(pf_device* device);

    std::vector<g_meshVertex> m_vertices;
    std::vector<g_meshTriangle> m_triangles;
    std::vector<g_meshBone> m_initialBones;
    std::vector<g_meshBone> m_transformedBones;
    int m_vertexCount;
    int m_triangleCount;
    int m_boneCount;
    bool m_usesBones;
    bool m_verticesCurrent;
    bool m_indicesCurrent;
    bool m_bindingsCurrent;
    pf_vertexBuffer* m_vertexBuffer;
    pf_indexBuffer* m_indexBuffer;
    // The device the buffers came from, to give them back.
    pf_device* m_device;
    bool m_dynamic;
    bool m_flipped;
    // The stretch choice the bindings and the uploaded vertices were made
    // with; drawing with the other choice recomputes both.
    bool m_stretch;
};

g_mesh* g_createRectangleMesh(g_renderSystem* renderSystem, const rect& area, uint32_t colour);
g_mesh* g_createCircleMesh(g_renderSystem* renderSystem, float radius, uint32_t colour);
