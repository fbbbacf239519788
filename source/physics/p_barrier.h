#pragma once

#include "maths/rect.h"
#include "maths/vector2.h"

class p_barrierTree;

// A static line segment that particles collide with; owned by its tree.
class p_barrier
{
public:
    p_barrier();
    ~p_barrier();

    bool create(const vector2& a, const vector2& b, float friction, float bounciness, p_barrierTree* tree);
    void destroy();

    const rect& getBounds() const { return m_bounds; }
    const vector2& getPointA() const { return m_a; }
    const vector2& getPointB() const { return m_b; }
    float getFriction() const { return m_friction; }
    float getBounciness() const { return m_bounciness; }
    // Whether the segment goes on at that end into a barrier along the same
    // line; kept by the tree (p_barrierTree::updateJoins).
    bool isJoinedAtA() const { return m_joinedAtA; }
    bool isJoinedAtB() const { return m_joinedAtB; }
    void setJoins(bool atA, bool atB)
    {
        m_joinedAtA = atA;
        m_joinedAtB = atB;
    }

    // Moves the segment and re-files it in the tree cell that fits its new box.
    void translate(const vector2& offset);

private:
    vector2 m_a;
    vector2 m_b;
    float m_friction;
    float m_bounciness;
    rect m_bounds;
    p_barrierTree* m_tree;
    bool m_joinedAtA;
    bool m_joinedAtB;
};
