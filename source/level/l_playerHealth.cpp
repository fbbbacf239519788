// What happens to a player's body each frame besides moving it: pickups,
// damage through the shield, death, the shield's regrowth, the hero's ears
// and drowning.
#include "level/l_player.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_timer.h"
#include "level/l_effectSystem.h"
#include "level/l_level.h"
#include "level/l_powerupManager.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
// Indices into the skeleton's particles: damageStep scales damage by head and feet, updateListener
// takes its up direction from head and neck.
const int headParticle = 0;
const int neckParticle = 1;
const int frontFootParticle = 9;
const int backFootParticle = 10;
// The shield starts growing back this long after its last hit.
const unsigned int shieldRestTime = 3000;
const float shieldPerSecond = 10.0f;
const float fullShield = 100.0f;
// Pickup types.
const int pickupHealth = 0;
const int pickupTreasure = 1;
// Players drown this far below the level's lower edge.
const float waterDepth = 20.0f;
}

// Takes at most one pickup a call: collide marks the first match as collected, so a second one in
// reach waits for the next call.
void l_player::collectPickups()
{
    if (!m_powerupManager)
        return;
    rect reach = getBounds();
    // The reach grows by 50 units to either side, but not above or below the body.
    reach.minX -= 50.0f;
    reach.maxX += 50.0f;
    int type = -1;
    if (!m_powerupManager->collide(reach, type))
        return;
    if (type == pickupHealth)
        m_health += 50;
    else if (type == pickupTreasure)
        setConfigInt("score", getConfigInt("score") + 1);
}

// Works particle by particle, each drawing on the shield the one before left. With a damage factor
// of 1 and a shield of 20, a hit of 7 on a zombie's head becomes 35: the shield drops to 0 and
// health loses 15.
void l_player::damageStep(c_timer* timer)
{
    p_skeleton* skeleton = m_actor.getSkeleton();
    bool hit = false;
    for (int i = 0; i < p_skeleton::particleCount; ++i)
    {
        float d = (float)skeleton->getParticle(i)->takeDamage();
        // A zombie's head takes five times the damage, everyone's feet half.
        if (i == headParticle && m_type != typePrimary)
            d *= 5.0f;
        if (i == frontFootParticle || i == backFootParticle)
            d *= 0.5f;
        // Tested before the cut to an integer, so a foot hit of 1, which becomes 0.5 and then 0
        // damage at factor 1, still counts as a hit.
        if (d > 0.0f)
            hit = true;
        int damage = (int)(d * m_damageTakenFactor);
        // Below 0.5 the shield counts as gone. From there up only its whole part absorbs: 12.7
        // stops 12 points, and a larger hit wipes out the fraction too.
        if (m_shield >= 0.5f)
        {
            int shield = (int)m_shield;
            if (damage > shield)
            {
                m_health -= damage - shield;
                m_shield = 0.0f;
            }
            else
                m_shield -= (float)damage;
            if (hit)
                m_lastHitTime = timer->getTime(false, false);
        }
        else
            m_health -= damage;
    }
    if (hit && m_type == typePrimary && m_effectSystem)
        m_effectSystem->triggerHitBloom();
}

// Pins health at 0 on each call, while the m_alive test keeps the actor from being told of the
// same death again.
void l_player::deathTest()
{
    if (m_health > 0)
        return;
    m_health = 0;
    if (m_alive)
    {
        m_alive = false;
        m_actor.setAlive(false);
    }
}

void l_player::shieldStep(c_timer* timer)
{
    unsigned int now = timer->getTime(false, false);
    // The unsigned difference stays right across a wrap of the timer. At exactly 3000 the shield
    // still rests.
    if (now - m_lastHitTime <= shieldRestTime || m_shield >= fullShield)
        return;
    // A call adds at least one point: a 0.02 s frame works out at 0.2 and adds 1, a 0.2 s frame
    // adds 2.
    float growth = shieldPerSecond * (float)timer->getFrameTime();
    m_shield += growth < 1.0f ? 1.0f : growth;
    if (m_shield > fullShield)
        m_shield = fullShield;
}

void l_player::updateListener(c_timer* timer)
{
    p_skeleton* skeleton = m_actor.getSkeleton();
    vector2 position = getPosition();
    // The actor's velocity is a distance per frame; the frame rate turns it into one per second.
    vector2 velocity = m_actor.getVelocity() * (float)timer->getFPS();
    vector2 n = (skeleton->getParticle(headParticle)->getPosition() - skeleton->getParticle(neckParticle)->getPosition())
                    .normalized();
    // World y grows downward, so it is negated: an upright head gives n = (0, -1) and up = (0, 1).
    vector2 up(n.x, -n.y);
    setAudioListener(&position, &velocity, &up);
}

// The level is reached through the effect system, so a player without one cannot drown.
void l_player::waterStep()
{
    l_level* level = m_effectSystem ? m_effectSystem->getLevel() : nullptr;
    if (!level)
        return;
    float waterLine = level->getBounds().maxY + waterDepth;
    p_skeleton* skeleton = m_actor.getSkeleton();
    int under = 0;
    for (int i = 0; i < p_skeleton::particleCount; ++i)
    {
        p_particle* p = skeleton->getParticle(i);
        float y = p->getPosition().y;
        if (y <= waterLine)
            continue;
        ++under;
        // Velocity is the last frame's movement, so this is where the particle was. With the line
        // at 620, y 625 and velocity 8 give 617: it has just crossed and splashes once.
        float previousY = y - p->getVelocity().y;
        if (previousY <= waterLine)
            m_effectSystem->startWaterSplash(p->getPosition());
    }
    // One particle still above the line is enough to keep the player going.
    if (under == p_skeleton::particleCount)
    {
        // Drowned: a ragdoll, then switched off for good.
        m_alive = false;
        m_actor.setAlive(false);
        m_actor.setEnabled(false);
    }
}
