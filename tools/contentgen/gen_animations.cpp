// The 43 humanoid animations, built from the pose tables below and written
// with the game's own animation writer, so they are exactly what the
// animation editor would save. Poses are made in pixels at the game's body
// size from the skeleton file's bone lengths, so the rigid joints never fight
// the animation; stride is tied to speed (a foot on the ground moves back at
// exactly the body's speed), so feet do not slide.
#include "animPose.h"
#include "contentgen.h"
#include "humanoidShape.h"
#include "platform/pf_folders.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

namespace
{
const float pi = 3.14159265f;
using humanoidShape::bodySize;

// What kind of figure: its stance, and who owns its arms.
enum armOwner
{
    armsAnimated, // the arms swing with the body (and the hero's arm layer)
    armsHoldWeapon, // hands 3 and 5 are on the weapon the aim moves
    armsReach // arms forward, animated by the body
};

struct figureStyle
{
    const char* folder;
    float lean; // torso lean forward, degrees
    float headTilt;
    float kneeBend; // pelvis drop below the rest pose, px
    int arms;
    float armAngle; // resting shoulder angle, degrees forward
    float elbowBend;
    bool armLayer; // the hero: a separate arm layer owns 2 to 5 while unarmed
};

const figureStyle pirate = {"pirate", 2.0f, 0.0f, 4.0f, armsAnimated, 4.0f, 10.0f, true};
const figureStyle basicZombie = {"basiczombie", 16.0f, 16.0f, 12.0f, armsHoldWeapon, 0.0f, 0.0f, false};
const figureStyle constantZombie = {"constantzombie", 12.0f, 12.0f, 10.0f, armsHoldWeapon, 0.0f, 0.0f, false};
const figureStyle paceZombie = {"pacezombie", 18.0f, 8.0f, 12.0f, armsReach, 64.0f, 6.0f, false};

enum motionKind
{
    motionRest,
    motionIdle,
    motionGait,
    motionFall,
    motionJump,
    motionCrouch,
    motionUncrouch
};

enum lockKind
{
    lockBody, // the figure's own body lock set
    lockArmLayer, // everything but the arms 2 to 5
    lockNothing
};

// One animation. Gait fields: speed the body moves (px/s), the fraction of a
// cycle each foot is on the ground, the swing foot's lift, pelvis bob and
// extra knee bend, extra lean, arm swing and elbow bend, and the direction
// the body travels (1 forward, -1 backward).
struct animationSpec
{
    const char* name;
    int motion;
    int lock;
    bool looping;
    float length;
    float speed;
    float stance;
    float lift;
    float bob;
    float crouch;
    float lean;
    float armSwing;
    float elbow;
    int direction;
};

// clang-format off
const animationSpec pirateAnimations[] = {
    // name        motion          lock          loop   len   speed stance lift bob crouch lean swing elbow dir
    {"default",    motionRest,     lockNothing,  false, 1.0f,   0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"still",      motionIdle,     lockBody,     true,  2.4f,   0,   0,     0,   1.2f, 0,   1,   2,    0,   1},
    {"walk",       motionGait,     lockBody,     true,  0.9f, 110, 0.60f,  14, 2.5f, 2,   3,  24,   12,   1},
    {"fall",       motionFall,     lockBody,     true,  0.8f,   0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"run",        motionGait,     lockBody,     true,  0.6f, 320, 0.38f,  34,   4, 8,    12,  42,   85,   1},
    {"jump",       motionJump,     lockBody,     false, 0.4f,   0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"backwalk",   motionGait,     lockBody,     true,  0.9f, 110, 0.60f,  16,   2, 2,    -2,  14,   12,  -1},
    {"backrun",    motionGait,     lockBody,     true,  0.6f, 160, 0.45f,  20,   3, 6,    -4,  30,   60,  -1},
    {"crouch",     motionCrouch,   lockBody,     false, 0.25f,  0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"uncrouch",   motionUncrouch, lockBody,     false, 0.25f,  0,   0,     0,   0,  0,     0,   0,    0,   1},
    // The arm layer runs beside the body animation of the same length, so
    // each arm swings against the leg of its own side.
    {"walkarms",   motionGait,     lockArmLayer, true,  0.9f, 110, 0.60f,  14, 2.5f, 2,   3,  24,   12,   1},
    {"runarms",    motionGait,     lockArmLayer, true,  0.6f, 320, 0.38f,  34,   4, 8,    12,  42,   85,   1},
    {"stillarms",  motionIdle,     lockArmLayer, true,  2.4f,   0,   0,     0,   1.2f, 0,   1,   2,    0,   1},
};

// Zombies shamble at 30 px/s, feet lifted just clear of the floor; run and jump are never asked
// for but must exist.
const animationSpec zombieAnimations[] = {
    {"still",      motionIdle,     lockBody,     true,  2.0f,   0,   0,     0,   1.5f, 0,   3,   4,    0,   1},
    {"walk",       motionGait,     lockBody,     true,  1.4f,  30, 0.72f,  14,   3, 2,     4,   6,   10,   1},
    {"fall",       motionFall,     lockBody,     true,  0.8f,   0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"run",        motionGait,     lockBody,     true,  0.7f, 240, 0.40f,  26,   4, 8,     8,  30,   70,   1},
    {"jump",       motionJump,     lockBody,     false, 0.4f,   0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"backwalk",   motionGait,     lockBody,     true,  1.4f,  30, 0.72f,  12,   2, 2,     0,   4,   10,  -1},
    {"backrun",    motionGait,     lockBody,     true,  0.8f, 115, 0.45f,  16,   3, 6,    -2,  20,   50,  -1},
    {"crouch",     motionCrouch,   lockBody,     false, 0.25f,  0,   0,     0,   0,  0,     0,   0,    0,   1},
    {"uncrouch",   motionUncrouch, lockBody,     false, 0.25f,  0,   0,     0,   0,  0,     0,   0,    0,   1},
};
// clang-format on

// The basic zombie's arm layer is loaded but never played (only the hero has
// one); it is the hero's, so a zombie given one would still move sensibly.
const int zombieArmLayerFirst = 10;

struct generator
{
    humanBones bones;
    p_skeleton* skeleton;

