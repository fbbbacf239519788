/*
 * Keeps a segment together with its bounding box and surface values. create only remembers the
 * tree and does not file the barrier there; that takes a separate addBarrier.
 */
#include "physics/p_barrier.h"

#include "core/c_logger.h"
#include "physics/p_barrierTree.h"

p_barrier::p_barrier()
    : m_friction(0.0f), m_bounciness(0.0f), m_tree(nullptr), m_joinedAtA(false), m_joinedAtB(false)
{
}

p_barrier::~p_barrier()
{
    LOG_DEBUG("Destroying barrier in deconstructor.");
    destroy();
}

bool p_barrier::create(const vector2& a, const vector2& b, float friction, float bounciness, p_barrierTree* tree)
{
    m_a = a;
    m_b = b;
    m_friction = friction;
    m_bounciness = bounciness;
    m_bounds.setFromPoints(a, b);
    m_tree = tree;
    setJoins(false, false);
    return true;
}

// Forgets the tree without calling it, so the tree can delete barriers while clearing its own
// lists.
void p_barrier::destroy()
{
    m_a = vector2(0.0f, 0.0f);
    m_b = vector2(0.0f, 0.0f);
    m_friction = 0.0f;
    m_bounciness = 0.0f;
    m_bounds = rect();
    m_tree = nullptr;
    setJoins(false, false);
}

void p_barrier::translate(const vector2& offset)
{
    m_a += offset;
    m_b += offset;
    m_bounds = rect(m_bounds.minX + offset.x, m_bounds.minY + offset.y, m_bounds.maxX + offset.x,
                    m_bounds.maxY + offset.y);
    // The tree holds a copy of the box, so the new bounds must be in place before re-filing.
    // Passing false keeps this object alive through the removal.
    if (m_tree)
    {
        m_tree->removeBarrier(this, false);
        m_tree->addBarrier(this);
    }
}
