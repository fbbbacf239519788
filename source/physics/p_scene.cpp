#include "physics/p_scene.h"

#include <algorithm>

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "physics/p_barrier.h"
#include "physics/p_body.h"
#include "physics/p_collision.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
const int treeDepth = 8;
// The line-of-sight query box reaches this far past the two end points.
const float lineQueryMargin = 10.0f;

struct lineQuery
{
    vector2 from;
    vector2 to;
    bool blocked;
};

void sweepBarrierCallback(p_barrier* barrier, void* context)
{
    p_body* body = static_cast<p_body*>(context);
    if (body->overlapsBarrier(barrier))
        body->collideBarrier(barrier);
}

struct resolveQuery
{
    p_body* body;
    rect reach;
};

void resolveBarrierCallback(p_barrier* barrier, void* context)
{
    resolveQuery* query = static_cast<resolveQuery*>(context);
    if (query->reach.overlaps(barrier->getBounds()))
        query->body->resolveBarrier(barrier);
}

void lineCallback(p_barrier* barrier, void* context)
{
    lineQuery* query = static_cast<lineQuery*>(context);
    if (segmentsIntersect(query->from, query->to, barrier->getPointA(), barrier->getPointB()))
        query->blocked = true;
}

const c_factoryTexts particleTexts = {"Allocating memory for new particle.", "Unable to allocate particle memory.",
                                      "Creating particle.", "Failed to create new particle."};
const c_factoryTexts jointTexts = {"Allocating memory for new joint.", "Unable to allocate joint memory.",
                                   "Creating joint.", "Failed to create new joint."};
const c_factoryTexts bodyTexts = {"Allocating memory for new body.", "Unable to allocate body memory.",
                                  "Creating body.", "Failed to create new body."};
const c_factoryTexts skeletonTexts = {"Allocating memory for new skeleton.", "Unable to allocate skeleton memory.",
                                      nullptr, "Failed to create new skeleton."};
const c_factoryTexts barrierTexts = {"Allocating memory for new barrier.", "Unable to allocate barrier memory.",
                                     "Creating barrier.", "Failed to create new barrier."};

// An object found in its list is destroyed, freed and unlisted; false when
// the list does not hold it.
template <typename T> bool destroyListed(std::vector<std::unique_ptr<T>>& list, T* object)
{
    if (std::find_if(list.begin(), list.end(), [object](const std::unique_ptr<T>& held) {
            return held.get() == object;
        }) == list.end())
        return false;
    // Its destroy may give back other objects through the scene (a body its
    // joints and particles), so it is unlisted and freed only afterwards.
    object->destroy();
    c_removeOwned(list, object);
    return true;
}
}

p_scene::p_scene()
    : m_lastFrameTime(0.0f), m_drag(0.0f), m_iterations(0), m_integrate(true), m_solveJoints(true),
      m_firstStep(false)
{
}

p_scene::~p_scene()
{
    LOG_DEBUG("Destroying physics scene in deconstructor.");
    destroy();
}

bool p_scene::create(bool useTree, const vector2& gravity, float drag, int iterations, const rect& bounds)
{
    // A scene created again gives back what it still holds rather than leaking it.
    if (!m_particles.empty() || !m_joints.empty() || !m_bodies.empty() || !m_skeletons.empty() ||
        m_barrierTree.getRoot())
        destroy();
    std::vector<std::unique_ptr<p_particle>>().swap(m_particles);
    std::vector<std::unique_ptr<p_joint>>().swap(m_joints);
    std::vector<std::unique_ptr<p_body>>().swap(m_bodies);
    std::vector<std::unique_ptr<p_skeleton>>().swap(m_skeletons);

    LOG_DEBUG("Creating barrier tree.");
    if (!m_barrierTree.create(bounds, useTree ? treeDepth : 0))
    {
        LOG_ERROR("Failed to create barrier tree for physics scene.");
        return false;
    }
    // No step ran yet: the first one takes its own frame time as the last,
    // so velocities given before it keep their size.
    m_lastFrameTime = 0.0f;
    m_firstStep = true;
    m_gravity = gravity;
    m_drag = drag;
    m_iterations = iterations;
    m_integrate = true;
    m_solveJoints = true;
    return true;
}

