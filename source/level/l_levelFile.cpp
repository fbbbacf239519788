/*
 * Turns the text of a level file into plain values and back. Reading pulls words through a token
 * reader in a fixed order: the grid size and counts, the two player areas, then tiles, barriers,
 * objects, players and foreground pieces. The writer builds its text in that same order, so a
 * change to one side has to be matched in the other. Errors while parsing travel as thrown message
 * pointers, which read turns into a log entry and a false result. Writing first checks that the
 * file names can be read back as single words.
 */
#include "level/l_levelFile.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/c_logger.h"
#include "core/c_string.h"
#include "physics/p_tokenReader.h"
#include "platform/pf_folders.h"

namespace
{
// Thrown as const char* and caught by that type in read; a thrown std::string would go straight
// past the handler.
const char* const badNumber = "Invalid number in level file.";
const char* const badCount = "Invalid count in level file.";
const char* const badTile = "Failed to load background tile.";

// The limit is applied before any list is sized from the count, so a broken number cannot ask for
// a huge allocation.
int readCount(p_tokenReader& reader, const char* keyword, const char* mismatch)
{
    reader.expect(keyword, mismatch);
    return reader.nextCount(l_levelFile::maxRecords, badCount);
}

rect readRect(p_tokenReader& reader)
{
    // Read into locals one by one because C++ leaves the order of evaluating function arguments
    // open; four reads inside the constructor call could swap the corners.
    float minX = reader.nextCheckedFloat(badNumber);
    float minY = reader.nextCheckedFloat(badNumber);
    float maxX = reader.nextCheckedFloat(badNumber);
    float maxY = reader.nextCheckedFloat(badNumber);
    return rect(minX, minY, maxX, maxY);
}

void readPieces(p_tokenReader& reader, int count, const char* keyword, const char* mismatch,
                std::vector<l_levelPiece>& pieces)
{
    pieces.resize(count);
    for (l_levelPiece& piece : pieces)
    {
        reader.expect(keyword, mismatch);
        // The record's own number has to be a valid integer, but its value is dropped: a piece's
        // index is its place in the file.
        reader.nextCheckedInt(badNumber);
        piece.file = reader.next();
        piece.x = reader.nextCheckedFloat(badNumber);
        piece.y = reader.nextCheckedFloat(badNumber);
    }
}

// Every cell named once: the writer and the background tools need both maps
// on every cell.
void readTiles(p_tokenReader& reader, l_levelData& data)
{
    // The product is at most maxTiles, since parse checks it before calling this. The cast makes
    // the multiplication run in size_t.
    data.tiles.assign((size_t)data.tilesX * data.tilesY, l_levelTileFiles());
    std::vector<bool> named(data.tiles.size(), false);
    for (size_t i = 0; i < data.tiles.size(); ++i)
    {
        reader.expect("backgroundTile", "Unexpected identifier. Expected backgroundTile");
        int x = reader.nextCheckedInt(badNumber);
        int y = reader.nextCheckedInt(badNumber);
        std::string surfaceMap = reader.next();
        std::string normalMap = reader.next();
        // The range tests come first, so the lookup in named is reached only with a valid cell. As
        // many records are read as there are cells and repeats are refused, so no cell can be left
        // out. In a grid 2 wide and 3 high, cell (1, 2) is at 1 * 3 + 2 = 5, the last of six.
        if (x < 0 || x >= data.tilesX || y < 0 || y >= data.tilesY || named[(size_t)x * data.tilesY + y])
            throw badTile;
        named[(size_t)x * data.tilesY + y] = true;
        data.tile(x, y).surfaceMap = surfaceMap;
        data.tile(x, y).normalMap = normalMap;
    }
}

void readPlayers(p_tokenReader& reader, int count, std::vector<l_levelPlayer>& players)
{
    players.resize(count);
    for (l_levelPlayer& player : players)
    {
        reader.expect("player", "Unexpected identifier. Expected player");
        reader.nextCheckedInt(badNumber);
        player.type = reader.nextCheckedInt(badNumber);
        player.startArea = readRect(reader);
        // Counts only the waypoints after the start area, so 0 is normal for a player with nowhere
        // else to go.
        int waypoints = reader.nextCount(l_levelFile::maxRecords, badCount);
        player.waypoints.resize(waypoints);
        for (rect& waypoint : player.waypoints)
        {
            reader.expect("playerWaypoint", "Unexpected identifier. Expected playerWaypoint");
            // Read and dropped like the other record numbers; waypoints keep the order of the
            // file.
            reader.nextCheckedInt(badNumber);
            waypoint = readRect(reader);
        }
    }
}

// printf's "%g": six significant digits, the shorter of fixed and exponent.
void putFloat(std::string& out, float value)
{
    // Room to spare: a sign, six digits, a point and an exponent need far fewer than 32
    // characters. Large values lose digits, so 1234567 is written as 1.23457e+06 and reads back as
    // 1234570.
    char text[32];
    std::snprintf(text, sizeof text, " %g", (double)value);
    out += text;
}

// Same corner order as readRect. Each number brings its own leading space, so callers add none
// after the keyword.
void putRect(std::string& out, const rect& r)
{
    putFloat(out, r.minX);
    putFloat(out, r.minY);
    putFloat(out, r.maxX);
    putFloat(out, r.maxY);
}

// Numbers the records from 0. The file name goes in without quotes, so a name with a space would
// split into two words when read; write refuses such names beforehand.
void putPieces(std::string& out, const char* keyword, const std::vector<l_levelPiece>& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        out += keyword;
        out += " " + std::to_string(i) + " " + pieces[i].file;
        putFloat(out, pieces[i].x);
        putFloat(out, pieces[i].y);
        out += "\n";
    }
}
}

