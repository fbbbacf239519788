#include "level/l_background.h"

#include <algorithm>
#include <cmath>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "level/l_levelFile.h"
#include "level/l_quad.h"

namespace
{
// The tile index holding coordinate v, as a float floor kept inside int range.
int tileIndexOf(float v)
{
    // Floor rather than a plain cast, which rounds toward zero: -1 must give tile -1, not 0. At
    // the other side of the edge, 255 gives 0 and 256 gives 1.
    float index = std::floor(v / (float)l_background::tileSize);
    // The negated test also catches NaN, which fails every comparison; casting it to int would be
    // undefined.
    if (!(index > -1.0e6f))
        return -1000000;
    if (index > 1.0e6f)
        return 1000000;
    return (int)index;
}
}

l_background::l_background()
    : m_numTilesX(0), m_numTilesY(0), m_mesh(nullptr), m_renderSystem(nullptr), m_effectSystem(nullptr)
{
}

l_background::~l_background()
{
    LOG_DEBUG("Destroying background in deconstructor");
    destroy();
}

// A zero count is accepted and gives an empty grid. The product is widened to long long before the
// limit test, so 100000 by 100000 is refused instead of overflowing an int.
bool l_background::create(int tilesX, int tilesY, g_renderSystem* renderSystem, l_effectSystem* effectSystem)
{
    LOG_DEBUG("Creating tiles for background.");
    // A grid beyond any level's size is a broken file, not a level.
    if (tilesX < 0 || tilesY < 0 || (long long)tilesX * tilesY > maxTiles || !renderSystem)
    {
        LOG_ERROR("Failed to create tiles for background.");
        return false;
    }
    m_tiles.assign((size_t)tilesX * tilesY, l_backgroundTile());
    m_numTilesX = tilesX;
    m_numTilesY = tilesY;
    m_renderSystem = renderSystem;
    m_effectSystem = effectSystem;

    LOG_DEBUG("Creating tile mesh for background.");
    m_mesh = renderSystem->createMesh(4, 2, 1);
    if (!m_mesh)
    {
        // The tiles and pointers set above stay until destroy; with a null mesh, render returns at
        // once.
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    l_setQuad(m_mesh, vector2((float)tileSize, (float)tileSize), 1.0f, 0, 1.0f);
    // Bone 0 rests at the origin, one unit long and pointing right. render keeps that length and
    // direction, so a tile is moved but never turned or stretched.
    m_mesh->setInitialBone(0, vector2(0.0f, 0.0f), vector2(1.0f, 0.0f));
    m_mesh->setTransformedBone(0, vector2(0.0f, 0.0f), vector2(1.0f, 0.0f));
    return true;
}

rect l_background::getBounds() const
{
    // The top left cell starts at (0, 0): a grid of 4 by 3 tiles spans 1024 by 768.
    return rect(0.0f, 0.0f, (float)(m_numTilesX * tileSize), (float)(m_numTilesY * tileSize));
}

const l_backgroundTile* l_background::getTile(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_numTilesX || y >= m_numTilesY)
        return nullptr;
    // Cells lie row by row: in a grid 4 wide, (1, 2) is at 2 * 4 + 1 = 9. The pointer holds only
    // until the grid is next rebuilt or destroyed.
    return &m_tiles[(size_t)y * m_numTilesX + x];
}

