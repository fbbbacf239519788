#pragma once

// The humanoid's outline, shared by the mesh generator (which builds the skin
// from it), the body painter (which rims the head along it) and the animation
// generator (which keeps the soles on the floor). Pixels at the game's body
// size (37.05 by 200), facing left (forward is -x), y down.

#include <cstdio>
#include <string>

#include "maths/rect.h"
#include "maths/vector2.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

namespace humanoidShape
{
const vector2 bodySize(37.05f, 200.0f);

// The shipped humanoid skeleton at the body size, in a still scene of its
// own; null (and said on standard error) when it cannot be read.
inline p_skeleton* openSkeleton(p_scene& scene, const std::string& base)
{
    if (!scene.create(false, vector2(0.0f, 0.0f), 0.0f, 1, rect(-1000.0f, -1000.0f, 1000.0f, 1000.0f)))
        return nullptr;
    std::string skeletonFile = base + "/skeletons/humanoid.skel";
    p_skeleton* skeleton = scene.createSkeleton(skeletonFile.c_str(), bodySize);
    if (!skeleton)
        std::fprintf(stderr, "contentgen: cannot read %s\n", skeletonFile.c_str());
    return skeleton;
}

// The head: a profile inside a box of half size headRadii around headCentre
// (skeleton offsets). Large enough that eye, nose and mouth read at the
// game's size; the chin overlaps the collar.
const vector2 headCentre(-1.0f, -77.0f);
const vector2 headRadii(14.5f, 16.5f);
const int headOutlineCount = 18;
// The profile in the box's own units (-1 to 1, x forward negative), round
// behind, brow, nose, lips and chin in front; counter-clockwise on screen.
const vector2 headOutline[headOutlineCount] = {
    vector2(0.40f, 0.96f),   vector2(0.76f, 0.62f),   vector2(0.96f, 0.12f),  vector2(0.92f, -0.40f),
    vector2(0.60f, -0.84f),  vector2(0.08f, -1.00f),  vector2(-0.46f, -0.90f), vector2(-0.80f, -0.58f),
    vector2(-0.86f, -0.22f), vector2(-0.80f, -0.04f), vector2(-1.00f, 0.20f), vector2(-0.82f, 0.34f),
    vector2(-0.88f, 0.48f),  vector2(-0.80f, 0.62f),  vector2(-0.76f, 0.82f), vector2(-0.50f, 0.98f),
    vector2(-0.10f, 0.94f),  vector2(0.16f, 1.00f)};

// A foot in profile around its ankle particle: heel behind, toe ahead, the
// sole soleDepth below the ankle, on the floor in the rest pose.
const float soleDepth = 6.0f;
const int footOutlineCount = 8;
const vector2 footOutline[footOutlineCount] = {
    vector2(4.5f, -5.0f),  vector2(6.0f, 0.0f),    vector2(5.5f, 6.0f),  vector2(-14.0f, 6.0f),
    vector2(-16.5f, 3.8f), vector2(-15.0f, 1.2f), vector2(-6.0f, -1.5f), vector2(-3.5f, -5.0f)};
// The foot's box, for its texture square.
const float footLeft = -16.5f, footRight = 6.0f, footTop = -5.0f, footBottom = 6.0f;
}
