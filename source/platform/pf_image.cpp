/*
 * Decodes an image file with stb into RGBA bytes, blanks texels that match a colour key, then
 * resamples if another size is wanted. pf_loadImage runs these steps in that order on the caller's
 * image. The keying and resizing steps keep no state between calls, so they also work alone on
 * images built in memory.
 */
#include "platform/pf_image.h"

// The implementations are private to this file, so another part of the program
// may include stb's headers with their own implementation without a clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image.h>
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>

bool pf_loadImage(const char* path, uint32_t colourKey, int width, int height, pf_image& image,
                  std::string& error)
{
    // Reset first, so the early failure returns leave nothing from a previous load.
    image = pf_image();
    if (width < 0 || height < 0)
    {
        error = "Invalid image size requested.";
        return false;
    }
    int fileWidth = 0;
    int fileHeight = 0;
    int channels = 0;
    // Asking for 4 channels makes stb expand every format to RGBA, with alpha 255 where the file
    // has none; a key for such a file needs 0xFF in its top byte to match.
    stbi_uc* data = stbi_load(path, &fileWidth, &fileHeight, &channels, 4);
    if (!data)
    {
        const char* reason = stbi_failure_reason();
        error = std::string("Unable to load image file: ") + (reason ? reason : "unknown error");
        return false;
    }
    image.width = fileWidth;
    image.height = fileHeight;
    image.fileWidth = fileWidth;
    image.fileHeight = fileHeight;
    image.pixels.assign(data, data + size_t(fileWidth) * size_t(fileHeight) * 4);
    stbi_image_free(data);

    // The key is matched before any resampling, as the file holds it.
    pf_applyColourKey(image, colourKey);
    // Each side falls back alone, ignoring proportions: a 64 by 32 file with width 0 and height 16
    // becomes 64 by 16.
    if (width == 0)
        width = fileWidth;
    if (height == 0)
        height = fileHeight;
    if ((width != fileWidth || height != fileHeight) && !pf_resizeImage(image, width, height))
    {
        image = pf_image();
        error = "Unable to resize image.";
        return false;
    }
    return true;
}

void pf_applyColourKey(pf_image& image, uint32_t colourKey)
{
    // The key is packed as ARGB but texels lie in memory as R, G, B, A: 0xFFFF8000 matches the
    // bytes 255, 128, 0, 255.
    const uint8_t a = uint8_t(colourKey >> 24);
    const uint8_t r = uint8_t(colourKey >> 16);
    const uint8_t g = uint8_t(colourKey >> 8);
    const uint8_t b = uint8_t(colourKey);
    uint8_t* p = image.pixels.data();
    const size_t count = image.pixels.size() / 4;
    for (size_t i = 0; i < count; ++i, p += 4)
    {
        if (p[0] == r && p[1] == g && p[2] == b && p[3] == a)
            std::memset(p, 0, 4);
    }
}

bool pf_resizeImage(pf_image& image, int width, int height)
{
    if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0)
        return false;
    std::vector<uint8_t> resized(size_t(width) * size_t(height) * 4);
    // Alpha is channel 3: stb weights colour by it, so keyed (transparent
    // black) texels do not darken their neighbours.
    int ok = stbir_resize_uint8_generic(image.pixels.data(), image.width, image.height, 0, resized.data(), width,
                                        height, 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                        STBIR_COLORSPACE_LINEAR, nullptr);
    if (!ok)
        return false;
    // The image changes only after stb succeeds, so a failure keeps its old size and pixels.
    image.width = width;
    image.height = height;
    image.pixels.swap(resized);
    return true;
}
