// The humanoid skeleton (base/skeletons/humanoid.skel, key "skel_humanoid").
// Its slot numbers are fixed across the game, so the mesh, the actors, the
// tools and every animation agree on them:
//
//   particle  role
//   0         head; turned towards the aim about particle 1; a zombie's
//             particle 0 takes five times the damage; the listener's up
//             vector runs from particle 1 to particle 0
//   1         neck and shoulder pivot; pinned (inverse mass 0) while the
//             character is alive
//   2         front elbow
//   3         front hand: the weapon's muzzle end and the front aim target
//   4         back elbow
//   5         back hand: the weapon's origin; a dropped weapon starts here
//   6         pelvis; held fixed in the animation editor (U locks 0-6, L 6-10)
//   7, 8      front and back knee
//   9, 10     front and back foot; a zombie's feet take half the damage
//
//   joint  particles  mesh bone
//   0      0-1        0 neck
//   1      1-2        1 front upper arm
//   2      2-3        2 front forearm
//   3      1-4        3 back upper arm
//   4      4-5        4 back forearm
//   5      1-6        5 spine
//   6      6-7        6 front thigh
//   7      7-9        7 front shin
//   8      6-8        8 back thigh
//   9      8-10       9 back shin
//
// Joint k drives mesh bone k, from its first particle to its second. The 7
// flex records (0-6, 1-3, 1-5, 6-9, 6-10, 1-7, 1-8) are minimum distances of
// about 0.8 of the rest distance, so limbs cannot fold shut; they belong to
// the body only. Coordinates are in units of the skeleton's scale (x in
// player widths, y in player heights), the figure faces left and its origin
// is the skeleton position; radii are in unscaled units.
#include <gtest/gtest.h>

#include <string>

#include "physicsTestSupport.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
const char* humanoidFile = "base/skeletons/humanoid.skel";
const vector2 toolScale(74.1f, 400.0f);

const int jointEnds[10][2] = {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}, {1, 6}, {6, 7}, {7, 9}, {6, 8}, {8, 10}};

// A valid skeleton file of the humanoid's shape with one line replaced or cut.
std::string skeletonText()
{
    std::string text;
    for (int i = 0; i < 11; ++i)
        text += "particle " + std::to_string(i) + " " + std::to_string(i % 3) + " 0.5 5 1\n";
    for (int i = 0; i < 10; ++i)
        text += "joint " + std::to_string(i) + " " + std::to_string(jointEnds[i][0]) + " " +
                std::to_string(jointEnds[i][1]) + "\n";
    for (int i = 0; i < 7; ++i)
        text += "flex " + std::to_string(i) + " 0 6 0.5\n";
    return text;
}

std::string replaceLine(const std::string& text, int line, const std::string& with)
{
    size_t start = 0;
    for (int i = 0; i < line; ++i)
        start = text.find('\n', start) + 1;
    size_t end = text.find('\n', start);
    return text.substr(0, start) + with + text.substr(end);
}
}

TEST(skeleton, HumanoidFileLoadsWithItsRoles)
{
    openTestLog();
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_skeleton* skeleton = scene.createSkeleton(humanoidFile, toolScale);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(countLogged("Error"), 0);
    EXPECT_EQ(countLogged("Warning"), 0);
    EXPECT_EQ(skeleton->getBody()->getParticles().size(), 11u);
    EXPECT_EQ(skeleton->getBody()->getJoints().size(), 17u);
    for (int k = 0; k < 10; ++k)
    {
        p_joint* joint = skeleton->getJoint(k);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->getParticleA(), skeleton->getParticle(jointEnds[k][0])) << "joint " << k;
        EXPECT_EQ(joint->getParticleB(), skeleton->getParticle(jointEnds[k][1])) << "joint " << k;
        EXPECT_EQ(joint->getType(), 0);
        EXPECT_FALSE(joint->isElastic());
    }
    // Head above the pivot, hands level, feet at the bottom.
    vector2 head = skeleton->getParticle(0)->getPosition();
    vector2 pivot = skeleton->getParticle(1)->getPosition();
    EXPECT_LT(head.y, pivot.y);
    EXPECT_EQ(skeleton->getParticle(3)->getPosition().y, skeleton->getParticle(5)->getPosition().y);
    EXPECT_LT(skeleton->getParticle(3)->getPosition().x, 0.0f); // faces left
    EXPECT_FLOAT_EQ(skeleton->getParticle(9)->getPosition().y, 0.53f * 400.0f);
    EXPECT_EQ(skeleton->getParticle(0)->getSize().x, 9.0f);
    // Flex joints never stretch the skeleton's own pose.
    for (p_joint* joint : skeleton->getBody()->getJoints())
        if (joint->getType() == 1)
        {
            float d = (joint->getParticleB()->getPosition() - joint->getParticleA()->getPosition()).length();
            EXPECT_LT(joint->getLength(), d);
        }
    EXPECT_TRUE(skeleton->isRagdoll());
    EXPECT_TRUE(skeleton->getParticle(4)->isFlesh());
}

