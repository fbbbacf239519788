/*
 * Builds a character, takes its commands and runs its frame. Commands only write m_requestedState,
 * and update later runs the movement step and turns m_moveVelocity into the actor's velocity. The
 * brain, where there is one, acts at the start of that same update. create relies on a fixed
 * order: brain or hero values first, then the actor, its animations, the world pointers and the
 * life values, and the brain's setup last. destroy undoes this and leaves the player empty.
 */
#include "level/l_player.h"

#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "level/l_weapon.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
// The animation names the player loads, each from the key of the same index.
const char* const animationNames[l_player::animationKeyCount] = {
    "still", "walk", "fall", "run", "jump", "backwalk", "backrun", "crouch", "uncrouch", "walkarms", "runarms",
    "stillarms"};

// Indexed by the same enum as animationNames; a key added or moved in one table must be added or
// moved in the other and in the enum.
const char* const heroKeys[l_player::animationKeyCount] = {
    "anim_pirate_still",    "anim_pirate_walk",     "anim_pirate_fall",    "anim_pirate_run",
    "anim_pirate_jump",     "anim_pirate_backwalk", "anim_pirate_backrun", "anim_pirate_crouch",
    "anim_pirate_uncrouch", "anim_pirate_walkarms", "anim_pirate_runarms", "anim_pirate_stillarms"};

// Bodies of players and zombies; projectiles of the other side hit them.
const int heroCollisionGroup = 2;
const int zombieCollisionGroup = 3;
// How far beyond the skeleton a body may reach on screen (a dropped weapon,
// a flung limb): kept drawn while any of it may show.
const float drawMargin = 165.0f;

// None until the entry point (or a test suite) hands the AI's maker down.
l_brainMaker brainMaker = nullptr;
}

l_player::l_player()
    : m_aiUnit(nullptr), m_type(0), m_scene(nullptr), m_renderSystem(nullptr), m_projectileManager(nullptr),
      m_effectSystem(nullptr), m_powerupManager(nullptr), m_soundManager(nullptr), m_level(nullptr),
      m_crouched(false), m_jumpPower(0.0f), m_runSpeed(0.0f), m_backrunSpeed(0.0f), m_walkSpeed(0.0f),
      m_damageFactor(1.0f), m_damageTakenFactor(1.0f), m_speedFactor(1.0f), m_state(stateStill),
      m_requestedState(stateStill), m_health(100), m_alive(false), m_shield(0.0f), m_lastHitTime(0),
      m_physicsActive(true)
{
}

l_player::~l_player()
{
    LOG_DEBUG("Destroying player in deconstructor.");
    // destroy may already have run by now; the brain pointer is null then, so shutdown is not
    // called twice.
    destroy();
}

void l_player::setBrainMaker(l_brainMaker maker) { brainMaker = maker; }

// Chooses who supplies the animation keys and speeds. Type 2 with a maker set gets a brain; type 2
// without one, or type 7, gets the hero's values and still counts as success. Only a maker that
// returns null makes this fail.
bool l_player::createBrain()
{
    bool zombie = m_type == typeBasicZombie || m_type == typeConstantZombie || m_type == typePaceZombie;
    if (!zombie || !brainMaker)
    {
        // The hero, and any other type (the waypoint editor can write one):
        // the hero's animations and speeds, and no brain.
        useHeroMovement();
        return true;
    }
    // The maker logs its own allocation and its failure.
    m_aiUnit = brainMaker(m_type, this);
    return m_aiUnit != nullptr;
}

void l_player::useHeroMovement()
{
    for (int i = 0; i < animationKeyCount; ++i)
        m_animationKeys[i] = heroKeys[i];
    setMovement(getConfigFloat("primaryPlayer_jumpPower"), getConfigFloat("primaryPlayer_runSpeed"),
                getConfigFloat("primaryPlayer_backrunSpeed"), getConfigFloat("primaryPlayer_walkSpeed"));
}

