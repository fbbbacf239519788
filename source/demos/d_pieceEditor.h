#pragma once

#include <string>

#include "demos/d_tool.h"
#include "maths/vector2.h"

class g_mesh;
class g_surface;
class d_wordReader;

// What the barrier editor and the object editor share: one picture (surface
// map and normal map, the defaults or files the user picks) drawn from the
// view's top-left corner at its own size in pixels, lit by a light on the
// pointer, and the width and height their files hold. Screen pixels are
// therefore the picture's pixels, the unit of both files.
class d_pieceEditor : public d_tool
{
protected:
    // who names the tool in its log texts ("barrier editor").
    d_pieceEditor(const d_toolTexts& texts, const char* who);

    // The default maps and the quad at the surface map's size; false after
    // the one Error that names what failed.
    bool createPicture();
    // M (surface map) and N (normal map): the open dialog, then the chosen
    // file in place of the map; M also rebuilds the quad at the map's size,
    // chosen or cancelled. False when a load failed and the program ends.
    bool loadMapCommand(bool surface);
    // F2: the default maps again and the quad at their size; false when the
    // program ends.
    bool reloadDefaultMaps();
    // The quad over (0, 0) to (width, height); false when it cannot be made.
    bool rebuildMesh(int width, int height);

    // "width", "height", "surfaceMap" and "normalMap" with their values; each
    // map replaces the one held as soon as its name is read. Throws the
    // reader's messages or "Invalid surface returned from render system.".
    void readPicture(d_wordReader& reader);
    // The same four lines as a file holds them.
    std::string pictureText() const;
    // A map path with white space would split into two words for every
    // reader: false after a Warning.
    bool picturePathsSaveable() const;
    // Writes the whole text over path in one step; a Warning naming the path
    // when it fails, and the old file stays.
    bool writeFile(const c_string& path, const std::string& text) const;

    vector2 mousePosition() const;
    // "lightPos" becomes the pointer.
    void lightAtPointer();
    // Pass 2, the two maps and the quad.
    void drawPicture();

    void freeSurfaceMap();
    void freeNormalMap();
    void freeMesh();

    const std::string m_who;
    g_surface* m_surfaceMap;
    g_surface* m_normalMap;
    g_mesh* m_mesh;
    int m_width;
    int m_height;

private:
    bool loadDefaultMap(g_surface*& map, const char* key);
    bool meshAtMapSize(const char* failure);
};
