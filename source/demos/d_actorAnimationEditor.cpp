/*
 * Lets the user pose a skeleton with the mouse and keep the poses as keyframes of one animation,
 * which can be played, opened and saved. Each frame reads the input, steps the physics and draws,
 * in that order. While nothing plays, the particles' places after the physics step are written
 * into the current keyframe, so dragging, gravity and joints all edit it. Keyframe points are
 * stored relative to the skeleton's position. The animation belongs to the skeleton, so both
 * pointers must be replaced or cleared together.
 */
#include "demos/d_actorAnimationEditor.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "maths/rect.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"

namespace
{
const d_toolTexts texts = {"Actor Animation Editor",
                           "effect_actorAnimationEditor",
                           "Creating actor animation editor effect.",
                           "Creating the default font for actor animation editor.",
                           "Destroying default font for actor animation editor.",
                           "Freeing custom effect for actor animation editor.",
                           20,
                           140,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit", "L = Lock Lower", "U = Lock Upper",
                            "G = Toggle Gravity", "J = Toggle Joints", "O = Toggle Looping", "Space = Pause/Resume",
                            "Page Up = Speed Up", "Page Down = Slow Down", "R = Reset Poses"}};

const char* const animationName = "default";
const vector2 skeletonScale(74.1f, 400.0f);
const vector2 skeletonPosition(400.0f, 220.0f);
// Locked from the start and after each reset. It is also the particle that the upper and the lower
// lock share.
const int heldParticle = 6;
const float startLength = 2.0f;
// The length is kept within these bounds both when a key changes it and when a file is opened.
const float shortestLength = 0.3f;
const float longestLength = 9.9f;
const float lengthStep = 0.1f;

// The play area and the timeline, in the 800 by 600 view.
const float areaLeft = 180.0f;
const float areaTop = 10.0f;
const float areaRight = 620.0f;
const float areaBottom = 500.0f;
// Spreads the 20 timeline points over 180 to 620.
const float timelineSpacing = 23.1579f;
// The middle of the black strip that customSetup draws from y 550 to 560.
const float timelineY = 555.0f;
// Particles and timeline points are picked within this distance (inclusive).
const float pickRadius = 7.0f;

// Numbers for setPass: the textured figure, the plain coloured shapes, and the text.
const int drawPass = 0;
const int colourPass = 1;
const int editorTextPass = 2;

// Alpha is in the top byte, followed by red, green and blue.
const uint32_t opaqueWhite = 0xFFFFFFFFu;
const uint32_t opaqueBlack = 0xFF000000u;
const uint32_t opaqueGreen = 0xFF00FF00u;
const uint32_t opaqueRed = 0xFFFF0000u;

bool withinPick(const vector2& a, const vector2& b)
{
    vector2 d = a - b;
    // Compares squares, so no root is needed: an offset of (4, 5) gives 41, within 49, and is a
    // hit; (5, 5) gives 50 and is a miss.
    return d.x * d.x + d.y * d.y <= pickRadius * pickRadius;
}

// Frame 0 lies at x 180, frame 1 at about 203.16 and frame 19 at about 620.
vector2 timelinePoint(int frame)
{
    return vector2(areaLeft + static_cast<float>(frame) * timelineSpacing, timelineY);
}

float clampf(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}
}

// Null marks what is not made yet. No particle held is -1, because 0 is a valid particle.
d_actorAnimationEditor::d_actorAnimationEditor()
    : d_tool(texts), m_humanoidMesh(nullptr), m_greenParticleMesh(nullptr), m_redParticleMesh(nullptr),
      m_backgroundMesh(nullptr), m_bodyMap(nullptr), m_skeleton(nullptr), m_animation(nullptr),
      m_barriers{nullptr, nullptr, nullptr, nullptr}, m_grabbedParticle(-1), m_currentFrame(0)
{
}

