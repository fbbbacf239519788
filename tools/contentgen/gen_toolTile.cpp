// The tools' default background tile: an organic web of raised veins over
// dark membrane cells, wrapping both ways so a painted grid shows no seam.
// The level tools start every new level with it.
#include "contentgen.h"
#include "platform/pf_folders.h"
#include "pieceImage.h"

#include <algorithm>
#include <cmath>

namespace
{
const int tileSize = 256;
const int cellsAcross = 8; // a cell's site in every 32-pixel square
const uint32_t seed = 41u;

// Distances to the nearest and second-nearest cell sites, on the wrapping grid.
void nearestSites(float x, float y, float& first, float& second)
{
    const float cell = (float)tileSize / cellsAcross;
    int cx = (int)std::floor(x / cell);
    int cy = (int)std::floor(y / cell);
    first = second = 1e9f;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i)
        {
            int wi = ((i % cellsAcross) + cellsAcross) % cellsAcross;
            int wj = ((j % cellsAcross) + cellsAcross) % cellsAcross;
            float sx = ((float)i + 0.2f + 0.6f * pieceHash(wi, wj, seed)) * cell;
            float sy = ((float)j + 0.2f + 0.6f * pieceHash(wi, wj, seed + 1u)) * cell;
            float d = std::hypot(x - sx, y - sy);
            if (d < first)
            {
                second = first;
                first = d;
            }
            else if (d < second)
                second = d;
        }
}

bool generateToolTile(const std::string& baseFolder)
{
    std::string folder = baseFolder + "/surfaces/tiles";
    if (!pf_createFolders(folder))
        return false;
    const pieceColour membrane = {0.08f, 0.1f, 0.09f};
    const pieceColour flesh = {0.2f, 0.16f, 0.13f};
    const pieceColour vein = {0.42f, 0.5f, 0.36f};
    pieceImage colour(tileSize, tileSize);
    pieceHeights heights(tileSize, tileSize);
    for (int y = 0; y < tileSize; ++y)
        for (int x = 0; x < tileSize; ++x)
        {
            float first, second;
            nearestSites((float)x, (float)y, first, second);
            // Veins run where two cells meet; thicker where the noise swells them.
            float swell = pieceFractal((float)x, (float)y, 32.0f, 1.0f, tileSize, 3, seed + 5u);
            float width = 2.0f + 3.0f * swell;
            float onVein = 1.0f - pieceSmoothStep(0.0f, width, second - first);
            // Cells sag toward their middles and darken there.
            float sag = std::min(first / 18.0f, 1.0f);
            pieceColour c = pieceMix(flesh, membrane, sag);
            c = pieceScale(c, 0.85f + 0.3f * pieceNoise((float)x, (float)y, 8.0f, 8.0f, tileSize, seed + 9u));
            c = pieceMix(c, vein, onVein);
            colour.set(x, y, c, 1.0f);
            heights.at(x, y) = 5.0f * onVein - 3.0f * sag;
        }
    pieceImage normals = pieceNormalMap(heights, 1.0f, true);
    return pieceWritePng(folder + "/organoweb.png", colour) && pieceWritePng(folder + "/organoweb_n.png", normals);
}
}

static contentGenerator reg("toolTile", &generateToolTile);
