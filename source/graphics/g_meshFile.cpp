// The mesh file reader: whitespace-separated tokens, a header of three counts,
// then exactly that many vertex, triangle and bone records in that order.

#include "graphics/g_mesh.h"

#include <climits>
#include <fstream>
#include <string>

#include "core/c_logger.h"
#include "core/c_string.h"

namespace
{

// Reads tokens whole; a missing token at the end of the file reads as empty,
// so it fails the keyword test like any other wrong token.
class meshTokens
{
public:
    explicit meshTokens(std::ifstream& file) : m_file(file) {}

    std::string next()
    {
        std::string token;
        if (!(m_file >> token))
            token.clear();
        return token;
    }
    void expect(const char* keyword, const char* message)
    {
        if (next() != keyword)
            throw message;
    }
    // A number that does not fit (beyond int, nan, inf) is refused rather
    // than wrapped or passed on.
    int nextInt()
    {
        int value;
        if (!stringToIntInRange(next().c_str(), value))
            throw "Number out of range in mesh file.";
        return value;
    }
    float nextFloat()
    {
        float value;
        if (!stringToFiniteFloat(next().c_str(), value))
            throw "Number out of range in mesh file.";
        return value;
    }
    // The bytes left after what was read so far.
    long long bytesLeft()
    {
        std::streampos here = m_file.tellg();
        m_file.seekg(0, std::ios::end);
        std::streampos end = m_file.tellg();
        m_file.seekg(here);
        return here < 0 || end < here ? 0 : static_cast<long long>(end - here);
    }

private:
    std::ifstream& m_file;
};

// No record is shorter than its keyword and the white space before it, so
// counts the file cannot hold even so are refused. (A file a record or two
// short still reads up to the missing keyword, which names what is missing.)
const long long shortestVertexRecord = 1 + 6;
const long long shortestTriangleRecord = 1 + 8;
const long long shortestBoneRecord = 1 + 4;

// Each colour component is taken modulo 256.
uint32_t colourFromComponents(int r, int g, int b, int a)
{
    return (uint32_t(a) & 0xFFu) << 24 | (uint32_t(r) & 0xFFu) << 16 | (uint32_t(g) & 0xFFu) << 8 |
           (uint32_t(b) & 0xFFu);
}

} // namespace

bool g_mesh::createFromFile(pf_device* device, const char* fileName, const vector2& scale)
{
    LOG_DEBUG("Opening mesh file for reading.");
    std::ifstream file(fileName ? fileName : "");
    if (!file.is_open())
    {
        LOG_ERROR("Failed to open file for reading.");
        return false;
    }
    meshTokens tokens(file);
    try
    {
        tokens.expect("numVertices", "numVertices identifier expected and not found.");
        const int numVertices = tokens.nextInt();
        tokens.expect("numTriangles", "numTriangles identifier expected and not found.");
        const int numTriangles = tokens.nextInt();
        tokens.expect("numBones", "numBones identifier expected and not found.");
        const int numBones = tokens.nextInt();

        // A broken header must not reach the allocator or the 16-bit index buffer.
        if (numVertices < 0 || numTriangles < 0 || numBones < 0)
            throw "Mesh counts must not be negative.";
        if (numVertices > maxVertices)
            throw "Mesh has more vertices than 16-bit indices can address.";
        if (numTriangles > INT_MAX / 3)
            throw "Mesh has too many triangles.";
        // Counts the rest of the file cannot hold are refused before anything
        // is allocated for them: a short file must not ask for gigabytes.
        if (shortestVertexRecord * numVertices + shortestTriangleRecord * numTriangles +
                shortestBoneRecord * numBones >
            tokens.bytesLeft())
            throw "Mesh counts are more than the file holds.";

        if (!create(device, numVertices, numTriangles, numBones))
            throw "Failed to create mesh object.";

        for (int i = 0; i < numVertices; ++i)
        {
            tokens.expect("vertex", "vertex identifier expected and not found.");
            const int index = tokens.nextInt();
            const float x = tokens.nextFloat();
            const float y = tokens.nextFloat();
            const int r = tokens.nextInt();
            const int g = tokens.nextInt();
            const int b = tokens.nextInt();
            const int a = tokens.nextInt();
            const float u = tokens.nextFloat();
            const float v = tokens.nextFloat();
            const int bone0 = tokens.nextInt();
            const int bone1 = tokens.nextInt();
            const float weight0 = tokens.nextFloat();
            const float weight1 = tokens.nextFloat();
            if (index < 0 || index >= numVertices)
                continue; // read and dropped
            if (!setVertex(index, vector2(x * scale.x, y * scale.y), colourFromComponents(r, g, b, a),
                           vector2(u, v), bone0, bone1, weight0, weight1))
                throw "Vertex bone index outside the bone count.";
        }

        for (int i = 0; i < numTriangles; ++i)
        {
            tokens.expect("triangle", "triangle identifier expected and not found.");
            const int index = tokens.nextInt();
            const int a = tokens.nextInt();
            const int b = tokens.nextInt();
            const int c = tokens.nextInt();
            const int group = tokens.nextInt();
            if (index < 0 || index >= numTriangles)
                continue;
            if (!setTriangle(index, a, b, c, group))
                throw "Triangle vertex index outside the vertex count.";
        }

        for (int i = 0; i < numBones; ++i)
        {
            tokens.expect("bone", "bone identifier expected and not found.");
            const int index = tokens.nextInt();
            const float x0 = tokens.nextFloat();
            const float y0 = tokens.nextFloat();
            const float x1 = tokens.nextFloat();
            const float y1 = tokens.nextFloat();
            if (index < 0 || index >= numBones)
                continue;
            const vector2 start(x0 * scale.x, y0 * scale.y);
            const vector2 end(x1 * scale.x, y1 * scale.y);
            setInitialBone(index, start, end);
            setTransformedBone(index, start, end);
        }
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        file.close();
        return false;
    }
    file.close();
    return true;
}
