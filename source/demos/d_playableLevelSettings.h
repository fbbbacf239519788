#pragma once

#include "maths/rect.h"

// A powerup of a level's fixed table: the configuration key naming its file
// and its world position.
struct d_powerupPlace
{
    const char* fileKey;
    float x;
    float y;
};

// What tells the three playable levels apart; everything else they share.
// The rows are the table in d_playableLevelSettings.cpp.
struct d_playableLevelSettings
{
    const char* demoName;      // "Level 1"
    const char* className;     // "d_level1": the function names of the log events
    const char* logName;       // "level 1": the level's name inside event texts
    const char* title;         // the debug title drawn at the top left
    const char* levelKey;      // the level file's configuration key
    const char* weaponKey;     // the main player's weapon, or null for none
    const char* ammoKey;
    const d_powerupPlace* powerups;
    int numPowerups;
    rect exitArea;
    const char* nextDemo;      // where the completion fade leads
    bool hasInterface;         // the numbers, icons, fades, lives and game over
    bool showScore;
    bool showHelp;
    bool projectilesBehindPieces;  // the sample level's drawing order

    static const d_playableLevelSettings level1;
    static const d_playableLevelSettings level2;
    static const d_playableLevelSettings sampleLevel;
};
