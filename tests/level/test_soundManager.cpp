/*
 * Tests how rockets are given sound slots and how their flight sound is placed, against a real
 * sound system fed with short generated tones. Attaching a projectile takes the lowest free slot
 * or returns -1, update moves the sound to the projectile's particle, and explodeProjectile stops
 * the flight sound and frees the slot. The manager works with the projectiles it is given, so the
 * fixture destroys it before it clears them.
 */
#include <gtest/gtest.h>

#include "audio/audioFixture.h"
#include "core/c_timer.h"
#include "level/l_projectileInstance.h"
#include "level/l_soundManager.h"
#include "physics/p_body.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"

namespace
{

class soundManager : public audioTest
{
protected:
    void SetUp() override
    {
        audioTest::SetUp();
        setup();
        const char* keys[] = {"sound_rocket_create", "sound_shotgun_pump", "sound_rocket_fly", "sound_rocket_explode"};
        // The tones differ in pitch, 220 Hz times 1 to 4, and last 0.1, so a one-shot sound is
        // soon over while a looping one plays on.
        for (int i = 0; i < 4; ++i)
            setConfigString(keys[i], tone(std::string(keys[i]) + ".wav", {220.0 * (i + 1)}, 0.1).c_str());
        ASSERT_TRUE(scene.create(false, vector2(0, 0), 0.0f, 1, rect(-1000, -1000, 1000, 1000)));
        // A projectile needs a particle for its position and velocity. The effect arguments can
        // stay null because these tests do not fire anything.
        for (l_projectileInstance& p : projectiles)
            ASSERT_TRUE(p.create(&timer, scene.createBody(), scene.createBody(), nullptr, nullptr));
    }

    void TearDown() override
    {
        sounds.destroy();
        for (l_projectileInstance& p : projectiles)
            p.clear();
        scene.destroy();
        audioTest::TearDown();
    }

    // Returns the channel's place in metres. The depth is dropped, as the game's world is flat.
    vector2 channelPosition(audioChannel channel)
    {
        pf_vector3 p = {0, 0, 0};
        getAudioSoundSystem()->get3DPosition(channel, &p);
        return vector2(p.x, p.y);
    }

    c_timer timer;
    p_scene scene;
    l_projectileInstance projectiles[3];
    l_soundManager sounds;
};

} // namespace

TEST_F(soundManager, slotsAreTakenLowestFirstAndFreedByTheExplosion)
{
    ASSERT_TRUE(sounds.create(2, &timer));
    EXPECT_EQ(sounds.attachProjectile(&projectiles[0]), 0);
    EXPECT_EQ(sounds.attachProjectile(&projectiles[1]), 1);
    // Running out of slots is an ordinary result: the caller gets -1, and the last check makes
    // sure that no error is logged for it.
    EXPECT_EQ(sounds.attachProjectile(&projectiles[2]), -1);
    sounds.explodeProjectile(0);
    EXPECT_FALSE(sounds.isSlotInUse(0));
    EXPECT_EQ(sounds.attachProjectile(&projectiles[2]), 0);
    EXPECT_FALSE(logger.errorLogged());
}

// Sound slots and projectiles are two pools: a slot that is out of range or
// not in use is ignored, with no slots at all too.
TEST_F(soundManager, explodingASlotThatIsNotInUseChangesNothing)
{
    for (int count : {0, 2})
    {
        ASSERT_TRUE(sounds.create(count, &timer));
        if (count == 0)
        {
            EXPECT_EQ(sounds.attachProjectile(&projectiles[0]), -1);
        }
        for (int slot : {-1, 0, 1, 2, 40})
            sounds.explodeProjectile(slot);
        // Had one of the calls above changed a slot's state, these two projectiles would not get 0
        // and 1.
        if (count == 2)
        {
            EXPECT_EQ(sounds.attachProjectile(&projectiles[0]), 0);
            EXPECT_EQ(sounds.attachProjectile(&projectiles[1]), 1);
        }
        // The same manager is created again in the next round, so it has to be emptied first.
        sounds.destroy();
    }
}

TEST_F(soundManager, flightSoundFollowsItsRocketUntilTheExplosionStopsIt)
{
    ASSERT_TRUE(sounds.create(1, &timer));
    p_particle* q = projectiles[0].getParticle();
    ASSERT_EQ(sounds.attachProjectile(&projectiles[0]), 0);
    // The particle is moved after it was attached, so the sound can reach the new place only
    // through update.
    q->setPosition(vector2(500.0f, 200.0f));
    q->setVelocity(vector2(5.0f, 0.0f));
    // The launch sound has ended by now; only the looping flight sound plays on.
    render(44100 / 4);
    sounds.update();
    // 100 world units to the metre.
    pf_channel fly = 0;
    // The flight sound is found by its place: the particle at x = 500 puts it at 5 metres, so a
    // limit of 4.9 picks it out. A channel left at 0 counts as none.
    for (int i = 0; i < numAudioChannels && !fly; ++i)
    {
        pf_channel c = 0;
        getAudioSoundSystem()->getChannel(i, &c);
        if (c && isChannelPlaying(c) && channelPosition(c).x > 4.9f)
            fly = c;
    }
    ASSERT_NE(fly, 0u);
    for (int i = 0; i < numAudioChannels; ++i)
    {
        pf_channel c = 0;
        getAudioSoundSystem()->getChannel(i, &c);
        EXPECT_TRUE(c == fly || !c || !isChannelPlaying(c)) << "one sound plays: the flight";
    }
    EXPECT_NEAR(channelPosition(fly).x, 5.0f, 1e-4);
    EXPECT_NEAR(channelPosition(fly).y, 2.0f, 1e-4);
    sounds.explodeProjectile(0);
    EXPECT_FALSE(isChannelPlaying(fly));
}

TEST_F(soundManager, aMissingSoundFailsCreationWithItsOwnError)
{
    // The fixture has already set four good sounds, so just this one can fail and the message has
    // to name it. TearDown then destroys a manager whose creation failed.
    setConfigString("sound_rocket_fly", (pf_userFolder() + "missing.wav").c_str());
    EXPECT_FALSE(sounds.create(4, &timer));
    EXPECT_EQ(count(logText(), "Failed to create rocket fly sound."), 1);
}
