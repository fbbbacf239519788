#pragma once

#include "maths/vector2.h"

// The humanoid's pose maths for the animation generator. Everything is in
// pixels at the game's body size, offsets from the skeleton position, y down,
// facing left (forward is -x). Angles are degrees from straight down (limbs)
// or from straight up (torso); positive turns forward.

const int poseParticles = 11;

struct humanPose
{
    vector2 points[poseParticles];
};

// Bone lengths taken from the skeleton file's own rest pose, so every
// generated pose keeps the rigid joints at their lengths.
struct humanBones
{
    humanPose rest;
    float neck;
    float upperArm;
    float forearm;
    float spine;
    float thigh;
    float shin;
    // The ankles' height in the rest pose, where a planted foot's particle
    // sits, and the floor under the soles.
    float ground;
    float floor;
};

// Where the body is and how its limbs lie; built into the 11 points.
struct bodyPose
{
    vector2 pelvis;
    float lean = 0.0f;
    float headTilt = 0.0f;
    vector2 frontFoot;
    vector2 backFoot;
    float frontShoulder = 0.0f;
    float frontElbow = 0.0f;
    float backShoulder = 0.0f;
    float backElbow = 0.0f;
    // Hands held at fixed points instead (the armed zombies' weapon grip).
    bool handsHeld = false;
    vector2 frontHand;
    vector2 backHand;
};

humanBones measureBones(const humanPose& rest);
// Where a point of the foot (an offset from its ankle in the rest pose, see
// humanoidShape.h) lies once the shin turns from its rest direction: the
// skin turns rigidly with the bone.
vector2 footPoint(const humanBones& bones, const humanPose& pose, int ankle, vector2 restOffset);
// The pose of a description; a foot whose heel or toe would go through the
// floor is raised until it stands on it (the heel lifts as the leg swings
// back), so no sole sinks into the ground.
humanPose buildPose(const humanBones& bones, const bodyPose& body);
// Blends the description, not the points, so the blend keeps the bones whole.
bodyPose blendBodies(const bodyPose& a, const bodyPose& b, float t);
// Two-bone reach from root to target, the middle joint bent towards the side
// whose x is smaller (forward) when kneeForward, else the larger.
vector2 solveMiddleJoint(vector2 root, vector2 target, float first, float second, bool kneeForward);
// 0 at 0, 1 at 1, flat at both ends.
float easeInOut(float t);
