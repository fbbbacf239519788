/*
 * Builds a jointed figure from a text file and moves it as a whole. create takes a body from the
 * scene, lets readSkeleton fill it with particles and joints, then switches the figure to ragdoll
 * mode. The slot arrays hold plain pointers to what the body made, so they are valid only while
 * that body lives, and destroy clears them after handing the body back to the scene. m_position is
 * a reference point kept beside the particles, which translate, setPosition and mirror work from.
 */
#include "physics/p_skeleton.h"

#include <fstream>

#include "core/c_logger.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_tokenReader.h"

p_skeleton::p_skeleton() : m_body(nullptr), m_ragdoll(false), m_scene(nullptr), m_mirrored(false)
{
    for (p_particle*& p : m_particles)
        p = nullptr;
    for (p_joint*& j : m_joints)
        j = nullptr;
}

p_skeleton::~p_skeleton()
{
    // destroy nulls m_scene, so a skeleton already destroyed through its scene does not give its
    // body back twice.
    if (m_scene)
    {
        LOG_DEBUG("Destroying skeleton in deconstructor.");
        destroy();
    }
    // Animations need no scene, so a skeleton never created may still hold some.
    m_animations.clear();
}

bool p_skeleton::create(p_scene* scene, const char* skeletonFile, vector2 scale)
{
    // Kept from the start, so a failed read can still give the body back.
    m_scene = scene;
    LOG_DEBUG("Creating skeleton body.");
    m_body = scene ? scene->createBody() : nullptr;
    if (!m_body)
    {
        LOG_ERROR("Failed to create skeleton body.");
        return false;
    }
    // readSkeleton reports failure by throwing string literals. Only const char* is caught here,
    // so an exception of another type would leave create.
    try
    {
        readSkeleton(skeletonFile, scale);
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        return false;
    }
    setRagdoll(true);
    m_animations.clear();
    m_scale = scale;
    m_position = vector2(0.0f, 0.0f);
    m_mirrored = false;
    return true;
}

// Expects null slots on entry, as the constructor and destroy leave them, because a filled slot
// counts as a duplicate.
void p_skeleton::readSkeleton(const char* skeletonFile, vector2 scale)
{
    LOG_DEBUG("Opening skeleton file.");
    std::ifstream in;
    // A null name leaves the stream closed and fails just like a file that cannot be opened.
    if (skeletonFile)
        in.open(skeletonFile);
    if (!in.is_open())
        throw "Failed to open skeleton file.";
    p_tokenReader reader(in, "Unexpected end of skeleton file.", "Number out of range in skeleton file.");

    for (int i = 0; i < particleCount; ++i)
    {
        reader.expect("particle", "Unexpected identifier. particle not found.");
        int slot = reader.nextInt();
        float x = reader.nextFloat();
        float y = reader.nextFloat();
        float radius = reader.nextFloat();
        float inverseMass = reader.nextFloat();
        if (slot < 0 || slot >= particleCount)
            throw "Particle slot out of range in skeleton file.";
        // With particleCount records, each in range and none repeated, every slot is filled once
        // the loop ends. The joint loops rely on this when they index m_particles without a null
        // check.
        if (m_particles[slot])
            throw "Particle slot given twice in skeleton file.";
        // The radius stays in unscaled units.
        m_particles[slot] = m_body->addParticle(vector2(x * scale.x, y * scale.y), radius, inverseMass, false, true);
        if (!m_particles[slot])
            throw "Failed to create skeleton particle.";
    }

    for (int i = 0; i < jointCount; ++i)
    {
        reader.expect("joint", "Unexpected identifier. joint not found.");
        int slot = reader.nextInt();
        int a = reader.nextInt();
        int b = reader.nextInt();
        if (slot < 0 || slot >= jointCount)
            throw "Joint slot out of range in skeleton file.";
        if (m_joints[slot])
            throw "Joint slot given twice in skeleton file.";
        if (a < 0 || a >= particleCount || b < 0 || b >= particleCount)
            throw "Joint particle out of range in skeleton file.";
        m_joints[slot] =
            m_body->addJoint(m_particles[a], m_particles[b], p_joint::currentDistance, p_joint::rigid, p_joint::typeFixed);
        if (!m_joints[slot])
            throw "Failed to create skeleton joint.";
    }

    for (int i = 0; i < flexCount; ++i)
    {
        reader.expect("flex", "Unexpected identifier. flex not found.");
        // One token after the keyword is skipped unused. Flex joints have no slot, so getJoint and
        // setRagdoll do not reach them.
        reader.next();
        int a = reader.nextInt();
        int b = reader.nextInt();
        float factor = reader.nextFloat();
        if (a < 0 || a >= particleCount || b < 0 || b >= particleCount)
            throw "Flex particle out of range in skeleton file.";
        // Keeps limbs from folding shut: only pushes apart below this length.
        float length = (scale.x + scale.y) * factor * 0.5f;
        // The length is the factor times the mean of both scales: scale (2, 4) and factor 10 give
        // 30.
        if (!m_body->addJoint(m_particles[a], m_particles[b], length, p_joint::rigid, p_joint::typeMinimum))
            throw "Failed to create skeleton flex joint.";
    }
}

