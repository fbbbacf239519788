/*
 * Loads a gun from a file of labelled values, keeps it on the segment between two aim points and
 * turns calls to fire into projectiles. The order matters: create loads the file and resets the
 * firing state, aim must then supply two different points, and only after that can fire shoot.
 * Both fire and render work from the points last given to aim. The mesh and textures belong to the
 * weapon and go back to the render system in destroy; the timer, projectile manager and owner's
 * body are only borrowed.
 */
#include "level/l_weapon.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "level/l_contentFile.h"
#include "level/l_projectileManager.h"
#include "physics/p_tokenReader.h"

#include <istream>
#include <string>

namespace
{
// Shared by the five numeric records, so the message does not tell which of them was bad.
const char* badNumber = "Invalid number in weapon file.";
}

l_weapon::l_weapon()
    : m_surfaceMap(nullptr), m_normalMap(nullptr), m_mesh(nullptr), m_recoilTime(0), m_recoilPower(0.0f),
      m_width(0), m_height(0), m_projectileType(0), m_lastFireTime(0), m_facingLeft(false), m_ammunition(0),
      m_ownerBody(nullptr), m_renderSystem(nullptr), m_timer(nullptr), m_projectileManager(nullptr)
{
}

l_weapon::~l_weapon()
{
    LOG_DEBUG("Destroying weapon in deconstructor.");
    destroy();
}

bool l_weapon::create(const char* fileName, unsigned int ammunition, g_renderSystem* renderSystem, c_timer* timer,
                      l_projectileManager* projectileManager, p_body* ownerBody)
{
    LOG_DEBUG("Opening weapon file.");
    if (!renderSystem)
    {
        LOG_ERROR("No render system to load the weapon with.");
        return false;
    }
    // Kept from the first load on, so that a failure gives back what was loaded.
    m_renderSystem = renderSystem;
    // Each value is stored in its member as it is read, so a file that fails halfway leaves a
    // partly filled weapon; destroy brings it back to empty.
    if (!l_readContentFile(fileName, [this](std::istream& in) { read(in); }))
    {
        destroy();
        return false;
    }
    m_lastFireTime = 0;
    m_facingLeft = true;
    // Equal points mean not aimed yet, which makes fire refuse until aim has been called.
    m_origin = vector2(0.0f, 0.0f);
    m_muzzle = vector2(0.0f, 0.0f);
    m_ammunition = ammunition;
    m_timer = timer;
    m_projectileManager = projectileManager;
    m_ownerBody = ownerBody;
    return true;
}

// Labels must come in exactly this order, each followed by its value. Needs m_renderSystem to be
// set already, because the surfaces and the mesh are loaded as their paths are read.
void l_weapon::read(std::istream& in)
{
    p_tokenReader tokens(in, "Unexpected end of weapon file.");
    tokens.expect("surfaceMap", "Unexpected identifier. Expecting surfaceMap.");
    const std::string surfacePath = tokens.next();
    LOG_DEBUG("Loading surface map for weapon.");
    m_surfaceMap = m_renderSystem->createSurfaceFromFile(surfacePath.c_str(), 0);
    if (!m_surfaceMap)
        throw "Invalid surface returned from render system.";
    tokens.expect("normalMap", "Unexpected identifier. Expecting normalMap.");
    // The path is read even when normal maps are off; otherwise the next expect would meet it in
    // place of meshFile.
    const std::string normalPath = tokens.next();
    if (getConfigBool("normalMaps"))
    {
        LOG_DEBUG("Loading normal map for weapon.");
        m_normalMap = m_renderSystem->createSurfaceFromFile(normalPath.c_str(), 0);
        if (!m_normalMap)
            throw "Invalid surface returned from render system.";
    }
    tokens.expect("meshFile", "Unexpected identifier. Expecting meshFile.");
    const std::string meshPath = tokens.next();
    LOG_DEBUG("Loading mesh for weapon.");
    m_mesh = m_renderSystem->createMeshFromFile(meshPath.c_str(), vector2(1.0f, 1.0f));
    if (!m_mesh)
        throw "Invalid mesh returned from render system.";
    tokens.expect("recoilTime", "Unexpected identifier. Expecting recoilTime.");
    m_recoilTime = tokens.nextCheckedInt(badNumber);
    tokens.expect("recoilPower", "Unexpected identifier. Expecting recoilPower.");
    m_recoilPower = tokens.nextCheckedFloat(badNumber);
    tokens.expect("width", "Unexpected identifier. Expecting width.");
    m_width = tokens.nextCheckedInt(badNumber);
    tokens.expect("height", "Unexpected identifier. Expecting height.");
    m_height = tokens.nextCheckedInt(badNumber);
    tokens.expect("type", "Unexpected identifier. Expecting type.");
    m_projectileType = tokens.nextCheckedInt(badNumber);
    // The projectile manager holds exactly the rocket (0) and the shell (1).
    if (m_projectileType < 0 || m_projectileType >= l_projectileManager::numTypes)
        throw "Weapon type must be 0 or 1.";
}

