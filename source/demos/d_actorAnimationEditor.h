#pragma once

#include "demos/d_tool.h"
#include "maths/vector2.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

class g_mesh;
class g_surface;
class p_barrier;

// "Actor Animation Editor": poses the humanoid skeleton by dragging its
// particles, records the pose into one of 20 keyframes picked on a timeline,
// plays the result and reads and writes animation files.
class d_actorAnimationEditor : public d_tool
{
public:
    d_actorAnimationEditor();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    static const int frameCount = 20;

    // The first particle within pick range of the point (slot order), or -1.
    int particleAt(const vector2& point) const;
    // The first timeline point within pick range (frame order), or -1.
    static int timelineFrameAt(const vector2& point);
    bool playing() const;
    // Every particle put on the frame's pose, standing still.
    void poseAt(int frame);
    void lock(int particle, bool locked);
    // A fresh "default" on the skeleton where it stands: frame 0 enabled
    // with the current pose, particle 6 held.
    bool startAnimation();
    // R and F2: a new skeleton and a fresh animation; false (after the
    // Error and the exit) when the skeleton cannot be made.
    bool reset();
    // F3; false when the frame must end.
    bool open();
    void save();
    void stepPhysics(bool stillPulse);
    void draw();

    g_mesh* m_humanoidMesh;
    g_mesh* m_greenParticleMesh;
    g_mesh* m_redParticleMesh;
    g_mesh* m_backgroundMesh;
    g_surface* m_bodyMap;
    p_scene m_scene;
    p_skeleton* m_skeleton;
    p_skeleton::animation* m_animation;
    p_barrier* m_barriers[4];
    int m_grabbedParticle;
    int m_currentFrame;
};
