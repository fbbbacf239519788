#pragma once

#include "maths/vector2.h"

class g_mesh;

// Sets a mesh made with 4 vertices and 2 triangles to the quad the level
// pieces draw through: corners (0, 0) to size, opaque white, u running from
// 0 to uMax across and v from 0 to 1 down, triangles (0, 1, 2) and (0, 2, 3)
// in group 0. The top corners ride on bone 0 and the bottom ones on
// bottomBone, each with the given weight (0 for a mesh without bones).
void l_setQuad(g_mesh* mesh, const vector2& size, float uMax, int bottomBone, float weight);
