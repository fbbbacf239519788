/*
 * Keeps a triangle mesh in memory, skins it over bones and brings the device's vertex and index
 * buffers up to date with it. The setters write records and clear the flags m_verticesCurrent,
 * m_indicesCurrent and m_bindingsCurrent as needed; render recomputes or uploads what is stale
 * before it draws. Bindings are measured against the initial bones and then applied to the
 * transformed ones. create comes before the setters, which check indices against its counts. After
 * a device loss, recreateDeviceObjects makes new buffers and marks everything stale.
 */
#include "graphics/g_mesh.h"

#include <new>

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "platform/pf_device.h"

g_mesh::g_mesh()
    : m_vertexCount(0), m_triangleCount(0), m_boneCount(0), m_usesBones(false), m_verticesCurrent(true),
      m_indicesCurrent(true), m_bindingsCurrent(true), m_vertexBuffer(nullptr), m_indexBuffer(nullptr),
      m_device(nullptr), m_dynamic(false), m_flipped(false), m_stretch(false)
{
}

// Buffers still held go back through m_device, so the device must outlive the mesh unless
// destroyDeviceObjects has already run.
g_mesh::~g_mesh() { destroy(); }

namespace
{

// Records start zeroed, so any a file or owner never sets draw as nothing.
// Both events are logged from the caller's site.
template <typename T>
bool assignZeroed(std::vector<T>& records, int count, const c_logSite& site, const char* allocating,
                  const char* noMemory)
{
    site.log(c_logger::levelDebug, allocating);
    try
    {
        // assign also overwrites records left by an earlier create, where resize would keep them.
        records.assign(size_t(count), T());
    }
    catch (const std::bad_alloc&)
    {
        site.log(c_logger::levelError, noMemory);
        return false;
    }
    return true;
}

} // namespace

bool g_mesh::create(pf_device* device, int vertices, int triangles, int bones)
{
    // Counts from outside must fit the arrays and the 16-bit index buffer.
    if (vertices < 0 || triangles < 0 || bones < 0)
    {
        LOG_ERROR("Mesh counts must not be negative.");
        return false;
    }
    // 65536 vertices have indices 0 to 65535, the largest a uint16_t holds.
    if (vertices > maxVertices)
    {
        LOG_ERROR("Mesh has more vertices than 16-bit indices can address.");
        return false;
    }
    // A mesh may be created again, and the new buffers would overwrite these pointers. Running
    // after the count checks, this leaves the mesh untouched when the counts are refused.
    releaseBuffers();

    if (!assignZeroed(m_vertices, vertices, C_LOG_SITE, "Allocating memory for mesh vertices.",
                      "Could not allocate memory for mesh vertices."))
        return false;
    if (!assignZeroed(m_triangles, triangles, C_LOG_SITE, "Allocating memory for mesh triangles.",
                      "Could not allocate memory for mesh triangles."))
        return false;
    if (bones >= 1)
    {
        LOG_DEBUG("Mesh uses bones.");
        if (!assignZeroed(m_initialBones, bones, C_LOG_SITE, "Allocating memory for initial mesh bones.",
                          "Could not allocate memory for initial mesh bones."))
            return false;
        if (!assignZeroed(m_transformedBones, bones, C_LOG_SITE, "Allocating memory for transformed mesh bones.",
                          "Could not allocate memory for transformed mesh bones."))
            return false;
        m_usesBones = true;
    }
    else
    {
        LOG_DEBUG("Mesh does not use bones.");
        m_initialBones.clear();
        m_transformedBones.clear();
        m_usesBones = false;
    }

    m_vertexCount = vertices;
    m_triangleCount = triangles;
    m_boneCount = bones;
    m_verticesCurrent = true;
    m_indicesCurrent = true;
    m_bindingsCurrent = true;
    m_flipped = false;
    m_stretch = false;

    LOG_DEBUG("Creating mesh vertex buffer.");
    // Skinned vertices are written again whenever a bone moves. The choice is kept so that
    // recreateDeviceObjects asks for the same kind of buffer.
    m_dynamic = m_usesBones;
    if (!device || pf_failed(device->createVertexBuffer(m_vertexCount, m_dynamic, &m_vertexBuffer)))
    {
        m_vertexBuffer = nullptr;
        LOG_ERROR("Failed to create vertex buffer.");
        return false;
    }
    // Set before the index buffer is tried: if that fails, the vertex buffer must still be given
    // back through m_device.
    m_device = device;
    LOG_DEBUG("Creating index buffer.");
    if (pf_failed(device->createIndexBuffer(m_triangleCount * 3, &m_indexBuffer)))
    {
        m_indexBuffer = nullptr;
        LOG_ERROR("Failed to create index buffer.");
        return false;
    }
    return true;
}

