#pragma once

#include <memory>

#include "core/c_string.h"
#include "maths/rect.h"
#include "maths/vector2.h"

class c_timer;
class g_mesh;
class g_renderSystem;
class g_surface;
class l_projectileManager;
class l_weapon;
class p_joint;
class p_particle;
class p_scene;
class p_skeleton;

// The body of a character: the humanoid mesh skinned over an 11-particle
// skeleton that rides, animated, on one box particle (the body particle that
// walks and collides) while alive and falls as a ragdoll when dead. It holds
// one weapon in hands 3 and 5 and aims arms, weapon and head at a point.
// Animations and meshes are authored facing left; facing right is the
// mirrored skeleton with the flipped mesh.
class l_actor
{
public:
    l_actor();
    ~l_actor();

    // Reads an actor file ("gender", "weight", "height", "bodyMap",
    // "normalMap") and creates the actor with the humanoid mesh and skeleton.
    // A bad file is one Error and false, and leaves nothing made.
    bool createFromFile(const char* fileName, vector2 size, p_scene* scene, g_renderSystem* renderSystem,
                        c_timer* timer, l_projectileManager* projectileManager);
    bool create(int gender, int weight, int height, const char* bodyMapFile, const char* normalMapFile,
                const char* meshFile, const char* skeletonFile, vector2 scale, p_scene* scene,
                g_renderSystem* renderSystem, c_timer* timer, l_projectileManager* projectileManager);
    void destroy();

    // False makes a ragdoll of the body (and drops a held weapon).
    void setAlive(bool alive);
    bool isAlive() const { return m_alive; }
    // False switches the whole body off: no physics, no update, no drawing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Switches the skeleton's body on or off for the level's activity
    // distance. Switching on restores each particle's own state (animated
    // skeleton particles stay placed, a held weapon stays inactive); a
    // disabled actor stays off.
    void setPhysicsActive(bool active);

    void setPosition(const vector2& position);
    // Velocity per step. An x of exactly 0 keeps the current x; a y replaces
    // the current one only on the ground and when it is not 0.
    void setVelocity(const vector2& velocity);
    vector2 getVelocity() const;
    vector2 getPosition() const;
    rect getBounds() const;
    bool isOnGround() const;
    p_skeleton* getSkeleton() const { return m_skeleton; }
    p_particle* getBodyParticle() const { return m_bodyParticle; }
    vector2 getScale() const { return m_scale; }

    void faceLeft();
    void faceRight();
    bool isFacingLeft() const { return m_facingLeft; }
    bool isFacingRight() const { return !m_facingLeft; }

    void aimAt(const vector2& target, bool crouching);
    bool fire(float damageFactor);
    // A null file leaves the actor unarmed (false); while disabled nothing
    // happens (true).
    bool createWeapon(const char* weaponFile, int ammunition);
    l_weapon* getWeapon() const { return m_weapon.get(); }
    p_particle* getWeaponFrontParticle() const { return m_weaponFrontParticle; }
    p_particle* getWeaponBackParticle() const { return m_weaponBackParticle; }

    int getGender() const { return m_gender; }
    int getWeight() const { return m_weight; }
    int getHeight() const { return m_height; }
    // "" for an index outside its table.
    const char* getGenderName() const;
    const char* getWeightName() const;
    const char* getHeightName() const;

    void update();
    // Inside a scene: the body behind the weapon, the weapon, then the front arm.
    void render(const rect& view);


private:
    l_actor(const l_actor&) = delete;
    l_actor& operator=(const l_actor&) = delete;

    // The body particle sits this far below the skeleton position.
    vector2 bodyOffset() const;
    // Puts both weapon particles at hand 5 with a velocity, colliding, or
    // switches them off while the weapon is held.
    void dropWeapon(const vector2& velocity);
    void holdWeapon();
    void destroyWeapon(const char* message);
    void setBodyTextures();

    int m_gender;
    int m_weight;
    int m_height;
    vector2 m_scale;
    bool m_alive;
    bool m_facingLeft;
    bool m_enabled;
    g_mesh* m_mesh;
    g_surface* m_bodyMap;
    g_surface* m_normalMap;
    p_skeleton* m_skeleton;
    p_particle* m_bodyParticle;
    std::unique_ptr<l_weapon> m_weapon;
    p_particle* m_weaponFrontParticle;
    p_particle* m_weaponBackParticle;
    p_joint* m_weaponJoint;
    p_scene* m_scene;
    g_renderSystem* m_renderSystem;
    c_timer* m_timer;
    l_projectileManager* m_projectileManager;
};
