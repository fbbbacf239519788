/*
 * Fills a four-vertex mesh as a textured rectangle whose lower edge can follow a different bone
 * from its upper edge.
 */
#include "level/l_quad.h"

#include "graphics/g_mesh.h"

void l_setQuad(g_mesh* mesh, const vector2& size, float uMax, int bottomBone, float weight)
{
    const uint32_t opaqueWhite = 0xFFFFFFFFu;
    mesh->setVertex(0, vector2(0.0f, 0.0f), opaqueWhite, vector2(0.0f, 0.0f), 0, 0, weight, 0.0f);
    // With a uMax of 0.5 the quad shows only the left half of the texture.
    mesh->setVertex(1, vector2(size.x, 0.0f), opaqueWhite, vector2(uMax, 0.0f), 0, 0, weight, 0.0f);
    mesh->setVertex(2, size, opaqueWhite, vector2(uMax, 1.0f), bottomBone, 0, weight, 0.0f);
    mesh->setVertex(3, vector2(0.0f, size.y), opaqueWhite, vector2(0.0f, 1.0f), bottomBone, 0, weight, 0.0f);
    mesh->setTriangle(0, 0, 1, 2, 0);
    mesh->setTriangle(1, 0, 2, 3, 0);
}
