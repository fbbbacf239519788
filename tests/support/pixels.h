#pragma once

// Pixels read back from the device: RGBA rows, top row first.

#include <cstdint>
#include <vector>

class pf_device;
struct pf_texture;

// A render target's pixels, or the back buffer's when texture is null;
// empty when they cannot be read.
std::vector<uint8_t> readPixels(pf_device* device, pf_texture* texture = nullptr);
// The RGBA of one pixel of such rows, `width` pixels wide.
std::vector<uint8_t> pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y);
