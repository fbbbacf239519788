// The sample level: a small test ground with a floor under the health pack
// and two zombies of each kind.
#include "levelBuilder.h"

levelDescription sampleLevelDescription()
{
    levelDescription level;
    level.columns = 8;
    level.rows = 4;
    level.startX = 300;
    level.startFloor = 480;
    level.groundFloor = 480;
    level.ground = {{2048, groundEnd, 0, 0}};
    level.pieces = {
        {"wall_512", -16, 0},
        {"wall_512", 1936, 0},
        {"platform_256", 1400, 330},
    };
    level.foreground = {{"fg_grass_256", 600, 480}};
    level.objects = {{"crate", 500, 480}, {"barrel", 1200, 480}, {"sack", 1550, 330}};
    level.zombies = {
        {1, 1300, 480, {1100, 1350}},
        {1, 1500, 330, {1450, 1600}},
        {2, 1750, 480, {1800}},
        {2, 700, 480, {650, 850}},
        {3, 1000, 480, {900, 1150}},
        {3, 1850, 480, {1720, 1880}},
    };
    level.tiles = {{0, {"sky", "hillside", "forest"}}};
    return level;
}
