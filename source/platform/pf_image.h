#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A decoded image: RGBA8 texels, rows from the top down, so texel (0, 0) is
// the image's top-left corner.
struct pf_image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    // The file's own size before any resampling (0 for images made in memory).
    int fileWidth = 0;
    int fileHeight = 0;
};

// Decodes a bmp, tga, png or jpg file. Every texel whose ARGB value equals
// colourKey becomes transparent black (a key of 0 therefore changes nothing).
// A width or height of 0 keeps that side of the file's own size; the image is
// resampled to exactly the size asked for otherwise. On failure image is left empty and error
// holds a short reason.
bool pf_loadImage(const char* path, uint32_t colourKey, int width, int height, pf_image& image,
                  std::string& error);

// The same on pixels already in memory (RGBA8, tightly packed); for callers
// that make their images themselves.
void pf_applyColourKey(pf_image& image, uint32_t colourKey);
bool pf_resizeImage(pf_image& image, int width, int height);