// Stops at the first failure and leaves what was already made in the members, where customShutdown
// finds it.
bool d_actorAnimationEditor::customSetup()
{
    if (!createEffectAndFont())
        return false;

    LOG_DEBUG("Creating humanoid mesh for actor animation editor.");
    m_humanoidMesh = m_renderSystem->createMeshFromFile(getConfigString("mesh_humanoid").c_str(), skeletonScale);
    if (!m_humanoidMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    LOG_DEBUG("Creating green particle mesh for actor animation editor.");
    // The circles have the pick radius, so what is drawn is exactly the area that reacts to the
    // mouse.
    m_greenParticleMesh = g_createCircleMesh(m_renderSystem, pickRadius, opaqueGreen);
    if (!m_greenParticleMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    LOG_DEBUG("Creating red particle mesh for actor animation editor.");
    m_redParticleMesh = g_createCircleMesh(m_renderSystem, pickRadius, opaqueRed);
    if (!m_redParticleMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }

    LOG_DEBUG("Creating background mesh for actor animation editor.");
    // Two separate rectangles of two triangles each: vertices 0 to 3 are the white play area, 4 to
    // 7 the black timeline strip.
    m_backgroundMesh = m_renderSystem->createMesh(8, 4, 0);
    if (!m_backgroundMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    const vector2 corners[8] = {{areaLeft, areaTop},    {areaRight, areaTop},    {areaRight, areaBottom},
                                {areaLeft, areaBottom}, {areaLeft, 550.0f},      {areaRight, 550.0f},
                                {areaRight, 560.0f},    {areaLeft, 560.0f}};
    for (int i = 0; i < 8; ++i)
        m_backgroundMesh->setVertex(i, corners[i], i < 4 ? opaqueWhite : opaqueBlack, vector2(0.0f, 0.0f), 0, 0, 0.0f,
                                    0.0f);
    m_backgroundMesh->setTriangle(0, 0, 1, 2, 0);
    m_backgroundMesh->setTriangle(1, 0, 2, 3, 0);
    m_backgroundMesh->setTriangle(2, 4, 5, 6, 0);
    m_backgroundMesh->setTriangle(3, 4, 6, 7, 0);

    LOG_DEBUG("Creating physics scene for actor animation editor.");
    if (!m_scene.create(false, vector2(0.0f, 1200.0f), 50.0f, 3, rect(-10000.0f, -10000.0f, 10000.0f, 10000.0f)))
    {
        LOG_ERROR("Failed to create physics scene.");
        return false;
    }
    // The state panel calls this gravity. It starts off, so the figure does not fall while it is
    // being posed, until G turns it on.
    m_scene.setIntegrationEnabled(false);
    m_scene.setJointsEnabled(true);

    LOG_DEBUG("Creating skeleton for actor animation editor.");
    m_skeleton = m_scene.createSkeleton(getConfigString("skel_humanoid").c_str(), skeletonScale);
    if (!m_skeleton)
    {
        LOG_ERROR("Failed to create skeleton.");
        return false;
    }
    // Frame 0 takes the pose as read around the origin, then the figure moves into the play area.
    m_animation = m_skeleton->addAnimation(animationName, frameCount, startLength, false);
    if (!m_animation)
        return false;
    m_skeleton->enableAnimationFrame(animationName, 0, true);
    m_skeleton->translate(skeletonPosition);
    // Must come after addAnimation, because the lock is stored under the animation's name.
    lock(heldParticle, true);

    LOG_DEBUG("Creating ground barrier for actor animation editor.");
    // The four sides of the play area in one closed round, each starting where the one before it
    // ended.
    const vector2 walls[4][2] = {{{areaLeft, areaTop}, {areaRight, areaTop}},
                                 {{areaRight, areaTop}, {areaRight, areaBottom}},
                                 {{areaRight, areaBottom}, {areaLeft, areaBottom}},
                                 {{areaLeft, areaBottom}, {areaLeft, areaTop}}};
    for (int i = 0; i < 4; ++i)
    {
        m_barriers[i] = m_scene.createBarrier(walls[i][0], walls[i][1], 0.5f, 0.5f);
        if (!m_barriers[i])
            return false;
    }

    LOG_DEBUG("Loading body map for actor animation editor.");
    m_bodyMap = m_renderSystem->createSurfaceFromFile(getConfigString("surf_defaultBodyMap").c_str(), 0);
    if (!m_bodyMap)
    {
        LOG_ERROR("Invalid surface returned from render system.");
        return false;
    }
    m_grabbedParticle = -1;
    m_currentFrame = 0;
    return true;
}

// Input is handled first, so that the physics step stores the edited pose and the drawing shows
// it. A failed reset or open, or leaving on Escape, returns early, and that frame is neither
// stepped nor drawn.
void d_actorAnimationEditor::customFrame()
{
    // A failed reset asked the program to end; nothing is left to edit.
    if (!m_skeleton || !m_animation)
        return;

    int mouseX, mouseY;
    m_inputState->getMousePosition(mouseX, mouseY);
    const vector2 mouse(static_cast<float>(mouseX), static_cast<float>(mouseY));
    const vector2 position = m_skeleton->getPosition();

    // Dragging writes into the current keyframe, so it is off during playback.
    if (!playing())
    {
        if (m_inputState->isMouseButtonDown(i_state::buttonLeft))
        {
            // Looks for a particle just while none is held; otherwise a drag could switch to
            // another particle on its way. The button's state is tested rather than a click, so
            // moving onto a particle with the button already down also grabs it.
            if (m_grabbedParticle == -1)
            {
                int slot = particleAt(mouse);
                if (slot != -1 && !m_animation->locked[slot])
                    m_grabbedParticle = slot;
            }
            if (m_grabbedParticle != -1)
            {
                p_particle* particle = m_skeleton->getParticle(m_grabbedParticle);
                particle->setPosition(mouse);
                // Clears the speed gathered so far, so the particle does not fly off when it is
                // let go.
                particle->setVelocity(vector2(0.0f, 0.0f));
                // With the skeleton at (400, 220), a mouse at (410, 240) stores (10, 20); poseAt
                // adds the position back.
                m_skeleton->setAnimationFrameParticle(animationName, m_currentFrame, m_grabbedParticle, mouse - position);
            }
        }
        else
            m_grabbedParticle = -1;
    }

    // Toggles the lock of the particle under the mouse. This works during playback too.
    if (clicked(i_state::buttonRight))
    {
        int slot = particleAt(mouse);
        if (slot != -1)
            lock(slot, !m_animation->locked[slot]);
    }
    // A click on the timeline turns that frame into a keyframe, makes it the one being edited and
    // puts the figure into its stored pose.
    if (clicked(i_state::buttonLeft))
    {
        int frame = timelineFrameAt(mouse);
        if (frame != -1)
        {
            m_skeleton->enableAnimationFrame(animationName, frame, true);
            m_currentFrame = frame;
            poseAt(frame);
        }
    }
    if (clicked(i_state::buttonRight))
    {
        int frame = timelineFrameAt(mouse);
        if (frame != -1)
        {
            // Frame 0 is never disabled, because removing a keyframe makes frame 0 the current
            // one, and it must have a pose to return to.
            if (frame != 0)
                m_skeleton->enableAnimationFrame(animationName, frame, false);
            m_currentFrame = 0;
            poseAt(0);
        }
    }

    if (released(keyG))
    {
        LOG_DEBUG("Toggling gravity.");
        m_scene.setIntegrationEnabled(!m_scene.isIntegrationEnabled());
    }
    if (released(keyJ))
    {
        LOG_DEBUG("Toggling joints.");
        m_scene.setJointsEnabled(!m_scene.isJointsEnabled());
    }
    if (released(keyU))
    {
        LOG_DEBUG("Locking upper joints.");
        // This key and L only lock, and both include the held particle. Particles are freed one at
        // a time with the right button.
        for (int j = 0; j <= heldParticle; ++j)
            lock(j, true);
    }
    if (released(keyL))
    {
        LOG_DEBUG("Locking lower joints.");
        for (int j = heldParticle; j < p_skeleton::particleCount; ++j)
            lock(j, true);
    }
    // Does the same reset as F2, but is ignored during playback.
    if (released(keyR) && !playing())
    {
        LOG_DEBUG("Resetting particles for actor animation editor.");
        if (!reset())
            return;
    }

    if (leaveOnEscape())
        return;

    if (released(keySpace))
    {
        if (!playing())
        {
            // Playback runs with the joints off, and they are on again afterwards, whatever J had
            // set before.
            m_skeleton->playAnimation(animationName, true);
            m_scene.setJointsEnabled(false);
        }
        else
        {
            m_skeleton->stopAllAnimations();
            // Playback has moved the particles. Without going back to the keyframe's pose, the
            // physics step below would store the playback pose in it.
            poseAt(m_currentFrame);
            m_scene.setJointsEnabled(true);
        }
    }
    if (released(keyPageDown))
        m_animation->length = clampf(m_animation->length - lengthStep, shortestLength, longestLength);
    if (released(keyPageUp))
        m_animation->length = clampf(m_animation->length + lengthStep, shortestLength, longestLength);
    if (released(keyO))
        m_animation->looping = !m_animation->looping;

    if (released(keyF2))
    {
        LOG_DEBUG("New animation in actor animation editor.");
        if (!reset())
            return;
    }
    // A cancelled dialog counts as success, so this returns only after a failed load has asked the
    // program to end.
    if (released(keyF3) && !open())
        return;
    if (released(keyS))
        save();

    // True just in the frame where Space or G was released, so the particles are stopped once and
    // not held still afterwards.
    stepPhysics(released(keySpace) || released(keyG));
    draw();
}

// During playback it only advances the scene and watches for the end. While editing it advances
// the scene, keeps the particles inside the play area and records the result in the current
// keyframe.
void d_actorAnimationEditor::stepPhysics(bool stillPulse)
{
    if (playing())
    {
        m_scene.update(m_timer);
        // A one-shot animation ended by itself: back to editing as Space
        // does it, so the keyframe being edited keeps its pose.
        if (!playing())
        {
            poseAt(m_currentFrame);
            m_scene.setJointsEnabled(true);
        }
        return;
    }
    p_particle* const* particles = m_skeleton->getParticles();
    // When gravity has just been switched on, or playback has just stopped with gravity on, the
    // figure starts from rest instead of with old speeds.
    if (m_scene.isIntegrationEnabled() && stillPulse)
        for (int j = 0; j < p_skeleton::particleCount; ++j)
            particles[j]->setVelocity(vector2(0.0f, 0.0f));
    m_scene.update(m_timer);
    const vector2 position = m_skeleton->getPosition();
    for (int j = 0; j < p_skeleton::particleCount; ++j)
    {
        vector2 p = particles[j]->getPosition();
        // Done after the update, because the mouse or the solver can put a particle outside the
        // walls: one dragged to x 700 ends at 620.
        p.x = clampf(p.x, areaLeft, areaRight);
        p.y = clampf(p.y, areaTop, areaBottom);
        particles[j]->setPosition(p);
        // Replaces what a drag stored earlier in the frame, so the keyframe holds the pose after
        // the joints and the edges have had their say.
        m_skeleton->setAnimationFrameParticle(animationName, m_currentFrame, j, p - position);
    }
}

// Swaps the skeleton and its animation for fresh ones, dropping all unsaved keyframes; the scene,
// walls and meshes stay. On failure it asks the program to end and leaves m_animation null, so the
// caller must return at once: the rest of the frame uses both pointers.
bool d_actorAnimationEditor::reset()
{
    m_scene.destroySkeleton(m_skeleton);
    // The animation went with the destroyed skeleton, so both pointers are cleared before the next
    // step can fail.
    m_skeleton = nullptr;
    m_animation = nullptr;
    m_skeleton = m_scene.createSkeleton(getConfigString("skel_humanoid").c_str(), skeletonScale);
    if (!m_skeleton)
    {
        LOG_ERROR("Failed to create skeleton.");
        mainApp->exit();
        return false;
    }
    m_animation = m_skeleton->addAnimation(animationName, frameCount, startLength, false);
    if (!m_animation)
    {
        mainApp->exit();
        return false;
    }
    m_skeleton->translate(skeletonPosition);
    lock(heldParticle, true);
    m_grabbedParticle = -1;
    m_currentFrame = 0;
    m_skeleton->enableAnimationFrame(animationName, 0, true);
    return true;
}

// False means the load failed and the program was asked to end. A cancelled dialog gives true, and
// the frame goes on.
bool d_actorAnimationEditor::open()
{
    LOG_DEBUG("Opening file for actor animation editor.");
    c_string path;
    if (!askOpen(path, "Open Animation", "Animations (*.anim)", "*.anim"))
    {
        LOG_DEBUG("No filename returned.");
        return true;
    }
    // Read beside the old animation and swap only once it read, so the
    // edited one is never lost to a bad file.
    p_skeleton::animation* loaded = m_skeleton->addAnimation(animationName, path.c_str());
    if (!loaded)
    {
        LOG_ERROR("Unable to load animation file.");
        mainApp->exit();
        return false;
    }
    // For a moment two animations share the name. The delete has to take the older one, so that
    // the lookup finds the one just loaded.
    m_skeleton->deleteAnimation(animationName);
    m_animation = m_skeleton->getAnimation(animationName);
    // A file may hold any length, so it is brought into the range that the keys keep to.
    m_animation->length = clampf(m_animation->length, shortestLength, longestLength);
    m_currentFrame = 0;
    m_grabbedParticle = -1;
    for (int j = 0; j < p_skeleton::particleCount; ++j)
        m_skeleton->getParticle(j)->setVelocity(vector2(0.0f, 0.0f));
    return true;
}

void d_actorAnimationEditor::save()
{
    LOG_DEBUG("Saving file for actor animation editor.");
    c_string path;
    if (!askSave(path, "Save Animation", "Animations (*.anim)", "*.anim"))
    {
        LOG_DEBUG("No filename returned.");
        return;
    }
    // The writer logs its own Error and keeps the old file when it fails.
    m_skeleton->writeAnimation(animationName, path.c_str());
}

// Draws from back to front: background, figure, particle circles, timeline points and text. Each
// group selects its pass before it renders.
void d_actorAnimationEditor::draw()
{
    beginDrawing();
    m_renderSystem->setPass(colourPass);
    m_renderSystem->renderMesh(m_backgroundMesh, false, 0);

    m_renderSystem->setPass(drawPass);
    m_renderSystem->setTexture(m_bodyMap, "texture0");
    // Bone k of the mesh follows joint k of the skeleton, so the mesh and skeleton files must
    // number them in the same order.
    for (int k = 0; k < p_skeleton::jointCount; ++k)
    {
        p_joint* joint = m_skeleton->getJoint(k);
        m_humanoidMesh->setTransformedBone(k, joint->getParticleA()->getPosition(), joint->getParticleB()->getPosition());
    }
    m_renderSystem->renderMesh(m_humanoidMesh, false, 0);
    m_renderSystem->renderMesh(m_humanoidMesh, false, 1);

    m_renderSystem->setPass(colourPass);
    for (int j = 0; j < p_skeleton::particleCount; ++j)
    {
        // Red marks a locked particle and green a free one. Two circle meshes serve every
        // particle, so the bone has to be moved before each render call.
        g_mesh* circle = m_animation->locked[j] ? m_redParticleMesh : m_greenParticleMesh;
        vector2 p = m_skeleton->getParticle(j)->getPosition();
        circle->setTransformedBone(0, p, p + vector2(0.0f, 1.0f));
        m_renderSystem->renderMesh(circle, false, 0);
    }
    for (int f = 0; f < frameCount; ++f)
    {
        // Frames that are not keyframes are left out here but still react to a click, which is how
        // new ones are added.
        if (!m_animation->frames[f].enabled)
            continue;
        // On the timeline red means the keyframe being edited, not a lock.
        g_mesh* circle = f == m_currentFrame ? m_redParticleMesh : m_greenParticleMesh;
        vector2 p = timelinePoint(f);
        circle->setTransformedBone(0, p, p + vector2(0.0f, 1.0f));
        m_renderSystem->renderMesh(circle, false, 0);
    }

    m_renderSystem->setPass(editorTextPass);
    drawNameAndHelp();
    // Labels the two ends of the timeline with 0.0 and the animation's length.
    drawText("0.0", 180, 525);
    drawText(floatToString(m_animation->length), 600, 525);
    drawText("State", 640, 140);
    drawText(m_scene.isIntegrationEnabled() ? "Gravity = On" : "Gravity = Off", 640, 170);
    drawText(m_scene.isJointsEnabled() ? "Joints = On" : "Joints = Off", 640, 185);
    drawText(m_animation->looping ? "Looping = True" : "Looping = False", 640, 200);
    drawText(playing() ? "Animating = True" : "Animating = False", 640, 215);
    m_renderSystem->endScene();
}

// The skeleton and the barriers are handed back through the scene, so they must go before the
// scene is destroyed. Those pointers are set to null, so that a repeated call skips them.
void d_actorAnimationEditor::customShutdown()
{
    giveBack(m_bodyMap, "Destroying body map for actor animation editor.");
    if (m_skeleton)
    {
        LOG_DEBUG("Freeing skeleton for actor animation editor.");
        m_scene.destroySkeleton(m_skeleton);
        m_skeleton = nullptr;
    }
    m_animation = nullptr;
    // Taken by reference, so that the array entry itself becomes null.
    for (p_barrier*& barrier : m_barriers)
    {
        if (!barrier)
            continue;
        LOG_DEBUG("Freeing barrier for actor animation editor.");
        m_scene.destroyBarrier(barrier);
        barrier = nullptr;
    }
    LOG_DEBUG("Shutting down the physics scene for actor animation editor.");
    m_scene.destroy();
    giveBack(m_backgroundMesh, "Freeing background mesh for actor animation editor.");
    giveBack(m_greenParticleMesh, "Freeing green particle mesh for actor animation editor.");
    giveBack(m_redParticleMesh, "Freeing red particle mesh for actor animation editor.");
    giveBack(m_humanoidMesh, "Freeing humanoid mesh for actor animation editor.");
    destroyToolFont();
    destroyToolEffect();
    m_currentFrame = 0;
    m_grabbedParticle = -1;
}

// Where circles overlap, the particle with the lowest number wins; -1 means none is within reach.
int d_actorAnimationEditor::particleAt(const vector2& point) const
{
    for (int j = 0; j < p_skeleton::particleCount; ++j)
        if (withinPick(m_skeleton->getParticle(j)->getPosition(), point))
            return j;
    return -1;
}

// The points are about 23 apart and the pick radius is 7, so a click can hit one frame at most.
// Whether the frame is enabled does not matter.
int d_actorAnimationEditor::timelineFrameAt(const vector2& point)
{
    for (int f = 0; f < frameCount; ++f)
        if (withinPick(timelinePoint(f), point))
            return f;
    return -1;
}

// Reads the animation's own flag instead of keeping a copy, so a one-shot animation that ends by
// itself is noticed. Without an animation nothing plays.
bool d_actorAnimationEditor::playing() const { return m_animation && m_animation->playing; }

// Moves all particles, locked ones included, to the frame's stored points plus the skeleton's
// position, and stops them so that the pose starts at rest.
void d_actorAnimationEditor::poseAt(int frame)
{
    const vector2 position = m_skeleton->getPosition();
    for (int j = 0; j < p_skeleton::particleCount; ++j)
    {
        p_particle* particle = m_skeleton->getParticle(j);
        particle->setPosition(position + m_animation->frames[frame].points[j]);
        particle->setVelocity(vector2(0.0f, 0.0f));
    }
}

// Keeps two records in step: the animation's flag, which dragging and the circle colours read, and
// the particle's inverse mass. An inverse mass of 0 stands for infinite mass, so forces and joints
// cannot move the particle; unlocking sets it to 1.
void d_actorAnimationEditor::lock(int particle, bool locked)
{
    m_skeleton->setAnimationLockedParticle(animationName, particle, locked);
    m_skeleton->getParticle(particle)->setInverseMass(locked ? 0.0f : 1.0f);
}
