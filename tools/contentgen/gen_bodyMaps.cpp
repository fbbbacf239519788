// The characters' body maps and normal maps: the pirate hero (tricorn hat,
// eye patch and beard, red long coat with gold buttons, dark breeches, tall
// boots), the zombie every level-file player wears (pale green-grey skin,
// ragged shirt and trousers, bare feet) and the tools' plain grey default.
// They must read at 37 by 200 pixels, so shapes are bold and each part has a
// dark rim that keeps the silhouette apart from the background.
#include "bodyPainter.h"
#include "contentgen.h"
#include "pieceImage.h"
#include "platform/pf_folders.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
const int mapSize = 512;

bool isFoot(const bodyTexel& t) { return t.part == partFrontFoot || t.part == partBackFoot; }

// Darkens toward a strip's two long edges (and the disc's rim): a drawn
// outline at the size the game shows it.
paint outline(paint p, const bodyTexel& t)
{
    float edge;
    if (t.part == partHead)
        edge = pieceSmoothStep(0.86f, 0.99f, t.radius);
    else if (isFoot(t))
        edge = pieceSmoothStep(0.7f, 0.97f, std::fabs(t.along * 2.0f - 1.0f));
    else
        edge = pieceSmoothStep(0.78f, 0.97f, std::fabs(t.across * 2.0f - 1.0f));
    float k = 1.0f - 0.55f * edge;
    p.r *= k;
    p.g *= k;
    p.b *= k;
    return p;
}

// Parts behind the body are a shade darker, so the near limbs stand out.
paint farShade(paint p, const bodyTexel& t)
{
    if (t.part == partBackArm || t.part == partBackLeg || t.part == partBackFoot)
    {
        p.r *= 0.78f;
        p.g *= 0.78f;
        p.b *= 0.8f;
    }
    return p;
}

float grain(const bodyTexel& t, float cell, uint32_t seed)
{
    // A period far past the map: body maps do not wrap.
    return pieceNoise(t.u * mapSize, t.v * mapSize, cell, cell, 1 << 16, seed) - 0.5f;
}

paint cloth(float r, float g, float b, const bodyTexel& t, uint32_t seed)
{
    float n = grain(t, 6.0f, seed) * 0.12f + grain(t, 20.0f, seed + 1) * 0.1f;
    return bodyColour(r * (1.0f + n), g * (1.0f + n), b * (1.0f + n), n * 6.0f);
}

