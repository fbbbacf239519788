// Level 1: a night journey from the shore over the hills, through a ruined
// village and a cave to the exit. The base line is at 1250; the chests' fixed
// places decide where the ledges and climbs go.
#include "levelBuilder.h"

levelDescription level1Description()
{
    levelDescription level;
    level.columns = 94;
    level.rows = 6;
    level.startX = 300;
    level.startFloor = 1250;
    level.exit = rect(23732, 992, 23887, 1246);
    level.groundFloor = 1250;

    level.ground = {
        // The shore, and a first pit into the sea.
        {1100, groundPit, 220, 0},
        // The first hill, with chest 1 on its top.
        {1600, groundSlopeUp, 256, 0},
        {1856, groundSlopeUp, 256, 0},
        {2112, groundSlopeUp, 256, 0},
        {2624, groundSlopeDown, 256, 0},
        {2880, groundSlopeDown, 256, 0},
        {3136, groundSlopeDown, 256, 0},
        // The second hill: chest 8 on its far slope.
        {5888, groundSlopeUp, 256, 0},
        {6144, groundSlopeUp, 256, 0},
        {6656, groundSlopeDown, 256, 0},
        {6912, groundSlopeDown, 256, 0},
        // The ruined village, broken by a collapsed cellar.
        {9200, groundPit, 220, 0},
        {10400, groundStepsDown, 256, 0},
        {10900, groundStepsUp, 256, 0},
        // The cave's lower hall.
        {14800, groundStepsDown, 256, 0},
        {15600, groundStepsUp, 256, 0},
        // The forest: a stream, the third hill with chest 22, a last pit.
        {18000, groundPit, 240, 0},
        {19450, groundSlopeUp, 256, 0},
        {19706, groundSlopeUp, 256, 0},
        {19962, groundSlopeUp, 256, 0},
        {20474, groundSlopeDown, 256, 0},
        {20730, groundSlopeDown, 256, 0},
        {20986, groundSlopeDown, 256, 0},
        {22200, groundPit, 200, 0},
        {24064, groundEnd, 0, 0},
    };

    level.pieces = {
        // The edges of the world.
        {"wall_512", -16, 740},
        {"wall_512", 23952, 740},
        // The climb to chest 4, above chests 2 and 3.
        {"platform_128", 3420, 1070},
        {"platform_128", 3600, 890},
        {"platform_256", 3790, 720},
        // Rocks up to chest 6.
        {"ledge_128", 5150, 1090},
        {"ledge_256", 5340, 940},
        // The village: a broken upper floor with chests 9 to 11, and walls
        // fallen low enough to climb.
        {"platform_128", 7380, 1100},
        {"platform_256", 7560, 950},
        {"wall_512", 8000, 1080},
        {"wall_512", 9800, 1090},
        // The cave's roof, high over the floor, and its ledge with chest 17.
        {"ceiling_512", 12160, 1010},
        {"ceiling_512", 12672, 1010},
        {"ceiling_512", 13184, 820},
        {"ceiling_512", 13696, 1010},
        {"ceiling_512", 14208, 1010},
        {"ceiling_512", 14720, 1010},
        {"ceiling_512", 15232, 1120},
        {"ceiling_512", 15744, 1010},
        {"ceiling_512", 16256, 1010},
        {"ledge_256", 13320, 1060},
        // The fallen tree with chest 21.
        {"platform_256", 19150, 1090},
    };

    level.foreground = {
        {"fg_grass_256", 256, 1250},   {"fg_grass_256", 1600, 1250},  {"fg_grass_256", 3500, 1250},
        {"fg_grass_256", 4700, 1250},  {"fg_fence_256", 7200, 1250},  {"fg_pillar_128", 7900, 1250},
        {"fg_fence_256", 8600, 1250},  {"fg_pillar_128", 10100, 1250}, {"fg_fence_256", 11000, 1250},
        {"fg_pillar_128", 12000, 1250}, {"fg_pillar_128", 16600, 1250}, {"fg_grass_256", 17400, 1250},
        {"fg_grass_256", 21300, 1250}, {"fg_grass_256", 23100, 1250},
    };

    level.objects = {
        {"sack", 600, 1250},    {"barrel", 4100, 1250}, {"crate", 7250, 1250},  {"crate", 7320, 1250},
        {"barrel", 7640, 950},  {"plank", 8250, 1250},  {"crate", 8900, 1250},  {"barrel", 10000, 1250},
        {"sack", 11300, 1250},  {"barrel", 12500, 1250}, {"crate", 14300, 1250}, {"barrel", 15300, 1378},
        {"sack", 17700, 1250},  {"plank", 21000, 1250}, {"crate", 23300, 1250},
    };

    level.zombies = {
        {3, 800, 1250, {500, 1000}},
        {1, 2500, 866, {2420, 2600}},
        {3, 4200, 1250, {4000, 4700}},
        {2, 6500, 994, {6450, 6600}},
        {3, 8300, 1250, {8200, 8700}},
        {1, 9550, 1250, {9480, 9700}},
        {3, 11500, 1250, {11200, 11800}},
        {2, 13000, 1250, {12800, 13200}},
        {3, 14200, 1250, {14000, 14600}},
        {2, 15200, 1378, {15100, 15500}},
        {1, 17500, 1250, {17300, 17800}},
        {3, 21600, 1250, {21400, 21900}},
        {2, 23200, 1250, {23000, 23400}},
    };

    // The hills one row above the base line's trees, so the sky and the
    // moon show over the forest; the sky mixes its variants, the forest and
    // the hills over it take one variant a column.
    const char* sky = "sky|sky2|sky3|sky4";
    const char* hillside = "hillside,hillside2,hillside3,hillside4";
    const char* forest = "forest,forest2,forest3,forest4";
    level.tiles = {
        {0, {sky, sky, sky, hillside, forest}},
        {9, {sky, sky, sky, "moonrise", "forest"}},
        {10, {sky, sky, sky, hillside, forest}},
        {28, {sky, sky, sky, "hillside", "brick"}},
        {47, {"cave"}},
        {66, {sky, sky, sky, hillside, forest}},
        {74, {sky, sky, sky, "moonrise", "forest"}},
        {75, {sky, sky, sky, hillside, forest}},
    };
    return level;
}
