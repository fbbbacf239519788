/*
 * Holds the picture behind an editing tool, a surface map, a normal map and a quad, and converts
 * it to and from the four lines that describe it in a file. Loading or resetting the surface map
 * ends in meshAtMapSize(), which rebuilds the quad and then records the size. readPicture()
 * instead takes the size from the file and leaves the quad as it was, so its caller has to follow
 * with rebuildMesh(). Failures are reported in three ways: createPicture() returns false, the map
 * commands also end the program, and readPicture() throws.
 */
#include "demos/d_pieceEditor.h"

#include <cctype>

#include "core/c_application.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_string.h"
#include "core/c_main.h"
#include "demos/d_wordReader.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "input/i_state.h"
#include "maths/rect.h"
#include "platform/pf_folders.h"

namespace
{
const char* const noSurface = "Invalid surface returned from render system.";
const char* const noRectangle = "Failed to create rectangular mesh.";
const uint32_t opaqueWhite = 0xFFFFFFFFu;
}

d_pieceEditor::d_pieceEditor(const d_toolTexts& texts, const char* who)
    : d_tool(texts), m_who(who), m_surfaceMap(nullptr), m_normalMap(nullptr), m_mesh(nullptr), m_width(0),
      m_height(0)
{
}

bool d_pieceEditor::createPicture()
{
    LOG_DEBUG("Loading surface map for " + m_who + ".");
    m_surfaceMap = m_renderSystem->createSurfaceFromFile(getConfigString("surf_organoWebSurfaceMap").c_str(), 0);
    if (!m_surfaceMap)
    {
        LOG_ERROR(noSurface);
        return false;
    }
    LOG_DEBUG("Loading normal map for " + m_who + ".");
    m_normalMap = m_renderSystem->createSurfaceFromFile(getConfigString("surf_organoWebNormalMap").c_str(), 0);
    if (!m_normalMap)
    {
        LOG_ERROR(noSurface);
        return false;
    }
    LOG_DEBUG("Creating surface map mesh for " + m_who + ".");
    return meshAtMapSize(noRectangle);
}

bool d_pieceEditor::loadMapCommand(bool surface)
{
    LOG_DEBUG(surface ? "Loading surface map." : "Loading normal map.");
    c_string path;
    if (askOpen(path, surface ? "Load Surface Map" : "Load Normal Map", "All Files (*.*)", "*.*"))
    {
        // A reference to the member itself, so the assignment below replaces the map the editor
        // holds and not a local copy of the pointer.
        g_surface*& map = surface ? m_surfaceMap : m_normalMap;
        if (map)
            m_renderSystem->destroySurface(map);
        map = m_renderSystem->createSurfaceFromFile(path.c_str(), 0);
        // The former map is already destroyed here, so there is no picture to fall back on and the
        // program ends.
        if (!map)
        {
            LOG_ERROR(surface ? "Failed to load surface map." : "Failed to load normal map.");
            mainApp->exit();
            return false;
        }
    }
    else
        LOG_WARNING("Failed to get open file dialog.");
    // The quad follows the surface map's size alone, so a new normal map needs no rebuild.
    if (!surface)
        return true;
    LOG_DEBUG("Recreating surface map mesh for " + m_who + ".");
    // Reached after a cancelled dialog too; width and height then return to the map's image size,
    // even if a file had set others.
    if (!meshAtMapSize(noRectangle))
    {
        mainApp->exit();
        return false;
    }
    return true;
}

bool d_pieceEditor::reloadDefaultMaps()
{
    LOG_DEBUG("Reloading surface map for " + m_who + ".");
    if (!loadDefaultMap(m_surfaceMap, "surf_organoWebSurfaceMap"))
        return false;
    LOG_DEBUG("Reloading normal map for " + m_who + ".");
    if (!loadDefaultMap(m_normalMap, "surf_organoWebNormalMap"))
        return false;
    LOG_DEBUG("Recreating surface map mesh for " + m_who + ".");
    if (!meshAtMapSize(noRectangle))
    {
        mainApp->exit();
        return false;
    }
    return true;
}

// Takes the map by reference so that the member receives the new surface. On failure the member is
// left null and the program is told to exit.
bool d_pieceEditor::loadDefaultMap(g_surface*& map, const char* key)
{
    if (map)
        m_renderSystem->destroySurface(map);
    map = m_renderSystem->createSurfaceFromFile(getConfigString(key).c_str(), 0);
    if (map)
        return true;
    LOG_ERROR(noSurface);
    mainApp->exit();
    return false;
}

