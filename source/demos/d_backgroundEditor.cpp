/*
 * Edits the grid of background tiles of a level, where each tile has a surface map and a normal
 * map. The tool holds one current pair of maps: a middle click chooses it, the preview shows it,
 * and a right click lays it on the tile under the pointer. The arrow keys with a modifier grow or
 * shrink the grid, and the view is shifted so the picture stays put. Level, scene and scroll are
 * shared with d_levelTool, whose steps these methods fill in, and the current pair must be loaded
 * before any tile is covered.
 */
#include "demos/d_backgroundEditor.h"

#include <cmath>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "maths/rect.h"

namespace
{
const d_toolTexts texts = {"Background Editor", "effect_backgroundEditor", "Creating background editor effect.",
                           "Creating the default font for background editor.",
                           "Destroying default font for background editor.",
                           "Freeing custom effect for background editor.", 550, 430,
                           {"F2 = New", "F3 = Load", "S = Save", "Escape = Exit", "Arrow Keys = Scroll",
                            "Shift + Arrow Keys = Add Squares", "Control + Arrow Keys = Remove Squares",
                            "Right Click = Place Tile", "Middle Click = Load Tile"}};
const d_levelToolTexts levelTexts = {"Creating physics scene.", "Creating level for background editor.",
                                     "Destroying level.", "Failed to load level for background editor."};
const d_levelToolRules rules = {false, true, true, false, true, false, true, false, true};

const int layerPass = 2;
// Width and height of a tile in world units, used both to find the clicked tile and to shift the
// view; it has to match the tile size of the level.
const float tileSize = 256.0f;
}

d_backgroundEditor::d_backgroundEditor()
    : d_levelTool(texts, levelTexts, rules), m_preview(nullptr), m_surfaceMap(nullptr), m_normalMap(nullptr)
{
}

// The steps build on each other: makeLevel hands the effect and the scene to the level, and
// coverFirstTile takes its file names from the loaded maps.
bool d_backgroundEditor::customSetup()
{
    if (!createEffectAndFont() || !loadDefaultMaps())
        return false;
    LOG_DEBUG("Creating preview mesh for background editor.");
    m_preview = g_createRectangleMesh(m_renderSystem, rect(700, 0, 800, 100), 0xFFFFFFFF);
    if (!m_preview)
        return false;
    if (!createScene() || !createLevel() || !coverFirstTile())
        return false;
    setupMainLight();
    // Starts the view one tile to the left of and above the grid, which leaves an empty margin
    // around the first tile.
    m_scroll = vector2(-256, -256);
    return true;
}

// Overwrites both pointers without freeing them, so the caller must hold no maps: set-up has none
// yet and newLevel calls freeMaps first.
bool d_backgroundEditor::loadDefaultMaps()
{
    LOG_DEBUG("Loading default surface map for background editor.");
    m_surfaceMap = m_renderSystem->createSurfaceFromFile(getConfigString("surf_organoWebSurfaceMap").c_str(), 0);
    if (!m_surfaceMap)
    {
        LOG_ERROR("Invalid surface returned from render system.");
        return false;
    }
    LOG_DEBUG("Loading default normal map for background editor.");
    m_normalMap = m_renderSystem->createSurfaceFromFile(getConfigString("surf_organoWebNormalMap").c_str(), 0);
    if (!m_normalMap)
    {
        LOG_ERROR("Invalid surface returned from render system.");
        return false;
    }
    return true;
}

// Clears each pointer after freeing it, so it can run again, or after only one map was loaded,
// without destroying a surface twice.
void d_backgroundEditor::freeMaps()
{
    LOG_DEBUG("Destroying normal map for background editor.");
    if (m_normalMap)
        m_renderSystem->destroySurface(m_normalMap);
    m_normalMap = nullptr;
    LOG_DEBUG("Destroying surface map for background editor.");
    if (m_surfaceMap)
        m_renderSystem->destroySurface(m_surfaceMap);
    m_surfaceMap = nullptr;
}

// One tile is the smallest grid this tool works with; it has no maps of its own until
// coverFirstTile gives it the current pair.
bool d_backgroundEditor::makeLevel()
{
    return m_level.create(1, 1, m_renderSystem, &m_scene, m_timer, m_effect);
}

// The level takes file names, not surfaces, so the tool's own pair can later be replaced without
// touching tiles already laid.
bool d_backgroundEditor::coverFirstTile()
{
    LOG_DEBUG("Loading background tiles for background editor.");
    if (!m_level.changeBackgroundTile(0, 0, m_surfaceMap->getFileName(), m_normalMap->getFileName()))
    {
        LOG_ERROR("Failed to load background tiles.");
        return false;
    }
    return true;
}

// The level goes before the scene because it was created with a pointer to it. A pair chosen by
// middle click is dropped too, and the defaults return.
bool d_backgroundEditor::newLevel()
{
    LOG_DEBUG("Destroying level.");
    m_level.destroy();
    m_scene.destroy();
    // Each step needs the one before; the tool cannot go on without them.
    if (!createScene())
    {
        mainApp->exit();
        return false;
    }
    freeMaps();
    if (!loadDefaultMaps())
    {
        mainApp->exit();
        return false;
    }
    m_scroll = vector2(-256, -256);
    if (!createLevel() || !coverFirstTile())
    {
        mainApp->exit();
        return false;
    }
    return true;
}

// Returns false only when choosePair has asked the program to end. If both buttons are clicked in
// one frame, the paint still uses the old pair.
bool d_backgroundEditor::ownCommands()
{
    resize();
    if (clicked(i_state::buttonRight))
        paint();
    if (clicked(i_state::buttonMiddle) && !choosePair())
        return false;
    return true;
}

