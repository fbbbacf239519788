/*
 * Keeps a fixed pool of projectile instances, the two types they can be fired as, and the two
 * physics bodies for their particles. create sets up bodies and types before the instances,
 * because each instance is given both bodies; fire then hands an idle instance one of the types.
 * update and render sweep the whole pool, idle instances included. A create that fails leaves what
 * it has built so far for destroy, which also needs the stored scene pointer to give the bodies
 * back.
 */
#include "level/l_projectileManager.h"

#include "core/c_config.h"
#include "core/c_factory.h"
#include "core/c_logger.h"
#include "level/l_projectileInstance.h"
#include "physics/p_body.h"
#include "physics/p_scene.h"

namespace
{
const c_factoryTexts projectilesTexts = {"Allocating memory for projectiles.",
                                         "Failed to allocate memory for particles.", nullptr, nullptr};
}

l_projectileManager::l_projectileManager()
    : m_projectiles(nullptr), m_count(0), m_ourBody(nullptr), m_theirBody(nullptr), m_renderSystem(nullptr),
      m_timer(nullptr), m_scene(nullptr), m_effectSystem(nullptr), m_soundManager(nullptr)
{
}

l_projectileManager::~l_projectileManager()
{
    LOG_DEBUG("Destroying projectile manager in deconstructor.");
    destroy();
}

// Gives null both without a scene and when the scene returns no body; create treats either as
// failure. Only the collision group differs between the two bodies.
p_body* l_projectileManager::createBody(int group)
{
    p_body* body = m_scene ? m_scene->createBody() : nullptr;
    if (!body)
        return nullptr;
    body->setActive(true);
    body->setMaxIterations(1);
    body->setCollisionGroup(group);
    return body;
}

bool l_projectileManager::create(int count, g_renderSystem* renderSystem, p_scene* scene, c_timer* timer,
                                 l_effectSystem* effectSystem, l_soundManager* soundManager)
{
    m_renderSystem = renderSystem;
    m_scene = scene;
    m_timer = timer;
    m_effectSystem = effectSystem;
    m_soundManager = soundManager;

    // A negative count becomes an empty pool, so with -3 create can still succeed and fire finds
    // nothing to launch. m_count is set only once the array exists, which keeps destroy's loop off
    // a null array.
    m_projectiles = c_makeOwnedArray<l_projectileInstance>(count > 0 ? count : 0, projectilesTexts, C_LOG_SITE);
    if (!m_projectiles)
        return false;
    m_count = count > 0 ? count : 0;

    LOG_DEBUG("Creating our projectile body to store projectiles.");
    m_ourBody = createBody(p_body::groupPlayerProjectiles);
    if (!m_ourBody)
    {
        LOG_ERROR("Invalid physics body returned from projectile manager.");
        return false;
    }
    LOG_DEBUG("Creating their projectile body to store projectiles.");
    m_theirBody = createBody(p_body::groupEnemyProjectiles);
    if (!m_theirBody)
    {
        LOG_ERROR("Invalid physics body returned from projectile manager.");
        return false;
    }

    LOG_DEBUG("Creating sample projectile type.");
    // The order fixes the indices fire accepts: 0 is the rocket file and 1 the shell file,
    // matching typeRocket and typeShell.
    if (!m_types[0].createFromFile(getConfigString("projectile_rocket").c_str(), renderSystem, effectSystem) ||
        !m_types[1].createFromFile(getConfigString("projectile_shell").c_str(), renderSystem, effectSystem))
    {
        LOG_ERROR("Failed to load sample projectile.");
        return false;
    }

    LOG_DEBUG("Creating projectiles for projectile manager.");
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_projectiles[i].create(timer, m_ourBody, m_theirBody, effectSystem, soundManager))
        {
            LOG_ERROR("Failed to create projectile.");
            return false;
        }
    }
    return true;
}

bool l_projectileManager::fire(const vector2& position, const vector2& direction, int typeIndex, p_body* shooter,
                               float damageFactor)
{
    // The weapon file checks its type; this keeps any other caller inside the array.
    if (typeIndex < 0 || typeIndex >= numTypes)
        return false;
    // With instances 0 and 1 in flight and 2 idle, 2 is taken. A full pool drops the shot instead
    // of replacing one in flight.
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_projectiles[i].isActive())
        {
            m_projectiles[i].fire(position, &m_types[typeIndex], direction, shooter, damageFactor);
            return true;
        }
    }
    return false;
}

void l_projectileManager::update()
{
    for (int i = 0; i < m_count; ++i)
        m_projectiles[i].update();
}

void l_projectileManager::render(const rect& view)
{
    for (int i = 0; i < m_count; ++i)
        m_projectiles[i].render(view);
}

l_projectileInstance* l_projectileManager::getProjectile(int index)
{
    return index >= 0 && index < m_count ? &m_projectiles[index] : nullptr;
}

void l_projectileManager::destroy()
{
    LOG_DEBUG("Destroying projectile instances.");
    // Cleared first, while the bodies and types handed to the instances still exist.
    for (int i = 0; i < m_count; ++i)
        m_projectiles[i].clear();
    m_projectiles.reset();
    for (l_projectileType& type : m_types)
        type.destroy();
    // The bodies' particles go with them.
    if (m_scene)
    {
        // Tested one by one, since create can stop after making only the first body.
        if (m_ourBody)
            m_scene->destroyBody(m_ourBody);
        if (m_theirBody)
            m_scene->destroyBody(m_theirBody);
    }
    m_ourBody = m_theirBody = nullptr;
    // With a zero count, update, render and fire loop over nothing after destroy.
    m_count = 0;
    m_renderSystem = nullptr;
    m_timer = nullptr;
    m_scene = nullptr;
    m_effectSystem = nullptr;
    m_soundManager = nullptr;
}
