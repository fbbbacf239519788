/*
 * Drives an actor through a real physics scene and render system: loading it from a text file,
 * placing it, arming it, aiming and firing, killing it and switching its physics off and on. The
 * tests look at the same body particle, skeleton and weapon particles that the scene steps, so
 * they check positions and flags rather than pictures. An actor moves between two states: alive,
 * with an animated skeleton carried by the body particle, and dead, with a ragdoll the solver
 * moves. Several tests cross that line once, so what they check of the living actor must come
 * before setAlive(false).
 */
#include <gtest/gtest.h>

#include "actorTestSupport.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_actor.h"
#include "level/l_weapon.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_skeleton.h"

namespace
{
// Each test keeps its l_actor as a local, so it is destroyed before TearDown destroys the scene
// its particles were made in.
class actor : public actorSceneTest
{
protected:
    // The body size is a parameter because the box test needs round numbers of its own; the other
    // tests pass the configured player size.
    bool createPirate(l_actor& actor, vector2 bodySize)
    {
        std::string file = getConfigString("actor_mainPlayer");
        return actor.createFromFile(file.c_str(), bodySize, &scene, renderSystem, &timer, nullptr);
    }

    // Steps the scene with the actor riding its body, as a level frame does.
    void step(l_actor& actor, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The scene goes first so that the actor's update sees where the body has just been
            // moved; in the other order the skeleton would trail its body by one step.
            scene.update(&timer);
            actor.update();
        }
    }
};

// Split over lines, while the other cases in the table put everything on one line: the reader has
// to take either kind of white space between words.
const char* const pirateText = "gender 0\nweight 1\nheight 2\n"
                               "bodyMap base/surfaces/actors/pirate.png\nnormalMap base/surfaces/actors/pirate_n.png\n";
}

TEST_F(actor, actorFileReaderAcceptsTheGoodAndRejectsTheBadWithOneErrorAndNothingMade)
{
    // The bad files go wrong at different depths: a wrong or differently cased keyword, a missing
    // value, a value with trailing letters (1x), a number out of range (height 4), and pictures
    // that don't exist. Paths such as a and b stand in cases that must fail on a keyword, before
    // any picture matters.
    struct
    {
        const char* text;
        const char* error; // null: the file loads
    } cases[] = {
        {pirateText, nullptr},
        {"gender 1 weight 2 height 3 bodyMap base/surfaces/actors/zombie.png normalMap "
         "base/surfaces/actors/zombie_n.png and some words the reader never reads",
         nullptr},
        {"gender 0 weight 1 Height 2 bodyMap a normalMap b", "Unexpected identifier. Expecting height."},
        {"sex 0", "Unexpected identifier. Expecting gender."},
        {"gender 0 weight 1 height 2 bodyMap a normalmap b", "Unexpected identifier. Expecting normalMap."},
        {"gender 0 weight", "Unexpected end of actor file."},
        {"gender male weight 1 height 2", "Invalid gender in actor file. Expecting 0 or 1."},
        {"gender 0 weight 1x height 2", "Invalid weight in actor file. Expecting 0 to 2."},
        {"gender 0 weight 1 height 4", "Invalid height in actor file. Expecting 0 to 3."},
        {"gender 0 weight 1 height 2 bodyMap base/surfaces/actors/none.png normalMap b", "Failed to create actor."},
        {"gender 0 weight 1 height 2 bodyMap base/surfaces/actors/pirate.png normalMap nowhere.png",
         "Failed to create actor."},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The counter gives each case a file of its own, so no case can read the text of an
        // earlier one.
        std::string file = writeTempFile("case" + std::to_string(n++) + ".actor", c.text);
        // The log keeps growing through the loop and two cases expect "Failed to create actor.",
        // so the check is for one more than before, not for a total of one.
        int before = c.error ? countLogged("Error", c.error) : 0;
        l_actor actor;
        bool created = actor.createFromFile(file.c_str(), size(), &scene, renderSystem, &timer, nullptr);
        EXPECT_EQ(created, c.error == nullptr);
        if (c.error)
        {
            EXPECT_EQ(countLogged("Error", c.error), before + 1);
            EXPECT_EQ(actor.getSkeleton(), nullptr);
            // These checks cover earlier rounds too: the first two cases load, and their
            // skeletons, meshes and surfaces must have gone with their actor at the end of the
            // round for the lists to be empty here.
            EXPECT_TRUE(scene.getSkeletons().empty());
            EXPECT_TRUE(renderSystem->getMeshes().empty());
            // The last case is the hard one: its body map exists and only its normal map is
            // missing, so a body surface already loaded has to be given back.
            EXPECT_TRUE(renderSystem->getSurfaces().empty());
        }
    }
    l_actor missing;
    EXPECT_FALSE(missing.createFromFile("base/actors/none.actor", size(), &scene, renderSystem, &timer, nullptr));
    EXPECT_EQ(countLogged("Error", "Failed to open actor file."), 1);
}

