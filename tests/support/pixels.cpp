/*
 * Reads a texture or the back buffer into bytes and picks single pixels out of them.
 */
#include "support/pixels.h"

#include <cstddef>

#include "platform/pf_device.h"

std::vector<uint8_t> readPixels(pf_device* device, pf_texture* texture)
{
    std::vector<uint8_t> pixels;
    if (texture)
        device->readPixels(texture, pixels);
    else if (device->getBackBuffer(&texture) == pf_ok)
    {
        device->readPixels(texture, pixels);
        device->releaseTexture(texture);
    }
    return pixels;
}

std::vector<uint8_t> pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    // Four bytes a pixel: at width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    size_t at = ((size_t)y * width + x) * 4;
    if (at + 4 > pixels.size())
        return {};
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}