void g_mesh::destroy()
{
    destroyDeviceObjects();
    LOG_DEBUG("Freeing mesh vertices.");
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    std::vector<g_meshVertex>().swap(m_vertices);
    LOG_DEBUG("Freeing mesh triangles.");
    std::vector<g_meshTriangle>().swap(m_triangles);
    LOG_DEBUG("Freeing initial bones.");
    std::vector<g_meshBone>().swap(m_initialBones);
    LOG_DEBUG("Freeing transformed bones.");
    std::vector<g_meshBone>().swap(m_transformedBones);
    m_vertexCount = 0;
    m_triangleCount = 0;
    m_boneCount = 0;
    m_usesBones = false;
    m_dynamic = false;
    m_flipped = false;
    m_verticesCurrent = true;
    m_indicesCurrent = true;
    m_bindingsCurrent = true;
}

void g_mesh::releaseBuffers()
{
    // m_device is set whenever a buffer exists, so testing the buffer pointers is enough.
    if (m_vertexBuffer)
        m_device->releaseVertexBuffer(m_vertexBuffer);
    if (m_indexBuffer)
        m_device->releaseIndexBuffer(m_indexBuffer);
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
}

bool g_mesh::setVertex(int index, const vector2& position, uint32_t colour, const vector2& texCoords, int bone0,
                       int bone1, float weight0, float weight1)
{
    if (index < 0 || index >= m_vertexCount)
        return false;
    // A bone index past the bone arrays would be read when skinning.
    if (m_usesBones && (bone0 < 0 || bone0 >= m_boneCount || bone1 < 0 || bone1 >= m_boneCount))
        return false;
    g_meshVertex& v = m_vertices[size_t(index)];
    v.position = position;
    v.colour = colour;
    v.texCoords = texCoords;
    // Without bones these indices are stored unchecked, as skinning does not run then.
    v.bone0 = bone0;
    v.bone1 = bone1;
    v.weight0 = weight0;
    v.weight1 = weight1;
    m_verticesCurrent = false;
    // The binding is measured from the position and the chosen bones, so it goes stale with them.
    m_bindingsCurrent = false;
    return true;
}

bool g_mesh::setTriangle(int index, int a, int b, int c, int group)
{
    if (index < 0 || index >= m_triangleCount)
        return false;
    // An index past the vertex buffer would make the draw read outside it.
    if (a < 0 || a >= m_vertexCount || b < 0 || b >= m_vertexCount || c < 0 || c >= m_vertexCount)
        return false;
    g_meshTriangle& t = m_triangles[size_t(index)];
    t.a = a;
    t.b = b;
    t.c = c;
    t.group = group;
    m_indicesCurrent = false;
    return true;
}

bool g_mesh::setBone(std::vector<g_meshBone>& bones, int index, const vector2& start, const vector2& end)
{
    if (!m_usesBones || index < 0 || index >= m_boneCount)
        return false;
    bones[size_t(index)].start = start;
    bones[size_t(index)].end = end;
    m_verticesCurrent = false;
    return true;
}

bool g_mesh::setInitialBone(int index, const vector2& start, const vector2& end)
{
    // This writes the bind pose alone; the pose that is drawn has to be set through
    // setTransformedBone.
    if (!setBone(m_initialBones, index, start, end))
        return false;
    // Vertices are bound to the initial pose.
    m_bindingsCurrent = false;
    return true;
}

bool g_mesh::setTransformedBone(int index, const vector2& start, const vector2& end)
{
    // Moving a bone costs new skinning and an upload but leaves the bindings valid, since they
    // depend on the initial pose.
    return setBone(m_transformedBones, index, start, end);
}

