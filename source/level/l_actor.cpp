/*
 * Builds an actor from a mesh, a skeleton, one body particle and its textures, and keeps them in
 * step. While the actor lives, the body particle leads and update() places the skeleton on it;
 * once dead, the skeleton moves as a ragdoll and the weapon follows its own two particles.
 * setAlive() and setEnabled() switch between these states, and render() reads the joints'
 * positions to pose the mesh. The render system and the scene own what they create, so destroy()
 * hands each piece back to its maker.
 */
#include "level/l_actor.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_actorBuild.h"
#include "level/l_weapon.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_skeleton.h"

namespace
{
// Skeleton slots with a role of their own.
const int pinnedParticle = 1;
}

l_actor::l_actor()
    : m_gender(0), m_weight(0), m_height(0), m_alive(true), m_facingLeft(true), m_enabled(true), m_mesh(nullptr),
      m_bodyMap(nullptr), m_normalMap(nullptr), m_skeleton(nullptr), m_bodyParticle(nullptr), m_weapon(nullptr),
      m_weaponFrontParticle(nullptr), m_weaponBackParticle(nullptr), m_weaponJoint(nullptr), m_scene(nullptr),
      m_renderSystem(nullptr), m_timer(nullptr), m_projectileManager(nullptr)
{
}

l_actor::~l_actor()
{
    LOG_DEBUG("Destroying actor in deconstructor.");
    destroy();
}

// Expects an empty actor, since the pointers are overwritten without giving old pieces back. A
// failure returns at once and keeps what was made so far; destroy() then releases it, which is why
// the scene and the render system are stored before anything is created.
bool l_actor::create(int gender, int weight, int height, const char* bodyMapFile, const char* normalMapFile,
                     const char* meshFile, const char* skeletonFile, vector2 scale, p_scene* scene,
                     g_renderSystem* renderSystem, c_timer* timer, l_projectileManager* projectileManager)
{
    m_scene = scene;
    m_renderSystem = renderSystem;

    LOG_DEBUG("Creating custom mesh for actor.");
    m_mesh = renderSystem ? renderSystem->createMeshFromFile(meshFile, scale) : nullptr;
    if (!m_mesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }

    LOG_DEBUG("Creating skeleton for actor.");
    m_skeleton = scene ? scene->createSkeleton(skeletonFile, scale) : nullptr;
    if (!m_skeleton)
    {
        LOG_ERROR("Invalid skeleton returned from physics scene.");
        return false;
    }
    m_skeleton->setRagdoll(false);
    m_skeleton->getParticle(pinnedParticle)->setInverseMass(0.0f);

    LOG_DEBUG("Creating particle for bounding circle for actor.");
    // Must be set before the next line, because bodyOffset() computes from m_scale.
    m_scale = scale;
    m_bodyParticle = m_skeleton->getBody()->addParticle(bodyOffset(), scale * 0.5f, 1.0f, false, true);
    if (!m_bodyParticle)
    {
        LOG_ERROR("Invalid particle returned from body.");
        return false;
    }
    m_bodyParticle->setBounciness(0.0f);

    LOG_DEBUG("Loading actor body map.");
    // The render system needs no null check here: a null one already failed at the mesh.
    m_bodyMap = renderSystem->createSurfaceFromFile(bodyMapFile, 0);
    if (!m_bodyMap)
    {
        LOG_ERROR("Invalid surface returned from render system.");
        return false;
    }
    // With normal maps off the file name is ignored, m_normalMap stays null and creation still
    // succeeds.
    if (getConfigBool("normalMaps"))
    {
        LOG_DEBUG("Loading actor normal map.");
        m_normalMap = renderSystem->createSurfaceFromFile(normalMapFile, 0);
        if (!m_normalMap)
        {
            LOG_ERROR("Invalid surface returned from render system.");
            return false;
        }
    }

    m_gender = gender;
    m_weight = weight;
    m_height = height;
    m_timer = timer;
    m_projectileManager = projectileManager;
    m_alive = true;
    m_facingLeft = true;
    setAlive(true);
    setEnabled(true);
    return true;
}

