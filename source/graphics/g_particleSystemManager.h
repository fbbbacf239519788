#pragma once

#include "maths/rect.h"

#include <memory>
#include <vector>

class c_timer;
class g_effect;
class g_mesh;
class g_particleSystem;
class g_renderSystem;
class l_effectSystem;

// The level's particle systems, the quad mesh they all draw and the four
// passes they draw with: normal and additive, in two render variants.
class g_particleSystemManager
{
public:
    g_particleSystemManager();
    ~g_particleSystemManager();

    bool create(int passNormal0, int passAdditive0, int passNormal1, int passAdditive1,
                g_renderSystem* renderSystem, c_timer* timer, g_effect* effect, l_effectSystem* owner);
    // Null (after one Error) when the system cannot be made; nothing it took is kept.
    g_particleSystem* addParticleSystem(int groupCount, int particlesPerGroup, bool additive,
                                        const char* surfaceFileName);
    void update();
    // Inside a scene of the manager's effect: the normal systems, then the additive ones.
    void render(const rect& view, bool variant);
    void destroy();

    g_mesh* getQuadMesh() const { return m_quadMesh; }
    int getSystemCount() const { return (int)m_systems.size(); }
    g_particleSystem* getSystem(int index) const { return m_systems[index].get(); }

private:
    // Sets the pass and draws the systems of one blend mode, in list order.
    void renderSystems(const rect& view, bool additive, int pass);

    std::vector<std::unique_ptr<g_particleSystem>> m_systems;
    g_mesh* m_quadMesh;
    int m_passNormal0;
    int m_passAdditive0;
    int m_passNormal1;
    int m_passAdditive1;
    g_renderSystem* m_renderSystem;
    c_timer* m_timer;
    g_effect* m_effect;
    l_effectSystem* m_owner;
};