bool g_mesh::flip()
{
    // The bindings are not touched: computeDeviceVertices applies the mirroring as a sign on the
    // across part.
    m_flipped = !m_flipped;
    m_verticesCurrent = false;
    return m_flipped;
}

namespace
{

// A bone's direction: its full length when stretching (offsets become
// fractions of the bone), else unit length (offsets stay in pixels).
vector2 boneDirection(const g_meshBone& bone, bool stretch)
{
    vector2 d = bone.end - bone.start;
    return stretch ? d : d.normalized();
}

} // namespace

void g_mesh::prepareBindings(bool stretch)
{
    // The stretch choice changes the unit of along and across, so old bindings cannot be used with
    // it. A mesh without bones ignores the choice and stays current.
    if (m_usesBones && stretch != m_stretch)
    {
        m_bindingsCurrent = false;
        m_verticesCurrent = false;
    }
    m_stretch = stretch;
    if (m_bindingsCurrent)
        return;
    if (m_usesBones)
    {
        for (g_meshVertex& v : m_vertices)
        {
            const g_meshBone& b0 = m_initialBones[size_t(v.bone0)];
            const g_meshBone& b1 = m_initialBones[size_t(v.bone1)];
            // With an initial bone from (0,0) to (10,0) and a vertex at (5,2), along is 0.5 when
            // stretching and 5 otherwise; across has size 0.2 or 2.
            const vector2 d0 = boneDirection(b0, stretch);
            const vector2 d1 = boneDirection(b1, stretch);
            const vector2 r0 = v.position - b0.start;
            const vector2 r1 = v.position - b1.start;
            // along = (r.d)/(d.d), across the same on d turned by -90 degrees
            v.along0 = r0.projectionFactor(d0);
            v.across0 = r0.projectionFactor(d0.rotatedMinus90());
            v.along1 = r1.projectionFactor(d1);
            v.across1 = r1.projectionFactor(d1.rotatedMinus90());
        }
    }
    m_bindingsCurrent = true;
}

void g_mesh::computeDeviceVertices(bool stretch, pf_vertex* out)
{
    // For a boned mesh, a call with the other stretch choice also marks the uploaded vertices
    // stale, so the next render uploads again.
    prepareBindings(stretch);
    if (!m_usesBones)
    {
        for (int i = 0; i < m_vertexCount; ++i)
        {
            const g_meshVertex& v = m_vertices[size_t(i)];
            out[i] = pf_vertex{v.position.x, v.position.y, 0.0f, v.colour, v.texCoords.x, v.texCoords.y};
        }
        return;
    }
    // Mirroring moves each vertex to the other side of its bones.
    const float side = m_flipped ? -1.0f : 1.0f;
    for (int i = 0; i < m_vertexCount; ++i)
    {
        const g_meshVertex& v = m_vertices[size_t(i)];
        const g_meshBone& t0 = m_transformedBones[size_t(v.bone0)];
        const g_meshBone& t1 = m_transformedBones[size_t(v.bone1)];
        // Continuing the binding example with the bone now 20 long: stretching puts the vertex 10
        // along and 4 across, otherwise it stays 5 along and 2 across. Stretching therefore widens
        // the mesh as well as lengthening it.
        const vector2 d0 = boneDirection(t0, stretch);
        const vector2 d1 = boneDirection(t1, stretch);
        // q = start + D * along + P * (side * across), blended by the weights
        const vector2 q0 = t0.start + d0 * v.along0 + d0.rotatedMinus90() * (side * v.across0);
        const vector2 q1 = t1.start + d1 * v.along1 + d1.rotatedMinus90() * (side * v.across1);
        // The weights are used as given and should add up to 1; a smaller sum pulls the vertex
        // towards the origin. A vertex that was never set has two zero weights and lands on (0,0).
        const vector2 p = q0 * v.weight0 + q1 * v.weight1;
        out[i] = pf_vertex{p.x, p.y, 0.0f, v.colour, v.texCoords.x, v.texCoords.y};
    }
}

