// The actor's weapon: arming, aiming arms, weapon and head, firing with
// recoil, and the dropped weapon's two particles.
#include "level/l_actor.h"

#include <algorithm>

#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "level/l_weapon.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
const int headParticle = 0;
const int neckParticle = 1;
const int frontHandParticle = 3;
const int backHandParticle = 5;
// How fast the hands and the head close on their targets, per second.
const float aimPull = 8.0f;

const c_factoryTexts weaponTexts = {"Allocating memory for actor weapon.",
                                    "Failed to allocate memory for actor weapon.", "Creating actor weapon.",
                                    "Failed to create actor weapon."};

void moveTowards(p_particle* particle, const vector2& target, float factor)
{
    particle->translate((target - particle->getPosition()) * factor);
}

void switchOff(p_particle* particle)
{
    particle->setParticleCollision(false);
    particle->setBarrierCollision(false);
    particle->setActive(false);
}
}

void l_actor::destroyWeapon(const char* message)
{
    if (!m_weapon)
        return;
    (void)message; // the release build drops Debug events
    LOG_DEBUG(message);
    m_weapon->destroy();
    m_weapon.reset();
}

bool l_actor::createWeapon(const char* weaponFile, int ammunition)
{
    if (!m_enabled)
        return true;
    destroyWeapon("Destroying old weapon for actor.");
    if (!weaponFile || !m_skeleton)
        return false;

    unsigned rounds = ammunition > 0 ? (unsigned)ammunition : 0u;
    // Not left half-made in the hands: a weapon that fails to create is
    // given back and the actor stays unarmed.
    m_weapon = c_makeOwned<l_weapon>(
        weaponTexts, C_LOG_SITE,
        [&](l_weapon& made) {
            return made.create(weaponFile, rounds, m_renderSystem, m_timer, m_projectileManager, m_skeleton->getBody());
        },
        [](l_weapon& made) { made.destroy(); });
    if (!m_weapon)
        return false;
    l_weapon* weapon = m_weapon.get();

    // The dropped weapon is two balls of the weapon's height joined rigidly
    // at its length.
    float w = (float)weapon->getWidth();
    float r = (float)weapon->getHeight() * 0.5f;
    vector2 back(r, r);
    vector2 front(w - r, r);
    p_body* body = m_skeleton->getBody();
    if (!m_weaponBackParticle)
        m_weaponBackParticle = body->addParticle(back, r, 1.0f, false, false);
    if (!m_weaponFrontParticle)
        m_weaponFrontParticle = body->addParticle(front, r, 1.0f, false, false);
    if (!m_weaponBackParticle || !m_weaponFrontParticle)
    {
        LOG_ERROR("Invalid particle returned from body.");
        destroyWeapon("Destroying actor weapon.");
        return false;
    }
    p_particle* ends[2] = {m_weaponBackParticle, m_weaponFrontParticle};
    vector2 places[2] = {back, front};
    for (int i = 0; i < 2; ++i)
    {
        ends[i]->setPosition(places[i]);
        ends[i]->setVelocity(vector2(0.0f, 0.0f));
        ends[i]->setRadius(r);
        ends[i]->setInverseMass(1.0f);
    }
    if (!m_weaponJoint)
        m_weaponJoint = body->addJoint(m_weaponBackParticle, m_weaponFrontParticle, p_joint::currentDistance,
                                       p_joint::rigid, p_joint::typeFixed);
    else
    {
        m_weaponJoint->setParticleB(m_weaponFrontParticle);
        m_weaponJoint->setLength((front - back).length());
    }
    if (m_alive)
        holdWeapon();
    else
        dropWeapon(vector2(0.0f, 0.0f));
    return true;
}

void l_actor::holdWeapon()
{
    // While the weapon is in the hands its particles are off: awake, they
    // would fall for ever and stretch the body's bounds to them.
    if (m_weaponFrontParticle)
        switchOff(m_weaponFrontParticle);
    if (m_weaponBackParticle)
        switchOff(m_weaponBackParticle);
}

void l_actor::dropWeapon(const vector2& velocity)
{
    if (!m_weapon || !m_weaponFrontParticle || !m_weaponBackParticle || !m_skeleton)
        return;
    // Both ends start at the back hand; the rigid joint pushes them apart.
    vector2 hand = m_skeleton->getParticle(backHandParticle)->getPosition();
    for (p_particle* end : {m_weaponBackParticle, m_weaponFrontParticle})
    {
        end->setPosition(hand);
        end->setVelocity(velocity);
        end->setBarrierCollision(true);
        end->setParticleCollision(true);
        end->setActive(true);
    }
}

void l_actor::aimAt(const vector2& target, bool crouching)
{
    if (!m_enabled || !m_alive || !m_skeleton || !m_timer)
        return;
    // A share of the way each frame, at most all of it: one long frame (a
    // level load, a dialog) must not throw the hands past the aim.
    float pull = std::min(1.0f, std::max(0.0f, (float)m_timer->getFrameTime() * aimPull));
    vector2 position = getPosition();
    vector2 d = (target - position).normalized();
    if (m_weapon)
    {
        float side = m_facingLeft ? -1.0f : 1.0f;
        vector2 offset = crouching ? vector2(80.0f * side, 10.0f) : vector2(40.0f * side, -25.0f);
        p_particle* front = m_skeleton->getParticle(frontHandParticle);
        p_particle* back = m_skeleton->getParticle(backHandParticle);
        moveTowards(front, position + d * 30.0f + offset, pull);
        moveTowards(back, position - d * 15.0f + offset, pull);
        m_weapon->aim(back->getPosition(), front->getPosition(), m_facingLeft);
    }
    // The head looks along the aim: the aim turned a quarter, mostly upright.
    vector2 h = m_facingLeft ? vector2(-d.y, d.x) : vector2(d.y, -d.x);
    h.x *= 0.25f;
    h = h.normalized();
    p_particle* neck = m_skeleton->getParticle(neckParticle);
    p_particle* head = m_skeleton->getParticle(headParticle);
    float neckLength = (head->getPosition() - neck->getPosition()).length();
    moveTowards(head, neck->getPosition() + h * neckLength, pull);
}

bool l_actor::fire(float damageFactor)
{
    if (!m_enabled || !m_alive || !m_weapon || !m_skeleton)
        return false;
    if (!m_weapon->fire(damageFactor))
        return false;
    p_particle* front = m_skeleton->getParticle(frontHandParticle);
    p_particle* back = m_skeleton->getParticle(backHandParticle);
    vector2 recoil = (front->getPosition() - back->getPosition()).normalized() * m_weapon->getRecoilPower();
    front->translate(-recoil);
    back->translate(-recoil);
    return true;
}
