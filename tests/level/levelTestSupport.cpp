/*
 * Fills an RGBA buffer in memory and writes it as a PNG at the path tempPath gives.
 */
#include "levelTestSupport.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

std::string writeTestImage(const std::string& name, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width * height) * 4, 128);
    // Starting at 3 touches only the alpha bytes; colour stays 128.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    std::string path = tempPath(name);
    stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    return path;
}
