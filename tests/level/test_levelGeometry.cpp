/*
 * Checks each shipped level as plain geometry: the level file is read and its floors are queried,
 * and no physics step runs. A table holds the places the levels must fit, and the test parameter
 * is an index into it. The fixture loads that row's file, builds the geometry from it and searches
 * from the player start, in this order, so every test begins with the same prepared state. The
 * tests then compare floors, reachable spots and walks with the table. File paths are relative, so
 * the working directory must be the one that holds base.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "level/l_levelFile.h"
#include "levelGeometry.h"

namespace
{

struct powerupPlace
{
    float x;
    float y;
    // False exempts the place from the reachability test. The one such entry has y 11813, while
    // the other places of level1 lie between 595 and 1222.
    bool collectable;
};

struct shippedLevel
{
    const char* file;
    int minColumns;
    int minRows;
    rect exit; // empty: no exit
    std::vector<powerupPlace> powerups;
};

// The fixed places of the game modes; the levels are built around them.
const std::vector<shippedLevel>& shippedLevels()
{
    // Built on the first call and shared afterwards. The row order matters: the suite's parameters
    // and the names in name() are indices into it.
    static const std::vector<shippedLevel> levels = {
        {"base/levels/level1.level", 94, 6, rect(23732, 992, 23887, 1246),
         {{2462, 809, true},   {3761, 1191, true},  {3853, 1191, true},  {3810, 595, true},
          {4452, 1222, true},  {5493, 884, true},   {5570, 1211, true},  {6340, 884, true},
          {7594, 893, true},   {7647, 893, true},   {7729, 893, true},   {8483, 1191, true},
          {10157, 1183, true}, {11212, 11813, false}, {11841, 1185, true}, {12976, 1129, true},
          {13444, 1000, true}, {14427, 1172, true}, {17235, 1155, true}, {19024, 1130, true},
          {19252, 1028, true}, {20231, 736, true},  {21689, 1193, true}, {23523, 1180, true},
          {23602, 1180, true}}},
        {"base/levels/level2.level", 104, 8, rect(26194, 1280, 26350, 1523),
         {{1400, 900, true},   {1648, 607, true},   {2008, 1468, true},  {3685, 808, true},
          {7324, 1097, true},  {8194, 151, true},   {9267, 1128, true},  {11091, 1929, true},
          {14494, 1441, true}, {16000, 963, true},  {17277, 1449, true}, {19485, 1448, true},
          {22177, 666, true},  {22170, 1038, true}, {22628, 826, true},  {24185, 960, true},
          {25483, 1440, true}}},
        {"base/levels/samplelevel.level", 5, 3, rect(), {{1075, 425, true}}},
    };
    return levels;
}

class levelGeometryRules : public ::testing::TestWithParam<int>
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may rely on loaded data
    // and geometry.
    void SetUp() override
    {
        const shippedLevel& level = shippedLevels()[GetParam()];
        ASSERT_TRUE(l_levelFile::read(level.file, data)) << level.file;
        std::string error;
        ASSERT_TRUE(geometry.load(data, error)) << error;
        geometry.findReachable(data.playerStart.getCenter());
    }

    l_levelData data;
    levelGeometry geometry;
};

std::string name(const ::testing::TestParamInfo<int>& info)
{
    // Same order as the table. The file paths can't serve as names, because gtest accepts only
    // letters, digits and underscores in them.
    const char* names[] = {"level1", "level2", "sampleLevel"};
    return names[info.param];
}

} // namespace

// A level added to the table is tested only once its index stands here and its name in name().
INSTANTIATE_TEST_SUITE_P(shipped, levelGeometryRules, ::testing::Values(0, 1, 2), name);

TEST_P(levelGeometryRules, sizeStartAndPlayersFollowTheRules)
{
    const shippedLevel& level = shippedLevels()[GetParam()];
    EXPECT_GE(data.tilesX, level.minColumns);
    EXPECT_GE(data.tilesY, level.minRows);

    // The hero's box centre goes to the start's centre: at least 100 above
    // the floor below it, and left of the first powerup.
    vector2 start = data.playerStart.getCenter();
    // y grows downwards: a start at 900 over a floor at 1010 stands 110 above it and passes. The
    // limit of 1e6 is there to take in a floor at any depth.
    std::vector<float> floors = geometry.floorsAt(start.x, start.y, 1e6f);
    ASSERT_FALSE(floors.empty());
    EXPECT_GE(floors[0] - start.y, 100.0f);
    // Relies on every row listing at least one powerup, the leftmost first.
    EXPECT_LT(start.x, level.powerups[0].x);

    // Zombies only: a primary player in the file would take the hero's part.
    for (const l_levelPlayer& player : data.players)
        EXPECT_TRUE(player.type >= 1 && player.type <= 3) << "type " << player.type;
    // The sample level must meet this too: two zombies of each type, so six at least.
    for (int type = 1; type <= 3; ++type)
    {
        int count = 0;
        for (const l_levelPlayer& player : data.players)
            count += player.type == type ? 1 : 0;
        EXPECT_GE(count, 2) << "zombies of type " << type;
    }
}

TEST_P(levelGeometryRules, everyCollectablePowerupAndTheExitCanBeReached)
{
    const shippedLevel& level = shippedLevels()[GetParam()];
    for (size_t i = 0; i < level.powerups.size(); ++i)
    {
        const powerupPlace& p = level.powerups[i];
        if (!p.collectable)
            continue;
        // Walking through collects it when the floor lies 10 to 190 below.
        EXPECT_TRUE(geometry.reachableNear(p.x, 40.0f, p.y + 10.0f, p.y + 190.0f))
            << "powerup " << i + 1 << " at " << p.x << ", " << p.y;
    }
    if (level.exit.maxX > level.exit.minX)
    {
        // The 200-unit box overlaps the exit from a floor within its height plus 200.
        EXPECT_TRUE(geometry.reachableNear(level.exit.getCenter().x, 60.0f, level.exit.minY,
                                           level.exit.maxY + 200.0f));
        // Tiles are 256 wide: the 94 columns of level1 reach 24064, past the exit's right edge at
        // 23887, while 93 would end at 23808.
        EXPECT_GE(data.tilesX * 256.0f, level.exit.maxX);
    }
}

TEST_P(levelGeometryRules, zombiesStandOnFloorsAndTheirWaypointsLieOnThem)
{
    for (size_t i = 0; i < data.players.size(); ++i)
    {
        const l_levelPlayer& zombie = data.players[i];
        vector2 centre = zombie.startArea.getCenter();
        // The floor must lie no more than 200 below the centre of the start area.
        std::vector<float> floors = geometry.floorsAt(centre.x, centre.y, centre.y + 200.0f);
        ASSERT_FALSE(floors.empty()) << "zombie " << i << " stands on nothing";
        if (zombie.type == 2)
        {
            EXPECT_FALSE(zombie.waypoints.empty()) << "constant zombie " << i << " has nothing to aim at";
        }
        for (const rect& waypoint : zombie.waypoints)
        {
            float x = waypoint.getCenter().x;
            // The walk starts on the zombie's own floor and gives the floor height at the
            // waypoint's x; a negative result means there is no way.
            float floor = geometry.walkTo(centre.x, floors[0], x);
            ASSERT_GE(floor, 0.0f) << "zombie " << i << " cannot walk to its waypoint at " << x;
            // A box 36 wide and 200 high, standing on the floor the walk ended on, must touch the
            // waypoint: a floor at 1200 gives a box from 1000 to 1200.
            EXPECT_TRUE(waypoint.overlaps(rect(x - 18.0f, floor - 200.0f, x + 18.0f, floor)))
                << "zombie " << i << " waypoint at " << x;
        }
    }
}

// The exit is shown: a gate piece stands over the exit rectangle, its sill
// within a few units of the floor under it. Decorations carry no segments,
// so they never change what the hero walks on.
TEST_P(levelGeometryRules, theExitShowsAGateAndDecorationsAreNotSolid)
{
    const shippedLevel& level = shippedLevels()[GetParam()];
    int gates = 0;
    for (const l_levelPiece& piece : data.barriers)
    {
        if (piece.file.find("base/barriers/deco_") != 0)
            continue;
        std::ifstream in(piece.file);
        std::string word;
        // If the file can't be opened, every read fails and segments keeps its -1, so a missing
        // piece can't pass for one with no segments.
        int width = 0, height = 0, segments = -1;
        in >> word >> width >> word >> height >> word >> word >> word >> word >> word >> segments;
        // The header is read by position, so this also proves that the number just read is the
        // segment count and not some other field.
        EXPECT_EQ(word, "numBarriers") << piece.file;
        EXPECT_EQ(segments, 0) << piece.file;
        if (piece.file.find("deco_gate") == std::string::npos)
            continue;
        ++gates;
        EXPECT_LT(piece.x, level.exit.minX) << piece.file;
        EXPECT_GT(piece.x + width, level.exit.maxX) << piece.file;
        // The gate's bottom may lie from 0 to 32 below the exit's: 1246 to 1278 in level1.
        EXPECT_NEAR(piece.y + height, level.exit.maxY + 16.0f, 16.0f) << piece.file;
    }
    // A level without an exit must show no gate, and one with an exit exactly one.
    EXPECT_EQ(gates, level.exit.maxX > level.exit.minX ? 1 : 0);
}
