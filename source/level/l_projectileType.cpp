/*
 * Loads one kind of projectile from a tagged text file and draws it as a textured quad carried by
 * a single bone. createFromFile() stores the render system, then lets read() take the records in
 * order, building the quad as soon as its size is known. A fault in the file leads to destroy(),
 * so a failed load leaves the object as empty as a new one. render() moves the bone just before
 * each draw, which lets one mesh serve many projectiles of the type.
 */
#include "level/l_projectileType.h"

#include "core/c_logger.h"
#include "core/c_string.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "level/l_contentFile.h"
#include "physics/p_tokenReader.h"

#include <istream>

namespace
{
const char* badNumber = "Invalid number in projectile file.";
}

l_projectileType::l_projectileType()
    : m_surfaceMap(nullptr), m_mesh(nullptr), m_renderSystem(nullptr), m_effectSystem(nullptr), m_width(0.0f),
      m_height(0.0f), m_speed(0.0f), m_damage(0.0f), m_radius(0.0f), m_affectedByGravity(false),
      m_affectedByDrag(false), m_explodeOnImpact(false), m_bounciness(0.0f), m_friction(0.0f), m_lifespan(0),
      m_type(0)
{
}

l_projectileType::~l_projectileType()
{
    LOG_DEBUG("Destroying projectile type in deconstructor.");
    destroy();
}

bool l_projectileType::buildQuad(g_renderSystem* renderSystem)
{
    m_mesh = renderSystem->createMesh(4, 2, 1);
    if (!m_mesh)
        return false;
    const float w = m_width, h = m_height;
    const uint32_t white = 0xFFFFFFFFu;
    // All four corners hang on bone 0 with full weight, so moving that bone moves the whole
    // picture. A width of 32 and a height of 8 give a bone from (0, 4) to (32, 4).
    m_mesh->setVertex(0, vector2(0.0f, 0.0f), white, vector2(0.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    m_mesh->setVertex(1, vector2(w, 0.0f), white, vector2(1.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    m_mesh->setVertex(2, vector2(w, h), white, vector2(1.0f, 1.0f), 0, 0, 1.0f, 0.0f);
    m_mesh->setVertex(3, vector2(0.0f, h), white, vector2(0.0f, 1.0f), 0, 0, 1.0f, 0.0f);
    m_mesh->setTriangle(0, 0, 1, 2, 0);
    m_mesh->setTriangle(1, 0, 2, 3, 0);
    // The bone runs along the middle of the quad, from its leading edge.
    m_mesh->setInitialBone(0, vector2(0.0f, h * 0.5f), vector2(w, h * 0.5f));
    // The transformed bone starts equal to the initial one, so the quad keeps its built shape
    // until render() moves it.
    m_mesh->setTransformedBone(0, vector2(0.0f, h * 0.5f), vector2(w, h * 0.5f));
    return true;
}

bool l_projectileType::createFromFile(const char* fileName, g_renderSystem* renderSystem,
                                      l_effectSystem* effectSystem)
{
    LOG_DEBUG("Opening projectile file.");
    if (!renderSystem)
    {
        LOG_ERROR("No render system to load the projectile with.");
        return false;
    }
    // Kept from the first load on, so that a failure gives back what was loaded.
    m_renderSystem = renderSystem;
    if (!l_readContentFile(fileName, [this](std::istream& in) { read(in); }))
    {
        // Nothing half-made stays behind: the surface and quad go back now.
        destroy();
        return false;
    }
    m_effectSystem = effectSystem;
    return true;
}

// Keys are matched in this fixed order and each is followed by one value, so a missing or swapped
// record ends the load. Members are filled as the records arrive, which is why a throw can leave a
// partly filled object for createFromFile() to clear.
void l_projectileType::read(std::istream& in)
{
    p_tokenReader tokens(in, "Unexpected end of projectile file.");
    tokens.expect("surfaceMap", "Unexpected identifier. Expected surfaceMap");
    // The surface is kept in the member before the check and the later records, so destroy() can
    // release it if one of them fails.
    m_surfaceMap = m_renderSystem->createSurfaceFromFile(tokens.next().c_str(), 0);
    if (!m_surfaceMap)
        throw "Invalid surface returned from render system.";
    tokens.expect("width", "Unexpected identifier. Expected width");
    m_width = tokens.nextCheckedFloat(badNumber);
    tokens.expect("height", "Unexpected identifier. Expected height");
    m_height = tokens.nextCheckedFloat(badNumber);
    // Needs width and height, which is why both records come before it; the remaining records
    // don't affect the mesh.
    if (!buildQuad(m_renderSystem))
        throw "Invalid mesh returned from render system.";
    tokens.expect("speed", "Unexpected identifier. Expected speed");
    m_speed = tokens.nextCheckedFloat(badNumber);
    tokens.expect("damage", "Unexpected identifier. Expected damage");
    m_damage = tokens.nextCheckedFloat(badNumber);
    tokens.expect("radius", "Unexpected identifier. Expected radius");
    m_radius = tokens.nextCheckedFloat(badNumber);
    tokens.expect("affectedByGravity", "Unexpected identifier. Expected affectedByGravity");
    m_affectedByGravity = stringToBool(tokens.next().c_str());
    tokens.expect("affectedByDrag", "Unexpected identifier. Expected affectedByDrag");
    m_affectedByDrag = stringToBool(tokens.next().c_str());
    tokens.expect("bounciness", "Unexpected identifier. Expected bounciness");
    m_bounciness = tokens.nextCheckedFloat(badNumber);
    tokens.expect("friction", "Unexpected identifier. Expected friction");
    m_friction = tokens.nextCheckedFloat(badNumber);
    tokens.expect("lifespan", "Unexpected identifier. Expected lifespan");
    m_lifespan = tokens.nextCheckedInt(badNumber);
    tokens.expect("explodeOnImpact", "Unexpected identifier. Expected explodeOnImpact");
    m_explodeOnImpact = stringToBool(tokens.next().c_str());
    tokens.expect("type", "Unexpected identifier. Expected type");
    m_type = tokens.nextCheckedInt(badNumber);
}

void l_projectileType::render(const vector2& position, const vector2& velocity, const rect& view)
{
    if (!m_renderSystem || !m_mesh)
        return;
    if (m_surfaceMap)
        m_renderSystem->setTexture(m_surfaceMap, "texture0");
    // Positions are made relative to the view's corner. Half a step's travel goes to each side: at
    // (100, 50) with velocity (20, 0) and a view starting at (0, 0), the bone runs from (110, 50)
    // back to (90, 50), leading end first to match the initial bone.
    const vector2 corner(view.minX, view.minY);
    const vector2 half = velocity * 0.5f;
    m_mesh->setTransformedBone(0, position + half - corner, position - half - corner);
    m_renderSystem->renderMesh(m_mesh, false, 0);
}

void l_projectileType::destroy()
{
    LOG_DEBUG("Destroying mesh for projectile type.");
    // Both resources go back through the render system that made them, so its pointer is dropped
    // only after the two releases.
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
    LOG_DEBUG("Destroying surface map for projectile type.");
    if (m_surfaceMap && m_renderSystem)
        m_renderSystem->destroySurface(m_surfaceMap);
    m_surfaceMap = nullptr;
    m_renderSystem = nullptr;
    m_effectSystem = nullptr;
    m_width = m_height = m_speed = m_damage = m_radius = 0.0f;
    m_affectedByGravity = m_affectedByDrag = m_explodeOnImpact = false;
    m_bounciness = m_friction = 0.0f;
    m_lifespan = 0;
    m_type = 0;
}
