// The window icon: a 32 by 32 disc in the game's colours on transparent
// black, written as an uncompressed 32-bit TGA.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "contentgen.h"

namespace
{
bool generateIcon(const std::string& baseFolder)
{
    const std::string path = baseFolder + "/icon.tga";
    const int size = 32;
    std::vector<uint8_t> bgra((size_t)size * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > size / 2.0f - 1.0f)
                continue;
            uint8_t* p = &bgra[((size_t)y * size + x) * 4];
            float shade = 1.0f - r / size;
            p[0] = (uint8_t)(60 * shade);   // blue
            p[1] = (uint8_t)(140 * shade);  // green
            p[2] = (uint8_t)(230 * shade);  // red
            p[3] = 255;
        }
    // Header: no id, no palette, type 2 (true colour), 32 bits, origin top-left.
    uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, size, 0, size, 0, 32, 0x28};
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)header, sizeof(header));
    out.write((const char*)bgra.data(), (std::streamsize)bgra.size());
    return (bool)out;
}

contentGenerator reg("icon", &generateIcon);
} // namespace