// Copes with a half-built actor and with repeated calls, as each piece is tested and its pointer
// cleared afterwards. The weapon goes first because it was created with the skeleton's body, which
// must still exist then.
void l_actor::destroy()
{
    destroyWeapon("Destroying actor weapon.");
    if (m_mesh && m_renderSystem)
    {
        LOG_DEBUG("Destroying actor mesh.");
        m_renderSystem->destroyMesh(m_mesh);
    }
    if (m_normalMap && m_renderSystem)
    {
        LOG_DEBUG("Destroying actor normal map.");
        m_renderSystem->destroySurface(m_normalMap);
    }
    if (m_bodyMap && m_renderSystem)
    {
        LOG_DEBUG("Destroying actor body map.");
        m_renderSystem->destroySurface(m_bodyMap);
    }
    if (m_skeleton && m_scene)
    {
        LOG_DEBUG("Destroying actor skeleton.");
        // The body particle and the weapon's particles and joint are the
        // skeleton body's, and go with it.
        m_scene->destroySkeleton(m_skeleton);
    }
    m_mesh = nullptr;
    m_normalMap = nullptr;
    m_bodyMap = nullptr;
    m_skeleton = nullptr;
    m_bodyParticle = nullptr;
    m_weaponFrontParticle = nullptr;
    m_weaponBackParticle = nullptr;
    m_weaponJoint = nullptr;
    m_gender = m_weight = m_height = 0;
    m_scale = vector2(0.0f, 0.0f);
    m_scene = nullptr;
    m_renderSystem = nullptr;
    m_timer = nullptr;
    m_projectileManager = nullptr;
    // Back to the constructor's values; a newly made mesh and skeleton start out facing left, so
    // the flag has to agree.
    m_alive = true;
    m_facingLeft = true;
}

// For a scale.y of 100 this is 0.046 * 100 + 3 = 7.6 down. update() subtracts the same offset, so
// both have to use this one function.
vector2 l_actor::bodyOffset() const { return vector2(0.0f, 0.046f * m_scale.y + 3.0f); }

// Can be called again in the same state, and before create() it only stores the flag. Death hands
// the body's velocity to all skeleton particles and to the weapon, so a running actor falls
// onwards instead of stopping dead.
void l_actor::setAlive(bool alive)
{
    m_alive = alive;
    if (!m_skeleton || !m_bodyParticle)
        return;
    // The body particle walks on the barriers and nothing else, dead or alive.
    m_bodyParticle->setParticleCollision(false);
    m_bodyParticle->setBarrierCollision(true);
    m_bodyParticle->setActive(true);
    if (alive)
    {
        m_skeleton->setRagdoll(false);
        // An inverse mass of 0 makes this particle immovable for the solver, which suits an
        // animated skeleton; the ragdoll needs it at 1 to fall with the others.
        m_skeleton->getParticle(pinnedParticle)->setInverseMass(0.0f);
        holdWeapon();
        return;
    }
    vector2 velocity = m_bodyParticle->getVelocity();
    m_skeleton->setRagdoll(true);
    m_skeleton->stopAllAnimations();
    for (int i = 0; i < p_skeleton::particleCount; ++i)
        m_skeleton->getParticle(i)->setVelocity(velocity);
    m_skeleton->getParticle(pinnedParticle)->setInverseMass(1.0f);
    // Comes after the skeleton is set up, as the weapon starts from the back hand's position.
    dropWeapon(velocity);
}

// Also changes the alive state: disabling leaves the actor dead, and enabling always revives it.
// The disabling path goes through setAlive(false) first, which wakes the ragdoll and drops the
// weapon, so everything has to be switched off after that call.
void l_actor::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
    {
        setAlive(true);
        return;
    }
    setAlive(false);
    if (!m_skeleton || !m_bodyParticle)
        return;
    m_bodyParticle->setParticleCollision(false);
    m_bodyParticle->setBarrierCollision(false);
    m_bodyParticle->setActive(false);
    m_skeleton->setRagdoll(false);
    m_skeleton->stopAllAnimations();
    m_skeleton->getBody()->setActive(false);
}

void l_actor::setPhysicsActive(bool active)
{
    if (!m_skeleton || !m_bodyParticle)
        return;
    p_body* body = m_skeleton->getBody();
    // Switching off is handled before the test of m_enabled, so it works for a disabled actor too;
    // only waking is refused.
    if (!active)
    {
        body->setActive(false);
        return;
    }
    // A disabled (drowned) actor stays switched off.
    if (!m_enabled)
        return;
    // Switching the body on wakes every particle; put each back as it was:
    // animated skeleton particles are placed, not integrated, and a held
    // weapon's two particles wait for the weapon to be dropped.
    body->setActive(true);
    m_bodyParticle->setActive(true);
    bool ragdoll = m_skeleton->isRagdoll();
    for (int i = 0; i < p_skeleton::particleCount; ++i)
        m_skeleton->getParticle(i)->setActive(ragdoll);
    if (m_weaponFrontParticle && m_weaponBackParticle)
    {
        bool dropped = !m_alive;
        m_weaponFrontParticle->setActive(dropped);
        m_weaponBackParticle->setActive(dropped);
    }
}