// Mesh and surfaces are released first, while m_renderSystem is still set. Safe to repeat, since
// each pointer is nulled after its release; create relies on this on failure, and the destructor
// calls it again.
void l_weapon::destroy()
{
    LOG_DEBUG("Destroying weapon mesh.");
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
    // Released whenever it was loaded, whatever "normalMaps" says now.
    if (m_normalMap)
    {
        LOG_DEBUG("Destroying normal map for weapon.");
        if (m_renderSystem)
            m_renderSystem->destroySurface(m_normalMap);
    }
    m_normalMap = nullptr;
    LOG_DEBUG("Destroying surface map for weapon.");
    if (m_surfaceMap && m_renderSystem)
        m_renderSystem->destroySurface(m_surfaceMap);
    m_surfaceMap = nullptr;
    m_recoilTime = 0;
    m_recoilPower = 0.0f;
    m_width = m_height = 0;
    m_projectileType = 0;
    m_lastFireTime = 0;
    m_facingLeft = true;
    m_origin = vector2(0.0f, 0.0f);
    m_muzzle = vector2(0.0f, 0.0f);
    m_ammunition = 0;
    m_ownerBody = nullptr;
    m_renderSystem = nullptr;
    m_timer = nullptr;
    m_projectileManager = nullptr;
}

void l_weapon::aim(const vector2& origin, const vector2& muzzle, bool facingLeft)
{
    m_origin = origin;
    m_muzzle = muzzle;
    m_facingLeft = facingLeft;
}

// Tests ammunition, recoil time and aim in turn, and a refused shot changes nothing. An accepted
// one costs a round and restarts the recoil wait, even with no projectile manager to launch
// anything.
bool l_weapon::fire(float damageFactor)
{
    if (m_ammunition == 0 || !m_timer)
        return false;
    const uint32_t now = m_timer->getTime(false, false);
    // Unsigned subtraction stays right when the clock wraps: a last shot at 0xFFFFFF00 and now at
    // 0x64 gives 356 elapsed. A negative recoil time counts as 0; converted directly it would
    // become a huge wait.
    if (now - m_lastFireTime < uint32_t(m_recoilTime > 0 ? m_recoilTime : 0))
        return false;
    // Before the first aim both ends are at the same point: there is no
    // direction to shoot in.
    const vector2 direction = m_muzzle - m_origin;
    if (direction.lengthSquared() == 0.0f)
        return false;
    // Normalized, so the distance between the two aim points does not reach the projectile.
    if (m_projectileManager)
        m_projectileManager->fire(m_muzzle, direction.normalized(), m_projectileType, m_ownerBody, damageFactor);
    m_lastFireTime = now;
    --m_ammunition;
    return true;
}

void l_weapon::render(bool firstLayer, const rect& view)
{
    if (!m_renderSystem || !m_mesh)
        return;
    m_renderSystem->setTexture(m_surfaceMap, "texture0");
    if (getConfigBool("normalMaps"))
        m_renderSystem->setTexture(m_normalMap, "texture1");
    // Meshes are authored facing left.
    if (m_mesh->isFlipped() != !m_facingLeft)
        m_mesh->flip();
    // Aim points are in level coordinates and the mesh is placed relative to the view's corner: a
    // muzzle at (120, 80) with the view starting at (100, 50) is drawn at (20, 30). Both bones get
    // the same segment.
    const vector2 corner(view.minX, view.minY);
    m_mesh->setTransformedBone(0, m_muzzle - corner, m_origin - corner);
    m_mesh->setTransformedBone(1, m_muzzle - corner, m_origin - corner);
    m_renderSystem->renderMesh(m_mesh, false, firstLayer ? 0 : 1);
}