// The old maps are given back before the new ones load, so a failure does not restore them. If
// only the normal map fails, the result is false but the new surface map stays and the cell is
// still drawn.
bool l_background::changeTile(int x, int y, const char* surfaceFile, const char* normalFile)
{
    // Level files name cells by number, so a bad one must not write outside the grid.
    if (x < 0 || y < 0 || x >= m_numTilesX || y >= m_numTilesY || !m_renderSystem)
    {
        LOG_ERROR("Tile position outside the background.");
        return false;
    }
    l_backgroundTile& tile = m_tiles[(size_t)y * m_numTilesX + x];
    LOG_DEBUG("Freeing existing normal map for tile.");
    if (tile.normalMap)
        m_renderSystem->destroySurface(tile.normalMap);
    tile.normalMap = nullptr;
    LOG_DEBUG("Freeing existing surface map for tile.");
    if (tile.surfaceMap)
        m_renderSystem->destroySurface(tile.surfaceMap);
    tile.surfaceMap = nullptr;

    LOG_DEBUG("Loading surface map for tile.");
    tile.surfaceMap = m_renderSystem->createSurfaceFromFile(surfaceFile, 0);
    if (!tile.surfaceMap)
    {
        LOG_ERROR("Invalid surface map returned from render system.");
        return false;
    }
    LOG_DEBUG("Loading normal map for tile.");
    tile.normalMap = m_renderSystem->createSurfaceFromFile(normalFile, 0);
    if (!tile.normalMap)
    {
        LOG_ERROR("Invalid surface map returned from render system.");
        return false;
    }
    return true;
}

g_surface* l_background::reload(g_surface* surface)
{
    // Loading by the same name finds the shared surface and adds a reference.
    if (!surface)
        return nullptr;
    return m_renderSystem->createSurfaceFromFile(surface->getFileName(), 0);
}

// With 3 old columns, extendLeft asks for 4 with shiftX 1, and new columns 0 to 3 copy old 0, 0,
// 1, 2. trimLeft asks for 2 with shiftX -1, and they copy old 1 and 2.
void l_background::rebuild(int newX, int newY, int shiftX, int shiftY, bool announceDestroy)
{
    if (!m_renderSystem)
        return;
    // Filled beside the old grid, because getTile still reads the old cells and counts; those
    // change only at the end.
    std::vector<l_backgroundTile> tiles((size_t)newX * newY);
    for (int y = 0; y < newY; ++y)
        for (int x = 0; x < newX; ++x)
        {
            // The old tile the shift brings here; a new edge repeats the old
            // edge. Growing an empty grid finds none: the cells stay without maps.
            const l_backgroundTile* from = getTile(std::min(std::max(x - shiftX, 0), m_numTilesX - 1),
                                                   std::min(std::max(y - shiftY, 0), m_numTilesY - 1));
            if (!from)
                continue;
            // A repeated edge cell takes its own reference, since destroyTiles later gives back
            // one for each cell.
            tiles[(size_t)y * newX + x].surfaceMap = reload(from->surfaceMap);
            tiles[(size_t)y * newX + x].normalMap = reload(from->normalMap);
        }
    // The flag decides only this log line; the old tiles go either way.
    if (announceDestroy)
        LOG_DEBUG("Destroying tiles.");
    // Released only after the new cells hold their references, so a surface kept in the grid is
    // not dropped and loaded again in between.
    destroyTiles();
    m_tiles.swap(tiles);
    m_numTilesX = newX;
    m_numTilesY = newY;
}

bool l_background::canExtend(int newX, int newY) const
{
    // The level reader refuses a larger grid, so such a level would never load again.
    if ((long long)newX * newY <= l_levelFile::maxTiles)
        return true;
    LOG_WARNING("Background too large to extend.");
    return false;
}

void l_background::extendLeft()
{
    LOG_DEBUG("Extending background left.");
    if (canExtend(m_numTilesX + 1, m_numTilesY))
        rebuild(m_numTilesX + 1, m_numTilesY, 1, 0, true);
}

void l_background::extendRight()
{
    LOG_DEBUG("Extending background right.");
    if (canExtend(m_numTilesX + 1, m_numTilesY))
        rebuild(m_numTilesX + 1, m_numTilesY, 0, 0, true);
}

void l_background::extendUp()
{
    LOG_DEBUG("Extending background up.");
    if (canExtend(m_numTilesX, m_numTilesY + 1))
        rebuild(m_numTilesX, m_numTilesY + 1, 0, 1, true);
}

void l_background::extendDown()
{
    LOG_DEBUG("Extending background down.");
    if (canExtend(m_numTilesX, m_numTilesY + 1))
        rebuild(m_numTilesX, m_numTilesY + 1, 0, 0, false);
}

