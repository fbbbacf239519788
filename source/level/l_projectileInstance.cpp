/*
 * Flies one projectile at a time as a physics particle and is reused for later shots. create adds
 * an idle particle to each of two bodies; fire picks one by the shooter, sets it up from the
 * projectile type and starts the effects. update then watches for water, the end of the lifespan
 * or an impact, and calls end, which parks the particle and lets go of the particle groups, light
 * and sound. The instance owns none of these; it only holds pointers to them while the flight
 * lasts.
 */
#include "level/l_projectileInstance.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_particleGroup.h"
#include "graphics/g_particleSystem.h"
#include "level/l_distortionManager.h"
#include "level/l_effectSystem.h"
#include "level/l_level.h"
#include "level/l_light.h"
#include "level/l_lightManager.h"
#include "level/l_projectileType.h"
#include "level/l_soundManager.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"

namespace
{
// Where a group's particles come from.
enum emissionArea
{
    areaParticleBox, // the projectile particle's bounds
    areaAroundTrail, // (-50, 50) on both axes, which a following group replaces by the particle's position
    areaPoint        // the particle's position
};

// The start values of one kind of effect group.
struct groupRecipe
{
    // The recipes below are filled by position, so a field added or moved here shifts the values
    // after it in each of them.
    bool attached;
    emissionArea area;
    // Used for both axes of the direction's spread.
    float spread;
    float speedMin, speedMax;
    unsigned char start[4];
    unsigned char end[4];
    unsigned fadeIn, fadeOut;
    int lifetimeMin, lifetimeMax;
    float rotationMin, rotationMax;
    float rotationSpeedMin, rotationSpeedMax;
    float startRadiusMin, startRadiusMax;
    float endRadiusMin, endRadiusMax;
    unsigned interval;
    // A continuous group goes on emitting until releaseGroup stops it, so its handle must be kept;
    // the others are single bursts.
    bool continuous;
    float gravity;
};

// Not attached: the cases stay behind while the projectile flies on.
const groupRecipe shellCases = {false, areaParticleBox, 0.6f, 200, 500, {0, 0, 0, 150}, {0, 0, 0, 150}, 300, 400,
                                500, 600, 0, 1, -1, 2, 3, 4, 5, 50, 0, false, 0};
const groupRecipe shotSmoke = {false, areaParticleBox, 1.0f, 80, 100, {0, 0, 0, 10}, {0, 0, 0, 10}, 500, 700,
                               1200, 2000, 0, 6, -2, 1, 20, 30, 50, 100, 0, false, 0};
// Attached and continuous, like the smoke below, so both follow the rocket and last as long as its
// flight.
const groupRecipe rocketFire = {true, areaAroundTrail, 0.1f, 50, 60, {255, 160, 50, 255}, {255, 120, 50, 255},
                                300, 500, 1000, 1200, 0, 6, -1, 8, 20, 30, 40, 50, 25, true, 0};
const groupRecipe rocketSmoke = {true, areaAroundTrail, 0.2f, 80, 100, {0, 0, 0, 150}, {0, 0, 0, 150}, 500, 700,
                                 1200, 2000, 0, 6, -2, 1, 20, 30, 50, 100, 25, true, 0};
// Not attached, because the projectile's particle is parked right after the burst starts.
const groupRecipe blood = {false, areaPoint, 0.5f, 100, 300, {255, 50, 50, 255}, {90, 0, 0, 255}, 200, 200,
                           700, 1000, 0, 6, -3, 3, 3, 5, 5, 15, 0, false, 150};

// Starts one group on the system; null when there is no system or no free group.
g_particleGroup* startGroup(g_particleSystem* system, const groupRecipe& r, p_particle* q,
                            const vector2& direction)
{
    if (!system)
        return nullptr;
    const vector2 at = q->getPosition();
    // An area without size, so areaPoint needs no branch of its own.
    rect area(at.x, at.y, at.x, at.y);
    if (r.area == areaParticleBox)
        area = q->getBounds();
    else if (r.area == areaAroundTrail)
        area = rect(-50.0f, -50.0f, 50.0f, 50.0f);
    const unsigned char* start = r.start;
    const unsigned char* end = r.end;
    // The particle is passed only for attached groups; a burst must not follow it into its next
    // flight.
    return system->startParticleGroup(r.attached, r.attached ? q : nullptr, area, false, false, 0.0f,
                                      vector2(400.0f, 300.0f), direction, vector2(r.spread, r.spread), r.speedMin,
                                      r.speedMax, start[0], start[1], start[2], start[3], end[0], end[1], end[2],
                                      end[3], r.fadeIn, r.fadeOut, r.lifetimeMin, r.lifetimeMax, r.rotationMin,
                                      r.rotationMax, r.rotationSpeedMin, r.rotationSpeedMax, r.startRadiusMin,
                                      r.startRadiusMax, r.endRadiusMin, r.endRadiusMax, r.interval, r.continuous,
                                      r.gravity);
}

// An idle particle: in its body, but out of every step and collision.
void park(p_particle* particle)
{
    particle->setActive(false);
    particle->setBarrierCollision(false);
    particle->setParticleCollision(false);
}

// A group the projectile held: its particles die out, and it is no longer ours.
void releaseGroup(g_particleGroup*& group)
{
    if (group)
        group->setContinuous(false);
    group = nullptr;
}
}

