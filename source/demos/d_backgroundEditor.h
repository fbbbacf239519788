#pragma once

#include "demos/d_levelTool.h"

class g_mesh;
class g_surface;

// "Background Editor": edits a level's grid of 256-pixel background tiles.
// It keeps a current pair of maps, shown at the top right, paints it onto
// the tile under the pointer, and grows and shrinks the grid by whole
// columns and rows on each side.
class d_backgroundEditor : public d_levelTool
{
public:
    d_backgroundEditor();

protected:
    bool customSetup() override;
    bool makeLevel() override;
    bool newLevel() override;
    bool ownCommands() override;
    void drawOverlays() override;
    void shutdownOwn() override;

private:
    bool loadDefaultMaps();
    void freeMaps();
    bool coverFirstTile();
    void resize();
    void extendOrTrim(unsigned char key, bool extend);
    void fillBareTiles();
    void paint();
    bool choosePair();

    g_mesh* m_preview;
    g_surface* m_surfaceMap;
    g_surface* m_normalMap;
};