bool l_background::canTrim(int count) const
{
    // An empty grid is refused as well: a count of -1 would become a huge size in rebuild.
    if (count >= 2)
        return true;
    LOG_WARNING("Background too small to trim.");
    return false;
}

void l_background::trimLeft()
{
    LOG_DEBUG("Trimming background left.");
    if (canTrim(m_numTilesX))
        rebuild(m_numTilesX - 1, m_numTilesY, -1, 0, true);
}

void l_background::trimRight()
{
    LOG_DEBUG("Trimming background right.");
    if (canTrim(m_numTilesX))
        rebuild(m_numTilesX - 1, m_numTilesY, 0, 0, false);
}

void l_background::trimUp()
{
    LOG_DEBUG("Trimming background up.");
    if (canTrim(m_numTilesY))
        rebuild(m_numTilesX, m_numTilesY - 1, 0, -1, true);
}

void l_background::trimDown()
{
    LOG_DEBUG("Trimming background down.");
    if (canTrim(m_numTilesY))
        rebuild(m_numTilesX, m_numTilesY - 1, 0, 0, false);
}

l_tileRange l_background::getTileRange(const rect& view) const
{
    // The first tile is the one holding the view's left edge; the end is one
    // past the tile holding its right edge, so a tile starting exactly on the
    // edge is drawn too (edges touching count as overlapping).
    l_tileRange range;
    // A view from -100 to 700 covers tiles -1 to 2, clipped to first 0 and end 3. A view wholly
    // outside the grid gets an end no greater than its first, so render's loops do not run.
    range.firstX = std::max(tileIndexOf(view.minX), 0);
    range.endX = std::min(tileIndexOf(view.maxX) + 1, m_numTilesX);
    range.firstY = std::max(tileIndexOf(view.minY), 0);
    range.endY = std::min(tileIndexOf(view.maxY) + 1, m_numTilesY);
    return range;
}

void l_background::render(const rect& view)
{
    if (!m_mesh || !m_renderSystem)
        return;
    bool normalMaps = getConfigBool("normalMaps");
    l_tileRange range = getTileRange(view);
    for (int x = range.firstX; x < range.endX; ++x)
        for (int y = range.firstY; y < range.endY; ++y)
        {
            // Indexed without a check because getTileRange has already clipped to the grid.
            const l_backgroundTile& tile = m_tiles[(size_t)y * m_numTilesX + x];
            // A tile that never got its maps has nothing to show.
            if (!tile.surfaceMap)
                continue;
            // Level to view coordinates: with view.minX at 300, column 1 is drawn at 256 - 300 =
            // -44.
            vector2 corner((float)(x * tileSize) - view.minX, (float)(y * tileSize) - view.minY);
            m_mesh->setTransformedBone(0, corner, corner + vector2(1.0f, 0.0f));
            m_renderSystem->setTexture(tile.surfaceMap, "texture0");
            if (normalMaps)
                m_renderSystem->setTexture(tile.normalMap, "texture1");
            m_renderSystem->renderMesh(m_mesh, false, 0);
        }
}

// The column and row counts are left alone here. The caller must set them next, as rebuild and
// destroy do, because getTile and render rely on them matching m_tiles.
void l_background::destroyTiles()
{
    LOG_DEBUG("Destroying background tiles.");
    if (m_tiles.empty() || !m_renderSystem)
        return;
    for (l_backgroundTile& tile : m_tiles)
    {
        if (tile.normalMap)
            m_renderSystem->destroySurface(tile.normalMap);
        tile.normalMap = nullptr;
        if (tile.surfaceMap)
            m_renderSystem->destroySurface(tile.surfaceMap);
        tile.surfaceMap = nullptr;
    }
    // Swapping with an empty vector frees the memory too, which clear would not.
    std::vector<l_backgroundTile>().swap(m_tiles);
}

void l_background::destroy()
{
    LOG_DEBUG("Freeing tile mesh for background.");
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
    // Must come before m_renderSystem is cleared, or the surfaces could not be given back.
    destroyTiles();
    m_numTilesX = 0;
    m_numTilesY = 0;
    m_renderSystem = nullptr;
    m_effectSystem = nullptr;
}
