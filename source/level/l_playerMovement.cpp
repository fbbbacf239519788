// The player's movement: the state machine fed by the last command, on the
// ground, crouched and in the air, and the hero's arm layer.
#include "level/l_player.h"

#include <cmath>
#include <cstring>

#include "core/c_config.h"
#include "core/c_timer.h"
#include "physics/p_skeleton.h"

namespace
{
// The animation each state plays.
const char* const stateAnimations[] = {"still",    "walk",    "walk",    "fall",   "run",    "run",     "jump",
                                       "backwalk", "backwalk", "backrun", "backrun", "crouch", "uncrouch"};
// Derived from the table, so the range test in playStateAnimation follows when a state is added.
// The table is indexed by state number and must keep that order.
const int stateCount = sizeof(stateAnimations) / sizeof(stateAnimations[0]);
}

// Asking for the current state does nothing, so a command repeated each frame does not restart its
// animation.
void l_player::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    playStateAnimation();
}

// Stops every animation of the skeleton, the arm layer included; the arms move again once
// armAnimations has run. A state outside the table leaves the body without an animation.
void l_player::playStateAnimation()
{
    p_skeleton* skeleton = m_actor.getSkeleton();
    if (!skeleton)
        return;
    skeleton->stopAllAnimations();
    if (m_state >= 0 && m_state < stateCount)
        skeleton->playAnimation(stateAnimations[m_state], false);
}

// Chooses one handler by ground contact and crouch. m_crouched outlives a fall, so a player who
// drops off an edge while crouched lands in crouchedStep.
void l_player::movementStep(c_timer* timer)
{
    bool onGround = m_actor.isOnGround();
    if (onGround && m_state != stateJump)
    {
        if (m_crouched)
            crouchedStep();
        else
            groundStep();
    }
    else if (!onGround)
        airStep(timer);
    // In the jump state while still touching the ground nothing changes, so
    // the take-off velocity is applied again.
}

// Turns the request into a state and a velocity. A sideways command counts only if it fits the
// facing; otherwise the old state and velocity stay.
void l_player::groundStep()
{
    bool left = m_actor.isFacingLeft();
    bool right = !left;
    switch (m_requestedState)
    {
    case stateRunLeft:
    case stateBackRunLeft:
        // Running left needs a body facing left, backing left one facing right. The cases below
        // follow the same pattern.
        if (m_requestedState == stateRunLeft ? left : right)
        {
            setState(m_requestedState);
            m_moveVelocity = vector2(m_requestedState == stateRunLeft ? -m_runSpeed : -m_backrunSpeed, 0.0f);
        }
        break;
    case stateRunRight:
    case stateBackRunRight:
        if (m_requestedState == stateRunRight ? right : left)
        {
            setState(m_requestedState);
            m_moveVelocity = vector2(m_requestedState == stateRunRight ? m_runSpeed : m_backrunSpeed, 0.0f);
        }
        break;
    // Walking backward uses the same speed as walking forward; only the backward run has a speed
    // of its own.
    case stateWalkLeft:
    case stateBackWalkLeft:
        if (m_requestedState == stateWalkLeft ? left : right)
        {
            setState(m_requestedState);
            m_moveVelocity = vector2(-m_walkSpeed, 0.0f);
        }
        break;
    case stateWalkRight:
    case stateBackWalkRight:
        if (m_requestedState == stateWalkRight ? right : left)
        {
            setState(m_requestedState);
            m_moveVelocity = vector2(m_walkSpeed, 0.0f);
        }
        break;
    // Up is negative y. The sideways speed is dropped at take-off, and airStep sets it again from
    // the request once the body has left the ground.
    case stateJump:
        setState(stateJump);
        m_moveVelocity = vector2(0.0f, -m_jumpPower);
        break;
    case stateStill:
        setState(stateStill);
        m_moveVelocity = vector2(0.0f, 0.0f);
        break;
    // From the next grounded step on, m_crouched sends control to crouchedStep instead.
    case stateCrouch:
        setState(stateCrouch);
        m_moveVelocity = vector2(0.0f, 0.0f);
        m_crouched = true;
        break;
    default:
        break;
    }
    // A request lasts one step, so a player whose command is not repeated comes to a stop. The
    // state is still uncrouch here only if no case above changed it, as when the facing did not
    // fit; then the request is kept.
    if (m_state != stateUncrouch)
        m_requestedState = stateStill;
}

