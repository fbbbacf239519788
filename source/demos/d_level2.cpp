/*
 * Describes the second level as data for d_playableLevel, which does the running. The settings
 * built here go to the base class through the constructor and refer to the static powerup table,
 * whose entries give a config key and a position.
 */
#include "demos/d_level2.h"

#include "core/c_logger.h"

namespace
{
d_playableLevelSettings level2Settings()
{
    d_playableLevelSettings s;
    s.demoName = "Level 2";
    s.className = "d_level2";
    s.logName = "level 2";
    s.title = "level 2";
    s.levelKey = "level_level2";
    // Keys into the config, not display names. Weapon and ammunition are given together.
    s.weaponKey = "weapon_shotgun";
    s.ammoKey = "ammo_shotgun";
    s.powerups = d_level2::powerups;
    // Kept equal to the array's size by hand, here and in the header.
    s.numPowerups = 17;
    s.exitArea = rect(26194.0f, 1280.0f, 26350.0f, 1523.0f);
    // The name that d_ending gives itself; a mismatch would break the way out of the level.
    s.nextDemo = "Ending";
    s.showScore = false;
    s.showHelp = false;
    s.projectilesBehindPieces = false;
    return s;
}
}

// Sixteen chests and, as the ninth entry, one health pack.
const d_powerupPlace d_level2::powerups[17] = {
    {"powerup_chest", 1400, 900},   {"powerup_chest", 1648, 607},        {"powerup_chest", 2008, 1468},
    {"powerup_chest", 3685, 808},   {"powerup_chest", 7324, 1097},       {"powerup_chest", 8194, 151},
    {"powerup_chest", 9267, 1128},  {"powerup_chest", 11091, 1929},      {"powerup_healthpack", 14494, 1441},
    {"powerup_chest", 16000, 963},  {"powerup_chest", 17277, 1449},      {"powerup_chest", 19485, 1448},
    {"powerup_chest", 22177, 666},  {"powerup_chest", 22170, 1038},      {"powerup_chest", 22628, 826},
    {"powerup_chest", 24185, 960},  {"powerup_chest", 25483, 1440},
};

d_level2::d_level2() : d_playableLevel(level2Settings())
{
}

d_level2::~d_level2()
{
    LOG_DEBUG("Destroying level 2 in deconstructor.");
}