// Throws at the first thing that does not fit and leaves data partly filled, so a direct caller
// should not use it after a throw. Text after the last expected record is not looked at.
void l_levelFile::parse(std::istream& in, l_levelData& data)
{
    p_tokenReader reader(in, "Unexpected end of level file.");
    data = l_levelData();
    reader.expect("numBackgroundTilesX", "Unexpected identifier. Expected numBackgroundTilesX");
    data.tilesX = reader.nextCount(maxTiles, badCount);
    reader.expect("numBackgroundTilesY", "Unexpected identifier. Expected numBackgroundTilesY");
    data.tilesY = reader.nextCount(maxTiles, badCount);
    // Each side may pass its own limit while the grid is still too big: 200 by 50 gives 10000 and
    // is accepted, 101 by 100 gives 10100 and is refused.
    if ((long long)data.tilesX * data.tilesY > maxTiles)
        throw badCount;
    // The counts all stand ahead of the records they describe, so they wait in locals until their
    // section is reached.
    int barriers = readCount(reader, "numBarriers", "Unexpected identifier. Expected numBarriers");
    int objects = readCount(reader, "numObjects", "Unexpected identifier. Expected numObjects");
    int players = readCount(reader, "numPlayers", "Unexpected identifier. Expected numPlayers");
    int foreground =
        readCount(reader, "numForegroundObjects", "Unexpected identifier. Expected numForegroundObjects");

    reader.expect("playerStart", "Unexpected identifier. Expected playerStart");
    data.playerStart = readRect(reader);
    reader.expect("playerEnd", "Unexpected identifier. Expected playerEnd");
    data.playerEnd = readRect(reader);

    readTiles(reader, data);
    readPieces(reader, barriers, "barrier", "Unexpected identifier. Expected barrier", data.barriers);
    readPieces(reader, objects, "object", "Unexpected identifier. Expected object", data.objects);
    readPlayers(reader, players, data.players);
    readPieces(reader, foreground, "foregroundObject", "Unexpected identifier. Expected foregroundObject",
               data.foreground);
}

bool l_levelFile::read(const char* file, l_levelData& data)
{
    // A null name becomes an empty one, because building a stream from a null pointer is
    // undefined; the open then fails and the result is false.
    std::ifstream in(file ? file : "");
    if (!in.is_open())
        return false;
    try
    {
        parse(in, data);
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        // Wipes what was read before the error, so the caller never sees half a level.
        data = l_levelData();
        return false;
    }
    return true;
}

// Expects a tile entry for each cell of the grid, since the loop below indexes the list without a
// check.
std::string l_levelFile::format(const l_levelData& data)
{
    std::string out;
    out += "numBackgroundTilesX " + std::to_string(data.tilesX) + "\n";
    out += "numBackgroundTilesY " + std::to_string(data.tilesY) + "\n";
    out += "numBarriers " + std::to_string(data.barriers.size()) + "\n";
    out += "numObjects " + std::to_string(data.objects.size()) + "\n";
    out += "numPlayers " + std::to_string(data.players.size()) + "\n";
    out += "numForegroundObjects " + std::to_string(data.foreground.size()) + "\n";
    out += "playerStart";
    putRect(out, data.playerStart);
    out += "\nplayerEnd";
    putRect(out, data.playerEnd);
    out += "\n";
    // Goes in the order the tiles are stored. The reader takes cells in any order, as each line
    // carries its own x and y.
    for (int x = 0; x < data.tilesX; ++x)
        for (int y = 0; y < data.tilesY; ++y)
            out += "backgroundTile " + std::to_string(x) + " " + std::to_string(y) + " " +
                   data.tile(x, y).surfaceMap + " " + data.tile(x, y).normalMap + "\n";
    putPieces(out, "barrier", data.barriers);
    putPieces(out, "object", data.objects);
    for (size_t i = 0; i < data.players.size(); ++i)
    {
        const l_levelPlayer& player = data.players[i];
        out += "player " + std::to_string(i) + " " + std::to_string(player.type);
        putRect(out, player.startArea);
        out += " " + std::to_string(player.waypoints.size()) + "\n";
        // Numbered from 1: waypoint 0 is the start area on the player line.
        for (size_t j = 0; j < player.waypoints.size(); ++j)
        {
            out += "playerWaypoint " + std::to_string(j + 1);
            putRect(out, player.waypoints[j]);
            out += "\n";
        }
    }
    putPieces(out, "foregroundObject", data.foreground);
    return out;
}

namespace
{
// The first file name of the level that would not read back, or null.
const std::string* unreadableName(const l_levelData& data)
{
    // Loops over pointers to the names, not copies, so the returned address points into data and
    // stays good as long as data does.
    for (const l_levelTileFiles& tile : data.tiles)
        for (const std::string* name : {&tile.surfaceMap, &tile.normalMap})
            if (!isFileWord(name->c_str()))
                return name;
    for (const std::vector<l_levelPiece>* pieces : {&data.barriers, &data.objects, &data.foreground})
        for (const l_levelPiece& piece : *pieces)
            if (!isFileWord(piece.file.c_str()))
                return &piece.file;
    return nullptr;
}
}

bool l_levelFile::write(const char* file, const l_levelData& data)
{
    // Checked before the target is touched, so a refused save leaves the existing file as it was.
    if (const std::string* name = unreadableName(data))
    {
        std::string warning = "Level not saved: the file name \"" + *name +
                              "\" is not one word of at most 255 characters.";
        LOG_WARNING(warning.c_str());
        return false;
    }
    // The whole text is made in memory first. A null name stops at the first test, and the one
    // warning serves for a null name and a failed write alike.
    if (!file || !pf_writeFileReplacing(file, format(data)))
    {
        LOG_WARNING("Failed to open save file.");
        return false;
    }
    return true;
}