void p_skeleton::destroy()
{
    if (m_body && m_scene)
        m_scene->destroyBody(m_body);
    m_body = nullptr;
    m_animations.clear();
    for (p_particle*& p : m_particles)
        p = nullptr;
    for (p_joint*& j : m_joints)
        j = nullptr;
    m_ragdoll = false;
    m_scene = nullptr;
    m_scale = vector2(0.0f, 0.0f);
    m_mirrored = false;
}

// Called by the scene once it has freed its bodies. Without it, destroy would pass a dangling
// pointer to destroyBody.
void p_skeleton::forgetBody()
{
    m_body = nullptr;
}

void p_skeleton::setRagdoll(bool ragdoll)
{
    m_ragdoll = ragdoll;
    // The body stays active in both modes, since the scene leaves inactive bodies out of its
    // collision stages.
    if (m_body)
        m_body->setActive(true);
    for (p_joint* joint : m_joints)
        if (joint)
            joint->setActive(true);
    // Either way characters never collide with each other's skeletons, and
    // projectiles (damaging particles) still hit them.
    for (p_particle* p : m_particles)
    {
        if (!p)
            continue;
        p->setParticleCollision(false);
        p->setDamagingCollision(true);
        if (ragdoll)
        {
            p->setActive(true);
            p->setBarrierCollision(true);
            p->setVelocity(vector2(0.0f, 0.0f));
        }
        else
        {
            // The scene does not integrate inactive particles, so gravity and drag no longer move
            // them.
            p->setActive(false);
            p->setBarrierCollision(false);
        }
    }
}

void p_skeleton::setCollisionGroup(int group)
{
    if (m_body)
        m_body->setCollisionGroup(group);
}

void p_skeleton::placeParticle(p_particle* particle, const vector2& point)
{
    // Read before the move and set again after it, so that repositioning does not change the
    // particle's speed.
    vector2 velocity = particle->getVelocity();
    particle->setPosition(point);
    particle->setVelocity(velocity);
}

void p_skeleton::translate(vector2 offset)
{
    for (p_particle* p : m_particles)
        if (p)
            placeParticle(p, p->getPosition() + offset);
    m_position += offset;
}

void p_skeleton::setPosition(vector2 position)
{
    // From m_position (5, 0) to (8, 2), each particle shifts by (3, 2), which keeps the pose.
    translate(position - m_position);
}

// Reflects x about m_position.x: with 10 there, a particle at 13 goes to 7. Returns the mirrored
// state from before the call, and a second call flips back.
bool p_skeleton::mirror()
{
    for (p_particle* p : m_particles)
        if (p)
            p->setPosition(vector2(2.0f * m_position.x - p->getPosition().x, p->getPosition().y));
    bool was = m_mirrored;
    m_mirrored = !m_mirrored;
    return was;
}

p_particle* p_skeleton::getParticle(int slot) const
{
    return slot >= 0 && slot < particleCount ? m_particles[slot] : nullptr;
}

p_joint* p_skeleton::getJoint(int slot) const
{
    return slot >= 0 && slot < jointCount ? m_joints[slot] : nullptr;
}
