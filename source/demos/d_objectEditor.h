#pragma once

#include <string>
#include <vector>

#include "demos/d_pieceEditor.h"
#include "maths/vector2.h"

class g_mesh;

// "Object Editor": builds a loose object from particles and joints over its
// picture and writes it as an object file, which it also opens again.
class d_objectEditor : public d_pieceEditor
{
public:
    struct particle
    {
        vector2 position;
        float inverseMass;
        float radius;
    };
    // Indices of two different particles of the list.
    struct joint
    {
        int first;
        int second;
    };

    d_objectEditor();

protected:
    bool customSetup() override;
    void customFrame() override;
    void customShutdown() override;

private:
    bool createMeshes();
    void handleMouse();
    void changeSelected();
    void deleteSelected();
    // The first particle in list order whose disc holds p; -1 for none.
    int particleAt(const vector2& p) const;
    void clearAll();
    void draw();
    void drawParticle(g_mesh* mesh, const particle& p);
    std::string helpLine(size_t line) const;
    // The file commands; false when the program ends.
    bool newObject();
    void save();
    bool load();
    void read(std::istream& in);

    bool m_flexible;
    std::vector<particle> m_particles;
    std::vector<joint> m_joints;
    int m_selected;
    g_mesh* m_greenParticleMesh;
    g_mesh* m_redParticleMesh;
    g_mesh* m_jointMesh;
};
