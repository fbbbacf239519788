/*
 * Keeps the level's loose objects: addObject loads one from a file, places it and stores it,
 * render draws them in the order they were added, and clearObjects deletes them. create has to run
 * before addObject, since l_object::create refuses a null render system or scene.
 */
#include "level/l_objectLayer.h"

#include <new>

#include "core/c_logger.h"
#include "level/l_object.h"

l_objectLayer::l_objectLayer() : m_renderSystem(nullptr), m_scene(nullptr), m_effectSystem(nullptr) {}

l_objectLayer::~l_objectLayer()
{
    LOG_DEBUG("Destroying object layer in deconstructor.");
}

bool l_objectLayer::create(g_renderSystem* renderSystem, p_scene* scene, l_effectSystem* effectSystem)
{
    std::vector<l_object*>().swap(m_objects);
    m_renderSystem = renderSystem;
    m_scene = scene;
    m_effectSystem = effectSystem;
    return true;
}

bool l_objectLayer::addObject(const char* file, float x, float y)
{
    LOG_DEBUG("Allocating memory for new level object.");
    l_object* object = new (std::nothrow) l_object;
    if (!object)
    {
        LOG_ERROR("Failed to allocate memory for new level object.");
        return false;
    }
    LOG_DEBUG("Creating new level object.");
    if (!object->create(file, m_renderSystem, m_scene))
    {
        LOG_ERROR("Failed to create new level object.");
        delete object;
        return false;
    }
    object->setPosition(x, y);
    // Stored only once loaded and placed, so the list holds no half-made object.
    m_objects.push_back(object);
    return true;
}

void l_objectLayer::clearObjects()
{
    LOG_DEBUG("Clearing objects.");
    for (l_object* object : m_objects)
        delete object;
    m_objects.clear();
}

void l_objectLayer::render(const rect& view)
{
    for (l_object* object : m_objects)
        object->render(view);
}

void l_objectLayer::destroy()
{
    // Deleted objects return their bodies and surfaces, so the scene and render system must still
    // exist here.
    clearObjects();
    m_renderSystem = nullptr;
    m_scene = nullptr;
    m_effectSystem = nullptr;
}