void p_scene::destroy()
{
    LOG_DEBUG("Destroying managed bodies.");
    // Bodies destroy their joints and particles through this scene, which
    // looks each one up in the lists, so the list of bodies is walked as is
    // and each body freed in its place.
    for (std::unique_ptr<p_body>& body : m_bodies)
    {
        body->destroy();
        body.reset();
    }
    m_bodies.clear();

    LOG_DEBUG("Destroying managed particles.");
    for (std::unique_ptr<p_particle>& particle : m_particles)
    {
        particle->destroy();
        particle.reset();
    }
    m_particles.clear();

    LOG_DEBUG("Destroying managed joints.");
    for (std::unique_ptr<p_joint>& joint : m_joints)
    {
        joint->destroy();
        joint.reset();
    }
    m_joints.clear();

    LOG_DEBUG("Destroying managed skeletons.");
    for (std::unique_ptr<p_skeleton>& skeleton : m_skeletons)
    {
        // Its body went with the bodies above.
        skeleton->forgetBody();
        skeleton->destroy();
        skeleton.reset();
    }
    m_skeletons.clear();

    LOG_DEBUG("Destroying managed barrier tree.");
    m_barrierTree.destroy();

    m_lastFrameTime = 0.0f;
    m_firstStep = false;
    m_gravity = vector2(0.0f, 0.0f);
    m_drag = 0.0f;
    m_iterations = 0;
    m_integrate = true;
    m_solveJoints = true;
}

p_particle* p_scene::createParticle(const vector2& position, float radius, float inverseMass, bool damaging,
                                    bool flesh)
{
    // A circle is the particle whose two half sizes are equal.
    return createParticle(position, vector2(radius, radius), inverseMass, damaging, flesh);
}

p_particle* p_scene::createParticle(const vector2& position, const vector2& halfSize, float inverseMass,
                                    bool damaging, bool flesh)
{
    return c_keepOwned(m_particles, c_makeOwned<p_particle>(particleTexts, C_LOG_SITE, [&](p_particle& particle) {
        return particle.create(position, halfSize, inverseMass, damaging, flesh);
    }));
}

p_joint* p_scene::createJoint(p_particle* a, p_particle* b, float length, float stiffness, int type)
{
    return c_keepOwned(m_joints, c_makeOwned<p_joint>(jointTexts, C_LOG_SITE, [&](p_joint& joint) {
        return joint.create(a, b, length, stiffness, type);
    }));
}

p_body* p_scene::createBody()
{
    return c_keepOwned(m_bodies,
                       c_makeOwned<p_body>(bodyTexts, C_LOG_SITE, [this](p_body& body) { return body.create(this); }));
}

p_skeleton* p_scene::createSkeleton(const char* skeletonFile, vector2 scale)
{
    return c_keepOwned(m_skeletons, c_makeOwned<p_skeleton>(skeletonTexts, C_LOG_SITE, [&](p_skeleton& skeleton) {
        return skeleton.create(this, skeletonFile, scale);
    }, [](p_skeleton& skeleton) { skeleton.destroy(); }));
}

p_barrier* p_scene::createBarrier(const vector2& a, const vector2& b, float friction, float bounciness)
{
    // Barriers are kept by the tree, not in a list.
    p_barrier* barrier = c_makeOwned<p_barrier>(barrierTexts, C_LOG_SITE, [&](p_barrier& made) {
        return made.create(a, b, friction, bounciness, &m_barrierTree);
    }).release();
    if (barrier)
        m_barrierTree.addBarrier(barrier);
    return barrier;
}

void p_scene::destroyParticle(p_particle* particle)
{
    if (!particle)
    {
        LOG_WARNING("Attempt to destroy null particle.");
        return;
    }
    LOG_DEBUG("Destroying particle.");
    if (!destroyListed(m_particles, particle))
        LOG_WARNING("Could not locate particle in managed list.");
}

void p_scene::destroyJoint(p_joint* joint)
{
    if (!joint)
    {
        LOG_WARNING("Attempt to destroy null joint.");
        return;
    }
    LOG_DEBUG("Destroying joint.");
    if (!destroyListed(m_joints, joint))
        LOG_WARNING("Could not locate joint in managed list.");
}

void p_scene::destroyBody(p_body* body)
{
    if (!body)
    {
        LOG_WARNING("Attempt to destroy null body.");
        return;
    }
    LOG_DEBUG("Destroying body.");
    if (!destroyListed(m_bodies, body))
        LOG_WARNING("Could not locate body in managed list.");
}

void p_scene::destroySkeleton(p_skeleton* skeleton)
{
    if (!skeleton)
    {
        LOG_WARNING("Attempt to destroy null skeleton.");
        return;
    }
    LOG_DEBUG("Destroying skeleton.");
    if (!destroyListed(m_skeletons, skeleton))
        LOG_WARNING("Could not locate skeleton in managed list.");
}

void p_scene::destroyBarrier(p_barrier* barrier)
{
    if (!barrier)
    {
        LOG_WARNING("Attempt to destroy null barrier.");
        return;
    }
    LOG_DEBUG("Destroying barrier.");
    m_barrierTree.removeBarrier(barrier, true);
}

