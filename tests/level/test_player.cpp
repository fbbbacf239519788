/*
 * Checks how a player answers commands, hits and ground contact, by its numbered state, move
 * velocity, health and shield. A command only leaves a request, and the next update turns it into
 * a state and a speed, so the checks come after an update. Ground contact and facing, where a case
 * depends on them, are set by hand instead of being reached through movement. Negative y is
 * upwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "playerTestSupport.h"

namespace
{
class player : public playerSceneTest
{
protected:
    // Sets the contact counter directly: 0 reads as touching the ground, 10 as being in the air,
    // so no landing has to be simulated.
    void setGround(l_player& player, bool onGround)
    {
        player.getActor().getBodyParticle()->setContactCounter(onGround ? 0 : 10);
    }
    void face(l_player& player, bool left)
    {
        if (left)
            player.getActor().faceLeft();
        else
            player.getActor().faceRight();
    }
};

enum command
{
    none,
    walkLeft,
    walkRight,
    runLeft,
    runRight,
    jump,
    crouch
};

void give(l_player& player, int c)
{
    switch (c)
    {
    case walkLeft: player.walkLeft(); break;
    case walkRight: player.walkRight(); break;
    case runLeft: player.runLeft(); break;
    case runRight: player.runRight(); break;
    case jump: player.jump(); break;
    case crouch: player.crouch(); break;
    default: break;
    }
}
}

TEST_F(player, groundStateMachineFollowsTheLastCommandWithItsFacingAndCrouchRules)
{
    // State and speed depend on facing as well as on the command. Running left is state 4 at -320
    // when facing left, but state 9 at -160 when facing right. Walking left keeps -110 both ways
    // and only changes from 1 to 8. A crouched player told to walk first gets up, state 12 with no
    // speed.
    struct
    {
        bool left;
        bool crouched; // crouch first
        int command;
        int state;
        float vx, vy;
    } cases[] = {
        {true, false, runLeft, 4, -320, 0},   {false, false, runLeft, 9, -160, 0},
        {false, false, runRight, 5, 320, 0},  {true, false, runRight, 10, 160, 0},
        {true, false, walkLeft, 1, -110, 0},  {false, false, walkLeft, 8, -110, 0},
        {false, false, walkRight, 2, 110, 0}, {true, false, walkRight, 7, 110, 0},
        {true, false, jump, 6, 0, -750},      {true, false, none, 0, 0, 0},
        {true, false, crouch, 11, 0, 0},      {true, true, crouch, 11, 0, 0},
        {true, true, walkLeft, 12, 0, 0},     {true, true, none, 12, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "facing " << (c.left ? "left" : "right") << " crouched " << c.crouched
                                          << " command " << c.command);
        auto player = makePlayer(0);
        face(*player, c.left);
        setGround(*player, true);
        if (c.crouched)
        {
            player->crouch();
            player->update(&timer);
            ASSERT_TRUE(player->isCrouched());
        }
        give(*player, c.command);
        player->update(&timer);
        EXPECT_EQ(player->getState(), c.state);
        EXPECT_FLOAT_EQ(player->getMoveVelocity().x, c.vx);
        EXPECT_FLOAT_EQ(player->getMoveVelocity().y, c.vy);
        // The update uses the request up; 0 means nothing is left over for the next frame.
        EXPECT_EQ(player->getRequestedState(), 0);
        EXPECT_EQ(player->isCrouched(), c.state == 11);
    }
}

TEST_F(player, aRequestWhoseFacingNoLongerHoldsChangesNothingAndOnlyTheLastCommandCounts)
{
    auto player = makePlayer(0);
    setGround(*player, true);
    player->runLeft();
    player->update(&timer);
    ASSERT_EQ(player->getState(), 4);
    player->walkLeft(); // asks for 1 while facing left
    // Turning between the request and the update makes request 1 stale. It is dropped, not changed
    // to 8, and the run goes on.
    player->getActor().faceRight();
    player->update(&timer);
    EXPECT_EQ(player->getState(), 4);
    EXPECT_FLOAT_EQ(player->getMoveVelocity().x, -320.0f);

    player->runRight();
    player->walkRight();
    player->update(&timer);
    EXPECT_EQ(player->getState(), 2);
}

TEST_F(player, uncrouchingLastsOneUpdateThenStands)
{
    auto player = makePlayer(0);
    setGround(*player, true);
    player->crouch();
    player->update(&timer);
    // A crouch holds only while it is asked for again: this request keeps 11, an update without
    // one gives 12, and the next gives 0.
    player->crouch();
    player->update(&timer);
    EXPECT_EQ(player->getState(), 11);
    player->update(&timer);
    EXPECT_EQ(player->getState(), 12);
    player->update(&timer);
    EXPECT_EQ(player->getState(), 0);

    setConfigBool("enableCrouching", false);
    player->crouch();
    player->update(&timer);
    EXPECT_EQ(player->getState(), 0);
}

TEST_F(player, theJumpIsGivenOnEntryAndAgainWhileStillOnTheGround)
{
    auto player = makePlayer(0);
    setGround(*player, true);
    player->jump();
    player->update(&timer);
    EXPECT_EQ(player->getState(), 6);
    // The body's velocity is per step and the move velocity per second: -750 / 60 = -12.5.
    float vy = player->getActor().getVelocity().y;
    EXPECT_NEAR(vy, -750.0f / 60.0f, 1e-3f);
    player->walkLeft();
    player->update(&timer);
    EXPECT_EQ(player->getState(), 6);
    EXPECT_FLOAT_EQ(player->getMoveVelocity().y, -750.0f);
}

TEST_F(player, inTheAirRunsNearTheSlowSpeedOrAgainstTheMotionSteerAsWalksAndFallingEntersTheFallState)
{
    setConfigFloat("primaryPlayer_slowFly", 100.0f);
    setConfigFloat("primaryPlayer_fastFly", 280.0f);
    // With slow at 100 and fast at 280, a run at 120 steers at 100, while one at 300 steers at
    // 280. Asking to run left while moving right at 300 gives only -100, because the request
    // opposes the motion.
    struct
    {
        bool left;
        int command;
        float vx; // units per second
        float vy; // per second; above 0 is falling
        float moveX;
        int state;
    } cases[] = {
        {false, runRight, 120.0f, -100.0f, 100.0f, 6},  // near slow: a walk
        {false, runRight, 300.0f, -100.0f, 280.0f, 6},  // fast
        {true, runLeft, -300.0f, -100.0f, -280.0f, 6},
        {true, runLeft, 300.0f, -100.0f, -100.0f, 6},   // against the motion: a walk
        {false, runRight, -300.0f, -100.0f, 100.0f, 6},
        {true, walkLeft, 0.0f, -100.0f, -100.0f, 6},
        {true, walkRight, 0.0f, -100.0f, 100.0f, 6},    // back-walk facing left
        {true, none, 0.0f, 100.0f, 0.0f, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "command " << c.command << " at " << c.vx);
        auto player = makePlayer(0);
        face(*player, c.left);
        setGround(*player, true);
        // The jump is entered with contact on, and contact is taken away afterwards, so each row
        // begins in state 6 in the air.
        player->jump();
        player->update(&timer);
        setGround(*player, false);
        player->getActor().getBodyParticle()->setVelocity(vector2(c.vx / 60.0f, c.vy / 60.0f));
        give(*player, c.command);
        player->update(&timer);
        EXPECT_FLOAT_EQ(player->getMoveVelocity().x, c.moveX);
        EXPECT_EQ(player->getState(), c.state);
        if (c.state == 3)
        {
            EXPECT_FLOAT_EQ(player->getMoveVelocity().y, 0.0f);
        }
    }
}

TEST_F(player, damageTakesTheHeadAndFeetFactorsAndGoesThroughTheShieldFirst)
{
    // The factor of the particle applies before the shield and health are reduced. On type 1, 3 at
    // particle 9 becomes 1.5, cut to 1, and leaves 99. On type 0, 25 against a shield of 20 leaves
    // 5 for health, so 95.
    struct
    {
        int type;
        int particle;
        int damage;
        float shield;
        int health;
        int shieldAfter;
    } cases[] = {
        {1, 0, 10, 0.0f, 50, 0},  // a zombie's head: five times
        {1, 9, 3, 0.0f, 99, 0},   // feet: half, truncated
        {0, 0, 10, 0.0f, 90, 0},  // the hero's head counts once
        {0, 4, 25, 20.0f, 95, 0}, // the shield runs out
        {0, 4, 10, 100.0f, 100, 90},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " particle " << c.particle);
        auto player = makePlayer(c.type);
        frame(*player, 10);
        // The shield is set through hits: start from the state the case asks for.
        while (player->getShield() > (int)c.shield)
        {
            // The hit equals the surplus: from 100 with 20 wanted it is 80. A shield already low
            // enough skips the loop.
            hit(*player, 6, player->getShield() - (int)c.shield);
            player->update(&timer);
        }
        ASSERT_EQ(player->getHealth(), 100);
        hit(*player, c.particle, c.damage);
        player->update(&timer);
        EXPECT_EQ(player->getHealth(), c.health);
        EXPECT_EQ(player->getShield(), c.shieldAfter);
    }
}