void l_actor::setPosition(const vector2& position)
{
    if (!m_skeleton || !m_bodyParticle)
        return;
    // Read before the move and written back after it, so being placed elsewhere does not change
    // the actor's speed.
    vector2 velocity = m_bodyParticle->getVelocity();
    m_bodyParticle->setPosition(position);
    m_bodyParticle->setVelocity(velocity);
    m_skeleton->setPosition(position);
}

// With a current velocity of (2, 5), asking for (0, -8) gives (2, -8) on the ground but (2, 5) in
// the air. Passing 0 therefore cannot stop the actor. The dead are left to the physics.
void l_actor::setVelocity(const vector2& velocity)
{
    if (!m_alive || !m_bodyParticle)
        return;
    vector2 current = m_bodyParticle->getVelocity();
    vector2 next = velocity;
    if (next.x == 0.0f)
        next.x = current.x;
    if (!(m_bodyParticle->isOnGround() && next.y != 0.0f))
        next.y = current.y;
    m_bodyParticle->setVelocity(next);
}

// This getter and the next three also work without a body particle, returning a default value or
// false.
vector2 l_actor::getVelocity() const { return m_bodyParticle ? m_bodyParticle->getVelocity() : vector2(); }

vector2 l_actor::getPosition() const { return m_bodyParticle ? m_bodyParticle->getPosition() : vector2(); }

rect l_actor::getBounds() const { return m_bodyParticle ? m_bodyParticle->getBounds() : rect(); }

bool l_actor::isOnGround() const { return m_bodyParticle && m_bodyParticle->isOnGround(); }

// mirror() and flip() are toggles, so the state of each is tested first; a second toggle would
// turn it back. The skeleton and the mesh have to change together, or the skin would not match the
// bones.
void l_actor::faceLeft()
{
    if (m_facingLeft)
        return;
    if (m_skeleton && m_skeleton->isMirrored())
        m_skeleton->mirror();
    if (m_mesh && m_mesh->isFlipped())
        m_mesh->flip();
    m_facingLeft = true;
}

void l_actor::faceRight()
{
    if (!m_facingLeft)
        return;
    if (m_skeleton && !m_skeleton->isMirrored())
        m_skeleton->mirror();
    if (m_mesh && !m_mesh->isFlipped())
        m_mesh->flip();
    m_facingLeft = false;
}

// Run it after the physics step has moved the body particle if the skeleton is to be drawn at the
// new place.
void l_actor::update()
{
    if (!m_enabled || !m_skeleton || !m_bodyParticle)
        return;
    if (m_alive)
    {
        m_skeleton->setPosition(m_bodyParticle->getPosition() - bodyOffset());
        return;
    }
    // The dropped weapon is drawn where its two particles lie.
    if (m_weapon && m_weaponBackParticle && m_weaponFrontParticle)
        m_weapon->aim(m_weaponBackParticle->getPosition(), m_weaponFrontParticle->getPosition(), m_facingLeft);
}

// The pointer is tested as well as the setting, because an actor created with normal maps off has
// none even if the setting is on now.
void l_actor::setBodyTextures()
{
    m_renderSystem->setTexture(m_bodyMap, "texture0");
    if (getConfigBool("normalMaps") && m_normalMap)
        m_renderSystem->setTexture(m_normalMap, "texture1");
}

void l_actor::render(const rect& view)
{
    if (!m_enabled || !m_mesh || !m_skeleton || !m_renderSystem)
        return;
    setBodyTextures();
    // Subtracting the view's corner turns level positions into view positions: a joint at x 500
    // with view.minX 300 lands at 200.
    vector2 corner(view.minX, view.minY);
    for (int i = 0; i < p_skeleton::jointCount; ++i)
    {
        // Joint i drives bone i, so the skeleton's joint order and the mesh's bone order must
        // match.
        p_joint* joint = m_skeleton->getJoint(i);
        m_mesh->setTransformedBone(i, joint->getParticleA()->getPosition() - corner,
                                   joint->getParticleB()->getPosition() - corner);
    }
    setBodyTextures();
    m_renderSystem->renderMesh(m_mesh, false, 0);
    if (m_weapon)
    {
        m_weapon->render(true, view);
        // Bound again so the front arm does not depend on which textures the weapon's drawing left
        // set.
        setBodyTextures();
    }
    m_renderSystem->renderMesh(m_mesh, false, 1);
}

const char* l_actor::getGenderName() const
{
    return l_actorBuild::genderName(m_gender);
}

const char* l_actor::getWeightName() const
{
    return l_actorBuild::weightName(m_weight);
}

const char* l_actor::getHeightName() const
{
    return l_actorBuild::heightName(m_height);
}
