#pragma once

#include <memory>
#include <vector>

#include "core/c_string.h"
#include "level/l_actor.h"
#include "level/l_brain.h"
#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_renderSystem;
class l_effectSystem;
class l_level;
class l_powerupManager;
class l_projectileManager;
class l_soundManager;
class p_scene;

// One character of a level: the hero (type 0), steered by the game mode's
// commands, or a zombie (1 basic, 2 constant, 3 pace) steered by its brain.
// A movement state machine fed by commands, health behind a regrowing
// shield, damage read from the skeleton's particles, pickups and drowning.
class l_player
{
public:
    enum
    {
        typePrimary = 0,
        typeBasicZombie = 1,
        typeConstantZombie = 2,
        typePaceZombie = 3
    };

    // Movement states; each plays the animation of the same name.
    enum
    {
        stateStill = 0,
        stateWalkLeft = 1,
        stateWalkRight = 2,
        stateFall = 3,
        stateRunLeft = 4,
        stateRunRight = 5,
        stateJump = 6,
        stateBackWalkRight = 7,
        stateBackWalkLeft = 8,
        stateBackRunLeft = 9,
        stateBackRunRight = 10,
        stateCrouch = 11,
        stateUncrouch = 12
    };

    // The twelve animation keys, in this order.
    enum
    {
        keyStill,
        keyWalk,
        keyFall,
        keyRun,
        keyJump,
        keyBackwalk,
        keyBackrun,
        keyCrouch,
        keyUncrouch,
        keyWalkarms,
        keyRunarms,
        keyStillarms,
        animationKeyCount
    };

    l_player();
    ~l_player();

    // The maker of the zombies' brains for every player created from now on
    // (the entry point hands the AI's down, as it hands down the demo list).
    // Without one a zombie is made like a type outside 0 to 3: the hero's
    // keys and speeds, and no brain.
    static void setBrainMaker(l_brainMaker maker);

    bool create(const char* actorFile, vector2 size, const rect& startRect, int type, p_scene* scene,
                g_renderSystem* renderSystem, c_timer* timer, l_projectileManager* projectileManager,
                l_effectSystem* effectSystem, l_powerupManager* powerupManager, l_soundManager* soundManager,
                l_level* level);
    void destroy();
    void update(c_timer* timer);
    void render(const rect& view);

    // Commands: each only asks for a state; the last before an update wins.
    void walkLeft();
    void walkRight();
    void runLeft();
    void runRight();
    void jump();
    void crouch();

    void aimAt(const vector2& target);
    bool fire();
    bool giveWeapon(const char* weaponFile, int ammunition);
    void setAlive(bool alive);
    void setPhysicsActive(bool active);
    bool isPhysicsActive() const { return m_physicsActive; }

    void addWaypoint(const rect& waypoint);
    int getWaypointCount() const { return (int)m_waypoints.size(); }
    rect getWaypoint(int i) const { return m_waypoints[i]; }

    int getType() const { return m_type; }
    bool isAlive() const { return m_alive; }
    bool isCrouched() const { return m_crouched; }
    vector2 getPosition() const;
    rect getBounds() const;
    rect getStartRect() const { return m_startRect; }
    int getHealth() const { return m_health; }
    int getShield() const { return (int)m_shield; }
    int getAmmo() const;
    int getState() const { return m_state; }
    int getRequestedState() const { return m_requestedState; }
    vector2 getMoveVelocity() const { return m_moveVelocity; }
    l_actor& getActor() { return m_actor; }
    const l_actor& getActor() const { return m_actor; }
    l_level* getLevel() const { return m_level; }
    l_brain* getAiUnit() const { return m_aiUnit.get(); }
    l_soundManager* getSoundManager() const { return m_soundManager; }

    void setDamageFactor(float factor) { m_damageFactor = factor; }
    void setDamageTakenFactor(float factor) { m_damageTakenFactor = factor; }
    void setSpeedFactor(float factor) { m_speedFactor = factor; }
    float getDamageFactor() const { return m_damageFactor; }
    float getDamageTakenFactor() const { return m_damageTakenFactor; }
    float getSpeedFactor() const { return m_speedFactor; }

    // Written by a brain before the player is made (and by create for the hero).
    void setAnimationKey(int index, const char* key);
    const char* getAnimationKey(int index) const { return m_animationKeys[index].c_str(); }
    void setMovement(float jumpPower, float runSpeed, float backrunSpeed, float walkSpeed);

private:
    l_player(const l_player&) = delete;
    l_player& operator=(const l_player&) = delete;

    bool createBrain();
    void useHeroMovement();
    void storeWorld(p_scene* scene, g_renderSystem* renderSystem, l_projectileManager* projectileManager,
                    l_effectSystem* effectSystem, l_powerupManager* powerupManager, l_soundManager* soundManager,
                    l_level* level);
    // Waypoints, movement, health, shield and factors as a new (or an
    // emptied) player has them.
    void resetLife(bool alive, float shield);
    void loadAnimations();
    void setState(int state);
    // Stops every animation and plays the current state's.
    void playStateAnimation();
    void movementStep(c_timer* timer);
    void groundStep();
    void crouchedStep();
    void airStep(c_timer* timer);
    void armAnimations();
    void collectPickups();
    void damageStep(c_timer* timer);
    void deathTest();
    void shieldStep(c_timer* timer);
    void updateListener(c_timer* timer);
    void waterStep();

    std::unique_ptr<l_brain> m_aiUnit;
    rect m_startRect;
    std::vector<rect> m_waypoints;
    int m_type;
    p_scene* m_scene;
    g_renderSystem* m_renderSystem;
    l_projectileManager* m_projectileManager;
    l_effectSystem* m_effectSystem;
    l_powerupManager* m_powerupManager;
    l_soundManager* m_soundManager;
    l_level* m_level;
    bool m_crouched;
    l_actor m_actor;
    c_string m_animationKeys[animationKeyCount];
    float m_jumpPower;
    float m_runSpeed;
    float m_backrunSpeed;
    float m_walkSpeed;
    float m_damageFactor;
    float m_damageTakenFactor;
    float m_speedFactor;
    int m_state;
    int m_requestedState;
    vector2 m_moveVelocity;
    int m_health;
    bool m_alive;
    float m_shield;
    unsigned int m_lastHitTime;
    bool m_physicsActive;
};
