#pragma once

#include <vector>

#include "maths/rect.h"

class g_mesh;
class g_renderSystem;
class g_surface;
class l_effectSystem;

// One cell of the background grid: its picture and its normal map, each null
// until the tile is given its files.
struct l_backgroundTile
{
    g_surface* surfaceMap = nullptr;
    g_surface* normalMap = nullptr;
};

// The columns and rows of tiles a view covers: first to before end.
struct l_tileRange
{
    int firstX = 0;
    int endX = 0;
    int firstY = 0;
    int endY = 0;
};

// The level's backdrop and its size: a grid of 256-unit tiles drawn through
// one shared quad. The grid's extent is the level's bounds.
class l_background
{
public:
    static const int tileSize = 256;
    static const int maxTiles = 1000000;

    l_background();
    ~l_background();

    bool create(int tilesX, int tilesY, g_renderSystem* renderSystem, l_effectSystem* effectSystem);
    rect getBounds() const;
    bool changeTile(int x, int y, const char* surfaceFile, const char* normalFile);

    // One column or row more on that side, repeating the edge.
    void extendLeft();
    void extendRight();
    void extendUp();
    void extendDown();
    // One column or row less on that side; a grid needs two to lose one.
    void trimLeft();
    void trimRight();
    void trimUp();
    void trimDown();

    void render(const rect& view);
    l_tileRange getTileRange(const rect& view) const;

    void destroyTiles();
    void destroy();

    int getNumTilesX() const { return m_numTilesX; }
    int getNumTilesY() const { return m_numTilesY; }
    // Null outside the grid. A tile whose maps never loaded has null maps.
    const l_backgroundTile* getTile(int x, int y) const;

private:
    bool canExtend(int newX, int newY) const;
    l_background(const l_background&) = delete;
    l_background& operator=(const l_background&) = delete;

    // Builds a newX by newY grid whose cell (x, y) holds the old cell
    // (x - shiftX, y - shiftY), clamped to the old grid, then replaces the
    // old grid with it.
    void rebuild(int newX, int newY, int shiftX, int shiftY, bool announceDestroy);
    // False, with a Warning, when a grid of count columns or rows cannot lose one.
    bool canTrim(int count) const;
    g_surface* reload(g_surface* surface);

    int m_numTilesX;
    int m_numTilesY;
    std::vector<l_backgroundTile> m_tiles;
    g_mesh* m_mesh;
    g_renderSystem* m_renderSystem;
    l_effectSystem* m_effectSystem;
};
