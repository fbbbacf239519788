/*
 * Owns the level's loose objects and passes them the render system and scene given to create. An
 * object is built from its file, kept in the list, then moved into place; render hands each the
 * same view.
 */
#include "level/l_objectLayer.h"

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "level/l_object.h"

namespace
{
const c_factoryTexts objectTexts = {"Allocating memory for new level object.",
                                    "Failed to allocate memory for new level object.", "Creating new level object.",
                                    "Failed to create new level object."};
}

l_objectLayer::l_objectLayer() : m_renderSystem(nullptr), m_scene(nullptr), m_effectSystem(nullptr) {}

l_objectLayer::~l_objectLayer()
{
    LOG_DEBUG("Destroying object layer in deconstructor.");
}

bool l_objectLayer::create(g_renderSystem* renderSystem, p_scene* scene, l_effectSystem* effectSystem)
{
    // Swapping with an empty temporary frees the old objects and the list's storage too, which
    // clear alone would keep.
    std::vector<std::unique_ptr<l_object>>().swap(m_objects);
    m_renderSystem = renderSystem;
    m_scene = scene;
    m_effectSystem = effectSystem;
    return true;
}

bool l_objectLayer::addObject(const char* file, float x, float y)
{
    l_object* object = c_keepOwned(m_objects, c_makeOwned<l_object>(objectTexts, C_LOG_SITE, [&](l_object& made) {
                                       return made.create(file, m_renderSystem, m_scene);
                                   }));
    if (!object)
        return false;
    // A new object lies at its file's coordinates until this moves it; the pointer is only
    // borrowed, as the list owns the object.
    object->setPosition(x, y);
    return true;
}

void l_objectLayer::clearObjects()
{
    LOG_DEBUG("Clearing objects.");
    m_objects.clear();
}

void l_objectLayer::render(const rect& view)
{
    for (const std::unique_ptr<l_object>& object : m_objects)
        object->render(view);
}

void l_objectLayer::destroy()
{
    // The objects go first, while the layer still holds its scene and render system.
    clearObjects();
    m_renderSystem = nullptr;
    m_scene = nullptr;
    m_effectSystem = nullptr;
}