TEST_F(actor, everyActorFileLoadsWithoutAnErrorAndNamesItsIndices)
{
    for (const char* key : {"actor_mainPlayer", "actor_sampleMale"})
    {
        l_actor actor;
        std::string file = getConfigString(key);
        ASSERT_TRUE(actor.createFromFile(file.c_str(), size(), &scene, renderSystem, &timer, nullptr)) << key;
        EXPECT_STREQ(actor.getGenderName(), "Male");
        EXPECT_STREQ(actor.getHeightName(), "Average");
        EXPECT_TRUE(actor.isAlive());
        // A new actor faces left; the mirroring test starts from this.
        EXPECT_TRUE(actor.isFacingLeft());
    }
    EXPECT_TRUE(messagesOfType("Error").empty());
}

TEST_F(actor, withoutNormalMapsTheNormalMapPathIsReadButNotLoaded)
{
    setConfigBool("normalMaps", false);
    std::string file = writeTempFile("plain.actor", "gender 0 weight 1 height 2 bodyMap "
                                                    "base/surfaces/actors/pirate.png normalMap nowhere.png");
    l_actor actor;
    ASSERT_TRUE(actor.createFromFile(file.c_str(), size(), &scene, renderSystem, &timer, nullptr));
    // The one surface is the body map. With normal maps on, the same missing path makes the load
    // fail, as the table above shows.
    EXPECT_EQ(renderSystem->getSurfaces().size(), 1u);
}

TEST_F(actor, bodyBoxHangsBelowTheSkeletonAndTheAnimatedSkeletonRidesOnIt)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, vector2(20.0f, 80.0f)));
    actor.setPosition(vector2(100.0f, 50.0f));
    actor.update();
    rect box = actor.getBounds();
    EXPECT_FLOAT_EQ(box.maxX - box.minX, 20.0f);
    EXPECT_FLOAT_EQ(box.maxY - box.minY, 80.0f);
    // Y grows downwards, so a positive difference puts the body's centre below the skeleton's
    // position.
    EXPECT_NEAR(actor.getPosition().y - actor.getSkeleton()->getPosition().y, 6.68f, 1e-4f);
    EXPECT_FALSE(actor.getSkeleton()->isRagdoll());
    // An inverse mass of zero keeps the solver from moving the particle, so the animation alone
    // places it.
    EXPECT_EQ(actor.getSkeleton()->getParticle(1)->getInverseMass(), 0.0f);
}