    float restPelvisY() const { return bones.rest.points[6].y; }

    // The zombies grip the weapon where the aim puts their hands when it
    // looks straight ahead (hand offsets of the actor's aim).
    void holdWeapon(bodyPose& body) const
    {
        const float bodyBelowSkeleton = 0.046f * bodySize.y + 3.0f;
        body.handsHeld = true;
        body.frontHand = vector2(-40.0f - 30.0f, -25.0f + bodyBelowSkeleton);
        body.backHand = vector2(-40.0f + 15.0f, -25.0f + bodyBelowSkeleton);
    }

    bodyPose standing(const figureStyle& style) const
    {
        bodyPose body;
        body.pelvis = vector2(0.0f, restPelvisY() + style.kneeBend);
        body.lean = style.lean;
        body.headTilt = style.headTilt;
        body.frontFoot = bones.rest.points[9];
        body.backFoot = bones.rest.points[10];
        body.frontShoulder = style.armAngle;
        body.backShoulder = style.armAngle;
        body.frontElbow = style.elbowBend;
        body.backElbow = style.elbowBend;
        if (style.arms == armsHoldWeapon)
            holdWeapon(body);
        return body;
    }

    // Breathing: the chest rises and the body sways a little.
    humanPose idle(const figureStyle& style, const animationSpec& spec, float phase) const
    {
        bodyPose body = standing(style);
        float breath = std::sin(2.0f * pi * phase);
        body.pelvis.y -= spec.bob * breath;
        body.lean += spec.lean * breath;
        body.frontShoulder += spec.armSwing * breath;
        body.backShoulder -= spec.armSwing * breath;
        if (style.arms == armsReach)
            body.frontShoulder = style.armAngle + spec.armSwing * breath;
        return buildPose(bones, body);
    }

    // One foot's place: on the ground it moves back at the body's speed; in
    // the air it swings forward along a low arc.
    vector2 footAt(const animationSpec& spec, float phase) const
    {
        float stride = spec.speed * spec.stance * spec.length;
        float half = stride * 0.5f * (float)spec.direction;
        if (phase < spec.stance)
        {
            float s = phase / spec.stance;
            return vector2(-half + stride * s * (float)spec.direction, bones.ground);
        }
        float s = (phase - spec.stance) / (1.0f - spec.stance);
        // Leaving and reaching the floor the foot moves as it did on it (still
        // in the world), so neither the toe-off nor the landing slides.
        float onFloor = stride / spec.stance * (1.0f - spec.stance) * (float)spec.direction;
        float s2 = s * s, s3 = s2 * s;
        float x = half * (2.0f * s3 - 3.0f * s2 + 1.0f) + onFloor * (s3 - 2.0f * s2 + s) +
                  -half * (-2.0f * s3 + 3.0f * s2) + onFloor * (s3 - s2);
        // Off the floor at once, so the toe does not drag as the foot leaves.
        return vector2(x, bones.ground - spec.lift * std::sqrt(std::sin(pi * s)));
    }

