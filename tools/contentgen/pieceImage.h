#pragma once

// Pictures for the level pieces (tiles, water, barriers, objects): float
// RGBA canvases, noise that repeats with a chosen period so pictures wrap,
// normal maps from height fields, and the straight-alpha clean-up.

#include <cstdint>
#include <string>
#include <vector>

struct pieceColour
{
    float r, g, b;
};

struct pieceImage
{
    int width;
    int height;
    std::vector<float> rgba;

    pieceImage(int w, int h) : width(w), height(h), rgba((size_t)w * h * 4, 0.0f) {}
    float* at(int x, int y) { return &rgba[((size_t)y * width + x) * 4]; }
    const float* at(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
    void set(int x, int y, pieceColour c, float a);
};

// One height per pixel, row by row.
struct pieceHeights
{
    int width;
    int height;
    std::vector<float> h;

    pieceHeights(int w, int h_) : width(w), height(h_), h((size_t)w * h_, 0.0f) {}
    float& at(int x, int y) { return h[(size_t)y * width + x]; }
    float at(int x, int y) const { return h[(size_t)y * width + x]; }
};

// Integer hash to [0, 1]: the same values on every machine.
float pieceHash(int x, int y, uint32_t seed);
// Smooth value noise on a lattice of cellX by cellY pixels that repeats
// every `period` pixels on both axes (period a multiple of both cells).
float pieceNoise(float x, float y, float cellX, float cellY, int period, uint32_t seed);
// Octaves of pieceNoise, halving the cells each time; result about 0..1.
// Cells are cell wide and cell * stretchY high.
float pieceFractal(float x, float y, float cell, float stretchY, int period, int octaves, uint32_t seed);
float pieceSmoothStep(float edge0, float edge1, float x);
pieceColour pieceMix(pieceColour a, pieceColour b, float t);
pieceColour pieceScale(pieceColour c, float f);

// Tangent-space normals, RGB = (n + 1) / 2, x right, y down, z toward the
// viewer. wrap: neighbours across the edges are the other side's; otherwise
// the edge pixels are repeated. Alpha is copied from `alphaFrom` when given.
pieceImage pieceNormalMap(const pieceHeights& heights, float strength, bool wrap,
                          const pieceImage* alphaFrom = nullptr);
// Clear texels take their coloured neighbours' colour, ring by ring, so
// linear filtering draws no dark fringe.
void pieceBleed(pieceImage& img);
bool pieceWritePng(const std::string& path, const pieceImage& img);
// A picture with alpha and its normal map from the heights, both bled, as
// the barriers and objects use them.
bool pieceWriteCutOut(const std::string& colourPath, const std::string& normalPath, pieceImage& colour,
                      const pieceHeights& heights);

// The whitespace-separated words of each non-empty line of a description
// file, "#" starting a comment. Empty, and said on stderr, when the file
// cannot be read or holds nothing.
std::vector<std::vector<std::string>> pieceReadDescription(const std::string& path);
// The description folder beside base/.
std::string pieceDescriptionFolder(const std::string& baseFolder);
