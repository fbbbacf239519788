// Object pictures with alpha and normal maps for the object files in
// base/objects/, as tools/contentgen/pieces/objects.txt names them. Loose
// objects are lit scenery the player knocks about: warm, readable wood,
// iron and burlap against the cold background.
#include "contentgen.h"
#include "platform/pf_folders.h"
#include "pieceImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

namespace
{
// The leading fields of an object file. The size stays 0 until a header has been read, which the
// reader rejects.
struct objectPicture
{
    int width = 0;
    int height = 0;
    std::string surfaceMap;
    std::string normalMap;
};

// Reads keyword and value pairs in a fixed order: width, height, surfaceMap, normalMap. Words end
// at whitespace, so a path cannot contain a space. On failure out may be partly filled.
bool readObjectHeader(const std::string& path, objectPicture& out)
{
    std::ifstream in(path);
    std::string word;
    if (!(in >> word >> out.width) || word != "width" || !(in >> word >> out.height) || word != "height" ||
        !(in >> word >> out.surfaceMap) || word != "surfaceMap" || !(in >> word >> out.normalMap) ||
        word != "normalMap")
        return false;
    return out.width > 0 && out.height > 0;
}

// One sampled point of a picture. Outside the shape alpha is 0 but the colour stays close to the
// material's, so filtering at the cut-out edge does not blend in black.
struct texel
{
    pieceColour colour;
    float alpha;
    float height;
};

// Wood grain running along x (or along y when upright).
float grain(float along, float across, uint32_t seed)
{
    return pieceNoise(along, across, 32.0f, 2.0f, 256, seed);
}

texel crateAt(float x, float y, float w, float h)
{
    const float frame = 8.0f;
    float edge = std::min(std::min(x, w - x), std::min(y, h - y));
    // Sampling is at pixel centres, so the outermost pixel has edge 0.5 and the frame is 8 pixels
    // wide.
    bool onFrame = edge < frame;
    // The brace runs from the lower left to the upper right.
    float braceDistance = std::fabs((x - frame) - (h - frame - y)) / std::sqrt(2.0f);
    // The brace's centre line is x + y = h, and the division by sqrt(2) gives the perpendicular
    // distance. With h = 64, the point (20, 30) is 14 / 1.41 = 9.9 away and so off the brace.
    bool onBrace = !onFrame && braceDistance < 5.0f;
    // The top and bottom rails are tested first, so they own the corners. Swapping x and y turns
    // the grain upright for the side rails and boards.
    float g = onFrame ? (std::min(y, h - y) < frame ? grain(x, y, 101) : grain(y, x, 102))
                      : (onBrace ? grain(x + y, x - y, 103) : grain(y, x, 104));
    pieceColour wood = pieceScale({0.55f, 0.38f, 0.2f}, 0.72f + 0.35f * g);
    float height = 2.0f + 2.0f * g;
    if (!onFrame && !onBrace)
    {
        // Inner boards sit back, in shadow, with a dark gap every 12 pixels.
        wood = pieceScale(wood, 0.7f);
        height = 0.5f;
        if (std::fmod(x - frame, 12.0f) < 1.0f)
            wood = pieceScale(wood, 0.45f);
    }
    else
        height = 4.0f + g;
    // Nails at the frame's corners.
    float nx = std::min(std::fabs(x - 4.0f), std::fabs(x - (w - 4.0f)));
    // Folding both axes onto the nearer nail lets one test serve four corners. Centres lie 0.5 or
    // 1.5 from a nail, and 1.5² + 0.5² = 2.5 fails the test, so each nail is 2 by 2 pixels.
    float ny = std::min(std::fabs(y - 4.0f), std::fabs(y - (h - 4.0f)));
    if (nx * nx + ny * ny < 2.5f)
    {
        wood = {0.45f, 0.46f, 0.5f};
        height = 5.5f;
    }
    return {wood, 1.0f, height};
}

texel barrelAt(float x, float y, float w, float h)
{
    // The staves bulge: half width 22 at the ends, 30 at the middle.
    float t = (y - h * 0.5f) / (h * 0.5f);
    // t runs from -1 at the top to 1 at the bottom. The half width is in pixels and does not scale
    // with w, so a picture under 60 wide clips the bulge.
    float half = 30.0f - 8.0f * t * t;
    float u = (x - w * 0.5f) / half;
    if (std::fabs(u) >= 1.0f)
        return {{0.4f, 0.27f, 0.15f}, 0.0f, 0.0f};
    // Depth of a round cross-section: 1 on the axis, 0 at the silhouette. The return above keeps
    // the square root and asin in range.
    float round = std::sqrt(1.0f - u * u);
    // Staves: a dark seam every tenth of the width around the barrel.
    float stave = std::asin(u) / 3.14159265f * 10.0f;
    // stave runs from -5 to 5 by angle, so seams crowd together towards the sides as on a real
    // cylinder. For example, u = 0.309 is 18 degrees, giving stave 1, a seam.
    bool seam = std::fabs(stave - std::round(stave)) < 0.06f;
    float g = grain(y, x, 111);
    pieceColour c = pieceScale({0.5f, 0.32f, 0.17f}, 0.7f + 0.3f * g);
    float height = round * 14.0f;
    if (seam)
        c = pieceScale(c, 0.5f);
    // Fixed rows, symmetric about y = 32, so they suit a 64 pixel high picture. A hoop replaces
    // the wood and its seams but adds to the height, keeping the curve.
    const float hoops[] = {9.0f, 22.0f, 42.0f, 55.0f};
    for (float hoop : hoops)
        if (std::fabs(y - hoop) < 2.5f)
        {
            c = pieceScale({0.3f, 0.31f, 0.34f}, 0.8f + 0.4f * pieceHash((int)x, (int)y, 112));
            height += 2.0f;
        }
    // Lit from the upper left.
    c = pieceScale(c, 0.6f + 0.4f * round - 0.25f * u);
    float alpha = pieceSmoothStep(1.0f, 0.96f, std::fabs(u));
    return {c, alpha, height};
}

texel plankAt(float x, float y, float w, float h)
{
    // The plank is a 16 pixel band across the full width, cut off hard with no alpha fade.
    float top = h * 0.5f - 8.0f, bottom = h * 0.5f + 8.0f;
    if (y < top || y >= bottom)
        return {{0.5f, 0.34f, 0.18f}, 0.0f, 0.0f};
    float g = grain(x, y, 121);
    pieceColour c = pieceScale({0.56f, 0.38f, 0.2f}, 0.72f + 0.35f * g);
    float edge = std::min(std::min(y - top, bottom - y), std::min(x, w - x));
    // Rounded edges, a lighter top edge where the moon catches it.
    c = pieceScale(c, y - top < 2.0f ? 1.15f : (bottom - y < 2.0f ? 0.7f : 1.0f));
    float height = 4.0f * pieceSmoothStep(0.0f, 4.0f, edge) + g;
    for (float nailX : {8.0f, w - 8.0f})
        if ((x - nailX) * (x - nailX) + (y - h * 0.5f) * (y - h * 0.5f) < 3.0f)
        {
            c = {0.42f, 0.43f, 0.47f};
            height += 1.5f;
        }
    return {c, 1.0f, height};
}

texel sackAt(float x, float y, float w, float)
{
    // Body: a squashed ellipse resting on the bottom; neck: a tied tuft on top.
    float bx = (x - w * 0.5f) / 28.0f, by = (y - 40.0f) / 23.0f;
    float body = bx * bx + by * by;
    // The neck narrows from half width 7 at y = 6 to 3.5 at y = 20, overlapping the body, whose
    // top is at y = 17.
    bool neck = std::fabs(x - w * 0.5f) < 7.0f - (y - 6.0f) * 0.25f && y >= 6.0f && y < 20.0f;
    // At y = 16 the neck's half width is 4.5, so the cord sticks out beyond it and needs its own
    // place in the cut-out test.
    bool cord = std::fabs(y - 16.0f) < 1.8f && std::fabs(x - w * 0.5f) < 8.0f;
    if (body >= 1.0f && !neck && !cord)
        return {{0.52f, 0.42f, 0.28f}, 0.0f, 0.0f};
    float weave = 0.5f + 0.25f * std::sin(x * 2.2f) + 0.25f * std::sin(y * 2.2f);
    float n = pieceFractal(x, y, 16.0f, 1.0f, 256, 3, 131);
    pieceColour c = pieceScale({0.56f, 0.45f, 0.3f}, 0.7f + 0.2f * weave + 0.25f * n);
    // Where neck or cord lie outside the ellipse, 1 - body is negative or zero, so a fixed
    // roundness replaces the square root.
    float round = body < 1.0f ? std::sqrt(1.0f - body) : 0.4f;
    float height = round * 12.0f + weave * 0.8f;
    if (cord)
    {
        c = {0.3f, 0.22f, 0.14f};
        height += 3.0f;
    }
    c = pieceScale(c, 0.65f + 0.35f * round - 0.2f * bx);
    float alpha = body < 1.0f ? pieceSmoothStep(1.0f, 0.9f, body) : 1.0f;
    return {c, alpha, height};
}

// Takes size and output paths from the object file; picture merely selects the drawing function.
bool drawObject(const std::string& root, const std::string& name, const std::string& picture)
{
    std::string path = root + "/base/objects/" + name + ".object";
    objectPicture file;
    if (!readObjectHeader(path, file))
    {
        std::fprintf(stderr, "contentgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string colourPath = root + "/" + file.surfaceMap;
    std::string normalPath = root + "/" + file.normalMap;
    // The crate is also the fallback: an unknown picture name draws a crate without reporting an
    // error.
    std::function<texel(float, float, float, float)> texelAt = crateAt;
    if (picture == "barrel")
        texelAt = barrelAt;
    else if (picture == "plank")
        texelAt = plankAt;
    else if (picture == "sack")
        texelAt = sackAt;
    int w = file.width, h = file.height;
    pieceImage colour(w, h);
    pieceHeights heights(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            texel t = texelAt(x + 0.5f, y + 0.5f, (float)w, (float)h);
            colour.set(x, y, t.colour, t.alpha);
            // Scaling by alpha brings the height down to 0 with the cut-out, so clear texels stay
            // flat.
            heights.at(x, y) = t.height * t.alpha;
        }
    return pieceWriteCutOut(colourPath, normalPath, colour, heights);
}

bool generateObjects(const std::string& baseFolder)
{
    std::string description = pieceDescriptionFolder(baseFolder) + "/objects.txt";
    std::vector<std::vector<std::string>> lines = pieceReadDescription(description);
    // An empty result counts as failure, so a run with nothing described does not pass as success.
    if (lines.empty())
        return false;
    if (!pf_createFolders(baseFolder + "/surfaces/objects"))
        return false;
    // Paths in object files start at the parent of the base folder. drawObject appends
    // "/base/objects/" to it, so the base folder itself must be called base.
    std::string root = baseFolder + "/..";
    // Other kinds of line are skipped. An object line needs a name and a picture; the first
    // failure ends the run, leaving pictures already written in place.
    for (const std::vector<std::string>& f : lines)
        if (f[0] == "object" && (f.size() < 3 || !drawObject(root, f[1], f[2])))
            return false;
    return true;
}
}

static contentGenerator reg("objects", &generateObjects);
