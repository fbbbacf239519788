/*
 * Checks the humanoid's animations, both as stored and as drawn over the mesh: locks, bone
 * lengths, foot contact, arm swing, head size and the jump, plus a picture sheet to look at. The
 * fixture's SetUp registers the animations in one skeleton; a test then takes a frame's points as
 * they are, or has gamePose blend, overlay and settle them, and hands them to skin for the
 * vertices. The helpers that pick vertices by bone read the mesh that skin loads on its first
 * call, so skin must run before them. Throughout, y grows downwards and the figures face left,
 * towards -x.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "actorTestSupport.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_actor.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"
#include "platform/pf_device.h"

namespace
{
// SetUp builds a config key from each of these names, so a name added here needs its own anim_
// entry and moves the expected count. At present that is 1 default + 4 kinds x 9 body animations +
// 2 kinds x 3 arm layers = 43.
const char* const kinds[] = {"pirate", "basiczombie", "constantzombie", "pacezombie"};
const char* const bodyNames[] = {"still", "walk", "fall", "run", "jump", "backwalk", "backrun", "crouch", "uncrouch"};
const char* const armNames[] = {"walkarms", "runarms", "stillarms"};

struct animationKey
{
    std::string kind;
    std::string name;
    std::string key() const { return "anim_" + kind + "_" + name; }
};

// The 43: the hero's default, the body animations of every kind, and the
// hero's and the basic zombie's arm layers.
std::vector<animationKey> allAnimations()
{
    std::vector<animationKey> keys = {{"pirate", "default"}};
    for (const char* kind : kinds)
    {
        for (const char* name : bodyNames)
            keys.push_back({kind, name});
        if (std::string(kind) == "pirate" || std::string(kind) == "basiczombie")
            for (const char* name : armNames)
                keys.push_back({kind, name});
    }
    return keys;
}

// The length test comes first because size() - 4 is unsigned and would wrap for a shorter name.
// For walkarms the compare starts at 8 - 4 = 4 and finds arms; a name that is just arms does not
// count.
bool isArmLayer(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, "arms") == 0; }

// The locks each animation must carry: the aim owns the head (and the armed
// zombies' hands), the hero's arm layer owns 2 to 5.
bool expectedLock(const animationKey& a, int particle)
{
    bool arm = particle >= 2 && particle <= 5;
    if (a.name == "default")
        return false;
    // An arm layer locks the reverse of what it drives: 2 to 5 stay free and the other particles
    // are left alone. This has to come before the hero's rule below, which would lock the very
    // arms the layer moves.
    if (isArmLayer(a.name))
        return !arm;
    if (particle == 0)
        return true;
    if (a.kind == "pirate")
        return arm;
    if (a.kind == "pacezombie")
        return false;
    return particle == 3 || particle == 5;
}

// Every particle of one frame time, blended the way the animation update does.
void pointsAt(const p_skeleton::animation& anim, float f, vector2 out[p_skeleton::particleCount])
{
    // Maps f, from 0 to 1, onto a frame index. With 8 frames, f = 0.5 gives 4, while f = 1.0 gives
    // 8, one past the end, and is clamped to 7; the contact sheet asks for f = 1.0 on one-shot
    // animations.
    int k = (int)(f * (float)anim.frameCount);
    if (k >= anim.frameCount)
        k = anim.frameCount - 1;
    int prev = 0, next = 0;
    float t = 0.0f;
    p_skeleton::findKeyframes(anim, k, f, prev, next, t);
    for (int j = 0; j < p_skeleton::particleCount; ++j)
        out[j] = anim.frames[prev].points[j] * (1.0f - t) + anim.frames[next].points[j] * t;
}

// The arm layer the unarmed hero plays over a body animation; "" for none.
std::string armLayerOf(const animationKey& a)
{
    if (a.kind != "pirate" || a.name == "default" || isArmLayer(a.name))
        return "";
    if (a.name == "walk" || a.name == "backwalk")
        return "walkarms";
    if (a.name == "run" || a.name == "backrun")
        return "runarms";
    return "stillarms";
}

// The bones of the mesh run along the skeleton's joints (first particle, second).
const int boneJoints[p_skeleton::jointCount][2] = {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5},
                                                   {1, 6}, {6, 7}, {7, 9}, {6, 8}, {8, 10}};

class animations : public actorSceneTest
{
protected:
    void SetUp() override
    {
        actorSceneTest::SetUp();
        std::string skeletonFile = getConfigString("skel_humanoid");
        skeleton = scene.createSkeleton(skeletonFile.c_str(), size());
        ASSERT_NE(skeleton, nullptr);
        for (int i = 0; i < p_skeleton::jointCount; ++i)
            restLength[i] = jointLength(skeleton->getJoint(i));
        for (const animationKey& a : allAnimations())
        {
            std::string file = getConfigString(a.key().c_str());
            // ASSERT rather than EXPECT: get() dereferences its lookup without a check, and a
            // fatal failure in SetUp keeps the test body from running.
            ASSERT_NE(skeleton->addAnimation(a.key().c_str(), file.c_str()), nullptr) << a.key();
        }
    }

    static float jointLength(const p_joint* joint)
    {
        return (joint->getParticleB()->getPosition() - joint->getParticleA()->getPosition()).length();
    }

    const p_skeleton::animation& get(const animationKey& a) { return *skeleton->getAnimation(a.key().c_str()); }

    // The pose the game shows at time f: the animation's points with the
    // hero's arm layer over them, settled by the skeleton's own rigid and
    // flex joints with the neck held, as the physics step settles them.
    void gamePose(const animationKey& a, float f, vector2 points[p_skeleton::particleCount])
    {
        const p_skeleton::animation& anim = get(a);
        pointsAt(anim, f, points);
        std::string layer = armLayerOf(a);
        if (!layer.empty())
        {
            const p_skeleton::animation& arms = get({"pirate", layer});
            // The layer has a length of its own, so the body's elapsed time is turned into a share
            // of the layer and wrapped. With a body of 0.8 s, a layer of 0.4 s and f = 0.75, 0.6 /
            // 0.4 = 1.5 becomes 0.5, halfway through the layer's second round.
            float armF = std::fmod(f * anim.length / arms.length, 1.0f);
            vector2 armPoints[p_skeleton::particleCount];
            pointsAt(arms, armF, armPoints);
            for (int j = 2; j <= 5; ++j)
                points[j] = armPoints[j];
        }
        // The settling skeleton is built on the first call and reused after that. Its scene has no
        // gravity and particle 1 has an inverse mass of zero, which pins the neck while the joints
        // move the rest around it. An ASSERT that fails here leaves this method but not the
        // calling test, and points then still hold the unsettled pose.
        if (!settler)
        {
            ASSERT_TRUE(settleScene.create(false, vector2(0.0f, 0.0f), 0.0f, 3, rect(-5000, -5000, 5000, 5000)));
            settler = settleScene.createSkeleton(getConfigString("skel_humanoid").c_str(), size());
            ASSERT_NE(settler, nullptr);
            settler->setRagdoll(false);
            settler->getParticle(1)->setInverseMass(0.0f);
            fixFrameTime(1.0 / 60.0);
            settleTimer.frame();
        }
        for (int j = 0; j < p_skeleton::particleCount; ++j)
            settler->getParticle(j)->setPosition(points[j]);
        // Blending two frames or laying other arms over a body can change the length of a bone;
        // these updates let the joints pull it back before the points are read out.
        for (int step = 0; step < 4; ++step)
            settleScene.update(&settleTimer);
        for (int j = 0; j < p_skeleton::particleCount; ++j)
            points[j] = settler->getParticle(j)->getPosition();
    }

    // The humanoid mesh at the game's size, skinned over a pose.
    std::vector<pf_vertex> skin(const vector2 points[p_skeleton::particleCount])
    {
        // A vertex count of zero means not loaded yet, so the file is read once per test. Until
        // then verticesOn finds nothing, and footOn and soleOf with it.
        if (mesh.getVertexCount() == 0)
        {
            EXPECT_TRUE(mesh.createFromFile(device, getConfigString("mesh_humanoid").c_str(), size()));
        }
        // Each call sets all the bones, so nothing of the previous pose is left in the shared
        // mesh. Bones 1 to 4 are the arms, 5 the torso, 7 and 9 the shins, which end at particles
        // 9 and 10.
        for (int k = 0; k < p_skeleton::jointCount; ++k)
            mesh.setTransformedBone(k, points[boneJoints[k][0]], points[boneJoints[k][1]]);
        std::vector<pf_vertex> out((size_t)mesh.getVertexCount());
        mesh.computeDeviceVertices(false, out.data());
        return out;
    }

    // Vertices of the skin that ride on one bone alone.
    std::vector<int> verticesOn(int bone)
    {
        std::vector<int> found;
        const g_meshVertex* v = mesh.getVertices();
        // Both indices must match, which drops the vertices blended between two bones, whose place
        // also depends on the neighbour.
        for (int i = 0; i < mesh.getVertexCount(); ++i)
            if (v[i].bone0 == bone && v[i].bone1 == bone)
                found.push_back(i);
        return found;
    }

    // The foot's own skin on shin bone 7 or 9 (the body map's foot squares
    // lie right of the legs' strips).
    std::vector<int> footOn(int shin)
    {
        std::vector<int> found;
        for (int i : verticesOn(shin))
            if (mesh.getVertices()[i].texCoords.x >= 0.25f)
                found.push_back(i);
        return found;
    }

    // The lowest point of a foot's skin.
    vector2 soleOf(const std::vector<pf_vertex>& v, int shin)
    {
        // Lowest on screen means the largest y, so the search starts from a very small one. If the
        // foot has no vertices, -1e9 comes back as its height.
        vector2 lowest(0.0f, -1e9f);
        for (int i : footOn(shin))
            if (v[(size_t)i].y > lowest.y)
                lowest = vector2(v[(size_t)i].x, v[(size_t)i].y);
        return lowest;
    }

    // The floor: under the soles of the standing reference pose.
    float floorY() { return soleOf(skin(get({"pirate", "default"}).frames[0].points), 7).y; }

    void TearDown() override
    {
        mesh.destroy();
        settleScene.destroy();
        actorSceneTest::TearDown();
    }

    p_skeleton* skeleton = nullptr;
    float restLength[p_skeleton::jointCount] = {};
    p_scene settleScene;
    p_skeleton* settler = nullptr;
    c_timer settleTimer;
    g_mesh mesh;
};

// Even-odd rule: a ray from p towards +x flips the result at each edge it crosses. In a square
// from (0, 0) to (10, 10), the point (5, 5) crosses only the right side and is inside; (-5, 5)
// crosses both sides and is outside. Only edges with ends on different sides of p.y reach the
// division, so its divisor is not zero. An empty polygon skips the loop and gives false.
bool insidePolygon(const std::vector<vector2>& polygon, vector2 p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if ((polygon[i].y > p.y) != (polygon[j].y > p.y) &&
            p.x < (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) + polygon[i].x)
            inside = !inside;
    return inside;
}
}

TEST_F(animations, allFortyThreeLoadWithoutAnErrorAndCarryTheirLocks)
{
    std::vector<animationKey> keys = allAnimations();
    ASSERT_EQ(keys.size(), 43u);
    EXPECT_TRUE(messagesOfType("Error").empty());
    for (const animationKey& a : keys)
    {
        const p_skeleton::animation& anim = get(a);
        EXPECT_GT(anim.length, 0.0f) << a.key();
        bool oneShot = a.name == "default" || a.name == "jump" || a.name == "crouch" || a.name == "uncrouch";
        EXPECT_EQ(anim.looping, !oneShot) << a.key();
        for (int i = 0; i < p_skeleton::particleCount; ++i)
            EXPECT_EQ(anim.locked[i], expectedLock(a, i)) << a.key() << " particle " << i;
    }
}

TEST_F(animations, everyPoseKeepsTheRigidJointsAtTheirLengths)
{
    for (const animationKey& a : allAnimations())
    {
        const p_skeleton::animation& anim = get(a);
        for (int f = 0; f < anim.frameCount; ++f)
            for (int i = 0; i < p_skeleton::jointCount; ++i)
            {
                const p_joint* joint = skeleton->getJoint(i);
                // Joints hold particle pointers while frames hold points by index, so the pointers
                // are turned back into indices. This relies on both particles of a joint belonging
                // to this skeleton.
                int ia = -1, ib = -1;
                for (int j = 0; j < p_skeleton::particleCount; ++j)
                {
                    if (skeleton->getParticle(j) == joint->getParticleA())
                        ia = j;
                    if (skeleton->getParticle(j) == joint->getParticleB())
                        ib = j;
                }
                float length = (anim.frames[f].points[ib] - anim.frames[f].points[ia]).length();
                // The frames are measured as stored, not through gamePose, because settling would
                // pull a wrong length back and hide it.
                EXPECT_NEAR(length, restLength[i], 1.0f) << a.key() << " frame " << f << " joint " << i;
            }
    }
}

TEST_F(animations, aFootOnTheGroundStaysPutInTheWorldSoNoFootSlides)
{
    struct
    {
        const char* kind;
        const char* name;
        float speed; // px/s the body travels forward, negative walking backwards
    } gaits[] = {{"pirate", "walk", 110}, {"pirate", "run", 320},  {"pirate", "backwalk", -110},
                 {"pirate", "backrun", -160}, {"basiczombie", "walk", 30}, {"constantzombie", "walk", 30},
                 {"pacezombie", "walk", 30}, {"pacezombie", "backwalk", -30}, {"basiczombie", "run", 240}};
    float floor = floorY();
    for (const auto& g : gaits)
    {
        const p_skeleton::animation& anim = get({g.kind, g.name});
        float frameTime = anim.length / (float)anim.frameCount;
        for (int shin : {7, 9})
        {
            // A point of the sole on the floor in two frames bears weight: in
            // the world (the body moves forward, -x, at its speed) it must not
            // slide. The heel may lift and the foot roll onto its toe.
            std::vector<int> foot = footOn(shin);
            // Counts the frames in which this foot bears weight. Without the lower bound at the
            // end, a foot that stayed off the floor would pass with no vertex checked.
            int planted = 0;
            for (int f = 0; f < anim.frameCount; ++f)
            {
                std::vector<pf_vertex> a = skin(anim.frames[f].points);
                std::vector<pf_vertex> b = skin(anim.frames[(f + 1) % anim.frameCount].points);
                bool bearing = false;
                for (int i : foot)
                {
                    const pf_vertex& p = a[(size_t)i];
                    const pf_vertex& q = b[(size_t)i];
                    if (p.y < floor - 0.5f || q.y < floor - 0.5f)
                        continue;
                    bearing = true;
                    // The poses are stored without the body's travel, so it is added here. At 110
                    // px/s and 0.05 s per frame the body moves 5.5 px towards -x: a vertex that
                    // shifts by +5.5 in the pose stands still in the world, and one that shifts by
                    // +3.5 slides by -2, within the 5 allowed.
                    float slide = (q.x - g.speed * frameTime) - p.x;
                    EXPECT_LE(std::fabs(slide), 5.0f)
                        << g.kind << " " << g.name << " shin " << shin << " frame " << f << " vertex " << i;
                }
                planted += bearing ? 1 : 0;
            }
            EXPECT_GE(planted, 4) << g.kind << " " << g.name << " shin " << shin;
        }
    }
}

TEST_F(animations, theHeroSwingsEachArmAgainstTheLegOfItsSide)
{
    // In play a layer's leg points are locked, but its frames still store them, and they tell here
    // which foot is in front. Point 9 is the ankle of shin 7; points 3 and 5 are the two hands.
    for (const char* name : {"walkarms", "runarms"})
    {
        const p_skeleton::animation& anim = get({"pirate", name});
        int forward = 0, back = 0;
        for (int f = 0; f < anim.frameCount; ++f)
        {
            if (anim.frames[f].points[9].x < anim.frames[forward].points[9].x)
                forward = f;
            if (anim.frames[f].points[9].x > anim.frames[back].points[9].x)
                back = f;
        }
        // Facing left: forward is -x. Front foot forward, front hand behind the back hand.
        EXPECT_GT(anim.frames[forward].points[3].x, anim.frames[forward].points[5].x) << name;
        EXPECT_LT(anim.frames[back].points[3].x, anim.frames[back].points[5].x) << name;
    }
}

TEST_F(animations, theBodyStandsOnFeetAndItsHeadIsLargeEnoughToReadTheFace)
{
    const vector2* rest = get({"pirate", "default"}).frames[0].points;
    std::vector<pf_vertex> v = skin(rest);
    float top = 1e9f, bottom = -1e9f;
    for (const pf_vertex& p : v)
    {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // A foot on each shin: the toe well ahead of the ankle (the body faces
    // left), the heel behind it, the sole down on the floor below it.
    for (int shin : {7, 9})
    {
        vector2 ankle = rest[boneJoints[shin][1]];
        float toe = 1e9f, heel = -1e9f, sole = -1e9f;
        for (int i : verticesOn(shin))
        {
            toe = std::min(toe, v[(size_t)i].x - ankle.x);
            heel = std::max(heel, v[(size_t)i].x - ankle.x);
            sole = std::max(sole, v[(size_t)i].y - ankle.y);
        }
        EXPECT_LE(toe, -12.0f) << "shin " << shin;
        EXPECT_GE(heel, 3.0f) << "shin " << shin;
        EXPECT_GE(sole, 5.0f) << "shin " << shin;
    }
    // The head: at least a seventh of the body's height and wider than the torso.
    float headTop = 1e9f, headBottom = -1e9f, headLeft = 1e9f, headRight = -1e9f;
    for (int i : verticesOn(0))
    {
        headTop = std::min(headTop, v[(size_t)i].y);
        headBottom = std::max(headBottom, v[(size_t)i].y);
        headLeft = std::min(headLeft, v[(size_t)i].x);
        headRight = std::max(headRight, v[(size_t)i].x);
    }
    float torsoLeft = 1e9f, torsoRight = -1e9f;
    for (int i : verticesOn(5))
    {
        torsoLeft = std::min(torsoLeft, v[(size_t)i].x);
        torsoRight = std::max(torsoRight, v[(size_t)i].x);
    }
    // 0.15 is slightly more than a seventh: a body 200 high needs a head of at least 30. Vertices
    // blended at the neck count for neither width.
    EXPECT_GE((headBottom - headTop) / (bottom - top), 0.15f);
    EXPECT_GT(headRight - headLeft, torsoRight - torsoLeft);
}

TEST_F(animations, noSleeveCrossesTheFaceInAnyFrameAsTheGameShowsIt)
{
    for (const animationKey& a : allAnimations())
    {
        const p_skeleton::animation& anim = get(a);
        for (int f = 0; f < anim.frameCount; ++f)
        {
            vector2 points[p_skeleton::particleCount];
            gamePose(a, (float)f / (float)anim.frameCount, points);
            std::vector<pf_vertex> v = skin(points);
            // The head's outline: its rim, after the hub of its fan.
            std::vector<int> head = verticesOn(0);
            std::vector<vector2> outline;
            // Starts at 1 to leave out the hub. The rest must come in rim order, since
            // insidePolygon joins neighbouring points into edges.
            for (size_t i = 1; i < head.size(); ++i)
                outline.push_back(vector2(v[(size_t)head[i]].x, v[(size_t)head[i]].y));
            int crossing = 0;
            // Here bone0 alone decides, so vertices blended between an arm bone and its neighbour
            // are checked too, unlike in verticesOn.
            for (int bone = 1; bone <= 4; ++bone)
                for (int i = 0; i < mesh.getVertexCount(); ++i)
                {
                    // The sleeve's top sits under the neck by design.
                    vector2 p(v[(size_t)i].x, v[(size_t)i].y);
                    if (mesh.getVertices()[i].bone0 == bone && (p - points[1]).length() > 8.0f &&
                        insidePolygon(outline, p))
                        ++crossing;
                }
            EXPECT_EQ(crossing, 0) << a.key() << " frame " << f;
        }
    }
}

TEST_F(animations, theJumpGathersDownBeforeItSprings)
{
    const p_skeleton::animation& jump = get({"pirate", "jump"});
    float standing = jump.frames[0].points[6].y;
    // The pelvis sinks first, the feet still planted, then rises past its
    // standing height as the legs straighten.
    int lowest = 0, highest = 0;
    for (int f = 0; f < jump.frameCount; ++f)
    {
        // A larger y is a lower pelvis. If it stands at 100 in frame 0, the deepest frame must
        // reach at least 115, the highest must come out under 100, and the deepest must come
        // first.
        if (jump.frames[f].points[6].y > jump.frames[lowest].points[6].y)
            lowest = f;
        if (jump.frames[f].points[6].y < jump.frames[highest].points[6].y)
            highest = f;
    }
    EXPECT_GE(jump.frames[lowest].points[6].y - standing, 15.0f);
    EXPECT_LT(jump.frames[highest].points[6].y, standing);
    EXPECT_LT(lowest, highest);
    float floor = floorY();
    for (int f = 0; f <= lowest; ++f)
        for (int shin : {7, 9})
            EXPECT_NEAR(soleOf(skin(jump.frames[f].points), shin).y, floor, 1.0f) << "frame " << f;
}

TEST_F(animations, noSoleSinksIntoTheFloorInAnyFrame)
{
    float floor = floorY();
    for (const animationKey& a : allAnimations())
    {
        const p_skeleton::animation& anim = get(a);
        for (int f = 0; f < anim.frameCount; ++f)
        {
            std::vector<pf_vertex> v = skin(anim.frames[f].points);
            for (int shin : {7, 9})
                EXPECT_LE(soleOf(v, shin).y, floor + 0.5f) << a.key() << " frame " << f << " shin " << shin;
        }
    }
}

// Not a check: every animation at eight times on one sheet, with the actors'
// own body maps, for anyone to look at (build folder, contactSheet.png).
TEST_F(animations, contactSheetShowsEveryAnimationAtEightTimes)
{
    // Eight cells of 90 make a band of 720, which fits the 800 wide render target, so one
    // animation is drawn and copied in one go. With three bands side by side, 43 animations need
    // (43 + 2) / 3 = 15 rows: a sheet of 2160 by 3750.
    const int cellWidth = 90, cellHeight = 250, perBand = 3;
    const int bandWidth = cellWidth * 8;
    std::vector<animationKey> keys = allAnimations();
    int bands = ((int)keys.size() + perBand - 1) / perBand;
    int sheetWidth = bandWidth * perBand, sheetHeight = cellHeight * bands;
    std::vector<uint8_t> sheet((size_t)sheetWidth * sheetHeight * 4, 0);

    g_effect* effect = renderSystem->createEffect("base/effects/test.fx");
    ASSERT_NE(effect, nullptr);
    effect->setFloat("halfWidth", 400.0f);
    effect->setFloat("halfHeight", 300.0f);
    l_actor pirate, zombie;
    for (l_actor* actor : {&pirate, &zombie})
    {
        std::string file = getConfigString(actor == &pirate ? "actor_mainPlayer" : "actor_sampleMale");
        ASSERT_TRUE(actor->createFromFile(file.c_str(), size(), &scene, renderSystem, &timer, nullptr));
    }
    for (size_t n = 0; n < keys.size(); ++n)
    {
        l_actor& actor = keys[n].kind == "pirate" ? pirate : zombie;
        const p_skeleton::animation& anim = get(keys[n]);
        ASSERT_EQ(device->clear(true, 0xFF28303Cu), pf_ok);
        renderSystem->beginScene(effect);
        renderSystem->setPass(1);
        for (int s = 0; s < 8; ++s)
        {
            // At f = 1 a looping animation is back at its start, so its samples stop at 7/8; a
            // one-shot is divided by 7 so that the last cell shows its end pose.
            float f = anim.looping ? (float)s / 8.0f : (float)s / 7.0f;
            // The unarmed hero's arms are its arm layer's, as the game plays them.
            vector2 points[p_skeleton::particleCount];
            gamePose(keys[n], f, points);
            vector2 origin((float)(s * cellWidth + cellWidth / 2), 120.0f);
            // The settled points go straight into the actor's particles, with origins at x = 45,
            // 135 and on to 675. No scene update runs before render, so physics does not move
            // them.
            for (int j = 0; j < p_skeleton::particleCount; ++j)
                actor.getSkeleton()->getParticle(j)->setPosition(origin + points[j]);
            actor.render(rect(0.0f, 0.0f, 800.0f, 600.0f));
        }
        renderSystem->endScene();
        std::vector<uint8_t> pixels;
        ASSERT_EQ(device->readPixels(nullptr, pixels), pf_ok);
        // Animation 4 lands at left 720, top 250. Source rows are 800 pixels wide and sheet rows
        // 2160, hence the two strides below.
        int left = (int)(n % perBand) * bandWidth, top = (int)(n / perBand) * cellHeight;
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < bandWidth; ++x)
                for (int c = 0; c < 4; ++c)
                    sheet[(((size_t)(top + y) * sheetWidth) + left + x) * 4 + c] =
                        pixels[((size_t)y * 800 + x) * 4 + c];
    }
    std::string path = std::string(OSTV_BUILD_DIR) + "/contactSheet.png";
    EXPECT_NE(stbi_write_png(path.c_str(), sheetWidth, sheetHeight, 4, sheet.data(), sheetWidth * 4), 0);
}
