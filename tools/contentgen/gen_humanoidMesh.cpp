// The humanoid mesh every actor is skinned with (base/meshes/humanoid.mesh,
// described in base/meshes/humanoid.md): limb strips along the skeleton's
// joints, a torso, a head in profile and two feet, laid on the shared body
// map layout. Built from the skeleton file's rest pose, so each bone runs
// exactly along its joint.
#include "contentgen.h"
#include "humanoidShape.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/c_fileWrite.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

namespace
{
using namespace humanoidShape;

struct meshVertex
{
    vector2 position; // px at the game's body size
    vector2 uv;
    int bone0, bone1;
    float weight0, weight1;
};

struct meshTriangle
{
    int a, b, c, group;
};

// One station across a limb strip: where along the two-bone chain (0 the
// first particle, 1 the middle joint, 2 the last; outside 0 to 2 runs past
// the ends), the strip's half width there and the texture's v.
struct station
{
    float along;
    float halfWidth;
    float v;
};

struct meshBuilder
{
    vector2 rest[p_skeleton::particleCount];
    std::vector<meshVertex> vertices;
    std::vector<meshTriangle> triangles;

    int add(vector2 position, vector2 uv, int bone0, int bone1, float weight0)
    {
        vertices.push_back({position, uv, bone0, bone1, weight0, 1.0f - weight0});
        return (int)vertices.size() - 1;
    }

    // The character's front side of a hanging bone (forward is -x).
    static vector2 frontOf(vector2 a, vector2 b)
    {
        vector2 d = (b - a).normalized();
        return vector2(-d.y, d.x);
    }

    // A strip down the chain first, middle, last on bones boneA (first to
    // middle) and boneB (middle to last), between u0 (front) and u1.
    void strip(int first, int middle, int last, int boneA, int boneB, float u0, float u1,
               const std::vector<station>& stations, int group)
    {
        vector2 a = rest[first], m = rest[middle], b = rest[last];
        vector2 frontA = frontOf(a, m), frontB = frontOf(m, b);
        int previousFront = -1, previousBack = -1;
        for (const station& s : stations)
        {
            vector2 centre, front;
            int bone0 = boneA, bone1 = boneA;
            float weight = 1.0f;
            if (s.along < 1.0f)
            {
                centre = a + (m - a) * s.along;
                front = frontA;
            }
            else if (s.along > 1.0f)
            {
                centre = m + (b - m) * (s.along - 1.0f);
                front = frontB;
                bone0 = bone1 = boneB;
            }
            else
            {
                // The bend shares both bones, so the skin folds smoothly.
                centre = m;
                front = (frontA + frontB).normalized();
                bone1 = boneB;
                weight = 0.5f;
            }
            int f = add(centre + front * s.halfWidth, vector2(u0, s.v), bone0, bone1, weight);
            int k = add(centre - front * s.halfWidth, vector2(u1, s.v), bone0, bone1, weight);
            if (previousFront >= 0)
            {
                triangles.push_back({previousFront, previousBack, k, group});
                triangles.push_back({previousFront, k, f, group});
            }
            previousFront = f;
            previousBack = k;
        }
    }

    // An outline seen whole from centre, as a fan around it, all on one bone.
    void fan(const std::vector<vector2>& outline, const std::vector<vector2>& uvs, vector2 centre, vector2 centreUv,
             int bone, int group)
    {
        int hub = add(centre, centreUv, bone, bone, 1.0f);
        int firstRim = (int)vertices.size();
        for (size_t i = 0; i < outline.size(); ++i)
            add(outline[i], uvs[i], bone, bone, 1.0f);
        int count = (int)outline.size();
        for (int i = 0; i < count; ++i)
            triangles.push_back({hub, firstRim + i, firstRim + (i + 1) % count, group});
    }

    void arm(int elbow, int hand, int boneA, int boneB, float u0, int group)
    {
        strip(1, elbow, hand, boneA, boneB, u0, u0 + 0.125f,
              {{-0.07f, 5.0f, 0.0f}, {0.55f, 4.0f, 0.129f}, {1.0f, 4.0f, 0.243f}, {1.5f, 3.5f, 0.353f},
               {2.17f, 3.5f, 0.5f}},
              group);
    }

    // Hip to ankle; the foot covers the ankle itself.
    void leg(int knee, int ankle, int boneA, int boneB, float u0)
    {
        strip(6, knee, ankle, boneA, boneB, u0, u0 + 0.125f,
              {{-0.07f, 8.0f, 0.5f}, {0.52f, 7.0f, 0.637f}, {1.0f, 6.0f, 0.756f}, {1.5f, 5.0f, 0.864f},
               {2.04f, 4.5f, 1.0f}},
              0);
    }

