/*
 * Keeps two particles at, above or below a rest distance by moving their positions. create stores
 * the pair and its settings; update compares the present distance with the rest length, gets one
 * correction per particle from solveDistanceConstraint and applies both. The joint only points at
 * its particles and never deletes them, so they must stay alive while update can run.
 */
#include "physics/p_joint.h"

#include <algorithm>

#include "core/c_logger.h"
#include "physics/p_collision.h"
#include "physics/p_particle.h"

const float p_joint::currentDistance = 1e10f;
const float p_joint::rigid = -1.0f;

p_joint::p_joint()
    : m_a(nullptr), m_b(nullptr), m_restLength(0.0f), m_stiffness(rigid), m_elastic(false), m_type(typeFixed),
      m_active(false)
{
}

p_joint::~p_joint()
{
    LOG_DEBUG("Destroying joint in deconstructor.");
    destroy();
}

bool p_joint::create(p_particle* a, p_particle* b, float length, float stiffness, int type)
{
    m_a = a;
    m_b = b;
    // Exact comparison works because callers pass the constant itself; particles at (0, 0) and (3,
    // 4) then get rest length 5.
    if (length == currentDistance && a && b)
        m_restLength = (b->getPosition() - a->getPosition()).length();
    else
        m_restLength = length;
    m_stiffness = stiffness;
    m_elastic = stiffness != rigid;
    m_type = type;
    m_active = true;
    return true;
}

void p_joint::destroy()
{
    m_a = nullptr;
    m_b = nullptr;
    m_restLength = 0.0f;
    m_stiffness = rigid;
    m_elastic = false;
    m_type = typeFixed;
    m_active = false;
}

void p_joint::update(float dt)
{
    if (!m_a || !m_b)
        return;
    float d2 = (m_b->getPosition() - m_a->getPosition()).lengthSquared();
    float rest2 = m_restLength * m_restLength;
    bool enforce;
    switch (m_type)
    {
    case typeFixed:
        enforce = true;
        break;
    // With rest length 10, distance 8 gives 64 < 100 and is corrected; distance 12 gives 144 and
    // is left alone.
    case typeMinimum:
        enforce = d2 < rest2;
        break;
    case typeMaximum:
        enforce = d2 > rest2;
        break;
    default:
        enforce = false;
        break;
    }
    if (!enforce)
        return;

    vector2 corrA, corrB;
    if (!solveDistanceConstraint(m_a->getPosition(), m_b->getPosition(), m_restLength, m_a->getInverseMass(),
                                 m_b->getInverseMass(), corrA, corrB))
        return;
    if (m_elastic)
    {
        // The cap stops a long step from correcting past the rest length: stiffness 30 at dt 0.02
        // applies 0.6 of the correction, stiffness 100 all of it.
        float k = std::min(dt * m_stiffness, 1.0f);
        corrA = corrA * k;
        corrB = corrB * k;
    }
    // Positions only: the correction changes the velocities too.
    m_a->translate(corrA);
    m_b->translate(corrB);
}
