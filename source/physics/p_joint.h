#pragma once

class p_particle;

// A distance constraint between two particles. Type 0 always holds the rest
// length, 1 only pushes apart (minimum distance), 2 only pulls together
// (maximum distance); any other type is never enforced.
class p_joint
{
public:
    // Passing this as the length keeps the particles' distance at creation.
    static const float currentDistance;
    // Stiffness of a rigid joint.
    static const float rigid;

    enum { typeFixed = 0, typeMinimum = 1, typeMaximum = 2 };

    p_joint();
    ~p_joint();

    bool create(p_particle* a, p_particle* b, float length, float stiffness, int type);
    void destroy();
    void update(float dt);

    p_particle* getParticleA() const { return m_a; }
    p_particle* getParticleB() const { return m_b; }
    void setParticleB(p_particle* b) { m_b = b; }
    void setLength(float length) { m_restLength = length; }
    float getLength() const { return m_restLength; }
    float getStiffness() const { return m_stiffness; }
    bool isElastic() const { return m_elastic; }
    int getType() const { return m_type; }
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

private:
    p_particle* m_a;
    p_particle* m_b;
    float m_restLength;
    float m_stiffness;
    bool m_elastic;
    int m_type;
    bool m_active;
};