l_projectileInstance::l_projectileInstance()
    : m_ourParticle(nullptr), m_theirParticle(nullptr), m_fireTime(0), m_type(nullptr), m_active(false),
      m_ourBody(nullptr), m_theirBody(nullptr), m_timer(nullptr), m_trailGroup(nullptr), m_smokeGroup(nullptr),
      m_effectSystem(nullptr), m_light(nullptr), m_soundManager(nullptr), m_soundSlot(-1), m_usesOurParticle(true)
{
}

// Frees nothing: the particles were added to the two bodies and stay with them.
l_projectileInstance::~l_projectileInstance()
{
    LOG_DEBUG("Destroying projectile instance in deconstructor.");
    clear();
}

// Both particles are made up front and parked, so firing adds nothing to the bodies and an idle
// instance takes no part in the physics.
bool l_projectileInstance::create(c_timer* timer, p_body* ourBody, p_body* theirBody, l_effectSystem* effectSystem,
                                  l_soundManager* soundManager)
{
    if (!ourBody || !theirBody)
        return false;
    m_ourParticle = ourBody->addParticle(vector2(0.0f, 0.0f), 0.0f, 1.0f, true, false);
    m_theirParticle = theirBody->addParticle(vector2(0.0f, 0.0f), 0.0f, 1.0f, true, false);
    if (!m_ourParticle || !m_theirParticle)
        return false;
    park(m_ourParticle);
    park(m_theirParticle);
    m_fireTime = 0;
    m_type = nullptr;
    m_active = false;
    m_ourBody = ourBody;
    m_theirBody = theirBody;
    m_timer = timer;
    m_trailGroup = m_smokeGroup = nullptr;
    m_effectSystem = effectSystem;
    m_light = nullptr;
    m_soundManager = soundManager;
    m_soundSlot = -1;
    m_usesOurParticle = true;
    return true;
}