// The crouch command must be repeated each step to stay down: the request is reset to still at the
// end, and still counts as a command to stand up.
void l_player::crouchedStep()
{
    if (m_requestedState == stateCrouch)
    {
        // Reached after landing from a fall while crouched: airStep left the state at fall, so the
        // pose is restored and the sideways movement stopped.
        if (m_state != stateCrouch)
        {
            setState(stateCrouch);
            m_moveVelocity = vector2(0.0f, 0.0f);
        }
    }
    else
    {
        // Any other command stands up first; the velocity stays as it was.
        setState(stateUncrouch);
        m_crouched = false;
    }
    m_requestedState = stateStill;
}

// Steers first and tests for falling afterwards, so the step in which the descent begins still
// gets its sideways speed. The request is rewritten on the way and stored at the end.
void l_player::airStep(c_timer* timer)
{
    float vx = m_actor.getVelocity().x * (float)timer->getFPS();
    float slow = getConfigFloat("primaryPlayer_slowFly");
    float fast = getConfigFloat("primaryPlayer_fastFly");
    bool left = m_actor.isFacingLeft();
    bool right = !left;
    int request = m_requestedState;
    bool run = request == stateRunRight || request == stateRunLeft || request == stateBackRunRight ||
               request == stateBackRunLeft;
    // A run asked for near the slow flying speed, or against the way the body
    // moves, steers as a walk.
    bool nearSlow = std::fabs(vx) > slow - 50.0f && std::fabs(vx) < slow + 50.0f;
    // With slow at 200 this covers speeds between 150 and 250: a body at 230 asked to run right is
    // steered at 200 instead of the fast speed.
    if (run && nearSlow)
    {
        if (request == stateRunRight)
            request = stateWalkRight;
        else if (request == stateRunLeft)
            request = stateWalkLeft;
        else if (request == stateBackRunRight)
            request = stateBackWalkRight;
        else
            request = stateBackWalkLeft;
    }
    // These tests also catch speeds outside the slow band: at -400 a run to the right becomes a
    // walk, so the body is turned round at the slow speed.
    if (vx < 0.0f && request == stateRunRight)
        request = stateWalkRight;
    if (vx < 0.0f && request == stateBackRunRight)
        request = stateBackWalkRight;
    if (vx > 0.0f && request == stateRunLeft)
        request = stateWalkLeft;
    if (vx > 0.0f && request == stateBackRunLeft)
        request = stateBackWalkLeft;

    // Stays zero for a request without a direction or one that does not fit the facing. The y part
    // is left alone while the body rises.
    m_moveVelocity.x = 0.0f;
    if ((request == stateWalkRight && right) || (request == stateBackWalkRight && left))
        m_moveVelocity.x = slow;
    else if ((request == stateWalkLeft && left) || (request == stateBackWalkLeft && right))
        m_moveVelocity.x = -slow;
    else if ((request == stateRunRight && right) || (request == stateBackRunRight && left))
        m_moveVelocity.x = fast;
    else if ((request == stateRunLeft && left) || (request == stateBackRunLeft && right))
        m_moveVelocity.x = -fast;

    // Positive y is downward, so the body is past the top of its jump or has stepped off an edge.
    if (m_actor.getVelocity().y > 0.0f)
        request = stateFall;
    // Also true when fall was stored by an earlier step. If no new command comes before landing,
    // groundStep takes its default case, resets the request to still, and the pose changes one
    // step later.
    if (request == stateFall)
    {
        setState(stateFall);
        m_moveVelocity.y = 0.0f;
    }
    // In the air the request stays for the next frame.
    m_requestedState = request;
}

// Keeps one arm animation playing to match the legs. Jumping, falling and crouching share the
// still arms.
void l_player::armAnimations()
{
    p_skeleton* skeleton = m_actor.getSkeleton();
    const char* playing;
    switch (m_state)
    {
    case stateRunLeft:
    case stateRunRight:
    case stateBackRunLeft:
    case stateBackRunRight:
        playing = "runarms";
        break;
    case stateWalkLeft:
    case stateWalkRight:
    case stateBackWalkLeft:
    case stateBackWalkRight:
        playing = "walkarms";
        break;
    default:
        playing = "stillarms";
        break;
    }
    for (const char* name : {"runarms", "walkarms", "stillarms"})
    {
        // A hero without its arm layer simply swings no arms.
        if (!skeleton->getAnimation(name))
            continue;
        // Compared as text, because equal string literals need not share an address.
        if (std::strcmp(name, playing) == 0)
            skeleton->playAnimation(name, false);
        else
            skeleton->stopAnimation(name);
    }
}