// The picture's own size, not its texture's: the quality setting may have
// scaled the texture, and the files must not depend on the machine.
bool d_pieceEditor::meshAtMapSize(const char* failure)
{
    // Without a surface map the size falls to 0 by 0 instead of reading through a null pointer.
    int width = m_surfaceMap ? m_surfaceMap->getImageWidth() : 0;
    int height = m_surfaceMap ? m_surfaceMap->getImageHeight() : 0;
    if (!rebuildMesh(width, height))
    {
        LOG_ERROR(failure);
        return false;
    }
    // Stored after the quad exists, so a failed rebuild leaves the former width and height in
    // place.
    m_width = width;
    m_height = height;
    return true;
}

// Gives the old quad back before m_mesh is overwritten, which would otherwise lose it. m_width and
// m_height are not touched; callers keep them in step.
bool d_pieceEditor::rebuildMesh(int width, int height)
{
    freeMesh();
    m_mesh = g_createRectangleMesh(m_renderSystem, rect(0.0f, 0.0f, float(width), float(height)), opaqueWhite);
    return m_mesh != nullptr;
}

// The words must come in the order pictureText() writes them. A throw partway leaves the earlier
// values changed: if the normal map fails, the new size and surface map already stand.
void d_pieceEditor::readPicture(d_wordReader& reader)
{
    reader.expect("width");
    m_width = reader.integer();
    reader.expect("height");
    m_height = reader.integer();
    reader.expect("surfaceMap");
    std::string surfacePath = reader.value();
    if (m_surfaceMap)
        m_renderSystem->destroySurface(m_surfaceMap);
    m_surfaceMap = m_renderSystem->createSurfaceFromFile(surfacePath.c_str(), 0);
    if (!m_surfaceMap)
        throw std::string(noSurface);
    reader.expect("normalMap");
    std::string normalPath = reader.value();
    if (m_normalMap)
        m_renderSystem->destroySurface(m_normalMap);
    m_normalMap = m_renderSystem->createSurfaceFromFile(normalPath.c_str(), 0);
    if (!m_normalMap)
        throw std::string(noSurface);
}

// Reads both maps' file names, so both must be loaded. A 512 by 256 picture begins with "width
// 512" and "height 256", one pair to a line; a change of order here needs the same change in
// readPicture().
std::string d_pieceEditor::pictureText() const
{
    return "width " + std::to_string(m_width) + "\n" + "height " + std::to_string(m_height) + "\n" +
           "surfaceMap " + m_surfaceMap->getFileName() + "\n" + "normalMap " + m_normalMap->getFileName() + "\n";
}

bool d_pieceEditor::picturePathsSaveable() const
{
    // Stops at the first unsuitable path, so one warning is logged even when both maps have one.
    for (const g_surface* map : {m_surfaceMap, m_normalMap})
    {
        if (!isFileWord(map->getFileName()))
        {
            LOG_WARNING(std::string("Cannot save a map path that holds white space: ") + map->getFileName());
            return false;
        }
    }
    return true;
}

bool d_pieceEditor::writeFile(const c_string& path, const std::string& text) const
{
    if (pf_writeFileReplacing(path.c_str(), text))
        return true;
    LOG_WARNING(std::string("Failed to open save file. ") + path.c_str());
    return false;
}

vector2 d_pieceEditor::mousePosition() const
{
    int x, y;
    m_inputState->getMousePosition(x, y);
    return vector2(static_cast<float>(x), static_cast<float>(y));
}

void d_pieceEditor::lightAtPointer()
{
    vector2 p = mousePosition();
    const float position[2] = {p.x, p.y};
    m_effect->setFloatArray("lightPos", position, 2);
}

void d_pieceEditor::drawPicture()
{
    m_renderSystem->setPass(2);
    m_renderSystem->setTexture(m_surfaceMap, "texture0");
    m_renderSystem->setTexture(m_normalMap, "texture1");
    m_renderSystem->renderMesh(m_mesh, false, 0);
}

void d_pieceEditor::freeSurfaceMap()
{
    // The joined text is a temporary that lives until this statement ends, long enough for the
    // call but not for a pointer kept after it.
    giveBack(m_surfaceMap, ("Freeing surface map for " + m_who + ".").c_str());
}

void d_pieceEditor::freeNormalMap()
{
    giveBack(m_normalMap, ("Freeing normal map for " + m_who + ".").c_str());
}

void d_pieceEditor::freeMesh()
{
    giveBack(m_mesh, ("Destroying surface map mesh for " + m_who + ".").c_str());
}