// Sets up the particle completely, since it still carries the values of its last flight. The
// effect handles are overwritten, so an earlier flight must have gone through end first.
void l_projectileInstance::fire(const vector2& position, l_projectileType* type, const vector2& direction,
                                p_body* shooter, float damageFactor)
{
    if (!type || !m_ourParticle || !m_theirParticle || !m_timer)
        return;
    // A shooter from the player group uses our particle; any other shooter, or none, uses theirs.
    // The flag is set before getParticle is called, and the other particle is parked in case the
    // last flight used it.
    m_usesOurParticle = shooter && shooter->getCollisionGroup() == p_body::groupPlayerSkeleton;
    p_particle* q = getParticle();
    park(m_usesOurParticle ? m_theirParticle : m_ourParticle);

    const float dt = float(m_timer->getFrameTime());
    q->setPosition(position);
    q->setRadius(type->getRadius());
    q->setAffectedByDrag(type->isAffectedByDrag());
    q->setAffectedByGravity(type->isAffectedByGravity());
    q->setBounciness(type->getBounciness());
    q->setFriction(type->getFriction());
    q->setDamaging(true);
    // Velocity is a distance per frame: a speed of 1000 with a frame of 0.02 s gives 20 units. The
    // frame time at the moment of firing decides it.
    q->setVelocity(direction * (type->getSpeed() * dt));
    q->setActive(true);
    q->setOwner(shooter);
    q->setBarrierCollision(true);
    q->setParticleCollision(true);
    // The fraction is cut off: 15 damage at a factor of 0.5 gives 7.
    q->setDamage(int(type->getDamage() * damageFactor));
    // A reused particle must not carry the last flight's impact into this one.
    q->resetFrameFlags();

    m_type = type;
    m_active = true;
    // The lifespan in update counts from here.
    m_fireTime = m_timer->getTime(false, false);
    m_trailGroup = m_smokeGroup = nullptr;
    m_light = nullptr;
    m_soundSlot = -1;

    // Without an effect system the projectile still flies and does damage, but has no effects or
    // sound.
    if (!m_effectSystem)
        return;
    if (type->getType() == l_projectileType::typeShell)
        startShellEffects(q, position, direction);
    else if (type->getType() == l_projectileType::typeRocket)
        startRocketEffects(q, position, direction);
}

void l_projectileInstance::startShellEffects(p_particle* q, const vector2& position, const vector2& direction)
{
    // Bursts only: they return to their pools by themselves, so no handle is kept.
    if (getConfigBool("ps_blood"))
        startGroup(m_effectSystem->getShellSystem(), shellCases, q, direction);
    if (getConfigBool("ps_smoke"))
        startGroup(m_effectSystem->getSmokeSystem(), shotSmoke, q, direction);
    if (getConfigBool("distortions"))
        m_effectSystem->getDistortionManager()->addShockwave(position, 0.0f, 0.0f, 300.0f, 600.0f, 600, 600, 1200,
                                                             nullptr, 0.3f, 5.0f);
    // Only shots from the player group are followed by the pump sound.
    if (m_usesOurParticle && m_soundManager)
        m_soundManager->playShotgunPump();
}

// Unlike a shell's bursts, these effects last for the whole flight, so group, light and sound slot
// are kept for end to finish.
void l_projectileInstance::startRocketEffects(p_particle* q, const vector2& position, const vector2& direction)
{
    // Emitted against the direction of flight, so that the fire streams out behind the rocket.
    if (getConfigBool("ps_rocketFire"))
        m_trailGroup = startGroup(m_effectSystem->getRocketFireSystem(), rocketFire, q, -direction);
    if (getConfigBool("ps_smoke"))
        m_smokeGroup = startGroup(m_effectSystem->getSmokeSystem(), rocketSmoke, q, -direction);
    // The light is tied to the particle, hence the zero position.
    m_light = m_effectSystem->getLightManager()->addLight(q, 1.0f, 0.7f, 0.3f, 0.0f, 0.0f, 600.0f);
    if (getConfigBool("distortions"))
        m_effectSystem->getDistortionManager()->addShockwave(position, 0.0f, 0.0f, 200.0f, 2000.0f, 400, 600, 1000,
                                                             nullptr, 0.5f, 1.2f);
    // end needs this slot to turn the flight sound into the explosion.
    if (m_soundManager)
        m_soundSlot = m_soundManager->attachProjectile(this);
}