bool g_mesh::uploadVertices(pf_device* device)
{
    pf_vertex* data = nullptr;
    pf_result result = device->lockVertexBuffer(m_vertexBuffer, &data);
    // The flag stays false on failure, so the next render tries the upload again.
    if (d3dFailed(result))
        return false;
    // Uses the choice render has just stored through prepareBindings, so the bindings are not
    // recomputed here.
    computeDeviceVertices(m_stretch, data);
    device->unlockVertexBuffer(m_vertexBuffer);
    m_verticesCurrent = true;
    return true;
}

bool g_mesh::uploadIndices(pf_device* device)
{
    uint16_t* data = nullptr;
    pf_result result = device->lockIndexBuffer(m_indexBuffer, &data);
    if (d3dFailed(result))
        return false;
    for (size_t i = 0; i < m_triangles.size(); ++i)
    {
        // The casts lose nothing: setTriangle refuses indices at or above the vertex count, which
        // create limits to 65536.
        data[i * 3 + 0] = uint16_t(m_triangles[i].a);
        data[i * 3 + 1] = uint16_t(m_triangles[i].b);
        data[i * 3 + 2] = uint16_t(m_triangles[i].c);
    }
    device->unlockIndexBuffer(m_indexBuffer);
    m_indicesCurrent = true;
    return true;
}

void g_mesh::render(pf_device* device, bool stretch, int group)
{
    // Without buffers (a failed rebuild after a reset) there is nothing to draw.
    if (!device || !m_vertexBuffer || !m_indexBuffer)
        return;
    // Must come before the test of m_verticesCurrent, because a changed stretch choice clears that
    // flag here.
    prepareBindings(stretch);
    // If an upload fails, the draw is skipped rather than made from outdated buffers.
    if (!m_verticesCurrent && !uploadVertices(device))
        return;
    if (!m_indicesCurrent && !uploadIndices(device))
        return;

    // One call per maximal run of consecutive triangles in the group.
    int runStart = -1;
    // Runs one step past the last triangle, so a run that reaches the end is still closed and
    // drawn. inGroup tests i first, so that extra step reads no triangle.
    for (int i = 0; i <= m_triangleCount; ++i)
    {
        const bool inGroup = i < m_triangleCount && m_triangles[size_t(i)].group == group;
        if (inGroup && runStart < 0)
            runStart = i;
        else if (!inGroup && runStart >= 0)
        {
            // With groups 0, 0, 1, 0 and group 0 asked for, this draws two triangles from index 0,
            // then one from index 9.
            device->drawIndexed(m_vertexBuffer, m_indexBuffer, 0, 0, m_vertexCount, runStart * 3, i - runStart);
            runStart = -1;
        }
    }
}

// The records in memory stay, and recreateDeviceObjects relies on them to fill the new buffers.
void g_mesh::destroyDeviceObjects()
{
    LOG_DEBUG("Freeing mesh vertex buffer.");
    if (m_vertexBuffer)
        m_device->releaseVertexBuffer(m_vertexBuffer);
    m_vertexBuffer = nullptr;
    LOG_DEBUG("Freeing mesh index buffer.");
    if (m_indexBuffer)
        m_device->releaseIndexBuffer(m_indexBuffer);
    m_indexBuffer = nullptr;
}

bool g_mesh::recreateDeviceObjects(pf_device* device)
{
    // A rebuild after a failed one must not leak what that one made.
    releaseBuffers();
    // Changed after the release, because old buffers go back to the device that made them.
    m_device = device;
    LOG_DEBUG("Creating vertex buffer.");
    if (!device || pf_failed(device->createVertexBuffer(m_vertexCount, m_dynamic, &m_vertexBuffer)))
    {
        m_vertexBuffer = nullptr;
        LOG_ERROR("Failed to create vertex buffer.");
        return false;
    }
    LOG_DEBUG("Creating index buffer.");
    if (pf_failed(device->createIndexBuffer(m_triangleCount * 3, &m_indexBuffer)))
    {
        m_indexBuffer = nullptr;
        LOG_ERROR("Failed to create index buffer.");
        return false;
    }
    // The new buffers hold none of the mesh yet; with these flags left true, render would draw
    // without filling them.
    m_verticesCurrent = false;
    m_indicesCurrent = false;
    m_bindingsCurrent = false;
    return true;
}