void p_scene::update(c_timer* timer)
{
    float dt = timer ? static_cast<float>(timer->getFrameTime()) : 0.0f;
    if (m_firstStep)
    {
        m_lastFrameTime = dt;
        m_firstStep = false;
    }
    // Time-corrected Verlet: x' = x + (x - x_prev) * (dt / dt_prev) + a * dt^2.
    float ratio = m_lastFrameTime != 0.0f ? dt / m_lastFrameTime : 0.0f;
    float dtSquared = dt * dt;
    m_lastFrameTime = dt;

    startStep();
    if (m_integrate)
        integrateParticles(ratio, dtSquared);
    for (const std::unique_ptr<p_skeleton>& skeleton : m_skeletons)
        skeleton->updateAnimations(timer);
    sweepBarriers();
    collideBodies();
    for (int pass = 0; pass < m_iterations; ++pass)
        relaxPass(dt);
}

void p_scene::startStep()
{
    for (const std::unique_ptr<p_particle>& particle : m_particles)
    {
        particle->resetFrameFlags();
        particle->markStepStart();
    }
    for (const std::unique_ptr<p_body>& body : m_bodies)
        body->resetIterations();
}

void p_scene::integrateParticles(float ratio, float dtSquared)
{
    for (const std::unique_ptr<p_particle>& particle : m_particles)
    {
        if (!particle->isActive())
            continue;
        if (particle->isAffectedByDrag())
        {
            // A force against the motion growing with speed, and a constant one:
            // F = -v - drag * v / |v|.
            vector2 v = particle->getVelocity();
            particle->addForce(-v);
            particle->addForce((-v).normalized() * m_drag);
        }
        if (particle->isAffectedByGravity())
            particle->addAcceleration(m_gravity);
        particle->integrate(ratio, dtSquared);
    }
}

void p_scene::sweepBarriers()
{
    for (const std::unique_ptr<p_body>& body : m_bodies)
        if (body->isActive())
            body->updateBounds();

    m_barrierTree.updateJoins();
    for (const std::unique_ptr<p_body>& body : m_bodies)
        if (body->isActive())
            m_barrierTree.query(body->getBounds(), sweepBarrierCallback, body.get());
}

void p_scene::collideBodies()
{
    // Every later body j of the group that can meet body i's and whose bounds
    // overlap, in list order; other pairs never collide.
    m_pairIndex.build(m_bodies);
    for (size_t i = 0; i < m_bodies.size(); ++i)
    {
        p_body* a = m_bodies[i].get();
        if (!a->isActive())
            continue;
        const std::vector<size_t>& partners = m_pairIndex.find(m_bodies, i, i, a->getBounds());
        for (size_t k = 0; k < partners.size(); ++k)
        {
            p_body* b = m_bodies[partners[k]].get();
            if (b->isActive() && a->overlapsBody(b))
                a->collideBody(b);
        }
    }
}

void p_scene::relaxPass(float dt)
{
    if (m_solveJoints)
        for (const std::unique_ptr<p_joint>& joint : m_joints)
            if (joint->isActive())
                joint->update(dt);

    for (size_t i = 0; i < m_bodies.size(); ++i)
        if (m_bodies[i]->isActive())
            resolveBody(i);

    for (const std::unique_ptr<p_body>& body : m_bodies)
        if (body->isActive())
            body->nextIteration();
}

void p_scene::resolveBody(size_t i)
{
    p_body* a = m_bodies[i].get();
    // Every later active partner, in list order. Only those whose bounds
    // body i's particles reach can be touched, and the reach changes only
    // when a pair is pushed apart: then the partners after that one are
    // looked up again.
    rect barrierReach, particleReach;
    a->getReach(barrierReach, particleReach);
    size_t after = i;
    for (bool again = true; again;)
    {
        again = false;
        const std::vector<size_t>& partners = m_pairIndex.find(m_bodies, i, after, particleReach);
        for (size_t k = 0; k < partners.size(); ++k)
        {
            p_body* b = m_bodies[partners[k]].get();
            if (b->isActive() && a->resolveBody(b))
            {
                after = partners[k];
                a->getReach(barrierReach, particleReach);
                again = true;
                break;
            }
        }
    }
    // Barriers the particles reach where they stand in this pass, so a
    // particle a joint pulled past the bounds is still held back.
    resolveQuery query;
    query.body = a;
    query.reach = barrierReach;
    m_barrierTree.query(query.reach, resolveBarrierCallback, &query);
}

bool p_scene::isLineBlocked(vector2 from, vector2 to) const
{
    lineQuery query;
    query.from = from;
    query.to = to;
    query.blocked = false;
    rect box;
    box.setFromPoints(from, to);
    m_barrierTree.query(box.expanded(lineQueryMargin), lineCallback, &query);
    return query.blocked;
}