TEST_F(actor, setVelocityKeepsAZeroXAndChangesYOnlyOnTheGround)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    actor.setPosition(vector2(0.0f, -100.0f));
    p_particle* body = actor.getBodyParticle();

    body->setContactCounter(10); // in the air
    body->setVelocity(vector2(3.0f, 2.0f));
    // The body has (3, 2) and is asked for (0, -5). The zero x keeps 3 and the y is ignored in the
    // air, so nothing changes; the next request, (-4, -5), changes x alone and gives (-4, 2).
    actor.setVelocity(vector2(0.0f, -5.0f));
    EXPECT_FLOAT_EQ(actor.getVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(actor.getVelocity().y, 2.0f);
    actor.setVelocity(vector2(-4.0f, -5.0f));
    EXPECT_FLOAT_EQ(actor.getVelocity().x, -4.0f);
    EXPECT_FLOAT_EQ(actor.getVelocity().y, 2.0f);

    body->setContactCounter(0); // on the ground
    actor.setVelocity(vector2(0.0f, -5.0f));
    EXPECT_FLOAT_EQ(actor.getVelocity().x, -4.0f);
    EXPECT_FLOAT_EQ(actor.getVelocity().y, -5.0f);
    // A zero y is kept out just like a zero x: on the ground, asking for (6, 0) leaves the y of
    // -5, so walking doesn't cancel a jump begun in the same step.
    actor.setVelocity(vector2(6.0f, 0.0f));
    EXPECT_FLOAT_EQ(actor.getVelocity().y, -5.0f);

    actor.setAlive(false);
    actor.setVelocity(vector2(9.0f, 9.0f));
    EXPECT_NE(actor.getVelocity().x, 9.0f);
}

TEST_F(actor, facingRightMirrorsTheSkeletonAndFlipsTheMeshAndFacingLeftRestoresBoth)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    actor.setPosition(vector2(50.0f, 0.0f));
    actor.update();
    p_skeleton* skeleton = actor.getSkeleton();
    float handX = skeleton->getParticle(3)->getPosition().x;
    const g_mesh* mesh = renderSystem->getMeshes()[0].get();

    actor.faceRight();
    // Repeated on purpose: facing the side he already faces must do nothing, where a plain toggle
    // would turn him back to the left.
    actor.faceRight();
    EXPECT_TRUE(actor.isFacingRight());
    EXPECT_TRUE(skeleton->isMirrored());
    EXPECT_TRUE(mesh->isFlipped());
    // The mirror line is the actor's own x of 50, so a hand at 30 would land on 70, with 20 on
    // either side.
    EXPECT_NEAR(skeleton->getParticle(3)->getPosition().x - 50.0f, 50.0f - handX, 1e-3f);

    actor.faceLeft();
    EXPECT_TRUE(actor.isFacingLeft());
    EXPECT_FALSE(skeleton->isMirrored());
    EXPECT_FALSE(mesh->isFlipped());
    EXPECT_NEAR(skeleton->getParticle(3)->getPosition().x, handX, 1e-3f);
}

TEST_F(actor, heldWeaponParticlesStayOffAndADeathDropsThemAtTheBackHandWhereTheJointPartsThem)
{
    scene.createBarrier(vector2(-2000.0f, 300.0f), vector2(2000.0f, 300.0f), 1.0f, 0.0f);
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    actor.setPosition(vector2(0.0f, 180.0f));
    std::string weapon = writeTestWeapon("gun", 100, 10.0f, 100, 24);
    ASSERT_TRUE(actor.createWeapon(weapon.c_str(), 5));
    p_particle* front = actor.getWeaponFrontParticle();
    p_particle* back = actor.getWeaponBackParticle();
    ASSERT_NE(front, nullptr);
    step(actor, 120);
    // Held: off, colliding with nothing, where they were placed, and not
    // stretching the body's bounds out to the world's origin.
    for (p_particle* end : {front, back})
    {
        EXPECT_FALSE(end->isActive());
        EXPECT_FALSE(end->collidesWithBarriers());
        EXPECT_FALSE(end->collidesWithParticles());
    }
    // Half the weapon's height of 24. Being at y 12 is also what gives the next check its meaning:
    // a held particle counted in the bounds would bring minY down to 12 or less, under the limit
    // of 20.
    EXPECT_FLOAT_EQ(back->getPosition().y, 12.0f);
    EXPECT_GT(actor.getSkeleton()->getBody()->getBounds().minY, 20.0f);

    // Read before the death, since from then on the ragdoll is free to move the hand.
    vector2 hand = actor.getSkeleton()->getParticle(5)->getPosition();
    actor.setAlive(false);
    EXPECT_TRUE(actor.getSkeleton()->isRagdoll());
    for (p_particle* end : {front, back})
    {
        EXPECT_TRUE(end->isActive());
        EXPECT_TRUE(end->collidesWithBarriers());
        EXPECT_FLOAT_EQ(end->getPosition().x, hand.x);
        EXPECT_FLOAT_EQ(end->getPosition().y, hand.y);
    }
    step(actor, 120);
    // Both ends were dropped on one point, so only the joint can have parted them. The length is
    // the weapon's width less its height, 100 - 24 = 76.
    EXPECT_NEAR((front->getPosition() - back->getPosition()).length(), 76.0f, 1.0f);
    EXPECT_LT(back->getPosition().y, 300.0f);
}

