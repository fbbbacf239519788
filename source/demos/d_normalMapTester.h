#pragma once

#include "demos/d_tool.h"
#include "maths/vector2.h"

class g_mesh;
class g_surface;

// "Normal Map Tester": asks for a picture and its normal map and shows the
// picture lit through the map by a light on the pointer, with a bloom filter
// that Space turns on and off.
class d_normalMapTester : public d_tool
{
public:
    d_normalMapTester();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    bool loadChosenImage(g_surface*& image, const char* title);
    bool createTargets();
    void drawScene();
    void drawBloom();
    void drawTitle();
    void clear();

    g_surface* m_sourceImage;
    g_surface* m_normalMap;
    g_surface* m_bloomImage1;
    g_surface* m_bloomImage2;
    g_surface* m_bloomSceneImage;
    g_mesh* m_imageMesh;
    g_mesh* m_sceneMesh;
    vector2 m_lightPosition;
    bool m_bloom;
};
