#include "demos/d_playableLevelSettings.h"

#include <iterator>

namespace
{
// Chest 14 lies far below level 1 on purpose: it cannot be reached, but its
// light is still taken from the pool.
const d_powerupPlace level1Powerups[] = {
    {"powerup_chest", 2462, 809},   {"powerup_chest", 3761, 1191},  {"powerup_chest", 3853, 1191},
    {"powerup_chest", 3810, 595},   {"powerup_chest", 4452, 1222},  {"powerup_chest", 5493, 884},
    {"powerup_chest", 5570, 1211},  {"powerup_chest", 6340, 884},   {"powerup_chest", 7594, 893},
    {"powerup_chest", 7647, 893},   {"powerup_chest", 7729, 893},   {"powerup_chest", 8483, 1191},
    {"powerup_chest", 10157, 1183}, {"powerup_chest", 11212, 11813}, {"powerup_chest", 11841, 1185},
    {"powerup_chest", 12976, 1129}, {"powerup_chest", 13444, 1000}, {"powerup_chest", 14427, 1172},
    {"powerup_chest", 17235, 1155}, {"powerup_chest", 19024, 1130}, {"powerup_chest", 19252, 1028},
    {"powerup_chest", 20231, 736},  {"powerup_healthpack", 21689, 1193}, {"powerup_chest", 23523, 1180},
    {"powerup_chest", 23602, 1180},
};

const d_powerupPlace level2Powerups[] = {
    {"powerup_chest", 1400, 900},   {"powerup_chest", 1648, 607},        {"powerup_chest", 2008, 1468},
    {"powerup_chest", 3685, 808},   {"powerup_chest", 7324, 1097},       {"powerup_chest", 8194, 151},
    {"powerup_chest", 9267, 1128},  {"powerup_chest", 11091, 1929},      {"powerup_healthpack", 14494, 1441},
    {"powerup_chest", 16000, 963},  {"powerup_chest", 17277, 1449},      {"powerup_chest", 19485, 1448},
    {"powerup_chest", 22177, 666},  {"powerup_chest", 22170, 1038},      {"powerup_chest", 22628, 826},
    {"powerup_chest", 24185, 960},  {"powerup_chest", 25483, 1440},
};

const d_powerupPlace samplePowerups[] = {{"powerup_healthpack", 1075, 425}};
}

// demo name, class, name in the texts, title, level file, weapon, ammunition,
// powerups, exit, next demo, interface, score, help, rockets behind pieces.
const d_playableLevelSettings d_playableLevelSettings::level1 = {
    "Level 1", "d_level1", "level 1", "Level 1", "level_level1", nullptr, nullptr,
    level1Powerups, static_cast<int>(std::size(level1Powerups)), rect(23732.0f, 992.0f, 23887.0f, 1246.0f), "Level 2",
    true, true, true, false};

const d_playableLevelSettings d_playableLevelSettings::level2 = {
    "Level 2", "d_level2", "level 2", "level 2", "level_level2", "weapon_shotgun", "ammo_shotgun",
    level2Powerups, static_cast<int>(std::size(level2Powerups)), rect(26194.0f, 1280.0f, 26350.0f, 1523.0f), "Ending",
    true, false, false, false};

// No interface and no exit: its exit area is empty and never looked at.
const d_playableLevelSettings d_playableLevelSettings::sampleLevel = {
    "Sample Level", "d_sampleLevel", "sample level", "Sample Level", "level_sampleLevel", "weapon_rocketLauncher",
    "ammo_rocketLauncher", samplePowerups, static_cast<int>(std::size(samplePowerups)), rect(), nullptr,
    false, false, false, true};
