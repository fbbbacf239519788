#pragma once

#include <istream>
#include <string>

#include "level/l_levelData.h"

// The level file format. Reading checks the whole file before anything is
// built from it; writing goes to a temporary file beside the target that
// replaces it only once every record is written.
class l_levelFile
{
public:
    // Beyond these a count is a broken file, not a level.
    static const int maxTiles = 10000;
    static const int maxRecords = 100000;

    // False without an Error when the file cannot be opened; one Error and
    // false for anything malformed.
    static bool read(const char* file, l_levelData& data);
    // The same from a stream: throws the Error's text.
    static void parse(std::istream& in, l_levelData& data);
    // A Warning and false when the file cannot be opened or fully written,
    // or when a file name in it would not read back (nothing is written).
    static bool write(const char* file, const l_levelData& data);
    // The file's text.
    static std::string format(const l_levelData& data);
};
