/*
 * Describes the first level as data and leaves its running to d_playableLevel. The constructor
 * hands the base class a settings object built by level1Settings(), which points at the powerup
 * table rather than copying it. Changing the level's content means changing these values and not
 * any control flow.
 */
#include "demos/d_level1.h"

#include "core/c_logger.h"

namespace
{
d_playableLevelSettings level1Settings()
{
    d_playableLevelSettings s;
    s.demoName = "Level 1";
    s.className = "d_level1";
    s.logName = "level 1";
    s.title = "Level 1";
    s.levelKey = "level_level1";
    // Null keys leave the hero without a weapon or ammunition.
    s.weaponKey = nullptr;
    s.ammoKey = nullptr;
    s.powerups = d_level1::powerups;
    // Has to equal the size of the powerups array, which the pointer alone does not carry; the
    // header states the same 25.
    s.numPowerups = 25;
    s.exitArea = rect(23732.0f, 992.0f, 23887.0f, 1246.0f);
    // Has to match the second level's demoName exactly, capitals and space included.
    s.nextDemo = "Level 2";
    s.showScore = true;
    s.showHelp = true;
    s.projectilesBehindPieces = false;
    return s;
}
}

// Chest 14 lies far below the level on purpose: it cannot be reached, but
// its light is still taken from the pool.
const d_powerupPlace d_level1::powerups[25] = {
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

d_level1::d_level1() : d_playableLevel(level1Settings())
{
}

d_level1::~d_level1()
{
    LOG_DEBUG("Destroying level 1 in deconstructor.");
}