TEST_F(actor, armingWhileDisabledDoesNothingAndANullFileDisarms)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    std::string weapon = writeTestWeapon("gun", 100, 10.0f, 100, 24);
    ASSERT_TRUE(actor.createWeapon(weapon.c_str(), 5));
    EXPECT_NE(actor.getWeapon(), nullptr);
    // Disarming returns false although it did its work, so the result tells whether a weapon was
    // made, not whether the call went wrong. The count of one error below shows that a null file
    // doesn't log the failure message.
    EXPECT_FALSE(actor.createWeapon(nullptr, 0));
    EXPECT_EQ(actor.getWeapon(), nullptr);
    EXPECT_FALSE(actor.createWeapon("nowhere.weapon", 5));
    EXPECT_EQ(countLogged("Error", "Failed to create actor weapon."), 1);
    EXPECT_EQ(actor.getWeapon(), nullptr);

    actor.setEnabled(false);
    // Here the result is true with no weapon made, so a caller can't take true to mean that
    // getWeapon() is not null.
    EXPECT_TRUE(actor.createWeapon(weapon.c_str(), 5));
    EXPECT_EQ(actor.getWeapon(), nullptr);
}

TEST_F(actor, firingPushesBothHandsBackAlongTheAimByTheRecoilPower)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    std::string weapon = writeTestWeapon("gun", 100, 10.0f, 100, 24);
    ASSERT_TRUE(actor.createWeapon(weapon.c_str(), 2));
    stepTimer(timer, 1000);
    actor.aimAt(vector2(-500.0f, 0.0f), false);
    p_particle* front = actor.getSkeleton()->getParticle(3);
    p_particle* back = actor.getSkeleton()->getParticle(5);
    vector2 frontBefore = front->getPosition();
    vector2 backBefore = back->getPosition();
    // The direction comes from the line between the hands, not from the target. If that line were
    // (-1, 0), recoil would be (-10, 0), and taking it away would move each hand 10 to the right.
    vector2 recoil = (frontBefore - backBefore).normalized() * 10.0f;
    ASSERT_TRUE(actor.fire(1.0f));
    EXPECT_NEAR(front->getPosition().x, frontBefore.x - recoil.x, 1e-4f);
    EXPECT_NEAR(back->getPosition().y, backBefore.y - recoil.y, 1e-4f);
    EXPECT_FALSE(actor.fire(1.0f)); // within the recoil time
    actor.setAlive(false);
    // Four seconds after the shot, far past the recoil time of 100, so only his death can be the
    // reason for the refusal.
    stepTimer(timer, 5000);
    EXPECT_FALSE(actor.fire(1.0f));
}

