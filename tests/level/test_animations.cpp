/*
 * Loads a set of humanoid animations into one skeleton and checks their data: lock and loop flags,
 * joint lengths, the speed of planted feet and the swing of the arms. One list of kind and name
 * pairs drives the loading, and each pair turns into a key that serves both as the configuration
 * entry and as the animation's name in the skeleton. The fixture measures the joints before it
 * adds an animation, which gives the pose test its lengths to compare with. The last test poses
 * two actors from the same data and writes a picture instead of judging the poses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "actorTestSupport.h"
#include "graphics/g_effect.h"
#include "graphics/g_renderSystem.h"
#include "level/l_actor.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"
#include "platform/pf_device.h"

namespace
{
// These words become part of configuration keys, so a spelling changed here must change in the
// configuration too.
const char* const kinds[] = {"pirate", "basiczombie", "constantzombie", "pacezombie"};
const char* const bodyNames[] = {"still", "walk", "fall", "run", "jump", "backwalk", "backrun", "crouch", "uncrouch"};
const char* const armNames[] = {"walkarms", "runarms", "stillarms"};

struct animationKey
{
    std::string kind;
    std::string name;
    // {"pirate", "walk"} gives "anim_pirate_walk".
    std::string key() const { return "anim_" + kind + "_" + name; }
};

// The 43: the hero's default, the body animations of every kind, and the
// hero's and the basic zombie's arm layers.
std::vector<animationKey> allAnimations()
{
    // The total is 1 default, 4 kinds times 9 body animations and 2 kinds times 3 arm layers: 1 +
    // 36 + 6 = 43. A new name in one of the arrays changes it, and the first test's count with it.
    std::vector<animationKey> keys = {{"pirate", "default"}};
    for (const char* kind : kinds)
    {
        for (const char* name : bodyNames)
            keys.push_back({kind, name});
        // The conversion to std::string makes this compare the text; two plain char pointers would
        // compare addresses.
        if (std::string(kind) == "pirate" || std::string(kind) == "basiczombie")
            for (const char* name : armNames)
                keys.push_back({kind, name});
    }
    return keys;
}

// The length test comes first because size() - 4 would wrap around for a shorter name and compare
// would throw. A name that is just "arms" does not count as a layer.
bool isArmLayer(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, "arms") == 0; }

// The locks each animation must carry: the aim owns the head (and the armed
// zombies' hands), the hero's arm layer owns 2 to 5.
bool expectedLock(const animationKey& a, int particle)
{
    bool arm = particle >= 2 && particle <= 5;
    // The order of the checks matters: the default pose locks nothing, so it must leave before the
    // rule for particle 0.
    if (a.name == "default")
        return false;
    // A layer locks exactly what it does not drive, so it moves 2 to 5 and leaves the rest to the
    // body animation beneath it.
    if (isArmLayer(a.name))
        return !arm;
    // Holds for the body animations of all kinds, so it stands before the kinds are told apart.
    // For the pace zombie it is the only lock.
    if (particle == 0)
        return true;
    if (a.kind == "pirate")
        return arm;
    if (a.kind == "pacezombie")
        return false;
    // Left here are the basic and the constant zombie, with the hands, 3 and 5, locked as well as
    // the head.
    return particle == 3 || particle == 5;
}

// Every particle of one frame time, blended the way the animation update does.
void pointsAt(const p_skeleton::animation& anim, float f, vector2 out[p_skeleton::particleCount])
{
    // f is a fraction of the whole length. With 16 frames, 0.5 gives frame 8, while 1.0 gives 16,
    // one past the end, and is pulled back to 15.
    int k = (int)(f * (float)anim.frameCount);
    if (k >= anim.frameCount)
        k = anim.frameCount - 1;
    int prev = 0, next = 0;
    float t = 0.0f;
    p_skeleton::findKeyframes(anim, k, f, prev, next, t);
    // A straight-line blend: t = 0.25 takes three quarters of the earlier keyframe and a quarter
    // of the later one.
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
    // What remains is still, fall, jump, crouch and uncrouch.
    return "stillarms";
}

class animations : public actorSceneTest
{
protected:
    void SetUp() override
    {
        actorSceneTest::SetUp();
        std::string skeletonFile = getConfigString("skel_humanoid");
        skeleton = scene.createSkeleton(skeletonFile.c_str(), size());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use skeleton
        // without checking it.
        ASSERT_NE(skeleton, nullptr);
        // Must happen while the particles still stand where the skeleton file put them, since
        // jointLength reads their present positions.
        for (int i = 0; i < p_skeleton::jointCount; ++i)
            restLength[i] = jointLength(skeleton->getJoint(i));
        for (const animationKey& a : allAnimations())
        {
            std::string file = getConfigString(a.key().c_str());
            ASSERT_NE(skeleton->addAnimation(a.key().c_str(), file.c_str()), nullptr) << a.key();
        }
    }

    static float jointLength(const p_joint* joint)
    {
        return (joint->getParticleB()->getPosition() - joint->getParticleA()->getPosition()).length();
    }

    // The result is dereferenced unchecked. That holds for keys from allAnimations(), because
    // SetUp stops at the first one that fails to load.
    const p_skeleton::animation& get(const animationKey& a) { return *skeleton->getAnimation(a.key().c_str()); }

    p_skeleton* skeleton = nullptr;
    float restLength[p_skeleton::jointCount] = {};
};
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
        // Everything else must loop, "fall" and the arm layers included.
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
        // Only stored frames are measured. A straight-line blend between two turned poses shortens
        // a joint slightly, so blended times would need a wider tolerance.
        for (int f = 0; f < anim.frameCount; ++f)
            for (int i = 0; i < p_skeleton::jointCount; ++i)
            {
                const p_joint* joint = skeleton->getJoint(i);
                int ia = -1, ib = -1;
                // A joint knows its particles by pointer while a frame stores points by index, so
                // the pointers are matched back to indices.
                for (int j = 0; j < p_skeleton::particleCount; ++j)
                {
                    if (skeleton->getParticle(j) == joint->getParticleA())
                        ia = j;
                    if (skeleton->getParticle(j) == joint->getParticleB())
                        ib = j;
                }
                float length = (anim.frames[f].points[ib] - anim.frames[f].points[ia]).length();
                EXPECT_NEAR(length, restLength[i], 1.0f) << a.key() << " frame " << f << " joint " << i;
            }
    }
}

TEST_F(animations, aFootOnTheGroundMovesBackAtTheBodysSpeedSoNoFootSlides)
{
    struct
    {
        const char* kind;
        const char* name;
        float speed; // px/s, negative for walking backwards
    } gaits[] = {{"pirate", "walk", 110}, {"pirate", "run", 320},  {"pirate", "backwalk", -110},
                 {"pirate", "backrun", -160}, {"basiczombie", "walk", 30}, {"constantzombie", "walk", 30},
                 {"pacezombie", "walk", 30}, {"pacezombie", "backwalk", -30}, {"basiczombie", "run", 240}};
    for (const auto& g : gaits)
    {
        const p_skeleton::animation& anim = get({g.kind, g.name});
        float ground = skeleton->getParticle(9)->getPosition().y;
        // The frames are evenly spaced and the last one leads back to the first, so frameCount
        // steps fill the length.
        float frameTime = anim.length / (float)anim.frameCount;
        // Both feet are held against the resting height of particle 9.
        for (int foot : {9, 10})
        {
            int planted = 0;
            for (int f = 0; f < anim.frameCount; ++f)
            {
                const vector2& a = anim.frames[f].points[foot];
                const vector2& b = anim.frames[(f + 1) % anim.frameCount].points[foot];
                // Both ends of the step must be on the ground; a step in which the foot lifts or
                // lands has no fixed speed to check.
                if (std::fabs(a.y - ground) > 0.01f || std::fabs(b.y - ground) > 0.01f)
                    continue;
                ++planted;
                // The body stays in place in the animation, so a planted foot must travel the
                // other way at walking speed. At 110 px/s and 0.05 s a frame that is 5.5 px, and
                // the tolerance is 2 percent.
                EXPECT_NEAR((b.x - a.x) / frameTime, g.speed, std::fabs(g.speed) * 0.02f)
                    << g.kind << " " << g.name << " foot " << foot << " frame " << f;
            }
            // Without this, a gait whose feet never touch the ground would pass with nothing
            // compared.
            EXPECT_GE(planted, 4) << g.kind << " " << g.name << " foot " << foot;
        }
    }
}

TEST_F(animations, theHeroSwingsEachArmAgainstTheLegOfItsSide)
{
    for (const char* name : {"walkarms", "runarms"})
    {
        const p_skeleton::animation& anim = get({"pirate", name});
        // Both start at frame 0 and move only to a strictly better frame, so equal extremes keep
        // the earliest.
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
        // The hands must have changed places at the other extreme, so a fixed offset between them
        // cannot satisfy both checks.
        EXPECT_LT(anim.frames[back].points[3].x, anim.frames[back].points[5].x) << name;
    }
}

// Not a check: every animation at eight times on one sheet, with the actors'
// own body maps, for anyone to look at (build folder, contactSheet.png).
TEST_F(animations, contactSheetShowsEveryAnimationAtEightTimes)
{
    const int cellWidth = 90, cellHeight = 250, perBand = 3;
    const int bandWidth = cellWidth * 8;
    std::vector<animationKey> keys = allAnimations();
    // Rounds up: 43 animations at 3 a band give 45 / 3 = 15 bands, a sheet of 2160 by 3750 pixels.
    int bands = ((int)keys.size() + perBand - 1) / perBand;
    int sheetWidth = bandWidth * perBand, sheetHeight = cellHeight * bands;
    std::vector<uint8_t> sheet((size_t)sheetWidth * sheetHeight * 4, 0);

    g_effect* effect = renderSystem->createEffect("base/effects/test.fx");
    ASSERT_NE(effect, nullptr);
    effect->setFloat("halfWidth", 400.0f);
    effect->setFloat("halfHeight", 300.0f);
    // The zombie kinds share one actor, which works because every particle is placed anew before
    // each draw.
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
            // A loop at 1.0 repeats its start, so it is sampled in eighths up to 7/8. A one-shot
            // goes in sevenths so that the last cell shows its final pose.
            float f = anim.looping ? (float)s / 8.0f : (float)s / 7.0f;
            vector2 points[p_skeleton::particleCount];
            pointsAt(anim, f, points);
            // The unarmed hero's arms are its arm layer's, as the game plays them.
            std::string layer = armLayerOf(keys[n]);
            if (!layer.empty())
            {
                const p_skeleton::animation& arms = get({"pirate", layer});
                // The layer runs on its own length. Halfway through a 1.0 s body animation, a 0.4
                // s layer is at 1.25 rounds, which fmod turns into 0.25.
                float armF = std::fmod(f * anim.length / arms.length, 1.0f);
                vector2 armPoints[p_skeleton::particleCount];
                pointsAt(arms, armF, armPoints);
                for (int j = 2; j <= 5; ++j)
                    points[j] = armPoints[j];
            }
            // Centres each figure in its cell: x is 45 for the first, 135 for the second.
            vector2 origin((float)(s * cellWidth + cellWidth / 2), 120.0f);
            for (int j = 0; j < p_skeleton::particleCount; ++j)
                actor.getSkeleton()->getParticle(j)->setPosition(origin + points[j]);
            actor.render(rect(0.0f, 0.0f, 800.0f, 600.0f));
        }
        renderSystem->endScene();
        std::vector<uint8_t> pixels;
        ASSERT_EQ(device->readPixels(nullptr, pixels), pf_ok);
        // Animation 4 goes to column 1 of band 1, so left is 720 and top is 250.
        int left = (int)(n % perBand) * bandWidth, top = (int)(n / perBand) * cellHeight;
        // Only the top left 720 by 250 pixels are copied. The source rows are 800 pixels wide and
        // the sheet's are sheetWidth, hence the two different strides.
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < bandWidth; ++x)
                for (int c = 0; c < 4; ++c)
                    sheet[(((size_t)(top + y) * sheetWidth) + left + x) * 4 + c] =
                        pixels[((size_t)y * 800 + x) * 4 + c];
    }
    std::string path = std::string(OSTV_BUILD_DIR) + "/contactSheet.png";
    EXPECT_NE(stbi_write_png(path.c_str(), sheetWidth, sheetHeight, 4, sheet.data(), sheetWidth * 4), 0);
}