bool inDisc(float x, float y, float cx, float cy, float r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// --- the pirate -------------------------------------------------------------

paint pirateHead(const bodyTexel& t)
{
    // Profile coordinates, -1 to 1; the face looks left (x < 0). Bold and
    // few features, so the face reads at the game's size: one wide eye under
    // a heavy brow, the nose, a black beard, the tricorn.
    float x = t.across * 2.0f - 1.0f;
    float y = t.along * 2.0f - 1.0f;
    paint skin = bodyColour(0.88f, 0.62f, 0.44f);
    // Warmer over the cheek and the nose.
    paint p = bodyMix(skin, bodyColour(0.9f, 0.5f, 0.38f), 0.4f * pieceSmoothStep(0.4f, 0.0f, std::hypot(x + 0.55f, y - 0.22f)));
    // Dark hair at the back, tied in a queue at the nape.
    if (x > 0.42f && y < 0.6f)
        p = cloth(0.16f, 0.1f, 0.06f, t, 5);
    // The ear, a shade darker, with a gold ring.
    if (inDisc(x, y, 0.22f, 0.12f, 0.15f))
        p = bodyMix(skin, bodyColour(0.6f, 0.36f, 0.24f), 0.45f + 0.3f * pieceSmoothStep(0.15f, 0.05f, std::hypot(x - 0.22f, y - 0.12f)));
    if (inDisc(x, y, 0.24f, 0.32f, 0.075f) && !inDisc(x, y, 0.24f, 0.32f, 0.035f))
        p = bodyColour(1.0f, 0.8f, 0.3f, 4.0f);
    // The eye: white, a dark iris at the front, a heavy brow above.
    float ex = (x + 0.52f) / 0.2f, ey = (y + 0.02f) / 0.12f;
    if (ex * ex + ey * ey <= 1.0f)
        p = bodyColour(0.96f, 0.94f, 0.88f, 2.0f);
    if (inDisc(x, y, -0.6f, -0.02f, 0.085f))
        p = bodyColour(0.08f, 0.06f, 0.05f, 2.0f);
    if (y > -0.26f && y < -0.15f && x < -0.3f && x > -0.9f)
        p = cloth(0.12f, 0.08f, 0.06f, t, 6), p.height += 3.0f;
    // The far eye's patch strap over the temple.
    if (std::fabs((y + 0.2f) - (x + 0.3f) * 0.35f) < 0.055f && x > -0.3f && x < 0.85f)
        p = bodyColour(0.07f, 0.05f, 0.04f, 2.0f);
    // The nose's shadow underneath.
    if (x < -0.7f && y > 0.26f && y < 0.36f)
        p = bodyMix(p, bodyColour(0.45f, 0.27f, 0.18f), 0.7f);
    // Moustache and full beard, the mouth a dark gap in it.
    if ((y > 0.36f && x < 0.38f) || (y > 0.25f && x > 0.0f && x < 0.38f))
        p = cloth(0.1f, 0.07f, 0.05f, t, 7);
    if (y > 0.47f && y < 0.53f && x < -0.5f)
        p = bodyColour(0.35f, 0.08f, 0.07f, -2.0f);
    // Tricorn: a black crown, its upturned brim trimmed in gold, a white skull.
    if (y < -0.38f)
    {
        p = cloth(0.12f, 0.09f, 0.08f, t, 3);
        if (y > -0.5f)
            p = bodyColour(0.88f, 0.7f, 0.26f, 6.0f);
        if (inDisc(x, y, 0.05f, -0.74f, 0.16f))
            p = bodyColour(0.94f, 0.92f, 0.86f, 4.0f);
        if (inDisc(x, y, 0.0f, -0.76f, 0.045f) || inDisc(x, y, 0.11f, -0.76f, 0.045f))
            p = bodyColour(0.1f, 0.08f, 0.08f);
    }
    return p;
}

paint pirateTorso(const bodyTexel& t)
{
    paint coat = cloth(0.62f, 0.1f, 0.08f, t, 11);
    paint p = coat;
    // The shirt shows at the front, in a V under the collar.
    float open = 0.22f - 0.12f * t.along;
    if (t.across < open && t.along < 0.7f)
        p = cloth(0.9f, 0.86f, 0.78f, t, 12);
    // Gold trim down the coat's front edge.
    if (std::fabs(t.across - open) < 0.03f && t.along < 0.7f)
        p = bodyColour(0.9f, 0.72f, 0.28f, 4.0f);
    // A row of gold buttons.
    for (int i = 0; i < 5; ++i)
        if (inDisc(t.across * 0.5f, t.along, 0.17f, 0.2f + 0.11f * i, 0.022f))
            p = bodyColour(0.98f, 0.82f, 0.35f, 8.0f);
    // Broad leather belt with a buckle at the front.
    if (t.along > 0.74f && t.along < 0.84f)
    {
        p = cloth(0.28f, 0.16f, 0.08f, t, 13);
        p.height += 5.0f;
        if (t.across > 0.1f && t.across < 0.3f)
            p = bodyColour(0.95f, 0.8f, 0.32f, 7.0f);
    }
    // Shoulder seam.
    if (t.along < 0.05f)
        p = bodyMix(p, bodyColour(0.3f, 0.05f, 0.04f), 0.6f);
    return outline(p, t);
}

paint pirateArm(const bodyTexel& t)
{
    paint p = cloth(0.6f, 0.1f, 0.08f, t, 21);
    // Turned-back gold cuff, white lace, then the hand.
    if (t.along > 0.72f && t.along < 0.84f)
        p = bodyColour(0.88f, 0.7f, 0.26f, 6.0f);
    else if (t.along >= 0.84f && t.along < 0.9f)
        p = cloth(0.94f, 0.92f, 0.86f, t, 22);
    else if (t.along >= 0.9f)
        p = bodyColour(0.84f, 0.58f, 0.4f, 2.0f);
    return farShade(outline(p, t), t);
}

paint pirateLeg(const bodyTexel& t)
{
    paint p = cloth(0.22f, 0.2f, 0.26f, t, 31);
    // The coat's skirt hangs over the top of the thigh.
    if (t.along < 0.16f)
        p = cloth(0.56f, 0.09f, 0.07f, t, 32);
    // Tall black boots with a wide brown cuff and a heavy sole.
    if (t.along > 0.52f)
    {
        p = cloth(0.1f, 0.07f, 0.06f, t, 33);
        float shine = pieceSmoothStep(0.3f, 0.0f, std::fabs(t.across - 0.3f));
        p = bodyMix(p, bodyColour(0.32f, 0.28f, 0.26f), 0.35f * shine);
    }
    if (t.along > 0.52f && t.along < 0.6f)
        p = cloth(0.42f, 0.26f, 0.12f, t, 34), p.height += 8.0f;
    if (t.along > 0.95f)
        p = bodyColour(0.05f, 0.04f, 0.03f, 3.0f);
    return farShade(outline(p, t), t);
}

// A heavy black boot: a heeled sole, the toe's shine.
paint pirateFoot(const bodyTexel& t)
{
    paint p = cloth(0.1f, 0.07f, 0.06f, t, 35);
    float shine = pieceSmoothStep(0.25f, 0.0f, std::hypot(t.across - 0.2f, t.along - 0.45f));
    p = bodyMix(p, bodyColour(0.36f, 0.32f, 0.3f), 0.5f * shine);
    if (t.along > 0.8f)
        p = bodyColour(0.2f, 0.12f, 0.06f, 3.0f);
    if (t.along > 0.62f && t.across > 0.8f)
        p = bodyColour(0.24f, 0.15f, 0.08f, 4.0f);
    return farShade(outline(p, t), t);
}

paint pirate(const bodyTexel& t)
{
    switch (t.part)
    {
    case partFrontFoot:
    case partBackFoot:
        return pirateFoot(t);
    case partHead:
        return outline(pirateHead(t), t);
    case partTorso:
        return pirateTorso(t);
    case partFrontArm:
    case partBackArm:
        return pirateArm(t);
    default:
        return pirateLeg(t);
    }
}

// --- the zombie -------------------------------------------------------------

paint zombieSkin(const bodyTexel& t)
{
    float n = grain(t, 5.0f, 41) * 0.16f + grain(t, 18.0f, 42) * 0.14f;
    paint p = bodyColour(0.64f + n, 0.72f + n, 0.58f + n * 0.8f, n * 4.0f);
    // Bruised blotches.
    float blotch = grain(t, 14.0f, 43);
    if (blotch > 0.28f)
        p = bodyMix(p, bodyColour(0.42f, 0.45f, 0.42f), 0.6f);
    return p;
}

// Torn cloth: noise decides where it is ripped open to the skin.
paint ragged(paint cloth, const bodyTexel& t, float tearAmount, uint32_t seed)
{
    float n = grain(t, 9.0f, seed) + grain(t, 3.5f, seed + 1) * 0.5f;
    if (n > 0.5f - tearAmount)
        return zombieSkin(t);
    // Dark crusted stains.
    if (grain(t, 12.0f, seed + 2) > 0.3f)
        cloth = bodyMix(cloth, bodyColour(0.32f, 0.08f, 0.06f), 0.75f);
    return cloth;
}

paint zombieHead(const bodyTexel& t)
{
    float x = t.across * 2.0f - 1.0f;
    float y = t.along * 2.0f - 1.0f;
    paint p = zombieSkin(t);
    // Thin, dark, matted hair on the crown and the back.
    if ((y < -0.55f || (x > 0.45f && y < 0.25f)) && grain(t, 4.0f, 51) > -0.25f)
        p = cloth(0.16f, 0.15f, 0.12f, t, 52);
    // A ragged ear.
    if (inDisc(x, y, 0.22f, 0.1f, 0.15f))
        p = bodyMix(zombieSkin(t), bodyColour(0.3f, 0.34f, 0.3f), 0.5f);
    // A deep black socket under a heavy brow, a pale eye glaring from it.
    if (inDisc(x, y, -0.52f, -0.02f, 0.24f))
        p = bodyColour(0.06f, 0.05f, 0.05f, -6.0f);
    if (inDisc(x, y, -0.58f, -0.02f, 0.1f))
        p = bodyColour(0.95f, 0.92f, 0.55f, 1.0f);
    if (y > -0.32f && y < -0.22f && x < -0.25f)
        p = bodyMix(p, bodyColour(0.3f, 0.32f, 0.28f), 0.8f), p.height += 4.0f;
    // A dark nostril on the nose.
    if (inDisc(x, y, -0.82f, 0.27f, 0.06f))
        p = bodyColour(0.1f, 0.06f, 0.05f, -2.0f);
    // A gaping mouth with a row of yellow teeth.
    if (x < -0.3f && y > 0.4f && y < 0.68f)
        p = bodyColour(0.14f, 0.03f, 0.03f, -5.0f);
    if (x < -0.3f && y > 0.4f && y < 0.48f && std::fmod((x + 2.0f) * 8.0f, 1.0f) < 0.6f)
        p = bodyColour(0.86f, 0.8f, 0.52f);
    // A wound on the temple.
    if (inDisc(x, y, 0.1f, -0.3f, 0.13f))
        p = bodyColour(0.5f, 0.06f, 0.05f, -3.0f);
    return outline(p, t);
}

paint zombieTorso(const bodyTexel& t)
{
    paint shirt = cloth(0.46f, 0.43f, 0.35f, t, 61);
    paint p = ragged(shirt, t, 0.12f + 0.1f * t.along, 62);
    // Ribs show through the biggest tear.
    if (t.along > 0.3f && t.along < 0.6f && t.across > 0.15f && t.across < 0.55f)
    {
        bool rib = std::fmod(t.along * 40.0f, 1.0f) < 0.35f;
        p = rib ? bodyColour(0.82f, 0.82f, 0.72f, 5.0f) : bodyColour(0.35f, 0.1f, 0.08f, -4.0f);
    }
    // A torn hem over the hips.
    if (t.along > 0.86f)
        p = cloth(0.3f, 0.3f, 0.33f, t, 63);
    return outline(p, t);
}

paint zombieArm(const bodyTexel& t)
{
    // Sleeves ripped off above the elbow, ragged at the edge.
    float hem = 0.32f + 0.08f * grain(t, 3.0f, 71) * 4.0f;
    paint p = t.along < hem ? cloth(0.44f, 0.41f, 0.33f, t, 72) : zombieSkin(t);
    // Dark veins along the forearm, and the hand's long fingers.
    if (t.along > hem && std::fabs(t.across - 0.5f - 0.1f * std::sin(t.along * 30.0f)) < 0.04f)
        p = bodyMix(p, bodyColour(0.25f, 0.3f, 0.3f), 0.6f);
    if (t.along > 0.9f && std::fmod(t.across * 4.0f, 1.0f) < 0.25f)
        p = bodyColour(0.3f, 0.32f, 0.28f, -2.0f);
    return farShade(outline(p, t), t);
}

paint zombieLeg(const bodyTexel& t)
{
    paint trousers = cloth(0.26f, 0.28f, 0.32f, t, 81);
    // Trousers torn off ragged below the knee; bare grey feet below.
    float hem = 0.62f + 0.1f * grain(t, 3.0f, 82) * 4.0f;
    paint p = t.along < hem ? ragged(trousers, t, 0.05f, 83) : zombieSkin(t);
    if (t.along > 0.93f)
        p = bodyMix(p, bodyColour(0.2f, 0.22f, 0.2f), 0.6f);
    return farShade(outline(p, t), t);
}

// Bare grey feet, the toes split by dark lines, grime on the sole.
paint zombieFoot(const bodyTexel& t)
{
    paint p = zombieSkin(t);
    if (t.across < 0.3f && t.along > 0.35f && std::fmod(t.across * 14.0f, 1.0f) < 0.28f)
        p = bodyColour(0.22f, 0.24f, 0.2f, -2.0f);
    if (t.along > 0.85f)
        p = bodyMix(p, bodyColour(0.2f, 0.22f, 0.2f), 0.6f);
    return farShade(outline(p, t), t);
}

paint zombie(const bodyTexel& t)
{
    switch (t.part)
    {
    case partFrontFoot:
    case partBackFoot:
        return zombieFoot(t);
    case partHead:
        return zombieHead(t);
    case partTorso:
        return zombieTorso(t);
    case partFrontArm:
    case partBackArm:
        return zombieArm(t);
    default:
        return zombieLeg(t);
    }
}

// --- the tools' default: a plain grey mannequin ------------------------------

paint mannequin(const bodyTexel& t)
{
    paint p = cloth(0.7f, 0.7f, 0.72f, t, 91);
    if (t.part == partHead)
    {
        float x = t.across * 2.0f - 1.0f;
        float y = t.along * 2.0f - 1.0f;
        if (inDisc(x, y, -0.5f, 0.0f, 0.12f))
            p = bodyColour(0.2f, 0.2f, 0.22f);
    }
    return farShade(outline(p, t), t);
}

bool generateBodyMaps(const std::string& base)
{
    std::string folder = base + "/surfaces/actors";
    if (!pf_createFolders(folder))
        return false;
    struct character
    {
        const char* colour;
        const char* normal;
        bodyPaintFunction paint;
    };
    const character characters[] = {{"pirate.png", "pirate_n.png", pirate},
                                    {"zombie.png", "zombie_n.png", zombie},
                                    {"default_body.png", "default_n.png", mannequin}};
    for (const character& c : characters)
    {
        std::string colourPath = folder + "/" + c.colour;
        std::string normalPath = folder + "/" + c.normal;
        if (!writeBodyImages(colourPath, normalPath, paintBody(mapSize, c.paint)))
        {
            std::fprintf(stderr, "contentgen: cannot write %s\n", colourPath.c_str());
            return false;
        }
    }
    return true;
}

contentGenerator bodyMaps("bodyMaps", generateBodyMaps);
}
