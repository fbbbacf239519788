// calibrix: profiles the graphics hardware once and writes the player's
// hardware profile, "defaults.cfg", into the game's per-user folder. The game
// starts it when no profile exists yet, or when the one there lacks a key
// written below or holds a value the game cannot take.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/pf_folders.h"
#include "platform/pf_shaderProbe.h"
#include "platform/pf_video.h"

namespace
{
struct tier
{
    const char* name;
    int maxLoadTextureSize;
    bool rocketFire, smoke, blood, water;
    int groups[4];   // rocket, smoke, blood, water
    int perGroup[4];
    bool lighting, normalMaps, backShadows, bloomFilter, motionBlur, waterReflections, distortions;
    int texQuality, particleQuality, lightingQuality;
    bool shadows, reflections;
};

// Each tier is one of the sets the game writes back to custom.cfg, so a
// profile and the player's later settings always agree.
const tier tiers[] = {
    {"high", 512, true, true, true, true, {15, 15, 10, 10}, {50, 50, 50, 50},
     true, true, true, true, true, true, true, 2, 3, 2, true, true},
    {"medium", 256, true, true, true, false, {8, 8, 8, 8}, {30, 30, 30, 30},
     true, false, false, true, false, false, true, 1, 2, 1, false, false},
    {"low", 128, true, false, true, false, {5, 5, 5, 5}, {20, 20, 20, 20},
     false, false, false, false, false, false, false, 0, 1, 0, false, false},
};

const char* text(bool value)
{
    return value ? "true" : "false";
}

std::string profile(const tier& t, int maxCreateX, int maxCreateY)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "maxLoadTextureSizeX " << t.maxLoadTextureSize << "\n";
    out << "maxLoadTextureSizeY " << t.maxLoadTextureSize << "\n";
    out << "maxCreateTextureSizeX " << maxCreateX << "\n";
    out << "maxCreateTextureSizeY " << maxCreateY << "\n";
    out << "ps_rocketFire " << text(t.rocketFire) << "\n";
    out << "ps_smoke " << text(t.smoke) << "\n";
    out << "ps_blood " << text(t.blood) << "\n";
    out << "ps_water " << text(t.water) << "\n";
    // The counts are always written: custom.cfg leaves them out when the
    // player switches every particle system off.
    const char* systems[4] = {"rocket", "smoke", "blood", "water"};
    for (int i = 0; i < 4; i++)
    {
        out << "ps_" << systems[i] << "_numParticleGroups " << t.groups[i] << "\n";
        out << "ps_" << systems[i] << "_numParticlesPerGroup " << t.perGroup[i] << "\n";
    }
    out << "lighting " << text(t.lighting) << "\n";
    out << "normalMaps " << text(t.normalMaps) << "\n";
    out << "backShadows " << text(t.backShadows) << "\n";
    out << "bloomFilter " << text(t.bloomFilter) << "\n";
    out << "motionBlur " << text(t.motionBlur) << "\n";
    out << "waterReflections " << text(t.waterReflections) << "\n";
    out << "distortions " << text(t.distortions) << "\n";
    // What the main menu's "set defaults" restores.
    out << "texQuality " << t.texQuality << "\n";
    out << "particleQuality " << t.particleQuality << "\n";
    out << "lightingQuality " << t.lightingQuality << "\n";
    out << "shadows " << text(t.shadows) << "\n";
    out << "reflections " << text(t.reflections) << "\n";
    return out.str();
}
}

int main(int argc, char** argv)
{
    // The game starts it without arguments; anything else is a person asking.
    const char* usage = "usage: calibrix [--help]\n"
                        "Profiles the graphics hardware and writes the game's hardware profile, defaults.cfg, to the\n"
                        "game's per-user folder (base/config/ when there is none). Run it from the game's folder.\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
    {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc > 1)
    {
        std::fprintf(stderr, "calibrix: unknown argument \"%s\"\n%s", argv[1], usage);
        return 2;
    }

    // Where the game reads its profile when there is no per-user folder.
    pf_enterGameFolder();
    pf_rendererInfo info;
    pf_shaderProbe probe;
    if (probe.create())
        probe.describe(info);
    probe.release();
    // Without a display there is nothing to profile: writing the lowest tier
    // would stand for hardware nobody looked at.
    if (pf_noDisplay())
    {
        std::fprintf(stderr, "%s\n", pf_noDisplayMessage());
        return 1;
    }

    // Processor-drawn pictures cannot afford the full effect chain.
    const tier* chosen = &tiers[2];
    if (info.pixelShaderVersion >= 0x200)
        chosen = info.software ? &tiers[1] : &tiers[0];

    // Render targets are at least the 800 by 600 of the picture.
    int maxCreate = std::min(info.maxTextureSize > 0 ? info.maxTextureSize : 2048, 2048);
    int maxCreateX = std::max(maxCreate, 800);
    int maxCreateY = std::max(maxCreate, 600);

    // Where the game looks for the profile: without a per-user folder it
    // reads base/config/ of the game's folder (our working directory).
    std::string folder = pf_userFolder();
    if (folder.empty())
        folder = "base/config/";
    std::string path = folder + "defaults.cfg";
    if (!pf_writeFileReplacing(path, profile(*chosen, maxCreateX, maxCreateY)))
    {
        std::fprintf(stderr, "calibrix: %s cannot be written.\n", path.c_str());
        return 1;
    }
    std::printf("calibrix: renderer \"%s\", pixel shader %u.%u, %s tier written to %s\n",
                info.renderer.empty() ? "none" : info.renderer.c_str(), info.pixelShaderVersion >> 8,
                info.pixelShaderVersion & 0xff, chosen->name, path.c_str());
    return 0;
}
