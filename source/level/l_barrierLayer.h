#pragma once

#include <memory>
#include <vector>

#include "maths/rect.h"

class g_mesh;
class g_renderSystem;
class l_barrier;
class l_effectSystem;
class p_scene;

// The log texts that tell the barrier layer and the foreground apart.
struct l_barrierLayerTexts
{
    const char* destructor;
    const char* creatingMesh;
    const char* allocating;
    const char* creating;
};

// The level's barriers drawn behind the characters; each has a picture and
// physics segments. Barriers are drawn through one shared quad.
class l_barrierLayer
{
public:
    l_barrierLayer();
    ~l_barrierLayer();

    bool create(g_renderSystem* renderSystem, p_scene* scene, l_effectSystem* effectSystem);
    bool addBarrier(const char* file, float x, float y);
    void clearBarriers();
    void render(const rect& view);
    void destroy();

    int getNumBarriers() const { return (int)m_barriers.size(); }
    // index below getNumBarriers (the caller's limit).
    l_barrier* getBarrier(int index) const { return m_barriers[index].get(); }

protected:
    explicit l_barrierLayer(const l_barrierLayerTexts& texts);

private:
    l_barrierLayer(const l_barrierLayer&) = delete;
    l_barrierLayer& operator=(const l_barrierLayer&) = delete;

    std::vector<std::unique_ptr<l_barrier>> m_barriers;
    g_mesh* m_mesh;
    g_renderSystem* m_renderSystem;
    p_scene* m_scene;
    l_effectSystem* m_effectSystem;
    l_barrierLayerTexts m_texts;
};
