#pragma once

#include <memory>
#include <vector>

#include "maths/rect.h"
#include "maths/vector2.h"
#include "physics/p_barrierTree.h"
#include "physics/p_pairIndex.h"

class c_timer;
class p_barrier;
class p_body;
class p_joint;
class p_particle;
class p_skeleton;

// The physics world: the only factory and owner of particles, joints, bodies,
// skeletons and barriers, and the place where one step per frame runs. Lists
// keep creation order, which decides who of two touching objects goes first.
class p_scene
{
public:
    p_scene();
    ~p_scene();

    // Maximum tree depth 8 with useTree, else 0 (the root lists every barrier).
    bool create(bool useTree, const vector2& gravity, float drag, int iterations, const rect& bounds);
    void destroy();

    p_particle* createParticle(const vector2& position, float radius, float inverseMass, bool damaging, bool flesh);
    p_particle* createParticle(const vector2& position, const vector2& halfSize, float inverseMass, bool damaging,
                               bool flesh);
    p_joint* createJoint(p_particle* a, p_particle* b, float length, float stiffness, int type);
    p_body* createBody();
    p_skeleton* createSkeleton(const char* skeletonFile, vector2 scale);
    p_barrier* createBarrier(const vector2& a, const vector2& b, float friction, float bounciness);

    void destroyParticle(p_particle* particle);
    void destroyJoint(p_joint* joint);
    void destroyBody(p_body* body);
    void destroySkeleton(p_skeleton* skeleton);
    void destroyBarrier(p_barrier* barrier);

    // One step at the timer's frame time.
    void update(c_timer* timer);
    // True when some barrier crosses the segment from-to.
    bool isLineBlocked(vector2 from, vector2 to) const;

    void setIntegrationEnabled(bool on) { m_integrate = on; }
    bool isIntegrationEnabled() const { return m_integrate; }
    void setJointsEnabled(bool on) { m_solveJoints = on; }
    bool isJointsEnabled() const { return m_solveJoints; }

    const std::vector<std::unique_ptr<p_particle>>& getParticles() const { return m_particles; }
    const std::vector<std::unique_ptr<p_joint>>& getJoints() const { return m_joints; }
    const std::vector<std::unique_ptr<p_body>>& getBodies() const { return m_bodies; }
    const std::vector<std::unique_ptr<p_skeleton>>& getSkeletons() const { return m_skeletons; }
    const p_barrierTree& getBarrierTree() const { return m_barrierTree; }
    const vector2& getGravity() const { return m_gravity; }
    float getDrag() const { return m_drag; }
    int getIterations() const { return m_iterations; }
    float getLastFrameTime() const { return m_lastFrameTime; }

private:
    // The stages of one step, in the order update runs them.
    void startStep();
    void integrateParticles(float ratio, float dtSquared);
    void sweepBarriers();
    void collideBodies();
    // One relaxation pass: joints, then contacts, body by body.
    void relaxPass(float dt);
    void resolveBody(size_t index);

    std::vector<std::unique_ptr<p_particle>> m_particles;
    std::vector<std::unique_ptr<p_joint>> m_joints;
    std::vector<std::unique_ptr<p_body>> m_bodies;
    std::vector<std::unique_ptr<p_skeleton>> m_skeletons;
    p_barrierTree m_barrierTree;
    float m_lastFrameTime;
    vector2 m_gravity;
    float m_drag;
    int m_iterations;
    bool m_integrate;
    bool m_solveJoints;
    // Set by create until the first step.
    bool m_firstStep;
    // Only groups 1 and 3, and 2 and 5, meet; the pair phases ask this for
    // the later bodies of the partner group a box reaches (kept between
    // steps, so no allocation).
    p_pairIndex m_pairIndex;
};
