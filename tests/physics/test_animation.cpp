/*
 * Tests skeleton animations: reading and writing their files, finding the keyframes for a time,
 * posing the particles, and playing, looping and stopping. Points are stored as offsets from the
 * skeleton's position, and files hold them divided by a scale. Each test starts with a new scene
 * and a skeleton at (400, 220), and time comes from a timer whose frame length is fixed. A new
 * length takes effect at the timer's next frame(), so the two calls belong together, and
 * updateAnimations then moves the playing animations on by that frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>
#include <string>

#include "physicsTestSupport.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
const vector2 toolScale(74.1f, 400.0f);

// Gives a different point for each pair of frame and particle, so that a value read into the wrong
// place is noticed. Frame 3, particle 4 gives (-7, -71.5).
vector2 offsetOf(int frame, int particle)
{
    return vector2(static_cast<float>(particle) * 7.5f - 40.0f + static_cast<float>(frame),
                   -150.0f + static_cast<float>(particle) * 20.0f - static_cast<float>(frame) * 0.5f);
}

// Three keyframes, among them the first and the last frame. The case without an enabled frame
// relies on there being exactly three.
bool frameEnabled(int frame) { return frame == 0 || frame == 5 || frame == 19; }

// An animation file laid out as the animation editor writes it: one item a
// line, inner lines indented by three blanks, offsets divided by the editor's
// fixed scale.
std::string editorFile(bool looping, const std::string& length)
{
    std::ostringstream out;
    out << "looping " << (looping ? "true" : "false") << "\n";
    out << "animationLength " << length << "\n";
    out << "lockedParticles\n";
    // Eleven particles, of which 6 alone is locked, so that a list read one place off shows up.
    for (int i = 0; i <= 10; ++i)
        out << "   " << i << (i == 6 ? " true" : " false") << "\n";
    for (int f = 0; f < 20; ++f)
    {
        out << "frame " << f << "\n";
        out << "   enabled " << (frameEnabled(f) ? "true" : "false") << "\n";
        for (int j = 0; j <= 10; ++j)
        {
            // The factors are 1 / 74.1 and 1 / 400, the inverse of toolScale: an x of -40 is
            // written as about -0.5398 and read back as -40. The stream writes six significant
            // digits, hence the tolerances in the tests.
            vector2 point = offsetOf(f, j);
            out << "   particle " << j << " " << "x " << point.x * 0.013495277f << " " << "y " << point.y * 0.0025f
                << "\n";
        }
    }
    return out.str();
}

// Replaces the first occurrence and leaves the others. Text that is not found fails the test, as
// the file would otherwise stay correct and the case would test nothing.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with)
{
    size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

struct animation : public ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(createToolScene(scene));
        skeleton = scene.createSkeleton("base/skeletons/humanoid.skel", toolScale);
        ASSERT_NE(skeleton, nullptr);
        skeleton->setPosition(vector2(400, 220));
    }

    // An animation with frames 0 and 10 of 20 as keyframes: frame 0 at the
    // offsets (j, 0), frame 10 at (100 + j, 50).
    p_skeleton::animation* twoKeyframes(const char* name, bool looping)
    {
        // 20 frames over one second put frame 10 at 0.5 s, which the expected blends are derived
        // from.
        p_skeleton::animation* anim = skeleton->addAnimation(name, 20, 1.0f, looping);
        for (int j = 0; j < 11; ++j)
        {
            anim->frames[0].points[j] = vector2(static_cast<float>(j), 0.0f);
            anim->frames[10].points[j] = vector2(100.0f + static_cast<float>(j), 50.0f);
        }
        anim->frames[0].enabled = true;
        anim->frames[10].enabled = true;
        return anim;
    }

    // Where a particle is relative to the skeleton, in the same terms as the points of a frame.
    vector2 particleOffset(int j) { return skeleton->getParticle(j)->getPosition() - skeleton->getPosition(); }

    p_scene scene;
    p_skeleton* skeleton = nullptr;
};
}

TEST_F(animation, EditorFileReadsBackToTheSameOffsets)
{
    std::string file = writeFixture("walk.anim", editorFile(true, "1.5"));
    p_skeleton::animation* anim = skeleton->addAnimation("walk", file.c_str());
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->looping);
    EXPECT_FLOAT_EQ(anim->length, 1.5f);
    EXPECT_EQ(anim->frameCount, 20);
    EXPECT_FALSE(anim->playing);
    // A freshly read animation is not playing and is set to snap.
    EXPECT_TRUE(anim->snap);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(skeleton->isAnimationParticleLocked("walk", i), i == 6) << i;
    for (int f = 0; f < 20; ++f)
    {
        EXPECT_EQ(anim->frames[f].enabled, frameEnabled(f)) << f;
        for (int j = 0; j < 11; ++j)
        {
            EXPECT_NEAR(anim->frames[f].points[j].x, offsetOf(f, j).x, 1e-3f) << f << " " << j;
            EXPECT_NEAR(anim->frames[f].points[j].y, offsetOf(f, j).y, 1e-3f) << f << " " << j;
        }
    }
    // Reading poses the skeleton at frame 0, at rest.
    for (int j = 0; j < 11; ++j)
    {
        EXPECT_NEAR(particleOffset(j).x, offsetOf(0, j).x, 1e-3f);
        EXPECT_EQ(skeleton->getParticle(j)->getVelocity().x, 0.0f);
    }
    // The skeleton keeps the very object it returned, found again by its name.
    EXPECT_EQ(skeleton->getAnimation("walk"), anim);
}

TEST_F(animation, MalformedFilesAreRejectedWithOneError)
{
    struct badFile
    {
        std::string text;
        const char* error;
    };
    // A correct file, which each case below spoils in one respect.
    const std::string good = editorFile(false, "2");
    // Some cases need a closer look. "07" has the right value but the wrong text. Cutting at the
    // last blank removes just the final number. Two replacements disable keyframes 0 and 5, and
    // "TRUE" does not count as true for frame 19, so none is left. 1e39 is more than a float can
    // hold. An inserted nan or 1e39 stands before the old number, so it is the one that is read.
    const badFile cases[] = {
        {replaceFirst(good, "looping", "loping"), "Unexpected token (not looping)."},
        {replaceFirst(good, "animationLength", "animationlength"), "Unexpected token (not animationLength)."},
        {replaceFirst(good, "lockedParticles", "locked"), "Unexpected token (not lockedParticles)."},
        {replaceFirst(good, "   7 false", "   07 false"), "Unexpected token (not locked particle i)."},
        {replaceFirst(good, "   7 false", "   11 false"), "Unexpected token (not locked particle i)."},
        {replaceFirst(good, "frame 3\n", "frame 03\n"), "Unexpected token (not frame i)."},
        {replaceFirst(good, "frame 3\n", "frame 4\n"), "Unexpected token (not frame i)."},
        {replaceFirst(good, "frame 3\n", "frames 3\n"), "Unexpected token (not frame)."},
        {replaceFirst(good, "enabled", "enable"), "Unexpected token (not enabled)."},
        {replaceFirst(good, "   particle 4 x", "   particle 4 X"), "Unexpected token (not x)."},
        {replaceFirst(good, " y ", " z "), "Unexpected token (not y)."},
        {replaceFirst(good, "particle 10 x", "particle 11 x"), "Unexpected token (not frame particle j)."},
        {replaceFirst(good, "   particle 0", "   part 0"), "Unexpected token (not particle)."},
        {good.substr(0, good.rfind(' ')), "Unexpected end of animation file."},
        {good.substr(0, good.find("frame 12")), "Unexpected end of animation file."},
        {replaceFirst(good, "animationLength 2", "animationLength 0"), "Animation length must be above 0."},
        {replaceFirst(good, "animationLength 2", "animationLength -1"), "Animation length must be above 0."},
        {replaceFirst(replaceFirst(replaceFirst(good, "enabled true", "enabled false"), "enabled true",
                                   "enabled false"),
                      "enabled true", "enabled TRUE"),
         "Animation has no enabled frame."},
        {replaceFirst(good, "animationLength 2", "animationLength inf"), "Number out of range in animation file."},
        {replaceFirst(good, "animationLength 2", "animationLength nan"), "Number out of range in animation file."},
        {replaceFirst(good, "   particle 4 x ", "   particle 4 x nan "), "Number out of range in animation file."},
        {replaceFirst(good, "   particle 4 x ", "   particle 4 x 1e39 "), "Number out of range in animation file."},
    };
    openTestLog();
    for (const badFile& c : cases)
    {
        // Both counts are taken before the call because the log grows from case to case. Their
        // differences show that there was one error in all and that it was the expected one.
        int errors = countLogged("Error");
        int matching = countLogged("Error", c.error);
        std::string file = writeFixture("bad.anim", c.text);
        EXPECT_EQ(skeleton->addAnimation("bad", file.c_str()), nullptr) << c.error;
        EXPECT_EQ(countLogged("Error") - errors, 1) << c.error;
        EXPECT_EQ(countLogged("Error", c.error) - matching, 1) << c.error;
    }
    EXPECT_EQ(skeleton->addAnimation("bad", "base/animations/none.anim"), nullptr);
    EXPECT_EQ(countLogged("Error", "Failed to open read file."), 1);
    // No rejected file may leave a half-read animation in the list.
    EXPECT_TRUE(skeleton->getAnimations().empty());
}

TEST_F(animation, BlendBetweenKeyframesAtKnownTimes)
{
    struct blendCase
    {
        bool looping;
        double time;
        float t; // the expected blend from frame 0 towards frame 10
    };
    // Frame 10 is at 0.5 s, so 0.25 s is halfway. After that a one-shot holds frame 10, while a
    // loop goes back towards frame 0 at 1 s: at 0.6 s it has gone 0.1 / 0.5 = 0.2 of the way back,
    // which leaves 0.8.
    const blendCase cases[] = {
        {false, 0.25, 0.5f}, {false, 0.1, 0.2f},  {false, 0.6, 1.0f}, {false, 0.95, 1.0f},
        {true, 0.25, 0.5f},  {true, 0.75, 0.5f},  {true, 0.6, 0.8f},  {true, 1.0, 0.0f},
    };
    for (const blendCase& c : cases)
    {
        twoKeyframes("blend", c.looping);
        ASSERT_TRUE(skeleton->playAnimation("blend", true));
        // A single frame as long as the wanted time brings the animation there in one update.
        c_timer timer = fixedTimer(c.time);
        skeleton->updateAnimations(&timer);
        for (int j = 0; j < 11; ++j)
        {
            EXPECT_NEAR(particleOffset(j).x, static_cast<float>(j) + 100.0f * c.t, 1e-3f)
                << "looping " << c.looping << " at " << c.time;
            EXPECT_NEAR(particleOffset(j).y, 50.0f * c.t, 1e-3f);
        }
        // The next case uses the same name, and a lookup returns the first animation of a name, so
        // the old one has to go.
        ASSERT_TRUE(skeleton->deleteAnimation("blend"));
    }
}

TEST_F(animation, LoopingWithFrameZeroDisabledBlendsAcrossTheWrap)
{
    p_skeleton::animation* anim = skeleton->addAnimation("wrap", 20, 1.0f, true);
    // Frames 5 and 15 lie at 0.25 s and 0.75 s, half a second apart both within the cycle and
    // across its end.
    for (int j = 0; j < 11; ++j)
    {
        anim->frames[5].points[j] = vector2(0.0f, 0.0f);
        anim->frames[15].points[j] = vector2(100.0f, 0.0f);
    }
    anim->frames[5].enabled = true;
    anim->frames[15].enabled = true;
    int prev, next;
    float t;
    // Before the first keyframe: from frame 15 of the previous cycle towards frame 5.
    ASSERT_TRUE(p_skeleton::findKeyframes(*anim, 2, 0.1f, prev, next, t));
    // Frame 15 of the cycle before lies at 0.75 - 1 = -0.25 s, so at 0.1 s the blend is 0.35 / 0.5
    // = 0.7.
    EXPECT_EQ(prev, 15);
    EXPECT_EQ(next, 5);
    EXPECT_NEAR(t, 0.7f, 1e-5f);
    // After the last keyframe the next one is frame 5 of the following cycle at 1.25 s: (0.85 -
    // 0.75) / 0.5 = 0.2.
    ASSERT_TRUE(p_skeleton::findKeyframes(*anim, 17, 0.85f, prev, next, t));
    EXPECT_NEAR(t, 0.2f, 1e-5f);

    skeleton->playAnimation("wrap", true);
    c_timer timer = fixedTimer(0.1);
    skeleton->updateAnimations(&timer);
    // A blend of 0.7 from 100 towards 0 leaves 30.
    EXPECT_NEAR(particleOffset(3).x, 30.0f, 1e-3f);
}

TEST_F(animation, LoopingRestartsAtZeroAndOneShotStops)
{
    p_skeleton::animation* loop = skeleton->addAnimation("loop", 20, 2.0f, true);
    loop->frames[0].enabled = true;
    skeleton->playAnimation("loop", true);
    c_timer timer = fixedTimer(1.0 / 60.0);
    float highest = 0.0f;
    int restarts = 0;
    // Two seconds take about 120 steps of 1/60 s, so 125 steps go past the end once and stay far
    // from a second time.
    for (int i = 0; i < 125; ++i)
    {
        float before = loop->time;
        skeleton->updateAnimations(&timer);
        highest = std::max(highest, loop->time);
        if (loop->time < before)
        {
            ++restarts;
            EXPECT_EQ(loop->time, 0.0f); // not the remainder
            // The restart may not come early: one more step must have gone beyond the length.
            EXPECT_GT(before + 1.0f / 60.0f, 2.0f);
        }
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_LE(highest, 2.0f);
    EXPECT_TRUE(loop->playing);

    p_skeleton::animation* once = twoKeyframes("once", false);
    // Otherwise the loop would go on posing the same particles.
    skeleton->stopAllAnimations();
    skeleton->playAnimation("once", true);
    fixFrameTime(0.9);
    timer.frame();
    skeleton->updateAnimations(&timer);
    // At 0.9 s the one-shot holds its last keyframe. This pose must survive the update that ends
    // the animation.
    vector2 posed = skeleton->getParticle(2)->getPosition();
    fixFrameTime(0.2);
    timer.frame();
    skeleton->updateAnimations(&timer); // time 1.1 > 1: stops and poses nothing
    EXPECT_FALSE(once->playing);
    EXPECT_EQ(once->time, 0.0f);
    EXPECT_EQ(skeleton->getParticle(2)->getPosition().x, posed.x);
}

TEST_F(animation, MirroredPoseAndPullMode)
{
    twoKeyframes("pose", false);
    skeleton->mirror();
    skeleton->setAnimationPose("pose");
    // Particle 4 has the offset (4, 0) in frame 0; mirrored, it lies 4 to the left of the
    // skeleton's x of 400.
    EXPECT_FLOAT_EQ(skeleton->getParticle(4)->getPosition().x, 400.0f - 4.0f);

    // A second mirror undoes the first, so the rest works with offsets that are not mirrored.
    skeleton->mirror();
    skeleton->setAnimationLockedParticle("pose", 2, true);
    vector2 locked = skeleton->getParticle(2)->getPosition();
    skeleton->playAnimation("pose", false);
    // Taken just before the update, because a pull moves a particle part of the way from where it
    // is now.
    vector2 start = skeleton->getParticle(4)->getPosition();
    // 0.05 s is a tenth of the 0.5 s between the keyframes, so particle 4 is drawn towards the
    // offset (4 + 10, 5).
    c_timer timer = fixedTimer(0.05);
    skeleton->updateAnimations(&timer);
    // Pulled 0.05 * 8 = 40 % of the way to the target at f = 0.05.
    vector2 target = vector2(400.0f + 4.0f + 10.0f, 220.0f + 5.0f);
    EXPECT_NEAR(skeleton->getParticle(4)->getPosition().x, start.x + (target.x - start.x) * 0.4f, 1e-3f);
    // A locked particle is left where it was, although the animation has points for it.
    EXPECT_EQ(skeleton->getParticle(2)->getPosition().x, locked.x);
    // Playing again changes neither its time nor its mode.
    float time = skeleton->getAnimation("pose")->time;
    skeleton->playAnimation("pose", true);
    EXPECT_EQ(skeleton->getAnimation("pose")->time, time);
    EXPECT_FALSE(skeleton->getAnimation("pose")->snap);
}

TEST_F(animation, EnablingAFrameKeepsTheMotion)
{
    p_skeleton::animation* anim = twoKeyframes("edit", false);
    // Frame 5 is halfway between the keyframes 0 and 10. It gets the blended points, for particle
    // 3 (3 + 50, 25), so enabling it does not alter the movement.
    ASSERT_TRUE(skeleton->enableAnimationFrame("edit", 5, true));
    EXPECT_TRUE(anim->frames[5].enabled);
    EXPECT_NEAR(anim->frames[5].points[3].x, 53.0f, 1e-4f);
    EXPECT_NEAR(anim->frames[5].points[3].y, 25.0f, 1e-4f);

    // The first keyframe of an empty animation takes the current pose.
    p_skeleton::animation* empty = skeleton->addAnimation("empty", 20, 1.0f, false);
    ASSERT_TRUE(skeleton->enableAnimationFrame("empty", 7, true));
    EXPECT_FLOAT_EQ(empty->frames[7].points[9].y, particleOffset(9).y);
    // Takes away the single keyframe and so sets up the case below, an animation that plays with
    // none.
    ASSERT_TRUE(skeleton->enableAnimationFrame("empty", 7, false));
    EXPECT_FALSE(empty->frames[7].enabled);

    // Without a keyframe nothing is posed, and nothing hangs.
    skeleton->playAnimation("empty", true);
    vector2 before = skeleton->getParticle(0)->getPosition();
    c_timer timer = fixedTimer(0.3);
    skeleton->updateAnimations(&timer);
    EXPECT_EQ(skeleton->getParticle(0)->getPosition().x, before.x);
}

TEST_F(animation, UnknownNamesWarn)
{
    openTestLog();
    EXPECT_FALSE(skeleton->playAnimation("none", true));
    EXPECT_FALSE(skeleton->stopAnimation("none"));
    EXPECT_FALSE(skeleton->deleteAnimation("none"));
    EXPECT_FALSE(skeleton->isAnimationPlaying("none"));
    EXPECT_FALSE(skeleton->enableAnimationFrame("none", 0, true));
    skeleton->setAnimationPose("none");
    // Six calls were made with the unknown name but five warnings are expected, so one of them
    // answers without logging.
    EXPECT_EQ(countLogged("Warning", "Unable to find animation"), 5);

    // Names are exact and the first of a name wins.
    p_skeleton::animation* first = skeleton->addAnimation("Walk", 20, 1.0f, true);
    skeleton->addAnimation("Walk", 20, 1.0f, true);
    EXPECT_EQ(skeleton->getAnimation("Walk"), first);
    EXPECT_EQ(skeleton->getAnimation("walk"), nullptr);
    // Deleting removes one animation, not all of that name; the second "Walk" remains.
    EXPECT_TRUE(skeleton->deleteAnimation("Walk"));
    EXPECT_EQ(skeleton->getAnimations().size(), 1u);
}

TEST_F(animation, WrittenFileHasTheEditorLayoutAndReadsBack)
{
    p_skeleton::animation* anim = skeleton->addAnimation("default", 20, 2.0f, false);
    skeleton->enableAnimationFrame("default", 0, true);
    skeleton->setAnimationLockedParticle("default", 6, true);
    // Chosen for short numbers in the file: 7.41 / 74.1 = 0.1 and -100 / 400 = -0.25.
    skeleton->setAnimationFrameParticle("default", 0, 0, vector2(7.41f, -100.0f));
    // The file already has content, so the line count below also shows that writing replaces it
    // and does not append.
    std::string file = writeFixture("default.anim", "an older file");
    ASSERT_TRUE(skeleton->writeAnimation("default", file.c_str()));

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u + 11u + 20u * 13u);
    EXPECT_EQ(lines[0], "looping false");
    EXPECT_EQ(lines[1], "animationLength 2");
    EXPECT_EQ(lines[2], "lockedParticles");
    EXPECT_EQ(lines[3], "   0 false");
    EXPECT_EQ(lines[9], "   6 true");
    EXPECT_EQ(lines[14], "frame 0");
    EXPECT_EQ(lines[15], "   enabled true");
    EXPECT_EQ(lines[16], "   particle 0 x 0.1 y -0.25");
    int enabled = 0;
    for (const std::string& line : lines)
        enabled += line == "   enabled true" ? 1 : 0;
    // Frames that are not keyframes are written as well, with their flag false.
    EXPECT_EQ(enabled, 1);

    p_skeleton::animation* back = skeleton->addAnimation("back", file.c_str());
    ASSERT_NE(back, nullptr);
    for (int f = 0; f < 20; ++f)
        for (int j = 0; j < 11; ++j)
        {
            // The points of all frames come back, not just those of the keyframe. The tolerance
            // covers the rounding to text and the scaling there and back.
            EXPECT_NEAR(back->frames[f].points[j].x, anim->frames[f].points[j].x, 1e-3f);
            EXPECT_NEAR(back->frames[f].points[j].y, anim->frames[f].points[j].y, 1e-3f);
        }
    EXPECT_TRUE(back->locked[6]);
    EXPECT_FLOAT_EQ(back->length, 2.0f);

    // Opened this late, the log counts just the two failures that follow. A file that cannot be
    // opened is an error, an unknown name a warning.
    openTestLog();
    EXPECT_FALSE(skeleton->writeAnimation("default", "/nonexistent-folder/a.anim"));
    EXPECT_EQ(countLogged("Error", "Failed to open write file."), 1);
    EXPECT_FALSE(skeleton->writeAnimation("none", file.c_str()));
    EXPECT_EQ(countLogged("Warning", "Unable to find animation"), 1);
}

// Uses a skeleton of its own and not the fixture's, so no scene takes part in creating it or
// cleaning up after it.
TEST(animationOwnership, SkeletonWithoutASceneFreesItsAnimations)
{
    // Leak detection fails the test if the destructor keeps them.
    p_skeleton skeleton;
    ASSERT_NE(skeleton.addAnimation("Walk", 20, 1.0f, true), nullptr);
}
