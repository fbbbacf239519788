#include "animPose.h"
#include "humanoidShape.h"

#include <algorithm>
#include <cmath>

namespace
{
const float degrees = 3.14159265f / 180.0f;

float distance(vector2 a, vector2 b) { return (b - a).length(); }

// A limb of this length hanging at angle a (degrees from straight down, positive forward).
vector2 hanging(float length, float a)
{
    return vector2(-std::sin(a * degrees), std::cos(a * degrees)) * length;
}

// The torso and neck rising at angle a (degrees from straight up, positive leaning forward).
vector2 rising(float length, float a)
{
    return vector2(-std::sin(a * degrees), -std::cos(a * degrees)) * length;
}
}

humanBones measureBones(const humanPose& rest)
{
    humanBones bones;
    bones.rest = rest;
    const vector2* p = rest.points;
    bones.neck = distance(p[0], p[1]);
    bones.upperArm = distance(p[1], p[2]);
    bones.forearm = distance(p[2], p[3]);
    bones.spine = distance(p[1], p[6]);
    bones.thigh = distance(p[6], p[7]);
    bones.shin = distance(p[7], p[9]);
    bones.ground = p[9].y;
    bones.floor = p[9].y + humanoidShape::soleDepth;
    return bones;
}

vector2 footPoint(const humanBones& bones, const humanPose& pose, int ankle, vector2 restOffset)
{
    int knee = ankle - 2;
    vector2 from = (bones.rest.points[ankle] - bones.rest.points[knee]).normalized();
    vector2 to = (pose.points[ankle] - pose.points[knee]).normalized();
    float c = from.dot(to);
    float s = from.x * to.y - from.y * to.x;
    return pose.points[ankle] + vector2(restOffset.x * c - restOffset.y * s, restOffset.x * s + restOffset.y * c);
}

vector2 solveMiddleJoint(vector2 root, vector2 target, float first, float second, bool kneeForward)
{
    vector2 span = target - root;
    float d = span.length();
    // Out of reach: the limb points straight at the target.
    float reach = (first + second) * 0.9999f;
    if (d >= reach)
        return root + span.normalized() * first;
    if (d < 1e-4f)
        return root + vector2(0.0f, first);
    // Law of cosines for the angle at the root between the span and the first bone.
    float cosine = (first * first + d * d - second * second) / (2.0f * first * d);
    cosine = cosine > 1.0f ? 1.0f : (cosine < -1.0f ? -1.0f : cosine);
    float sine = std::sqrt(1.0f - cosine * cosine);
    vector2 u = span / d;
    vector2 left(u.x * cosine - u.y * sine, u.x * sine + u.y * cosine);
    vector2 right(u.x * cosine + u.y * sine, -u.x * sine + u.y * cosine);
    bool leftIsForward = left.x < right.x;
    vector2 chosen = (leftIsForward == kneeForward) ? left : right;
    return root + chosen * first;
}

humanPose buildPose(const humanBones& bones, const bodyPose& body)
{
    humanPose pose;
    vector2* p = pose.points;
    p[6] = body.pelvis;
    p[1] = p[6] + rising(bones.spine, body.lean);
    p[0] = p[1] + rising(bones.neck, body.lean + body.headTilt);

    if (body.handsHeld)
    {
        // Elbows hang below the line from shoulder to grip.
        p[3] = body.frontHand;
        p[5] = body.backHand;
        p[2] = solveMiddleJoint(p[1], p[3], bones.upperArm, bones.forearm, false);
        p[4] = solveMiddleJoint(p[1], p[5], bones.upperArm, bones.forearm, false);
        // An unreachable grip is held at arm's length.
        p[3] = p[2] + (p[3] - p[2]).normalized() * bones.forearm;
        p[5] = p[4] + (p[5] - p[4]).normalized() * bones.forearm;
    }
    else
    {
        p[2] = p[1] + hanging(bones.upperArm, body.frontShoulder);
        p[3] = p[2] + hanging(bones.forearm, body.frontShoulder + body.frontElbow);
        p[4] = p[1] + hanging(bones.upperArm, body.backShoulder);
        p[5] = p[4] + hanging(bones.forearm, body.backShoulder + body.backElbow);
    }

    const vector2 feet[2] = {body.frontFoot, body.backFoot};
    for (int side = 0; side < 2; ++side)
    {
        int knee = 7 + side, ankle = 9 + side;
        vector2 target = feet[side];
        // Raising the foot turns the shin again, so settle in a few rounds.
        for (int round = 0; round < 8; ++round)
        {
            p[ankle] = target;
            p[knee] = solveMiddleJoint(p[6], p[ankle], bones.thigh, bones.shin, true);
            // A foot out of reach is pulled in along the leg, so the shin keeps its length.
            p[ankle] = p[knee] + (p[ankle] - p[knee]).normalized() * bones.shin;
            float lowest = -1e9f;
            for (const vector2& corner : humanoidShape::footOutline)
                lowest = std::max(lowest, footPoint(bones, pose, ankle, corner).y);
            if (lowest <= bones.floor + 0.01f)
                break;
            target = vector2(target.x, target.y - (lowest - bones.floor));
        }
    }
    return pose;
}

bodyPose blendBodies(const bodyPose& a, const bodyPose& b, float t)
{
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixPoint = [t](vector2 x, vector2 y) { return x * (1.0f - t) + y * t; };
    bodyPose out = a;
    out.pelvis = mixPoint(a.pelvis, b.pelvis);
    out.lean = mix(a.lean, b.lean);
    out.headTilt = mix(a.headTilt, b.headTilt);
    out.frontFoot = mixPoint(a.frontFoot, b.frontFoot);
    out.backFoot = mixPoint(a.backFoot, b.backFoot);
    out.frontShoulder = mix(a.frontShoulder, b.frontShoulder);
    out.frontElbow = mix(a.frontElbow, b.frontElbow);
    out.backShoulder = mix(a.backShoulder, b.backShoulder);
    out.backElbow = mix(a.backElbow, b.backElbow);
    out.frontHand = mixPoint(a.frontHand, b.frontHand);
    out.backHand = mixPoint(a.backHand, b.backHand);
    return out;
}

float easeInOut(float t)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}
