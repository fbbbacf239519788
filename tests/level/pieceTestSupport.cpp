/*
 * Builds a one-colour RGBA picture in memory and writes it as a PNG for the piece tests.
 */
#include "pieceTestSupport.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

std::string writeFlatImage(const std::string& name, int width, int height, int r, int g, int b, int a)
{
    // The cast comes first so that the whole product is computed in size_t.
    std::vector<uint8_t> pixels((size_t)width * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = (uint8_t)r;
        pixels[i + 1] = (uint8_t)g;
        pixels[i + 2] = (uint8_t)b;
        pixels[i + 3] = (uint8_t)a;
    }
    std::string path = tempPath(name);
    stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    return path;
}
