/*
 * Checks the text format of a level: reading into l_levelData, writing it back, and the errors for
 * faulty text. A small valid level serves as the base, and the faulty ones are made from it by
 * replacing a piece of text or cutting off the end, so that one thing is wrong at a time.
 * readError() writes such a text to a file, reads it and returns the logged error. It needs the
 * log that SetUp() opens before each test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/c_logger.h"
#include "graphics/displayFixture.h"
#include "level/l_levelFile.h"
#include "support/testFiles.h"

namespace
{

// A 2 by 1 level with one of every kind of record.
const char* const smallLevel = "numBackgroundTilesX 2\n"
                               "numBackgroundTilesY 1\n"
                               "numBarriers 1\n"
                               "numObjects 1\n"
                               "numPlayers 2\n"
                               "numForegroundObjects 1\n"
                               "playerStart 10 20 30.5 40\n"
                               "playerEnd 1e+06 -2 3 4\n"
                               "backgroundTile 0 0 a.png a_n.png\n"
                               "backgroundTile 1 0 b.png b_n.png\n"
                               "barrier 0 ground.barrier 0 1250\n"
                               "object 0 crate.object 300.25 1100\n"
                               "player 0 1 100 900 140 1100 2\n"
                               "playerWaypoint 1 300 900 340 1100\n"
                               "playerWaypoint 2 0.333333 900 40 1100\n"
                               "player 1 3 500 900 540 1100 0\n"
                               "foregroundObject 0 grass.barrier 12 1200\n";

class levelFile : public ::testing::Test
{
protected:
    void SetUp() override { logger.open(); }
    void TearDown() override { logger.close(); }

    // The Error a read of this text gives ("" for none).
    std::string readError(const std::string& text)
    {
        // The log keeps growing during a test, so only messages after this point belong to this
        // read.
        size_t before = logSize();
        l_levelData data;
        bool ok = l_levelFile::read(writeTempFile("case.level", text).c_str(), data);
        std::vector<std::string> errors = messagesOfType("Error", before);
        // A read succeeds exactly when it logs no error, and a failed one reports a single error,
        // not a chain of them. A file that cannot be opened breaks the first rule and is tested
        // without this helper.
        EXPECT_EQ(ok, errors.empty()) << text;
        EXPECT_LE(errors.size(), 1u) << text;
        return errors.empty() ? "" : errors[0];
    }

    // Replaces the first match only, so the search text has to be long enough to pick the intended
    // record.
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        size_t at = text.find(from);
        // If the text is not found the test fails here, with the text named, instead of passing on
        // an unchanged level. An ASSERT cannot be used because the function returns a value.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

} // namespace

TEST_F(levelFile, readsEveryRecordAndWritesTheSameBytesBack)
{
    l_levelData data;
    ASSERT_TRUE(l_levelFile::read(writeTempFile("small.level", smallLevel).c_str(), data));
    EXPECT_EQ(data.tilesX, 2);
    // The arguments are column and row: (1, 0) is the second tile of the only row.
    EXPECT_EQ(data.tile(1, 0).normalMap, "b_n.png");
    EXPECT_FLOAT_EQ(data.playerStart.maxX, 30.5f);
    EXPECT_FLOAT_EQ(data.objects[0].x, 300.25f);
    ASSERT_EQ(data.players.size(), 2u);
    EXPECT_EQ(data.players[0].type, 1);
    // The file's waypoints only: waypoint 0 is the start area.
    ASSERT_EQ(data.players[0].waypoints.size(), 2u);
    // The file numbers waypoints from 1, so index 1 here is playerWaypoint 2.
    EXPECT_FLOAT_EQ(data.players[0].waypoints[1].minX, 0.333333f);
    EXPECT_TRUE(data.players[1].waypoints.empty());
    EXPECT_EQ(data.foreground[0].file, "grass.barrier");

    // Holds byte for byte only because the text is already in the writer's form: 1000000 stands as
    // 1e+06 and a third as 0.333333.
    EXPECT_EQ(l_levelFile::format(data), smallLevel);
}

TEST_F(levelFile, writerUsesSingleSpacesAndSixSignificantDigits)
{
    l_levelData data;
    // 1234567 has seven digits, so it is rounded and written as 1.23457e+06, while 26350 fits and
    // stays plain.
    data.playerStart = rect(1.0f / 3.0f, 1234567.0f, -0.0001f, 26350.0f);
    // The counts at the head come from the lists: one barrier gives numBarriers 1, and its number
    // in the record is its index, 0. 23732.5 has exactly six digits and loses nothing.
    data.barriers.push_back({"x.barrier", 23732.5f, 100.0f});
    l_levelPlayer zombie;
    // The zombie has no waypoints, so its record ends with a count of 0 and no playerWaypoint line
    // follows.
    zombie.type = 2;
    zombie.startArea = rect(1.0f, 2.0f, 3.0f, 4.0f);
    data.players.push_back(zombie);
    EXPECT_EQ(l_levelFile::format(data), "numBackgroundTilesX 0\n"
                                         "numBackgroundTilesY 0\n"
                                         "numBarriers 1\n"
                                         "numObjects 0\n"
                                         "numPlayers 1\n"
                                         "numForegroundObjects 0\n"
                                         "playerStart 0.333333 1.23457e+06 -0.0001 26350\n"
                                         "playerEnd 0 0 0 0\n"
                                         "barrier 0 x.barrier 23732.5 100\n"
                                         "player 0 2 1 2 3 4 0\n");
}

TEST_F(levelFile, writeReplacesTheFileWholeOrReportsAWarning)
{
    l_levelData data;
    ASSERT_TRUE(l_levelFile::read(writeTempFile("small.level", smallLevel).c_str(), data));
    std::string target = writeTempFile("saved.level", "old contents");
    ASSERT_TRUE(l_levelFile::write(target.c_str(), data));
    // Equal as a whole, so nothing of the old contents is left before or after the new text.
    EXPECT_EQ(readTextFile(target), smallLevel);

    size_t before = logSize();
    // The folder does not exist, so the file cannot be opened. This is a false result with one
    // Warning and not an Error.
    EXPECT_FALSE(l_levelFile::write(tempPath("no/such/folder/x.level").c_str(), data));
    std::vector<std::string> warnings = messagesOfType("Warning", before);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Failed to open save file.");
}

TEST_F(levelFile, aMissingFileIsFalseWithoutAnError)
{
    size_t before = logSize();
    l_levelData data;
    // Called directly: readError() expects a failed read to have logged an error, and here there
    // must be none.
    EXPECT_FALSE(l_levelFile::read(tempPath("none.level").c_str(), data));
    EXPECT_TRUE(messagesOfType("Error", before).empty());
}

TEST_F(levelFile, everyKeywordMisspeltIsItsOwnError)
{
    const char* keywords[] = {"numBackgroundTilesX", "numBackgroundTilesY", "numBarriers", "numObjects",
                              "numPlayers", "numForegroundObjects", "playerStart", "playerEnd",
                              "backgroundTile", "barrier", "object", "player", "playerWaypoint",
                              "foregroundObject"};
    for (const char* keyword : keywords)
    {
        // Lower-casing the second letter: "numbarriers" and the like.
        std::string wrong = keyword;
        // Exclusive-or with 0x20 flips the case of an ASCII letter: 'u' (0x75) becomes 'U' (0x55),
        // so numObjects turns into nUmObjects.
        wrong[1] = (char)(wrong[1] ^ 0x20);
        // The space after the keyword matters: without it, "player" would first match inside
        // playerStart and the wrong record would be changed.
        std::string text = replaced(smallLevel, std::string(keyword) + " ", wrong + " ");
        EXPECT_EQ(readError(text), std::string("Unexpected identifier. Expected ") + keyword);
    }
    // The same check with the capital inside the word made small, so the comparison has to be
    // exact in case throughout the word.
    EXPECT_EQ(readError(replaced(smallLevel, "numBarriers", "numbarriers")),
              "Unexpected identifier. Expected numBarriers");
}

TEST_F(levelFile, badCountsAndNumbersAreOneErrorBeforeAnythingIsMade)
{
    struct
    {
        // Each case changes one value. 99999999999 does not fit in 32 bits, and 1e99 is beyond the
        // largest float, about 3.4e38. "1100 2" with its line end finds the waypoint count of the
        // first player.
        const char* from;
        const char* to;
        // Values that size a list or the grid give the count error, even when they are not numbers
        // at all, as with "one". Coordinates and the player's type give the number error, and "3x"
        // shows that a number must fill its whole word.
        const char* error;
    } cases[] = {
        {"numBarriers 1", "numBarriers -1", "Invalid count in level file."},
        {"numObjects 1", "numObjects 100001", "Invalid count in level file."},
        {"numPlayers 2", "numPlayers 99999999999", "Invalid count in level file."},
        {"numBackgroundTilesX 2", "numBackgroundTilesX 10001", "Invalid count in level file."},
        // 101 by 100 cells is over 10,000 though each side is small.
        {"numBackgroundTilesX 2\nnumBackgroundTilesY 1", "numBackgroundTilesX 101\nnumBackgroundTilesY 100",
         "Invalid count in level file."},
        {"1100 2\n", "1100 -3\n", "Invalid count in level file."},
        {"numObjects 1", "numObjects one", "Invalid count in level file."},
        {"playerStart 10", "playerStart ten", "Invalid number in level file."},
        {"barrier 0 ground.barrier 0 1250", "barrier 0 ground.barrier 0 nan", "Invalid number in level file."},
        {"barrier 0 ground.barrier 0 1250", "barrier 0 ground.barrier 0 1e99", "Invalid number in level file."},
        {"player 1 3", "player 1 3x", "Invalid number in level file."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(replaced(smallLevel, c.from, c.to)), c.error) << c.to;
}

TEST_F(levelFile, everyCellNamedOnceAndInsideTheGrid)
{
    struct
    {
        // The grid has two columns and one row, so only (0, 0) and (1, 0) are valid. In the last
        // case the number of entries is right but (0, 0) is named twice, which leaves a cell
        // empty.
        const char* from;
        const char* to;
    } cases[] = {
        {"backgroundTile 1 0", "backgroundTile 2 0"},  // past the last column
        {"backgroundTile 1 0", "backgroundTile 1 1"},  // past the last row
        {"backgroundTile 1 0", "backgroundTile -1 0"}, // before the first
        {"backgroundTile 1 0", "backgroundTile 0 0"},  // cell (1, 0) never named
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(replaced(smallLevel, c.from, c.to)), "Failed to load background tile.") << c.to;

    // Named out of order is fine: the entry says where the tile goes.
    std::string swapped = replaced(replaced(smallLevel, "backgroundTile 0 0 a", "backgroundTile 1 0 a"),
                                   "backgroundTile 1 0 b", "backgroundTile 0 0 b");
    // The picture's first letter is part of the search texts above: after the first replacement
    // two entries name cell (1, 0), and without the letter the second one would change the wrong
    // entry back.
    l_levelData data;
    ASSERT_TRUE(l_levelFile::read(writeTempFile("swapped.level", swapped).c_str(), data));
    EXPECT_EQ(data.tile(0, 0).surfaceMap, "b.png");
    EXPECT_EQ(data.tile(1, 0).surfaceMap, "a.png");
}

TEST_F(levelFile, truncatedFilesAndEmptyLevels)
{
    std::string text = smallLevel;
    // The first cut takes off " 1200" and the line end, so the last record lacks its second
    // coordinate. The other two fall between records, before the second player and before the
    // second tile, where the counts at the head still promise more.
    for (size_t cut : {text.size() - 6, text.find("player 1 3"), text.find("backgroundTile 1")})
        EXPECT_EQ(readError(text.substr(0, cut)), "Unexpected end of level file.") << cut;

    // A player with no waypoints followed directly by the foreground is valid,
    // as is a level with nothing in it.
    EXPECT_EQ(readError("numBackgroundTilesX 0 numBackgroundTilesY 0 numBarriers 0 numObjects 0 numPlayers 1 "
                        "numForegroundObjects 1 playerStart 0 0 0 0 playerEnd 0 0 0 0 "
                        "player 0 1 0 0 10 10 0 foregroundObject 0 f.barrier 1 2"),
              "");
    // With counts of zero no record is due after playerEnd, so the text may end there, even
    // without a line end.
    EXPECT_EQ(readError("numBackgroundTilesX 0 numBackgroundTilesY 0 numBarriers 0 numObjects 0 numPlayers 0 "
                        "numForegroundObjects 0 playerStart 0 0 0 0 playerEnd 0 0 0 0"),
              "");
}