    void foot(int ankle, int shin, float u0)
    {
        std::vector<vector2> outline, uvs;
        vector2 middle;
        for (int i = 0; i < footOutlineCount; ++i)
        {
            vector2 p = footOutline[i];
            outline.push_back(rest[ankle] + p);
            uvs.push_back(footUv(p, u0));
            middle += p;
        }
        middle = middle / (float)footOutlineCount;
        fan(outline, uvs, rest[ankle] + middle, footUv(middle, u0), shin, 0);
    }

    static vector2 footUv(vector2 p, float u0)
    {
        return vector2(u0 + (p.x - footLeft) / (footRight - footLeft) * 0.125f,
                       0.5f + (p.y - footTop) / (footBottom - footTop) * 0.125f);
    }

    void torso()
    {
        // Collar, shoulders, chest, waist and hips; the torso's strip in the layout.
        const float rows[][3] = {{-64.0f, 6.0f, 0.0f},   {-58.0f, 11.0f, 0.0366f}, {-25.0f, 9.0f, 0.2378f},
                                 {10.0f, 10.0f, 0.4512f}, {18.0f, 9.0f, 0.5f}};
        int previousFront = -1, previousBack = -1;
        for (const auto& r : rows)
        {
            float inset = (11.0f - r[1]) / 22.0f * 0.25f;
            int f = add(vector2(-r[1], r[0]), vector2(0.25f + inset, r[2]), 5, 5, 1.0f);
            int k = add(vector2(r[1], r[0]), vector2(0.5f - inset, r[2]), 5, 5, 1.0f);
            if (previousFront >= 0)
            {
                triangles.push_back({previousFront, previousBack, k, 0});
                triangles.push_back({previousFront, k, f, 0});
            }
            previousFront = f;
            previousBack = k;
        }
    }

    void head()
    {
        std::vector<vector2> outline, uvs;
        for (int i = 0; i < headOutlineCount; ++i)
        {
            vector2 o = headOutline[i];
            outline.push_back(headCentre + o * headRadii);
            uvs.push_back(vector2(0.125f * (1.0f + o.x), 0.125f * (1.0f + o.y)));
        }
        fan(outline, uvs, headCentre, vector2(0.125f, 0.125f), 0, 0);
    }

    std::string text() const
    {
        std::string out;
        char line[256];
        std::snprintf(line, sizeof line, "numVertices %d\nnumTriangles %d\nnumBones 10\n", (int)vertices.size(),
                      (int)triangles.size());
        out += line;
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            const meshVertex& v = vertices[i];
            std::snprintf(line, sizeof line, "vertex %d %.6g %.6g 255 255 255 255 %.6g %.6g %d %d %.6g %.6g\n", (int)i,
                          v.position.x / bodySize.x, v.position.y / bodySize.y, v.uv.x, v.uv.y, v.bone0, v.bone1,
                          v.weight0, v.weight1);
            out += line;
        }
        for (size_t i = 0; i < triangles.size(); ++i)
        {
            const meshTriangle& t = triangles[i];
            std::snprintf(line, sizeof line, "triangle %d %d %d %d %d\n", (int)i, t.a, t.b, t.c, t.group);
            out += line;
        }
        // Bone k along joint k, in the skeleton file's units.
        const int joints[10][2] = {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}, {1, 6}, {6, 7}, {7, 9}, {6, 8}, {8, 10}};
        for (int k = 0; k < 10; ++k)
        {
            vector2 a = rest[joints[k][0]] / bodySize, b = rest[joints[k][1]] / bodySize;
            std::snprintf(line, sizeof line, "bone %d %.6g %.6g %.6g %.6g\n", k, a.x, a.y, b.x, b.y);
            out += line;
        }
        return out;
    }
};

bool generateHumanoidMesh(const std::string& base)
{
    p_scene scene;
    p_skeleton* skeleton = humanoidShape::openSkeleton(scene, base);
    if (!skeleton)
        return false;
    meshBuilder mesh;
    for (int j = 0; j < p_skeleton::particleCount; ++j)
        mesh.rest[j] = skeleton->getParticle(j)->getPosition();
    scene.destroy();

    // Back to front: back arm, back leg and foot, torso, front leg and foot,
    // head; then the front arm, drawn over the weapon.
    mesh.arm(4, 5, 3, 4, 0.625f, 0);
    mesh.leg(8, 10, 8, 9, 0.125f);
    mesh.foot(10, 9, 0.375f);
    mesh.torso();
    mesh.leg(7, 9, 6, 7, 0.0f);
    mesh.foot(9, 7, 0.25f);
    mesh.head();
    mesh.arm(2, 3, 1, 2, 0.5f, 1);

    std::string path = base + "/meshes/humanoid.mesh";
    if (!c_writeFileReplacing(path, mesh.text()))
    {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

contentGenerator humanoidMesh("humanoidMesh", generateHumanoidMesh);
}
