#pragma once

#include <string>
#include <vector>

#include "maths/rect.h"

// What a level file holds, as plain values: the reader fills it before the
// level is built, the writer writes it, and the level generator makes it from
// its descriptions without a live level.
struct l_levelTileFiles
{
    std::string surfaceMap;
    std::string normalMap;
};

// A barrier, object or foreground piece: its file and top-left corner.
struct l_levelPiece
{
    std::string file;
    float x = 0.0f;
    float y = 0.0f;
};

struct l_levelPlayer
{
    int type = 0;
    rect startArea;
    // The waypoints after waypoint 0, which is always the start area.
    std::vector<rect> waypoints;
};

struct l_levelData
{
    int tilesX = 0;
    int tilesY = 0;
    rect playerStart;
    rect playerEnd;
    // Column by column, rows within each column: cell (x, y) at x * tilesY + y,
    // the order the file lists them in.
    std::vector<l_levelTileFiles> tiles;
    std::vector<l_levelPiece> barriers;
    std::vector<l_levelPiece> objects;
    std::vector<l_levelPlayer> players;
    std::vector<l_levelPiece> foreground;

    l_levelTileFiles& tile(int x, int y) { return tiles[(size_t)x * tilesY + y]; }
    const l_levelTileFiles& tile(int x, int y) const { return tiles[(size_t)x * tilesY + y]; }
};