bool l_player::create(const char* actorFile, vector2 size, const rect& startRect, int type, p_scene* scene,
                      g_renderSystem* renderSystem, c_timer* timer, l_projectileManager* projectileManager,
                      l_effectSystem* effectSystem, l_powerupManager* powerupManager, l_soundManager* soundManager,
                      l_level* level)
{
    m_type = type;
    // Must come before loadAnimations, which looks up the animation keys chosen here, and after
    // m_type is stored, which createBrain reads.
    if (!createBrain())
        return false;

    LOG_DEBUG("Creating actor from actor file for player.");
    if (!m_actor.createFromFile(actorFile, size, scene, renderSystem, timer, projectileManager))
    {
        LOG_ERROR("Failed to create actor from file.");
        return false;
    }
    loadAnimations();
    m_actor.setPosition(startRect.getCenter());
    m_actor.faceLeft();
    // Everything but type 0 joins group 3, including types that are no zombie and have no brain.
    m_actor.getSkeleton()->setCollisionGroup(type == typePrimary ? heroCollisionGroup : zombieCollisionGroup);

    m_startRect = startRect;
    storeWorld(scene, renderSystem, projectileManager, effectSystem, powerupManager, soundManager, level);
    // The hero starts with a shield of 100, the others with 0. This also empties the waypoints, so
    // they can only be added after it.
    resetLife(true, type == typePrimary ? 100.0f : 0.0f);

    if (!m_aiUnit)
        return true;
    LOG_DEBUG("Setting up AI unit.");
    // Runs last so that the brain finds the actor, the level and the life values in place;
    // resetLife after it would wipe any waypoints it added. On failure the brain and actor stay
    // until destroy.
    if (!m_aiUnit->setup(this, level, scene))
    {
        LOG_ERROR("Failed to set up unit AI.");
        return false;
    }
    return true;
}

// Registers the default pose and the twelve animations with the skeleton, reading each file name
// from the configuration under the player's own key.
void l_player::loadAnimations()
{
    p_skeleton* skeleton = m_actor.getSkeleton();
    std::string file = getConfigString("anim_pirate_default");
    skeleton->addAnimation("default", file.c_str());
    // The arm layers go in run, walk, still order: later ones add on top.
    const int order[animationKeyCount] = {keyStill,    keyWalk,    keyFall,   keyRun,
                                          keyJump,     keyBackwalk, keyBackrun, keyCrouch,
                                          keyUncrouch, keyRunarms, keyWalkarms, keyStillarms};
    // The index picks both the name and the key, so the order can differ from the enum without
    // mixing them up: keyRunarms (10) is added before keyWalkarms (9), yet each keeps its own
    // file. Every index must appear once, or its animation is missing.
    for (int index : order)
    {
        file = getConfigString(m_animationKeys[index].c_str());
        skeleton->addAnimation(animationNames[index], file.c_str());
    }
    skeleton->stopAllAnimations();
    skeleton->setAnimationPose("default");
    // Matches stateStill, which resetLife sets for a new player.
    skeleton->playAnimation("still", false);
}

