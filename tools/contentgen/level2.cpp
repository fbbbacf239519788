// Level 2: harder and longer, for a hero with a shotgun. Towers of broken
// floors, a sunken basin by the sea and more armed zombies. The base line is
// at 1520.
#include "levelBuilder.h"

levelDescription level2Description()
{
    levelDescription level;
    level.columns = 104;
    level.rows = 8;
    level.startX = 300;
    level.startFloor = 1520;
    level.exit = rect(26194, 1280, 26350, 1523);
    level.groundFloor = 1520;

    level.ground = {
        // The hill with chest 4 on its crown.
        {2600, groundSlopeUp, 256, 0},
        {2856, groundSlopeUp, 256, 0},
        {3112, groundSlopeUp, 256, 0},
        {3368, groundSlopeUp, 256, 0},
        {3880, groundSlopeDown, 256, 0},
        {4136, groundSlopeDown, 256, 0},
        {4392, groundSlopeDown, 256, 0},
        {4648, groundSlopeDown, 256, 0},
        {5400, groundPit, 260, 0},
        // The sunken basin: chest 8 lies on its floor by the water.
        {10200, groundStepsDown, 256, 0},
        {10456, groundStepsDown, 256, 0},
        {10712, groundStepsDown, 256, 0},
        {11000, groundDrop, 0, 1985},
        {11400, groundStepsUp, 256, 0},
        {11656, groundStepsUp, 256, 0},
        {11912, groundStepsUp, 256, 0},
        {12168, groundStepsUp, 256, 0},
        {12800, groundDrop, 0, 1520},
        // The hill with chest 10.
        {15200, groundSlopeUp, 256, 0},
        {15456, groundSlopeUp, 256, 0},
        {15712, groundSlopeUp, 256, 0},
        {16224, groundSlopeDown, 256, 0},
        {16480, groundSlopeDown, 256, 0},
        {16736, groundSlopeDown, 256, 0},
        {18000, groundPit, 280, 0},
        {20500, groundPit, 240, 0},
        // The hill with chest 16.
        {23400, groundSlopeUp, 256, 0},
        {23656, groundSlopeUp, 256, 0},
        {23912, groundSlopeUp, 256, 0},
        {24424, groundSlopeDown, 256, 0},
        {24680, groundSlopeDown, 256, 0},
        {24936, groundSlopeDown, 256, 0},
        {26624, groundEnd, 0, 0},
    };

    level.pieces = {
        {"wall_512", -16, 1010},
        {"wall_512", 26512, 1010},
        // The broken tower with chests 1 and 2.
        {"platform_128", 900, 1340},
        {"platform_128", 1060, 1160},
        {"platform_256", 1220, 980},
        {"platform_128", 1500, 810},
        {"platform_256", 1640, 660},
        // A rock on the hill's crown with chest 4.
        {"ledge_256", 3600, 870},
        // The stair to chest 5 and on up to chest 6 under the sky.
        {"platform_256", 7000, 1350},
        {"platform_256", 7270, 1180},
        {"platform_128", 7560, 1010},
        {"platform_128", 7720, 840},
        {"platform_128", 7880, 670},
        {"platform_128", 8040, 500},
        {"platform_128", 8250, 340},
        {"platform_256", 7930, 205},
        // Chest 7 over the ground.
        {"platform_256", 8950, 1350},
        {"platform_256", 9220, 1190},
        // A rock on the second hill with chest 10.
        {"ledge_256", 15900, 1020},
        // The scaffold with chests 13, 14 and 15.
        {"platform_256", 21600, 1350},
        {"platform_128", 21880, 1180},
        {"platform_256", 22050, 1095},
        {"platform_128", 22330, 930},
        {"platform_256", 22100, 760},
        {"platform_256", 22560, 880},
        // A rock on the last hill with chest 16.
        {"ledge_256", 24100, 1030},
        // Ruined walls to climb.
        {"wall_512", 6400, 1350},
        {"wall_512", 13600, 1340},
        {"wall_512", 19000, 1350},
    };

    level.foreground = {
        {"fg_grass_256", 300, 1520},   {"fg_pillar_128", 2300, 1520}, {"fg_grass_256", 5000, 1520},
        {"fg_fence_256", 6000, 1520},  {"fg_pillar_128", 9700, 1520}, {"fg_grass_256", 13000, 1520},
        {"fg_fence_256", 14200, 1520}, {"fg_grass_256", 17300, 1520}, {"fg_pillar_128", 20000, 1520},
        {"fg_fence_256", 21000, 1520}, {"fg_grass_256", 25600, 1520},
    };

    level.objects = {
        {"crate", 700, 1520},    {"barrel", 2200, 1520},  {"sack", 5100, 1520},    {"crate", 6700, 1520},
        {"crate", 6770, 1520},   {"barrel", 8700, 1520},  {"plank", 9700, 1520},   {"crate", 11150, 1985},
        {"barrel", 12600, 1520}, {"crate", 14700, 1520},  {"sack", 17100, 1520},   {"barrel", 19800, 1520},
        {"crate", 21300, 1520},  {"plank", 22600, 880},   {"barrel", 25000, 1520}, {"crate", 25900, 1520},
    };

    level.zombies = {
        {1, 2000, 1520, {1950, 2300}},
        {3, 4900, 1520, {4950, 5150}},
        {1, 6000, 1520, {5800, 6300}},
        {2, 3750, 870, {3700, 3800}},
        {1, 8600, 1520, {8500, 8850}},
        {2, 9800, 1520, {9600, 10000}},
        {3, 11200, 1985, {11100, 11350}},
        {1, 12500, 1520, {12400, 12750}},
        {2, 14000, 1520, {13800, 14300}},
        {1, 16000, 1020, {15950, 16100}},
        {3, 17500, 1520, {17200, 17750}},
        {1, 19600, 1520, {19300, 20200}},
        {2, 21100, 1520, {20900, 21400}},
        {3, 23000, 1520, {22700, 23300}},
        {1, 25400, 1520, {25200, 25700}},
        {2, 26000, 1520, {25850, 26100}},
    };

    // The hills one row above the base line's trees, so the sky and the
    // moon show over the forest; the sky mixes its variants, the forest and
    // the hills over it take one variant a column.
    const char* sky = "sky|sky2|sky3|sky4";
    const char* hillside = "hillside,hillside2,hillside3,hillside4";
    const char* forest = "forest,forest2,forest3,forest4";
    level.tiles = {
        {0, {sky, sky, sky, sky, hillside, forest}},
        {11, {sky, sky, sky, sky, "moonrise", "forest"}},
        {12, {sky, sky, sky, sky, hillside, forest}},
        {38, {sky, sky, sky, sky, "hillside", "brick"}},
        {52, {sky, sky, sky, sky, hillside, forest}},
        {60, {sky, sky, sky, sky, "moonrise", "forest"}},
        {61, {sky, sky, sky, sky, hillside, forest}},
        {92, {sky, sky, sky, sky, "moonrise", "forest"}},
        {93, {sky, sky, sky, sky, hillside, forest}},
    };
    return level;
}
