#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Body maps and normal maps in the humanoid mesh's one texture layout
// (base/meshes/humanoid.md). A character is a function that paints one texel
// of one body part; the painter walks the layout, builds the colour image
// and, from the painted heights, the normal map.

enum bodyPart
{
    partNone,
    partHead,
    partTorso,
    partFrontArm,
    partBackArm,
    partFrontLeg,
    partBackLeg,
    partFrontFoot,
    partBackFoot
};

// Where a texel lies within its part. across: 0 at the character's front
// (its left side as it faces left) to 1 at its back. along: 0 at the top
// (crown, neck, shoulder, hip) to 1 at the bottom (chin, hips, hand, foot).
// For the head, across and along span the profile's square and radius is 1
// at the profile's edge, falling towards 0 deep inside. For a foot, across
// runs from the toe (0) to the heel (1) and along from the ankle (0) to the
// sole (1).
struct bodyTexel
{
    int part;
    float across;
    float along;
    float radius;
    // Texel position in the whole image, for noise that must not repeat.
    float u;
    float v;
};

struct paint
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Relief above the part's own rounded surface, in texels.
    float height = 0.0f;
};

typedef paint (*bodyPaintFunction)(const bodyTexel& texel);

struct bodyImages
{
    int size;
    std::vector<uint8_t> colour; // RGBA, straight alpha
    std::vector<uint8_t> normal; // RGB = (n + 1) / 2, x right, y down, z toward the viewer; alpha 255
};

bodyImages paintBody(int size, bodyPaintFunction character);
bool writeBodyImages(const std::string& colourPath, const std::string& normalPath, const bodyImages& images);

// Shared brushes for the character painters (noise and easing are the
// piece pictures': pieceNoise, pieceSmoothStep).
paint bodyMix(const paint& a, const paint& b, float t);
paint bodyColour(float r, float g, float b, float height = 0.0f);