void l_player::destroy()
{
    if (m_aiUnit)
    {
        // The brain shuts down while the actor and the world pointers still exist; the actor is
        // destroyed only afterwards.
        m_aiUnit->shutdown();
        m_aiUnit.reset();
    }
    m_actor.destroy();
    m_startRect = rect();
    m_type = 0;
    storeWorld(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    resetLife(false, 0.0f);
}

void l_player::storeWorld(p_scene* scene, g_renderSystem* renderSystem, l_projectileManager* projectileManager,
                          l_effectSystem* effectSystem, l_powerupManager* powerupManager,
                          l_soundManager* soundManager, l_level* level)
{
    m_scene = scene;
    m_renderSystem = renderSystem;
    m_projectileManager = projectileManager;
    m_effectSystem = effectSystem;
    m_powerupManager = powerupManager;
    m_soundManager = soundManager;
    m_level = level;
}

// Physics follows the alive flag: on for a player just created, off for one just destroyed, whose
// update would then skip its simulation steps.
void l_player::resetLife(bool alive, float shield)
{
    m_waypoints.clear();
    m_state = stateStill;
    m_requestedState = stateStill;
    m_moveVelocity = vector2(0.0f, 0.0f);
    m_alive = alive;
    m_physicsActive = alive;
    m_crouched = false;
    m_health = 100;
    m_shield = shield;
    m_lastHitTime = 0;
    m_damageFactor = m_damageTakenFactor = m_speedFactor = 1.0f;
}

void l_player::setAnimationKey(int index, const char* key)
{
    // An index outside the table is ignored, leaving the keys as they were.
    if (index >= 0 && index < animationKeyCount)
        m_animationKeys[index] = key;
}

void l_player::setMovement(float jumpPower, float runSpeed, float backrunSpeed, float walkSpeed)
{
    m_jumpPower = jumpPower;
    m_runSpeed = runSpeed;
    m_backrunSpeed = backrunSpeed;
    m_walkSpeed = walkSpeed;
}

// The facing at the moment of the command decides between forward and backward: facing right,
// walkLeft asks for stateBackWalkLeft. Aiming first can therefore change which state is asked for.
void l_player::walkLeft() { m_requestedState = m_actor.isFacingLeft() ? stateWalkLeft : stateBackWalkLeft; }

void l_player::walkRight() { m_requestedState = m_actor.isFacingRight() ? stateWalkRight : stateBackWalkRight; }

void l_player::runLeft() { m_requestedState = m_actor.isFacingLeft() ? stateRunLeft : stateBackRunLeft; }

void l_player::runRight() { m_requestedState = m_actor.isFacingRight() ? stateRunRight : stateBackRunRight; }

void l_player::jump() { m_requestedState = stateJump; }

void l_player::crouch()
{
    // With crouching switched off in the configuration, an earlier request stays in force.
    if (getConfigBool("enableCrouching"))
        m_requestedState = stateCrouch;
}

void l_player::aimAt(const vector2& target)
{
    if (!m_alive)
        return;
    // A dead zone of 5 units either side, so a target straight above does not flip the facing every frame.
    float x = getPosition().x;
    // At x = 100 and facing right, a target at 96 changes nothing (95 > 96 is false), while one at
    // 94 turns the actor left.
    if (x - 5.0f > target.x && m_actor.isFacingRight())
        m_actor.faceLeft();
    else if (x + 5.0f < target.x && m_actor.isFacingLeft())
        m_actor.faceRight();
    m_actor.aimAt(target, m_state == stateCrouch);
}

// A dead player gets false without the actor being asked; otherwise the result is the actor's own.
bool l_player::fire() { return m_alive && m_actor.fire(m_damageFactor); }

bool l_player::giveWeapon(const char* weaponFile, int ammunition)
{
    return m_actor.createWeapon(weaponFile, ammunition);
}

void l_player::setAlive(bool alive)
{
    // Read before the flag is overwritten: only a change from dead to alive restarts the
    // animation, so repeating setAlive(true) does not set a living body back to its start.
    bool wasAlive = m_alive;
    m_alive = alive;
    m_actor.setAlive(alive);
    // Death stopped every animation; a body brought back to life would
    // otherwise keep the ragdoll's pose until its state next changed.
    if (alive && !wasAlive)
        playStateAnimation();
}

void l_player::setPhysicsActive(bool active)
{
    // The actor and the flag must change together, as update tests only the flag.
    m_actor.setPhysicsActive(active);
    m_physicsActive = active;
}

void l_player::addWaypoint(const rect& waypoint) { m_waypoints.push_back(waypoint); }

vector2 l_player::getPosition() const { return m_actor.getPosition(); }

rect l_player::getBounds() const { return m_actor.getBounds(); }

// Gives 0 without a weapon; a fractional count loses its fraction.
int l_player::getAmmo() const { return m_actor.getWeapon() ? (int)m_actor.getWeapon()->getAmmo() : 0; }

void l_player::render(const rect& view)
{
    p_skeleton* skeleton = m_actor.getSkeleton();
    if (!m_actor.isEnabled() || !skeleton)
        return;
    // Starts from the actor's box and grows to take in every skeleton particle, so a limb thrown
    // far from the body still keeps the player drawn.
    rect reach = m_actor.getBounds();
    for (int i = 0; i < p_skeleton::particleCount; ++i)
        reach = reach.merged(skeleton->getParticle(i)->getBounds().expanded(drawMargin));
    if (view.overlaps(reach))
        m_actor.render(view);
}

void l_player::update(c_timer* timer)
{
    if (!m_actor.isEnabled() || !timer)
        return;
    if (m_physicsActive)
    {
        if (m_alive)
        {
            // The brain goes before movementStep, so a command it gives takes effect in this same
            // update rather than the next.
            if (m_aiUnit)
                m_aiUnit->frame();
            if (m_type == typePrimary)
                collectPickups();
            movementStep(timer);
            // The speed is scaled by the frame's length and the speed factor: 0.2 over a frame
            // time of 16 with a factor of 1.5 gives 4.8.
            m_actor.setVelocity(m_moveVelocity * ((float)timer->getFrameTime() * m_speedFactor));
            // Only a living body swings its arms: on a ragdoll they would pull
            // the arms back towards a standing pose.
            if (m_type == typePrimary && !m_actor.getWeapon())
                armAnimations();
        }
        // Unlike the block above, these steps run for dead players too.
        damageStep(timer);
        deathTest();
        shieldStep(timer);
    }
    // Runs even with physics off, so the actor is still updated while the steps around it are
    // skipped.
    m_actor.update();
    if (m_physicsActive)
    {
        // These follow the actor's update and so work with the actor as it now stands; only the
        // hero moves the listener.
        if (m_type == typePrimary)
            updateListener(timer);
        waterStep();
    }
}
