/*
 * Declares the owning list of a level's objects, filled by addObject and emptied by clearObjects
 * or destroy.
 */
#pragma once

#include <memory>
#include <vector>

#include "maths/rect.h"

class g_renderSystem;
class l_effectSystem;
class l_object;
class p_scene;

// The level's loose objects, simulated by the physics scene.
class l_objectLayer
{
public:
    l_objectLayer();
    // Defined in the source file because deleting an l_object needs its full type, which is only
    // declared here.
    ~l_objectLayer();

    bool create(g_renderSystem* renderSystem, p_scene* scene, l_effectSystem* effectSystem);
    bool addObject(const char* file, float x, float y);
    void clearObjects();
    void render(const rect& view);
    void destroy();

    int getNumObjects() const { return (int)m_objects.size(); }
    // index below getNumObjects (the caller's limit).
    l_object* getObject(int index) const { return m_objects[index].get(); }

private:
    l_objectLayer(const l_objectLayer&) = delete;
    l_objectLayer& operator=(const l_objectLayer&) = delete;

    // Growing the list moves the owning pointers, not the objects, so a pointer from getObject
    // lasts until its object is cleared.
    std::vector<std::unique_ptr<l_object>> m_objects;
    g_renderSystem* m_renderSystem;
    p_scene* m_scene;
    l_effectSystem* m_effectSystem;
};
