// The plain meshes that quads, lights, particles and markers are made of.

#include <cmath>

#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"

g_mesh* g_createRectangleMesh(g_renderSystem* renderSystem, const rect& area, uint32_t colour)
{
    g_mesh* mesh = renderSystem ? renderSystem->createMesh(4, 2, 0) : nullptr;
    if (!mesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return nullptr;
    }
    // Corners clockwise from the top-left; texture (0, 0) is the top-left.
    mesh->setVertex(0, vector2(area.minX, area.minY), colour, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    mesh->setVertex(1, vector2(area.maxX, area.minY), colour, vector2(1.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    mesh->setVertex(2, vector2(area.maxX, area.maxY), colour, vector2(1.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    mesh->setVertex(3, vector2(area.minX, area.maxY), colour, vector2(0.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    mesh->setTriangle(0, 0, 1, 2, 0);
    mesh->setTriangle(1, 0, 2, 3, 0);
    return mesh;
}

g_mesh* g_createCircleMesh(g_renderSystem* renderSystem, float radius, uint32_t colour)
{
    const int rimVertices = 30; // the last lies on the first, closing the fan
    const int segments = 29;
    g_mesh* mesh = renderSystem ? renderSystem->createMesh(rimVertices + 1, segments, 1) : nullptr;
    if (!mesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return nullptr;
    }
    const float step = 2.0f * float(M_PI) / float(segments);
    mesh->setVertex(0, vector2(0.0f, 0.0f), colour, vector2(0.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    for (int k = 0; k < rimVertices; ++k)
    {
        const float angle = float(k) * step;
        mesh->setVertex(k + 1, vector2(radius * std::cos(angle), radius * std::sin(angle)), colour,
                        vector2(0.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    }
    for (int k = 0; k < segments; ++k)
        mesh->setTriangle(k, 0, k + 1, k + 2, 0);
    // The owner places the circle by its transformed bone.
    mesh->setInitialBone(0, vector2(0.0f, 0.0f), vector2(0.0f, 1.0f));
    return mesh;
}
