#pragma once

#include <vector>

#include "maths/rect.h"
#include "maths/vector2.h"

class p_barrier;
class p_joint;
class p_particle;
class p_scene;

// A group of particles and joints tested as a unit: bounds, an active flag, a
// per-step limit of solver passes and a collision group. The scene owns the
// particles and joints; the body keeps plain pointers to them.
class p_body
{
public:
    enum
    {
        groupNone = 0,
        groupPlayerProjectiles = 1,
        groupPlayerSkeleton = 2,
        groupZombieSkeletons = 3,
        groupObjects = 4,
        groupEnemyProjectiles = 5
    };

    p_body();
    ~p_body();

    bool create(p_scene* scene);
    void destroy();

    p_particle* addParticle(const vector2& position, float radius, float inverseMass, bool damaging, bool flesh);
    p_particle* addParticle(const vector2& position, const vector2& halfSize, float inverseMass, bool damaging,
                            bool flesh);
    p_joint* addJoint(p_particle* a, p_particle* b, float length, float stiffness, int type);
    // i and j index the body's own particle list.
    p_joint* addJointByIndex(int i, int j, float length, float stiffness, int type);

    const std::vector<p_particle*>& getParticles() const { return m_particles; }
    const std::vector<p_joint*>& getJoints() const { return m_joints; }
    p_scene* getScene() const { return m_scene; }

    void setActive(bool active);
    // Set and, when there is a pass limit, below it this step.
    bool isActive() const { return m_active && (m_passLimit == -1 || m_passCounter < m_passLimit); }
    // Moves the whole body without giving it any velocity.
    void translate(const vector2& offset);
    void setMaxIterations(int passLimit) { m_passLimit = passLimit; }
    void setCollisionGroup(int group) { m_group = group; }
    int getCollisionGroup() const { return m_group; }
    const rect& getBounds() const { return m_bounds; }
    void resetIterations() { m_passCounter = 0; }
    void nextIteration() { ++m_passCounter; }
    void updateBounds();
    // The bounds grown to the particles as they stand now, since joints and
    // collisions move them past the bounds during the solver passes: one box
    // for the barrier-colliding particles (the barriers to resolve against),
    // one for all of them (resolveBody does nothing with a body whose bounds
    // it misses). NaN edges are left out; with nothing left a box is empty.
    void getReach(rect& barrierReach, rect& particleReach) const;
    bool overlapsBody(const p_body* other) const;
    bool overlapsBarrier(const p_barrier* barrier) const;
    // Whether bodies of these two groups interact at all.
    static bool groupsCollide(int groupA, int groupB);
    // The one group a group meets (1 and 3, 2 and 5), or -1.
    static int partnerGroup(int group);

    void collideBody(p_body* other);
    // True when some pair of particles overlapped and was pushed apart.
    bool resolveBody(p_body* other);
    void collideBarrier(p_barrier* barrier);
    void resolveBarrier(p_barrier* barrier);

private:
    bool accepts(const p_particle* p, const p_particle* q, const p_body* other) const;

    p_scene* m_scene;
    std::vector<p_particle*> m_particles;
    std::vector<p_joint*> m_joints;
    rect m_bounds;
    bool m_active;
    int m_passLimit;
    int m_passCounter;
    int m_group;
};
