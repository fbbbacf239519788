/*
 * Tests g_mesh and the functions that build meshes: skinning to bones, index checks in the
 * setters, draw calls per triangle group, mesh files, and rebuilding device objects. Most checks
 * compute the skin into a plain vector and compare numbers; draw calls are taken from the recorded
 * device calls, and the last test reads pixels. A mesh gets its counts first, then vertices,
 * triangles and initial bones, and the skin then follows the transformed bones. Pool counts are
 * relative to the display's own, so they show what the meshes hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/c_config.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/resourceTesting.h"
#include "support/testFiles.h"
#include "platform/pf_device.h"

namespace
{

// Tests name their local g_mesh "mesh" too, which hides this class name inside their bodies.
class mesh : public resourceTest
{
protected:
    std::vector<pf_vertex> skin(g_mesh& mesh, bool stretch)
    {
        // computeDeviceVertices writes into the caller's memory, so the vector is sized to the
        // vertex count beforehand.
        std::vector<pf_vertex> out(size_t(mesh.getVertexCount()));
        mesh.computeDeviceVertices(stretch, out.data());
        return out;
    }

    // One vertical bone from (0, 0) to (0, 10) and three vertices around it,
    // each bound wholly to it.
    void makeOneBoneMesh(g_mesh& mesh)
    {
        // The counts are vertices, triangles and bones, in that order. The setters check their
        // indices against them, so create must come first.
        ASSERT_TRUE(mesh.create(device, 3, 1, 1));
        const vector2 positions[] = {vector2(3.0f, 5.0f), vector2(-2.0f, 10.0f), vector2(0.0f, -4.0f)};
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(mesh.setVertex(i, positions[i], 0xFFFFFFFFu, vector2(0.0f, 0.0f), 0, 0, 1.0f, 0.0f));
        ASSERT_TRUE(mesh.setTriangle(0, 0, 1, 2, 0));
        ASSERT_TRUE(mesh.setInitialBone(0, vector2(0.0f, 0.0f), vector2(0.0f, 10.0f)));
        // Same place as the initial bone, so the skin starts out equal to the positions given
        // above.
        ASSERT_TRUE(mesh.setTransformedBone(0, vector2(0.0f, 0.0f), vector2(0.0f, 10.0f)));
    }

    // Renders one group and keeps only the recorded "draw" lines, each giving the first index and
    // the triangle count. No effect pass is open here: the recording lists the draw all the same,
    // so the tests can count calls without an effect.
    std::vector<std::string> draws(g_mesh& mesh, int group)
    {
        startRecordingDraws();
        mesh.render(device, false, group);
        stopRecordingDraws();
        std::vector<std::string> lines;
        for (const std::string& line : recordedDraws())
            if (line.compare(0, 5, "draw ") == 0)
                lines.push_back(line);
        return lines;
    }
};

} // namespace

TEST_F(mesh, skinFollowsItsBones)
{
    // A vertex keeps its place along and across its bone. In "turned", (3, 5) lies 5 along and 3
    // across; the bone now points left, so 5 along becomes x = -5 and 3 across becomes y = 3.
    // Stretching scales both parts by the change in bone length, so a doubled bone gives (6, 10).
    struct
    {
        const char* name;
        vector2 start, end; // the transformed bone
        bool stretch;
        int flips;
        vector2 expected[3];
    } cases[] = {
        {"unmoved", {0, 0}, {0, 10}, false, 0, {{3, 5}, {-2, 10}, {0, -4}}},
        {"unmoved, stretch", {0, 0}, {0, 10}, true, 0, {{3, 5}, {-2, 10}, {0, -4}}},
        {"moved", {100, 50}, {100, 60}, false, 0, {{103, 55}, {98, 60}, {100, 46}}},
        {"doubled, stretch doubles along and across", {0, 0}, {0, 20}, true, 0, {{6, 10}, {-4, 20}, {0, -8}}},
        {"doubled, no stretch keeps the size", {0, 0}, {0, 20}, false, 0, {{3, 5}, {-2, 10}, {0, -4}}},
        // turned a quarter clockwise on screen (y down): the bone now points left
        {"turned", {0, 0}, {-10, 0}, false, 0, {{-5, 3}, {-10, -2}, {4, 0}}},
        {"flipped mirrors across the bone", {0, 0}, {0, 10}, false, 1, {{-3, 5}, {2, 10}, {0, -4}}},
        {"flipped twice", {0, 0}, {0, 10}, false, 2, {{3, 5}, {-2, 10}, {0, -4}}},
    };
    for (const auto& c : cases)
    {
        g_mesh mesh;
        makeOneBoneMesh(mesh);
        // Replaces the unmoved bone that makeOneBoneMesh set; the initial bone stays, as the
        // reference the skin is measured from.
        ASSERT_TRUE(mesh.setTransformedBone(0, c.start, c.end));
        for (int i = 0; i < c.flips; ++i)
            mesh.flip();
        // Each flip toggles the state, so an even number of flips leaves the mesh as it was.
        EXPECT_EQ(mesh.isFlipped(), c.flips % 2 == 1) << c.name;
        std::vector<pf_vertex> v = skin(mesh, c.stretch);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(v[i].x, c.expected[i].x, 1e-4) << c.name << " vertex " << i;
            EXPECT_NEAR(v[i].y, c.expected[i].y, 1e-4) << c.name << " vertex " << i;
            EXPECT_EQ(v[i].z, 0.0f);
        }
    }
}

TEST_F(mesh, twoBoneVerticesBlendByWeightAndStretchChoiceIsNotStale)
{
    g_mesh mesh;
    ASSERT_TRUE(mesh.create(device, 1, 1, 2));
    ASSERT_TRUE(mesh.setVertex(0, vector2(2.0f, 0.0f), 0x80FF0000u, vector2(0.25f, 0.75f), 0, 1, 0.5f, 0.5f));
    // All three corners are the single vertex: the triangle covers nothing and is there because
    // the device makes no empty buffers.
    ASSERT_TRUE(mesh.setTriangle(0, 0, 0, 0, 0));
    ASSERT_TRUE(mesh.setInitialBone(0, vector2(0, 0), vector2(10, 0)));
    ASSERT_TRUE(mesh.setInitialBone(1, vector2(0, 0), vector2(10, 0)));
    // bone 0 stays, bone 1 moves down by 4 and doubles: halfway between
    ASSERT_TRUE(mesh.setTransformedBone(0, vector2(0, 0), vector2(10, 0)));
    ASSERT_TRUE(mesh.setTransformedBone(1, vector2(0, 4), vector2(20, 4)));
    std::vector<pf_vertex> unstretched = skin(mesh, false);
    // Bone 0 puts the vertex at (2, 0). Bone 1, without stretch, keeps it 2 pixels along and puts
    // it at (2, 4). Half of each gives (2, 2).
    EXPECT_NEAR(unstretched[0].x, 2.0f, 1e-5);
    EXPECT_NEAR(unstretched[0].y, 2.0f, 1e-5);
    // Colour and texture coordinates pass through untouched by the weights.
    EXPECT_EQ(unstretched[0].colour, 0x80FF0000u);
    EXPECT_EQ(unstretched[0].u, 0.25f);
    EXPECT_EQ(unstretched[0].v, 0.75f);
    // The same mesh asked for the stretched skin binds again rather than
    // reading pixel offsets as fractions.
    std::vector<pf_vertex> stretched = skin(mesh, true);
    // With stretch, 2 of 10 is a fifth of the bone, so bone 1 now puts the vertex at 4 of its 20
    // pixels, (4, 4). Averaged with (2, 0) that is (3, 2).
    EXPECT_NEAR(stretched[0].x, 3.0f, 1e-5);
    EXPECT_NEAR(stretched[0].y, 2.0f, 1e-5);
}

TEST_F(mesh, settersRefuseIndicesOutsideTheirArrays)
{
    g_mesh mesh;
    // Valid indices are 0 to 2 for vertices and 0 to 1 for both triangles and bones. The calls
    // below try the last valid index and the first one past it, or -1.
    ASSERT_TRUE(mesh.create(device, 3, 2, 2));
    const vector2 p(1.0f, 1.0f);
    EXPECT_TRUE(mesh.setVertex(2, p, 0, p, 1, 0, 1, 0));
    EXPECT_FALSE(mesh.setVertex(-1, p, 0, p, 0, 0, 1, 0));
    EXPECT_FALSE(mesh.setVertex(3, p, 0, p, 0, 0, 1, 0));
    EXPECT_FALSE(mesh.setVertex(0, p, 0, p, 2, 0, 1, 0)); // bone past the bone count
    EXPECT_FALSE(mesh.setVertex(0, p, 0, p, 0, -1, 1, 0));
    // The group is a label and not an index into anything, so 7 is accepted.
    EXPECT_TRUE(mesh.setTriangle(1, 0, 1, 2, 7));
    EXPECT_FALSE(mesh.setTriangle(2, 0, 1, 2, 0));
    EXPECT_FALSE(mesh.setTriangle(0, 0, 1, 3, 0)); // vertex past the vertex count
    EXPECT_FALSE(mesh.setTriangle(0, -1, 1, 2, 0));
    EXPECT_TRUE(mesh.setInitialBone(1, p, p));
    EXPECT_FALSE(mesh.setInitialBone(2, p, p));
    EXPECT_FALSE(mesh.setTransformedBone(-1, p, p));
    EXPECT_EQ(mesh.getTriangles()[1].group, 7);

    // A mesh without bones keeps whatever bone numbers it is given and ignores them.
    g_mesh plain;
    ASSERT_TRUE(plain.create(device, 1, 1, 0));
    EXPECT_TRUE(plain.setVertex(0, p, 0, p, 5, 9, 0, 0));
    EXPECT_FALSE(plain.setInitialBone(0, p, p));
    // Both weights are 0, yet the position comes back exactly: without bones the skin is the
    // position itself, not a weighted sum.
    EXPECT_NEAR(skin(plain, false)[0].x, 1.0f, 0.0f);
}

TEST_F(mesh, eachRunOfAGroupIsOneDrawCall)
{
    // Neighbouring triangles of one group merge into a single draw, and any other group between
    // them splits it. Group 0 holds triangles 0-1, 3 and 6; at three indices per triangle these
    // runs start at indices 0, 9 and 18. Group 1 holds triangle 2 and triangles 4-5, starting at 6
    // and 12.
    const int groups[] = {0, 0, 1, 0, 1, 1, 0};
    g_mesh mesh;
    ASSERT_TRUE(mesh.create(device, 3, 7, 0));
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(mesh.setTriangle(i, 0, 1, 2, groups[i]));
    EXPECT_EQ(draws(mesh, 0), (std::vector<std::string>{"draw 0 2", "draw 9 1", "draw 18 1"}));
    EXPECT_EQ(draws(mesh, 1), (std::vector<std::string>{"draw 6 1", "draw 12 2"}));
    // A group that no triangle uses costs no draw call.
    EXPECT_TRUE(draws(mesh, 2).empty());
}

TEST_F(mesh, deviceObjectsAreReleasedAndRebuiltAroundAReset)
{
    g_mesh mesh;
    makeOneBoneMesh(mesh);
    mesh.render(device, false, 0);
    // Taken after a first render, so the count includes whatever drawing needs.
    const int before = poolCount();
    mesh.destroyDeviceObjects();
    // The mesh holds two objects in the default pool, and both must be gone before a device can be
    // reset.
    EXPECT_EQ(poolCount(), before - 2);
    mesh.destroyDeviceObjects(); // nothing left to release twice
    EXPECT_EQ(poolCount(), before - 2);
    // Drawing without buffers draws nothing and does not crash.
    EXPECT_TRUE(draws(mesh, 0).empty());
    // No setter is called again before the next draw, so the mesh has to rebuild its buffers from
    // the data it kept.
    ASSERT_TRUE(mesh.recreateDeviceObjects(device));
    EXPECT_EQ(poolCount(), before);
    EXPECT_EQ(draws(mesh, 0), (std::vector<std::string>{"draw 0 1"}));
    mesh.destroy();
    EXPECT_EQ(poolCount(), before - 2);
    mesh.destroy();
    // Unlike destroyDeviceObjects, destroy also drops the mesh's own data, and calling it twice is
    // allowed.
    EXPECT_EQ(mesh.getVertexCount(), 0);
}

TEST_F(mesh, meshFileReadsScaledRecordsAndDropsOutOfRangeOnes)
{
    // A vertex record holds its index, x, y, red, green, blue, alpha, u, v, two bones and two
    // weights; a triangle its index, three vertices and a group; a bone its index and two end
    // points. A record with an index out of range is dropped but still counts towards the number
    // announced, which is why three vertex lines fill only two vertices.
    const std::string path = writeTempFile("small.mesh",
                                           "numVertices 3 numTriangles 2 numBones 1\n"
                                           "vertex 0 1 2 10 20 30 40 0.5 0.25 0 0 1 0\n"
                                           "vertex -1 9 9 1 1 1 1 1 1 0 0 1 0\n"
                                           "vertex 1 -1 0.5 257 -1 0 255 1 1 0 0 1 0\n"
                                           "triangle 0 0 1 2 3\n"
                                           "triangle 2 0 0 0 0\n"
                                           "bone 0 0 0 0 1\n");
    g_mesh mesh;
    ASSERT_TRUE(mesh.createFromFile(device, path.c_str(), vector2(2.0f, 3.0f)));
    EXPECT_TRUE(messagesOfType("Error").empty());
    ASSERT_EQ(mesh.getVertexCount(), 3);
    const g_meshVertex* v = mesh.getVertices();
    // The scale (2, 3) turns the file's (1, 2) into (2, 6).
    EXPECT_EQ(v[0].position.x, 2.0f);
    EXPECT_EQ(v[0].position.y, 6.0f);
    EXPECT_EQ(v[0].colour, 0x280A141Eu); // a r g b = 40 10 20 30
    EXPECT_EQ(v[0].texCoords.x, 0.5f); // not scaled
    EXPECT_EQ(v[0].texCoords.y, 0.25f);
    // Red 257 becomes 1 and green -1 becomes 255, while blue 0 and alpha 255 stay as they are.
    EXPECT_EQ(v[1].colour, 0xFF01FF00u); // each component modulo 256
    // Vertex 2 had no record of its own: it stays zero, not garbage.
    EXPECT_EQ(v[2].position.x, 0.0f);
    EXPECT_EQ(v[2].position.y, 0.0f);
    EXPECT_EQ(v[2].colour, 0u);
    EXPECT_EQ(v[2].weight0, 0.0f);
    const g_meshTriangle* t = mesh.getTriangles();
    EXPECT_EQ(t[0].c, 2);
    EXPECT_EQ(t[0].group, 3);
    // The second triangle record was for index 2 of a mesh with two triangles, so triangle 1 was
    // never filled and stays zero.
    EXPECT_EQ(t[1].a + t[1].b + t[1].c + t[1].group, 0);
    // The bone was scaled as the positions: the unmoved skin sits in place.
    std::vector<pf_vertex> out = skin(mesh, false);
    EXPECT_NEAR(out[0].x, 2.0f, 1e-5);
    EXPECT_NEAR(out[0].y, 6.0f, 1e-5);
}

TEST_F(mesh, brokenMeshFilesFailWithOneError)
{
    // Every header announces at least one vertex and one triangle: the device
    // makes no empty buffers.
    const std::string vertex = "vertex 0 0 0 255 255 255 255 0 0 0 0 1 0\n";
    const std::string triangle = "triangle 0 0 0 0 0\n";
    // A missing record is reported by the keyword that was expected at that point. 65537 is one
    // more vertex than a 16-bit index can tell apart. Wrapped to 32 bits, 4294967298 would pass as
    // 2 and 4294967551 as 255, so the reader has to notice the overflow itself.
    const struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"wrong header", "numVertice 1 numTriangles 0 numBones 0\n", "numVertices identifier expected and not found."},
        {"no triangle count", "numVertices 1 0 numBones 0\n", "numTriangles identifier expected and not found."},
        {"no bone count", "numVertices 1 numTriangles 0\n", "numBones identifier expected and not found."},
        {"empty file", "", "numVertices identifier expected and not found."},
        {"four announced, three present",
         "numVertices 4 numTriangles 1 numBones 0\n" + vertex + vertex + vertex + "triangle 0 0 1 2 0\n",
         "vertex identifier expected and not found."},
        {"keywords are case-sensitive", "numVertices 1 numTriangles 1 numBones 0\nVertex 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
         "vertex identifier expected and not found."},
        {"missing triangle", "numVertices 1 numTriangles 1 numBones 0\n" + vertex,
         "triangle identifier expected and not found."},
        {"missing bone", "numVertices 1 numTriangles 1 numBones 1\n" + vertex + triangle,
         "bone identifier expected and not found."},
        {"negative count", "numVertices 1 numTriangles -2 numBones 0\n" + vertex, "Mesh counts must not be negative."},
        {"too many vertices for 16-bit indices", "numVertices 65537 numTriangles 0 numBones 0\n",
         "Mesh has more vertices than 16-bit indices can address."},
        {"triangle past the vertices", "numVertices 1 numTriangles 1 numBones 0\n" + vertex + "triangle 0 0 0 1 0\n",
         "Triangle vertex index outside the vertex count."},
        {"bone past the bones", "numVertices 1 numTriangles 1 numBones 1\nvertex 0 0 0 0 0 0 0 0 0 0 1 1 0\n",
         "Vertex bone index outside the bone count."},
        // Numbers beyond their type are refused, not wrapped into small ones.
        {"count beyond int", "numVertices 1 numTriangles 4294967298 numBones 0\n" + vertex + triangle,
         "Number out of range in mesh file."},
        {"colour beyond int", "numVertices 1 numTriangles 1 numBones 0\nvertex 0 0 0 4294967551 0 0 0 0 0 0 0 1 0\n" +
                                  triangle,
         "Number out of range in mesh file."},
        {"nan position", "numVertices 1 numTriangles 1 numBones 0\nvertex 0 nan 0 0 0 0 0 0 0 0 0 1 0\n" + triangle,
         "Number out of range in mesh file."},
        {"infinite weight", "numVertices 1 numTriangles 1 numBones 0\nvertex 0 0 0 0 0 0 0 0 0 0 0 inf 0\n" + triangle,
         "Number out of range in mesh file."},
        // Huge counts in a short file: refused before anything is allocated.
        {"429 million bones", "numVertices 1 numTriangles 1 numBones 429496729\n", "Mesh counts are more than the file holds."},
        {"715 million triangles", "numVertices 3 numTriangles 715827882 numBones 0\n",
         "Mesh counts are more than the file holds."},
    };
    // The log is not emptied between cases, so each one must add exactly one error to the running
    // total.
    int errorsBefore = 0;
    for (const auto& c : cases)
    {
        const std::string path = writeTempFile("broken.mesh", c.text);
        g_mesh mesh;
        EXPECT_FALSE(mesh.createFromFile(device, path.c_str(), vector2(1.0f, 1.0f))) << c.name;
        // Destroying after a failed load must work too; the pool count after the loop shows that
        // no failed load left a buffer behind.
        mesh.destroy();
        std::vector<std::string> errors = messagesOfType("Error");
        // Fatal on purpose: errors.back() below needs at least one entry.
        ASSERT_EQ(errors.size(), size_t(errorsBefore + 1)) << c.name;
        EXPECT_EQ(errors.back(), c.error) << c.name;
        errorsBefore = int(errors.size());
    }
    EXPECT_EQ(poolCount(), 0);

    g_mesh missing;
    // A file that cannot be opened also gives false, with an error text of its own.
    EXPECT_FALSE(missing.createFromFile(device, "base/meshes/doesNotExist.mesh", vector2(1.0f, 1.0f)));
    EXPECT_EQ(countLogged("Error", "Failed to open file for reading."), 1);
}

TEST_F(mesh, humanoidMeshIsWellFormed)
{
    // The path takes a round trip through the configuration, and the mesh file itself must be
    // present under base/meshes.
    setConfigString("mesh_humanoid", "base/meshes/humanoid.mesh");
    g_mesh mesh;
    ASSERT_TRUE(mesh.createFromFile(device, getConfigString("mesh_humanoid").c_str(), vector2(37.05f, 200.0f)));
    EXPECT_TRUE(messagesOfType("Error").empty());
    EXPECT_EQ(mesh.getBoneCount(), 10);
    const g_meshVertex* v = mesh.getVertices();
    // The skin is a weighted sum of positions, so weights adding up to 0.9 would pull a vertex a
    // tenth of the way towards the origin.
    for (int i = 0; i < mesh.getVertexCount(); ++i)
        EXPECT_NEAR(v[i].weight0 + v[i].weight1, 1.0f, 1e-6) << "vertex " << i;
    // Group 0 first, then group 1: one draw call each.
    EXPECT_EQ(draws(mesh, 0).size(), 1u);
    EXPECT_EQ(draws(mesh, 1).size(), 1u);
    // In the bind pose the skin sits where it was authored.
    std::vector<pf_vertex> out = skin(mesh, false);
    // No transformed bone has been set, so this also requires loading to start the bones at their
    // initial place.
    for (int i = 0; i < mesh.getVertexCount(); ++i)
    {
        EXPECT_NEAR(out[size_t(i)].x, v[i].position.x, 1e-3);
        EXPECT_NEAR(out[size_t(i)].y, v[i].position.y, 1e-3);
    }
}

TEST_F(mesh, rectangleAndCircleMeshes)
{
    // The mesh is made through the render system, and the test does not release it.
    g_mesh* quad = g_createRectangleMesh(renderSystem, rect(0, 0, 800, 600), 0xFF336699u);
    ASSERT_NE(quad, nullptr);
    ASSERT_EQ(quad->getVertexCount(), 4);
    ASSERT_EQ(quad->getTriangleCount(), 2);
    std::vector<pf_vertex> corners = skin(*quad, false);
    // Each row is x, y, u, v, going clockwise from the top left corner.
    const float expected[4][4] = {{0, 0, 0, 0}, {800, 0, 1, 0}, {800, 600, 1, 1}, {0, 600, 0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(corners[i].x, expected[i][0]);
        EXPECT_EQ(corners[i].y, expected[i][1]);
        EXPECT_EQ(corners[i].u, expected[i][2]);
        EXPECT_EQ(corners[i].v, expected[i][3]);
        EXPECT_EQ(corners[i].colour, 0xFF336699u);
    }
    // Both triangles are in group 0 and adjacent, hence one call.
    EXPECT_EQ(draws(*quad, 0), (std::vector<std::string>{"draw 0 2"}));

    const float radius = 20.0f;
    g_mesh* circle = g_createCircleMesh(renderSystem, radius, 0x80FFFFFFu);
    ASSERT_NE(circle, nullptr);
    // Vertex 0 is the centre and vertices 1 to 30 form the ring. The 29 triangles fan out from the
    // centre, the last one ending at vertex 30. That vertex repeats vertex 1 to close the circle,
    // so there are 29 different points on the ring.
    ASSERT_EQ(circle->getVertexCount(), 31);
    ASSERT_EQ(circle->getTriangleCount(), 29);
    EXPECT_EQ(circle->getTriangles()[28].c, 30);
    // Unplaced, the circle collapses onto its zero bone; placed, it is a ring
    // of the radius around the bone's start, closed on itself.
    for (const pf_vertex& v : skin(*circle, false))
        EXPECT_EQ(v.x * v.x + v.y * v.y, 0.0f);
    // The new bone is one pixel long; the ring must come out at its true radius around (100, 50),
    // not scaled by some other length.
    ASSERT_TRUE(circle->setTransformedBone(0, vector2(100, 50), vector2(100, 51)));
    std::vector<pf_vertex> ring = skin(*circle, false);
    EXPECT_NEAR(ring[0].x, 100.0f, 1e-4);
    EXPECT_NEAR(ring[0].y, 50.0f, 1e-4);
    for (int k = 1; k <= 30; ++k)
        EXPECT_NEAR(std::hypot(ring[k].x - 100.0f, ring[k].y - 50.0f), radius, 1e-3) << k;
    EXPECT_NEAR(ring[30].x, ring[1].x, 1e-3);
    EXPECT_NEAR(ring[30].y, ring[1].y, 1e-3);
    // The ring begins straight to the right of the centre: 100 + 20.
    EXPECT_NEAR(ring[1].x, 120.0f, 1e-4);

    // Without a render system the result is null and one error is logged, not a crash.
    EXPECT_EQ(g_createRectangleMesh(nullptr, rect(0, 0, 1, 1), 0), nullptr);
    EXPECT_EQ(countLogged("Error", "Invalid mesh returned from render system."), 1);
}

TEST_F(mesh, drawnSkinFollowsBoneChangesAndSurvivesAReset)
{
    g_effect* effect = renderSystem->createEffect("base/effects/test.fx");
    ASSERT_NE(effect, nullptr);
    effect->setFloat("halfWidth", 400.0f);
    effect->setFloat("halfHeight", 300.0f);
    // A 40 by 40 green square on a bone from (0, 0) to (0, 1).
    g_mesh* square = renderSystem->createMesh(4, 2, 1);
    ASSERT_NE(square, nullptr);
    const vector2 corners[] = {vector2(-20, -20), vector2(20, -20), vector2(20, 20), vector2(-20, 20)};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(square->setVertex(i, corners[i], 0xFF00FF00u, vector2(0, 0), 0, 0, 1.0f, 0.0f));
    ASSERT_TRUE(square->setTriangle(0, 0, 1, 2, 0));
    ASSERT_TRUE(square->setTriangle(1, 0, 2, 3, 0));
    ASSERT_TRUE(square->setInitialBone(0, vector2(0, 0), vector2(0, 1)));

    // Draws one whole frame with the square centred on (x, y). The transformed bone keeps the
    // initial length and direction, so the square only moves. The clear removes the previous
    // frame, and the scene must have its effect and pass before the mesh is rendered.
    auto drawAt = [&](float x, float y) {
        square->setTransformedBone(0, vector2(x, y), vector2(x, y + 1));
        renderSystem->setRenderTarget(nullptr);
        device->clear(true, 0xFF000000u);
        renderSystem->beginScene(effect);
        renderSystem->setPass(0);
        renderSystem->renderMesh(square, false, 0);
        renderSystem->endScene();
    };
    const std::vector<uint8_t> green = rgba(0, 255, 0, 255);
    const std::vector<uint8_t> black = rgba(0, 0, 0, 255);

    drawAt(100, 100);
    EXPECT_TRUE(near(pixelAt(100, 100), green)) << describe(pixelAt(100, 100));
    EXPECT_TRUE(near(pixelAt(300, 200), black));
    // The square reaches 20 pixels each way, so the two places never overlap. Vertices left over
    // from the first draw would show green at (100, 100) and black here.
    drawAt(300, 200);
    EXPECT_TRUE(near(pixelAt(300, 200), green)) << describe(pixelAt(300, 200));
    EXPECT_TRUE(near(pixelAt(100, 100), black));

    // Both the mesh and the effect lose their device objects here. The same pointers are used
    // afterwards and only the bone is set again, so vertices, triangles and the effect's half
    // sizes all have to survive the rebuild.
    renderSystem->destroyDeviceObjects();
    ASSERT_TRUE(renderSystem->recreateDeviceObjects());
    drawAt(500, 400);
    EXPECT_TRUE(near(pixelAt(500, 400), green)) << describe(pixelAt(500, 400));
    EXPECT_TRUE(near(pixelAt(300, 200), black));
}