void d_backgroundEditor::resize()
{
    bool shift = held(keyLeftShift);
    bool control = held(keyLeftControl);
    // Equal means neither or both are held, and then nothing happens. Past this line exactly one
    // is held, so shift alone tells whether to extend or trim.
    if (shift == control)
        return;
    for (unsigned char key : {keyLeft, keyRight, keyUp, keyDown})
        if (released(key))
            extendOrTrim(key, shift);
    // Runs in each frame in which just one modifier is held, whether or not an arrow key was
    // released.
    fillBareTiles();
}

// The sizes are read before the change, both to guard the one-tile minimum and to measure
// afterwards what really changed.
void d_backgroundEditor::extendOrTrim(unsigned char key, bool extend)
{
    l_background* background = m_level.getBackground();
    int columns = background->getNumTilesX();
    int rows = background->getNumTilesY();
    bool horizontal = key == keyLeft || key == keyRight;
    // The grid never goes below one tile here.
    if (!extend && (horizontal ? columns : rows) <= 1)
        return;
    if (key == keyLeft)
        extend ? m_level.extendBackgroundLeft() : m_level.trimBackgroundLeft();
    else if (key == keyRight)
        extend ? m_level.extendBackgroundRight() : m_level.trimBackgroundRight();
    else if (key == keyUp)
        extend ? m_level.extendBackgroundUp() : m_level.trimBackgroundUp();
    else
        extend ? m_level.extendBackgroundDown() : m_level.trimBackgroundDown();
    // Tiles added or taken on the left or top move the rest by one tile; the
    // view moves with them so it keeps showing the same tiles.
    int change = horizontal ? background->getNumTilesX() - columns : background->getNumTilesY() - rows;
    // Growing on the left from 1 to 2 columns gives a change of 1, so a scroll of -256 becomes 0;
    // trimming back gives -1 and restores -256. Right and down need no shift, because the existing
    // tiles keep their places.
    if (key == keyLeft)
        m_scroll.x += tileSize * change;
    else if (key == keyUp)
        m_scroll.y += tileSize * change;
}

void d_backgroundEditor::fillBareTiles()
{
    // A grid grown from no column or row (a level another tool saved) has
    // nothing to copy: its new tiles take the current pair.
    l_background* background = m_level.getBackground();
    for (int y = 0; y < background->getNumTilesY(); ++y)
        for (int x = 0; x < background->getNumTilesX(); ++x)
        {
            const l_backgroundTile* tile = background->getTile(x, y);
            // One missing map is enough to replace the pair; tiles that have both keep what they
            // show.
            if (tile && (!tile->surfaceMap || !tile->normalMap))
                m_level.changeBackgroundTile(x, y, m_surfaceMap->getFileName(), m_normalMap->getFileName());
        }
}

// A click outside the grid is ignored.
void d_backgroundEditor::paint()
{
    vector2 world = pointerInWorld();
    // Rounding down matters left of the grid: x = -10 gives -0.04 and so column -1, which is
    // rejected, while a bare cast would give 0 and paint the first column. An x of 600 gives 2.34
    // and column 2.
    int column = static_cast<int>(std::floor(world.x / tileSize));
    int row = static_cast<int>(std::floor(world.y / tileSize));
    l_background* background = m_level.getBackground();
    if (column < 0 || row < 0 || column >= background->getNumTilesX() || row >= background->getNumTilesY())
        return;
    m_level.changeBackgroundTile(column, row, m_surfaceMap->getFileName(), m_normalMap->getFileName());
}

// Asks for the two maps one after the other, and cancelling either keeps that map, so half a pair
// can be changed. A surface map that fails to load ends the program before the second dialog
// opens.
bool d_backgroundEditor::choosePair()
{
    c_string path;
    LOG_DEBUG("Loading surface map.");
    if (askOpen(path, "Load Surface Map", "All Files (*.*)", "*.*"))
    {
        m_renderSystem->destroySurface(m_surfaceMap);
        m_surfaceMap = m_renderSystem->createSurfaceFromFile(path.c_str(), 0);
        if (!m_surfaceMap)
        {
            LOG_ERROR("Failed to load surface map.");
            mainApp->exit();
            return false;
        }
    }
    else
        LOG_WARNING("Failed to get open file dialog.");

    // The normal map is asked for even when the surface map was not chosen.
    LOG_DEBUG("Loading normal map.");
    if (askOpen(path, "Load Normal Map", "All Files (*.*)", "*.*"))
    {
        m_renderSystem->destroySurface(m_normalMap);
        m_normalMap = m_renderSystem->createSurfaceFromFile(path.c_str(), 0);
        if (!m_normalMap)
        {
            LOG_ERROR("Failed to load normal map.");
            mainApp->exit();
            return false;
        }
    }
    else
        LOG_WARNING("Failed to get open file dialog.");
    return true;
}

// Sets both textures itself before rendering, so the preview shows the pair the next right click
// will lay.
void d_backgroundEditor::drawOverlays()
{
    m_renderSystem->setPass(layerPass);
    m_renderSystem->setTexture(m_surfaceMap, "texture0");
    m_renderSystem->setTexture(m_normalMap, "texture1");
    m_renderSystem->renderMesh(m_preview, false, 0);
}

// The maps may already be gone here, when newLevel freed them and could not load the defaults;
// freeMaps allows for that.
void d_backgroundEditor::shutdownOwn()
{
    giveBack(m_preview, "Destroying preview mesh.");
    freeMaps();
}
