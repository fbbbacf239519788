#pragma once

#include <string>
#include <vector>

#include "level/l_levelData.h"

// Builds a level from a readable description: the walking line as a run of
// ground features from left to right, pieces placed by the height of the
// floor they give (or hang at), zombies by the floor they stand on. The
// barrier pieces' sizes and floor heights are those of base/barriers/.

// One feature of the ground line, at an absolute x; flat ground fills the
// space between features at the current floor height.
enum levelGroundKind
{
    groundSlopeUp,     // 128 up over `length` (256 or 512)
    groundSlopeDown,   // 128 down over `length`
    groundStepsUp,     // 128 up in two steps over 256
    groundStepsDown,   // 128 down in two steps over 256
    groundPit,         // the floor stops at x and starts again `length` further on, at `floor`
    groundDrop,        // a cliff: the floor goes on at x at the lower height `floor`
    groundEnd,         // flat ground up to x, where the level ends
};

struct levelGroundFeature
{
    float x;
    levelGroundKind kind;
    float length;
    float floor; // groundPit: the floor after the pit; 0 keeps the height
};

// A piece placed by the left edge of its floor and the floor's height; a
// ceiling piece by its lowest point, a foreground piece by the floor it
// stands on.
struct levelPiece
{
    const char* name;
    float x;
    float floor;
};

// A zombie standing at x on the floor at `floor`; it walks to each waypoint
// x on the same floor (for a constant zombie they are its aim points).
struct levelZombie
{
    int type;
    float x;
    float floor;
    std::vector<float> waypoints;
};

// Columns of background tiles: every column from `fromColumn` on, until the
// next entry, shows these tiles from the top row down (the last repeats).
struct levelTileBand
{
    int fromColumn;
    std::vector<const char*> tiles;
};

struct levelDescription
{
    int columns;
    int rows;
    float startX;
    float startFloor;
    rect exit;
    float groundFloor; // the floor height at x 0
    std::vector<levelGroundFeature> ground;
    std::vector<levelPiece> pieces;
    std::vector<levelPiece> foreground;
    // Loose objects (base/objects/), each set down on the floor at its x.
    std::vector<levelPiece> objects;
    std::vector<levelZombie> zombies;
    std::vector<levelTileBand> tiles;
};

// The level file's contents for a description; false (with a message on
// stderr) for a description that names an unknown piece or runs backwards.
bool buildLevel(const levelDescription& description, l_levelData& data);

levelDescription level1Description();
levelDescription level2Description();
levelDescription sampleLevelDescription();