TEST_F(actor, physicsSwitchedBackOnRestoresEachParticleAndNeverWakesADisabledActor)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    std::string weapon = writeTestWeapon("gun", 100, 10.0f, 100, 24);
    ASSERT_TRUE(actor.createWeapon(weapon.c_str(), 5));
    p_skeleton* skeleton = actor.getSkeleton();

    actor.setPhysicsActive(false);
    EXPECT_FALSE(skeleton->getBody()->isActive());
    // Switching on must not simply wake everything: the body particle comes back, while the
    // animated skeleton and the held weapon stay off as they were.
    actor.setPhysicsActive(true);
    EXPECT_TRUE(actor.getBodyParticle()->isActive());
    for (int i = 0; i < p_skeleton::particleCount; ++i)
        EXPECT_FALSE(skeleton->getParticle(i)->isActive()) << "animated particle " << i;
    EXPECT_EQ(skeleton->getParticle(1)->getInverseMass(), 0.0f);
    EXPECT_FALSE(actor.getWeaponFrontParticle()->isActive());
    EXPECT_FALSE(actor.getWeaponBackParticle()->isActive());

    // Now a ragdoll, whose particles were active before the switch off, so the same pair of calls
    // has to bring them all back.
    actor.setAlive(false);
    actor.setPhysicsActive(false);
    actor.setPhysicsActive(true);
    for (int i = 0; i < p_skeleton::particleCount; ++i)
        EXPECT_TRUE(skeleton->getParticle(i)->isActive()) << "ragdoll particle " << i;
    EXPECT_TRUE(actor.getWeaponFrontParticle()->isActive());

    actor.setEnabled(false);
    actor.setPhysicsActive(true);
    EXPECT_FALSE(skeleton->getBody()->isActive());
    EXPECT_FALSE(actor.getBodyParticle()->isActive());
}

// An armed character far from the origin: his held weapon's two particles
// wait switched off, and neither his bounds nor the reach the solver looks
// for other bodies and barriers in stretch out to them.
TEST_F(actor, anArmedCharactersBoundsAndReachStayAroundHim)
{
    scene.createBarrier(vector2(4000.0f, 300.0f), vector2(6000.0f, 300.0f), 1.0f, 0.0f);
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    std::string weapon = writeTestWeapon("gun", 100, 10.0f, 100, 24);
    ASSERT_TRUE(actor.createWeapon(weapon.c_str(), 5));
    actor.setPosition(vector2(5000.0f, 180.0f));
    step(actor, 60);
    p_body* body = actor.getSkeleton()->getBody();
    rect barrierReach, particleReach;
    body->getReach(barrierReach, particleReach);
    for (const rect& box : {body->getBounds(), barrierReach, particleReach})
    {
        // The lower x limit is the telling one: he stands at 5000, and a held particle waiting
        // near the origin would pull minX thousands of units below 4700.
        EXPECT_GT(box.minX, 4700.0f);
        EXPECT_LT(box.maxX, 5300.0f);
        EXPECT_GT(box.minY, -200.0f);
    }
}

// One long frame (a level load) pulls the hands all the way to the aim, not past it.
TEST_F(actor, theAimAfterAHalfSecondFrameSitsOnTheTarget)
{
    l_actor actor;
    ASSERT_TRUE(createPirate(actor, size()));
    std::string weapon = writeTestWeapon("gun", 100, 10.0f, 100, 24);
    ASSERT_TRUE(actor.createWeapon(weapon.c_str(), 5));
    actor.setPosition(vector2(0.0f, 0.0f));
    fixFrameTime(0.5);
    // The timer has to take a frame for the half second to reach aimAt; TearDown goes back to
    // measured frame times.
    timer.frame();
    const vector2 target(-500.0f, -300.0f);
    actor.aimAt(target, false);
    vector2 at = actor.getPosition();
    vector2 d = (target - at).normalized();
    vector2 offset(actor.isFacingLeft() ? -40.0f : 40.0f, -25.0f);
    vector2 front = actor.getSkeleton()->getParticle(3)->getPosition();
    vector2 back = actor.getSkeleton()->getParticle(5)->getPosition();
    vector2 wantFront = at + d * 30.0f + offset, wantBack = at - d * 15.0f + offset;
    EXPECT_NEAR(front.x, wantFront.x, 1e-3f);
    EXPECT_NEAR(front.y, wantFront.y, 1e-3f);
    EXPECT_NEAR(back.x, wantBack.x, 1e-3f);
    EXPECT_NEAR(back.y, wantBack.y, 1e-3f);
    // A second long frame leaves them there.
    actor.aimAt(target, false);
    EXPECT_NEAR(actor.getSkeleton()->getParticle(3)->getPosition().x, wantFront.x, 1e-3f);
}