    humanPose gait(const figureStyle& style, const animationSpec& spec, float phase) const
    {
        bodyPose body = standing(style);
        float frontPhase = phase;
        float backPhase = std::fmod(phase + 0.5f, 1.0f);
        // The pelvis is highest over a foot in mid-stance, twice a cycle.
        float vault = std::cos(4.0f * pi * (phase - spec.stance * 0.5f));
        body.pelvis.y += spec.crouch - spec.bob * vault;
        body.lean += spec.lean;
        body.frontFoot = footAt(spec, frontPhase);
        body.backFoot = footAt(spec, backPhase);
        // Each arm swings against the leg of its side: back while that foot is forward.
        float frontSwing = std::sin(2.0f * pi * (frontPhase - spec.stance * 0.5f)) * (float)spec.direction;
        float backSwing = std::sin(2.0f * pi * (backPhase - spec.stance * 0.5f)) * (float)spec.direction;
        if (style.arms == armsReach)
        {
            // Reaching arms sway only a little, out of step with each other,
            // and never up across the face.
            body.frontShoulder = style.armAngle + 0.4f * spec.armSwing * frontSwing;
            body.backShoulder = style.armAngle - 6.0f + 0.4f * spec.armSwing * backSwing;
        }
        else
        {
            body.frontShoulder = style.armAngle + spec.armSwing * frontSwing;
            body.backShoulder = style.armAngle + spec.armSwing * backSwing;
            body.frontElbow = spec.elbow + 0.3f * spec.armSwing * (frontSwing > 0.0f ? frontSwing : 0.0f);
            body.backElbow = spec.elbow + 0.3f * spec.armSwing * (backSwing > 0.0f ? backSwing : 0.0f);
        }
        return buildPose(bones, body);
    }

    // In the air, legs trailing behind and treading slowly, arms raised.
    humanPose fall(const figureStyle& style, float phase) const
    {
        bodyPose body = standing(style);
        float tread = std::sin(2.0f * pi * phase);
        body.pelvis.y += 4.0f;
        body.lean = style.lean * 0.5f - 4.0f;
        body.frontFoot = vector2(14.0f + 8.0f * tread, bones.ground - 26.0f - 6.0f * tread);
        body.backFoot = vector2(34.0f - 8.0f * tread, bones.ground - 12.0f + 6.0f * tread);
        if (style.arms == armsReach)
        {
            body.frontShoulder = style.armAngle + 8.0f * tread;
            body.backShoulder = style.armAngle - 10.0f - 8.0f * tread;
        }
        else if (style.arms == armsAnimated)
        {
            body.frontShoulder = 95.0f + 15.0f * tread;
            body.backShoulder = 120.0f - 15.0f * tread;
            body.frontElbow = 20.0f;
            body.backElbow = 20.0f;
        }
        return buildPose(bones, body);
    }

    // Gather first: knees bend, the body sinks and leans in, arms swing
    // back; then push off with the legs straight and the arms thrown up;
    // then tuck the knees and hold it.
    humanPose jump(const figureStyle& style, float s) const
    {
        bodyPose stand = standing(style);
        bodyPose gather = stand;
        gather.pelvis = vector2(3.0f, restPelvisY() + 26.0f);
        gather.lean = style.lean + 14.0f;
        gather.frontFoot = vector2(-10.0f, bones.ground);
        gather.backFoot = vector2(12.0f, bones.ground);
        bodyPose push = stand;
        push.pelvis.y = restPelvisY() - 2.0f;
        push.lean = style.lean * 0.5f;
        push.frontFoot = vector2(2.0f, bones.ground);
        push.backFoot = vector2(10.0f, bones.ground);
        bodyPose tuck = stand;
        tuck.pelvis.y = restPelvisY() + 6.0f;
        tuck.lean = style.lean + 8.0f;
        tuck.frontFoot = vector2(-6.0f, bones.ground - 52.0f);
        tuck.backFoot = vector2(12.0f, bones.ground - 40.0f);
        if (style.arms == armsAnimated)
        {
            gather.frontShoulder = -35.0f;
            gather.backShoulder = -45.0f;
            gather.frontElbow = 20.0f;
            gather.backElbow = 20.0f;
            push.frontShoulder = 150.0f;
            push.backShoulder = 130.0f;
            tuck.frontShoulder = 60.0f;
            tuck.backShoulder = 40.0f;
            tuck.frontElbow = 50.0f;
            tuck.backElbow = 50.0f;
        }
        if (s < 0.3f)
            return buildPose(bones, blendBodies(stand, gather, easeInOut(s / 0.3f)));
        if (s < 0.45f)
            return buildPose(bones, blendBodies(gather, push, easeInOut((s - 0.3f) / 0.15f)));
        return buildPose(bones, blendBodies(push, tuck, easeInOut((s - 0.45f) / 0.3f)));
    }