TEST(skeleton, ScaleAppliesToPositionsAndLengthsButNotRadii)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    std::string file = writeFixture("scaled.skel", skeletonText());
    p_skeleton* skeleton = scene.createSkeleton(file.c_str(), toolScale);
    ASSERT_NE(skeleton, nullptr);
    // Particle 1 is at file coordinates (1, 0.5).
    EXPECT_FLOAT_EQ(skeleton->getParticle(1)->getPosition().x, 74.1f);
    EXPECT_FLOAT_EQ(skeleton->getParticle(1)->getPosition().y, 200.0f);
    EXPECT_EQ(skeleton->getParticle(1)->getSize().x, 5.0f);
    EXPECT_FLOAT_EQ(skeleton->getJoint(0)->getLength(), 74.1f); // particles 0 (0, 0.5) and 1
    int flex = 0;
    for (p_joint* joint : skeleton->getBody()->getJoints())
        if (joint->getType() == 1)
        {
            ++flex;
            EXPECT_FLOAT_EQ(joint->getLength(), 118.525f);
        }
    EXPECT_EQ(flex, 7);
}

TEST(skeleton, MalformedFilesAreRejectedWithOneError)
{
    struct badFile
    {
        const char* what;
        std::string text;
    };
    const std::string good = skeletonText();
    const badFile cases[] = {
        {"wrong keyword", replaceLine(good, 3, "particel 3 0 0.5 5 1")},
        {"particle slot 11", replaceLine(good, 3, "particle 11 0 0.5 5 1")},
        {"particle slot -1", replaceLine(good, 3, "particle -1 0 0.5 5 1")},
        {"particle slot twice", replaceLine(good, 3, "particle 2 0 0.5 5 1")},
        {"joint slot 10", replaceLine(good, 12, "joint 10 1 2")},
        {"joint slot twice", replaceLine(good, 12, "joint 0 1 2")},
        {"joint particle 11", replaceLine(good, 12, "joint 1 1 11")},
        {"joint keyword", replaceLine(good, 12, "flex 1 1 2")},
        {"flex particle -1", replaceLine(good, 27, "flex 6 -1 6 0.5")},
        {"flex keyword", replaceLine(good, 21, "joint 0 0 6 0.5")},
        // Numbers that do not fit would wrap into valid-looking ones or poison the scene.
        {"particle slot 4294967306", replaceLine(good, 3, "particle 4294967306 0 0.5 5 1")},
        {"joint particle 4294967297", replaceLine(good, 12, "joint 1 4294967297 2")},
        {"nan position", replaceLine(good, 3, "particle 3 nan 0.5 5 1")},
        {"nan radius", replaceLine(good, 3, "particle 3 0 0.5 nan 1")},
        {"infinite inverse mass", replaceLine(good, 3, "particle 3 0 0.5 5 inf")},
        {"float beyond range", replaceLine(good, 3, "particle 3 1e39 0.5 5 1")},
        {"nan flex factor", replaceLine(good, 27, "flex 6 0 6 -nan")},
        {"truncated last record", good.substr(0, good.size() - 5)},
        {"missing flex records", good.substr(0, good.find("flex"))},
        {"empty file", ""},
    };
    openTestLog();
    for (const badFile& c : cases)
    {
        int errorsBefore = countLogged("Error");
        p_scene scene;
        ASSERT_TRUE(createToolScene(scene));
        std::string file = writeFixture("bad.skel", c.text);
        p_skeleton skeleton;
        EXPECT_FALSE(skeleton.create(&scene, file.c_str(), toolScale)) << c.what;
        EXPECT_EQ(countLogged("Error") - errorsBefore, 1) << c.what;
        EXPECT_EQ(countLogged("Warning"), 0) << c.what;
        // The body and what was read so far go back to the scene.
        skeleton.destroy();
        EXPECT_TRUE(scene.getBodies().empty()) << c.what;
        EXPECT_TRUE(scene.getParticles().empty()) << c.what;
        EXPECT_TRUE(scene.getJoints().empty()) << c.what;
    }
}

TEST(skeleton, FailedReadThroughTheSceneLeavesNothingBehind)
{
    openTestLog();
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    std::string file = writeFixture("cut.skel", skeletonText().substr(0, 200));
    EXPECT_EQ(scene.createSkeleton(file.c_str(), toolScale), nullptr);
    EXPECT_EQ(scene.createSkeleton("base/skeletons/missing.skel", toolScale), nullptr);
    EXPECT_EQ(countLogged("Error", "Failed to open skeleton file."), 1);
    EXPECT_EQ(countLogged("Error", "Failed to create new skeleton."), 2);
    EXPECT_TRUE(scene.getBodies().empty());
    EXPECT_TRUE(scene.getParticles().empty());
    EXPECT_TRUE(scene.getSkeletons().empty());
}

