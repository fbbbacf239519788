#include "level/l_barrierLayer.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_barrier.h"
#include "level/l_quad.h"

namespace
{
// Matched by position, so the order must follow the fields of l_barrierLayerTexts.
const l_barrierLayerTexts barrierLayerTexts = {
    "Destroying barrier layer in deconstructor.", "Creating barrier mesh for barrier layer.",
    "Allocating memory for new level barrier.", "Creating new level barrier."};
}

l_barrierLayer::l_barrierLayer() : l_barrierLayer(barrierLayerTexts) {}

// The struct is copied but the characters are not: the texts must outlive the layer, as string
// literals do.
l_barrierLayer::l_barrierLayer(const l_barrierLayerTexts& texts)
    : m_mesh(nullptr), m_renderSystem(nullptr), m_scene(nullptr), m_effectSystem(nullptr), m_texts(texts)
{
}

// Frees nothing: destroy has to be called beforehand to release the mesh and the barriers.
l_barrierLayer::~l_barrierLayer()
{
    LOG_DEBUG(m_texts.destructor);
}

bool l_barrierLayer::create(g_renderSystem* renderSystem, p_scene* scene, l_effectSystem* effectSystem)
{
    std::vector<std::unique_ptr<l_barrier>>().swap(m_barriers);
    LOG_DEBUG(m_texts.creatingMesh);
    m_mesh = renderSystem ? renderSystem->createMesh(4, 2, 2) : nullptr;
    if (!m_mesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    // A unit quad whose top edge rides on bone 0 and bottom edge on bone 1:
    // drawn stretched, it covers whatever rectangle the two bones span.
    l_setQuad(m_mesh, vector2(1.0f, 1.0f), 1.0f, 1, 1.0f);
    m_mesh->setInitialBone(0, vector2(0.0f, 0.0f), vector2(1.0f, 0.0f));
    m_mesh->setInitialBone(1, vector2(0.0f, 1.0f), vector2(1.0f, 1.0f));
    m_mesh->setTransformedBone(0, vector2(0.0f, 0.0f), vector2(1.0f, 0.0f));
    m_mesh->setTransformedBone(1, vector2(0.0f, 1.0f), vector2(1.0f, 1.0f));
    m_renderSystem = renderSystem;
    m_scene = scene;
    m_effectSystem = effectSystem;
    return true;
}

bool l_barrierLayer::addBarrier(const char* file, float x, float y)
{
    const c_factoryTexts texts = {m_texts.allocating, "Failed to allocate memory for new level barrier.",
                                  m_texts.creating, "Failed to create new level barrier."};
    l_barrier* barrier = c_keepOwned(m_barriers, c_makeOwned<l_barrier>(texts, C_LOG_SITE, [&](l_barrier& made) {
                                         return made.create(file, m_renderSystem, m_scene);
                                     }));
    if (!barrier)
        return false;
    barrier->setPosition(x, y);
    return true;
}

void l_barrierLayer::clearBarriers()
{
    LOG_DEBUG("Clearing barriers.");
    m_barriers.clear();
}

void l_barrierLayer::render(const rect& view)
{
    for (const std::unique_ptr<l_barrier>& barrier : m_barriers)
        barrier->render(m_mesh, view);
}

void l_barrierLayer::destroy()
{
    LOG_DEBUG("Destroying barrier mesh.");
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
    // Works after the mesh is gone, as the barriers keep their own scene and render system
    // pointers.
    clearBarriers();
    m_renderSystem = nullptr;
    m_scene = nullptr;
    m_effectSystem = nullptr;
}