    // Down on the back knee, the front foot planted forward.
    bodyPose kneel(const figureStyle& style) const
    {
        bodyPose body = standing(style);
        body.pelvis = vector2(4.0f, restPelvisY() + 44.0f);
        body.lean = style.lean * 0.5f + 6.0f;
        body.frontFoot = vector2(-34.0f, bones.ground);
        body.backFoot = vector2(52.0f, bones.ground);
        if (style.arms == armsAnimated)
        {
            body.frontShoulder = 30.0f;
            body.backShoulder = 10.0f;
            body.frontElbow = 40.0f;
            body.backElbow = 30.0f;
        }
        return body;
    }

    humanPose crouch(const figureStyle& style, float s) const
    {
        return buildPose(bones, blendBodies(standing(style), kneel(style), easeInOut(s)));
    }

    humanPose poseAt(const figureStyle& style, const animationSpec& spec, int frame) const
    {
        float phase = (float)frame / (float)p_skeleton::fileFrameCount;
        // One-shot animations reach their end pose on the last frame, which then holds.
        float s = (float)frame / (float)(p_skeleton::fileFrameCount - 1);
        switch (spec.motion)
        {
        case motionIdle:
            return idle(style, spec, phase);
        case motionGait:
            return gait(style, spec, phase);
        case motionFall:
            return fall(style, phase);
        case motionJump:
            return jump(style, s);
        case motionCrouch:
            return crouch(style, s);
        case motionUncrouch:
            return crouch(style, 1.0f - s);
        default:
            return bones.rest;
        }
    }

    void setLocks(p_skeleton::animation* anim, const figureStyle& style, int lock) const
    {
        for (int i = 0; i < poseParticles; ++i)
        {
            bool arm = i >= 2 && i <= 5;
            bool locked = false;
            if (lock == lockArmLayer)
                locked = !arm;
            else if (lock == lockBody)
            {
                // The aim turns the head every frame.
                locked = i == 0;
                if (style.armLayer && arm)
                    locked = true;
                if (style.arms == armsHoldWeapon && (i == 3 || i == 5))
                    locked = true;
            }
            anim->locked[i] = locked;
        }
    }

    bool write(const std::string& base, const figureStyle& style, const figureStyle& motionStyle,
               const animationSpec& spec)
    {
        std::string folder = base + "/animations/" + style.folder;
        std::string path = folder + "/" + spec.name + ".anim";
        if (!pf_createFolders(folder))
            return false;
        const char* name = "generated";
        p_skeleton::animation* anim =
            skeleton->addAnimation(name, p_skeleton::fileFrameCount, spec.length, spec.looping);
        if (!anim)
            return false;
        setLocks(anim, motionStyle, spec.lock);
        for (int f = 0; f < p_skeleton::fileFrameCount; ++f)
        {
            humanPose pose = poseAt(motionStyle, spec, f);
            anim->frames[f].enabled = true;
            for (int j = 0; j < poseParticles; ++j)
                anim->frames[f].points[j] = pose.points[j];
        }
        bool written = skeleton->writeAnimation(name, path.c_str());
        skeleton->deleteAnimation(name);
        if (!written)
            std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return written;
    }
};

bool generateAnimations(const std::string& base)
{
    p_scene scene;
    p_skeleton* skeleton = humanoidShape::openSkeleton(scene, base);
    if (!skeleton)
        return false;
    humanPose rest;
    for (int j = 0; j < poseParticles; ++j)
        rest.points[j] = skeleton->getParticle(j)->getPosition();

    generator gen;
    gen.bones = measureBones(rest);
    gen.skeleton = skeleton;
    bool ok = true;
    for (const animationSpec& spec : pirateAnimations)
        ok = gen.write(base, pirate, pirate, spec) && ok;
    for (const animationSpec& spec : zombieAnimations)
    {
        ok = gen.write(base, basicZombie, basicZombie, spec) && ok;
        ok = gen.write(base, constantZombie, constantZombie, spec) && ok;
        ok = gen.write(base, paceZombie, paceZombie, spec) && ok;
    }
    for (int i = zombieArmLayerFirst; i < zombieArmLayerFirst + 3; ++i)
        ok = gen.write(base, basicZombie, pirate, pirateAnimations[i]) && ok;
    scene.destroy();
    return ok;
}

contentGenerator animations("animations", generateAnimations);
}