TEST(skeleton, MovingMirroringAndModes)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene));
    p_skeleton* skeleton = scene.createSkeleton(humanoidFile, toolScale);
    ASSERT_NE(skeleton, nullptr);
    p_particle* hand = skeleton->getParticle(3);
    vector2 start = hand->getPosition();

    hand->setVelocity(vector2(2, 1));
    skeleton->setPosition(vector2(400, 220));
    EXPECT_FLOAT_EQ(hand->getPosition().x, start.x + 400.0f);
    EXPECT_FLOAT_EQ(hand->getVelocity().x, 2.0f);
    EXPECT_FLOAT_EQ(hand->getVelocity().y, 1.0f);
    EXPECT_EQ(skeleton->getPosition().x, 400.0f);

    // Mirroring moves positions only, so a ragdoll's velocities change.
    vector2 before = hand->getPosition();
    EXPECT_FALSE(skeleton->mirror());
    EXPECT_FLOAT_EQ(hand->getPosition().x, 800.0f - before.x);
    EXPECT_NE(hand->getVelocity().x, 2.0f);
    EXPECT_TRUE(skeleton->mirror());
    EXPECT_FLOAT_EQ(hand->getPosition().x, before.x);
    EXPECT_FALSE(skeleton->isMirrored());

    skeleton->setRagdoll(false);
    EXPECT_FALSE(hand->isActive());
    EXPECT_FALSE(hand->collidesWithBarriers());
    EXPECT_TRUE(hand->collidesWithDamaging());
    EXPECT_FALSE(hand->collidesWithParticles());
    EXPECT_FLOAT_EQ(hand->getVelocity().x, 2.0f); // kept

    skeleton->setRagdoll(true);
    EXPECT_TRUE(hand->isActive());
    EXPECT_TRUE(hand->collidesWithBarriers());
    EXPECT_TRUE(hand->collidesWithDamaging());
    EXPECT_FALSE(hand->collidesWithParticles());
    EXPECT_EQ(hand->getVelocity().x, 0.0f);

    skeleton->setCollisionGroup(p_body::groupZombieSkeletons);
    EXPECT_EQ(skeleton->getBody()->getCollisionGroup(), 3);
}

TEST(skeleton, RagdollFallsAndLandsInOnePiece)
{
    p_scene scene;
    ASSERT_TRUE(createToolScene(scene, true));
    scene.createBarrier(vector2(-1000, 300), vector2(1000, 300), 0.5f, 0.3f);
    p_skeleton* skeleton = scene.createSkeleton(humanoidFile, vector2(37.05f, 200.0f));
    ASSERT_NE(skeleton, nullptr);
    // A character dying where it stands: feet (0.53 * 200 + radius 5) just above the floor.
    skeleton->setPosition(vector2(0.0f, 300.0f - 111.0f - 2.0f));
    c_timer timer = fixedTimer(1.0 / 60.0);
    for (int i = 0; i < 240; ++i)
        scene.update(&timer);
    for (int k = 0; k < 10; ++k)
    {
        p_joint* joint = skeleton->getJoint(k);
        float d = (joint->getParticleB()->getPosition() - joint->getParticleA()->getPosition()).length();
        EXPECT_NEAR(d, joint->getLength(), 2.0f) << "joint " << k;
    }
    for (int j = 0; j < 11; ++j)
    {
        EXPECT_LE(skeleton->getParticle(j)->getPosition().y, 300.0f) << "particle " << j;
        EXPECT_GT(skeleton->getParticle(j)->getPosition().y, 150.0f) << "particle " << j;
    }
}

// A ragdoll dropped from a height at several frame rates: the rigid joints
// pull a landed foot under the floor within a step, and it must come back up,
// not be pushed on through.
TEST(skeleton, RagdollDroppedFromAHeightKeepsEveryParticleAboveTheFloor)
{
    const float floorY = 300.0f;
    const float heights[] = {0.0f, 300.0f, 800.0f};
    const int rates[] = {30, 60, 144};
    const float bounciness[] = {0.0f, 0.3f, 1.0f};
    for (float height : heights)
        for (int rate : rates)
            for (float bounce : bounciness)
            {
                SCOPED_TRACE(testing::Message() << "height " << height << ", " << rate << " fps, bounciness " << bounce);
                p_scene scene;
                ASSERT_TRUE(createToolScene(scene, true));
                scene.createBarrier(vector2(-1000, floorY), vector2(1000, floorY), 0.5f, bounce);
                p_skeleton* skeleton = scene.createSkeleton(humanoidFile, vector2(37.05f, 200.0f));
                ASSERT_NE(skeleton, nullptr);
                skeleton->setPosition(vector2(0.0f, floorY - 113.0f - height));
                c_timer timer = fixedTimer(1.0 / rate);
                for (int i = 0; i < 3 * rate; ++i)
                    scene.update(&timer);
                for (int j = 0; j < 11; ++j)
                    EXPECT_LT(skeleton->getParticle(j)->getPosition().y, floorY) << "particle " << j;
            }
}