// Compares the position before and after the last step, so only the crossing itself splashes. With
// the line at 600, y 610 and velocity 20 give a previous 590 and a splash; one frame later 630 and
// 610 give none. The line is the level's lower edge, without the extra depth used for drowning
// players.
void l_projectileInstance::splashWhenEnteringWater(p_particle* q)
{
    l_level* level = m_effectSystem ? m_effectSystem->getLevel() : nullptr;
    if (!level)
        return;
    const float waterLine = level->getBounds().maxY;
    const float previousY = q->getPosition().y - q->getVelocity().y;
    if (previousY < waterLine && q->getPosition().y > waterLine)
        m_effectSystem->startWaterSplash(q->getPosition());
}

// The splash comes first, so a projectile that ends in the same frame it enters the water still
// makes one.
void l_projectileInstance::update()
{
    if (!m_active || !m_type || !m_timer)
        return;
    p_particle* q = getParticle();
    splashWhenEnteringWater(q);
    // An unsigned difference, which stays right if the timer wraps.
    const uint32_t elapsed = m_timer->getTime(false, false) - m_fireTime;
    // A type that does not explode on impact flies on after a collision until its lifespan is
    // over.
    const bool impact = q->hasCollided() && m_type->explodesOnImpact();
    // A negative lifespan is raised to 0 first, as the cast would turn it into a huge number. The
    // end comes strictly after the lifespan: 1000 ms is still flying, 1001 is not.
    if (elapsed <= uint32_t(m_type->getLifespan() > 0 ? m_type->getLifespan() : 0) && !impact)
        return;
    end(q);
}

// Finishes the flight and makes the instance ready for the next fire. The type is read here, so it
// must still be set.
void l_projectileInstance::end(p_particle* q)
{
    // Only rockets are given a sound slot.
    if (m_type->getType() == l_projectileType::typeRocket && m_soundManager)
        m_soundManager->explodeProjectile(m_soundSlot);
    m_soundSlot = -1;
    // Blood needs a hit on another particle that was flesh; a wall hit or a lifespan running out
    // gives none. It sprays along the direction of flight.
    if (q->hasCollidedWithParticle() && q->hasHitFlesh() && getConfigBool("ps_blood") && m_effectSystem)
        startGroup(m_effectSystem->getBloodSystem(), blood, q, q->getVelocity().normalized());
    park(q);
    m_active = false;
    // Particles already emitted live out their time, so the trail thins out instead of vanishing.
    releaseGroup(m_trailGroup);
    releaseGroup(m_smokeGroup);
    if (m_light)
    {
        // The light fades where the rocket ended; the particle will fly again.
        m_light->attachToParticle(nullptr);
        m_light->fadeOut(1500);
        m_light = nullptr;
    }
}

// Skips a projectile out of view. The tested box reaches twice the width and height to each side:
// a 30 by 10 type at (100, 100) is tested from 40 to 160 and from 80 to 120.
void l_projectileInstance::render(const rect& view)
{
    if (!m_active || !m_type)
        return;
    p_particle* q = getParticle();
    const vector2 at = q->getPosition();
    const float w = m_type->getWidth(), h = m_type->getHeight();
    const rect reach(at.x - 2.0f * w, at.y - 2.0f * h, at.x + 2.0f * w, at.y + 2.0f * h);
    if (reach.overlaps(view))
        m_type->render(at, q->getVelocity(), view);
}

// Only forgets the pointers: no particle is removed and no effect is stopped. Afterwards fire,
// update and render return at once until create has run again.
void l_projectileInstance::clear()
{
    m_ourParticle = nullptr;
    m_theirParticle = nullptr;
    m_fireTime = 0;
    m_type = nullptr;
    m_active = false;
    m_ourBody = nullptr;
    m_theirBody = nullptr;
    m_timer = nullptr;
    m_trailGroup = nullptr;
    m_smokeGroup = nullptr;
    m_effectSystem = nullptr;
    m_light = nullptr;
    m_soundManager = nullptr;
    m_soundSlot = -1;
}
