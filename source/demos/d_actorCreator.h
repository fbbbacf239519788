#pragma once

#include "demos/d_tool.h"
#include "level/l_actorBuild.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

class g_mesh;
class g_surface;

// "Actor Creator": picks a character's gender, weight, height and maps over
// a live preview and writes them as an actor file.
class d_actorCreator : public d_tool
{
public:
    d_actorCreator();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    // The skeleton and its "default" animation, as set-up and F2 make them;
    // false after the one Error.
    bool createSkeleton();
    bool loadMap(g_surface*& map, const char* file, const char* failure);
    // The skeleton, the default maps and the build a new actor starts from,
    // as set-up and F2 make them; false after the one Error.
    bool startFresh();
    // F2; false when the frame must end.
    bool newActor();
    void clickSelectors();
    // A, B and N; false when the frame must end.
    bool loadAnimation();
    bool chooseMap(bool body);
    void face(bool left);
    void save();
    // F3; false when the frame must end.
    bool open();
    void draw();

    g_mesh* m_actorMesh;
    g_mesh* m_selectorMesh;
    g_mesh* m_backgroundMesh;
    l_actorBuild m_build;
    p_scene m_scene;
    p_skeleton* m_skeleton;
    p_skeleton::animation* m_defaultAnimation;
    bool m_animationFacingLeft;
    bool m_facingLeft;
    bool m_meshLoaded;
    g_surface* m_bodyMap;
    g_surface* m_normalMap;
};
