/*
 * Runs a preview tool in which the user sets a character's build and two maps, then writes them as
 * a small text file or reads them back. customSetup makes the drawing resources and the physics
 * scene once, and startFresh adds what a new actor begins with, both at set-up and on F2. Each
 * customFrame handles clicks first, then reloads the mesh if m_meshLoaded is false, then runs the
 * key commands, steps the physics and draws. The skeleton's joints drive the mesh's bones, so
 * scene, skeleton and mesh must all exist before draw runs. A command that returns false has
 * already asked the program to end, and the frame stops there.
 */
#include "demos/d_actorCreator.h"

#include <cstring>
#include <fstream>
#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_string.h"
#include "core/c_main.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "input/i_keys.h"
#include "input/i_state.h"
#include "level/l_actorBuild.h"
#include "maths/rect.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_tokenReader.h"
#include "platform/pf_folders.h"

namespace
{
const d_toolTexts texts = {"Actor Creator",
                           "effect_actorCreator",
                           "Creating actor creator effect.",
                           "Creating the default font for actor creator.",
                           "Destroying default font for actor creator.",
                           "Freeing custom effect for actor creator.",
                           20,
                           140,
                           {"F2 = New", "F3 = Open", "S = Save", "Escape = Quit", "L = Face Left", "R = Face Right",
                            "A = Load L Animation", "Space = Pause/Resume", "B = Load Body Map",
                            "N = Load Normal Map"}};

// The one key under which the animation is added, played, looked up and deleted, so a file loaded
// with A takes the place of the default.
const char* const animationName = "default";
// Shared by the skeleton and the mesh: draw() lays bones on joint positions, so the two have to be
// made at the same size.
const vector2 actorScale(74.1f, 400.0f);
const vector2 skeletonPosition(400.0f, 200.0f);

// Pass numbers handed to setPass in draw(); they have to agree with the order of the passes in the
// tool's effect.
const int colourPass = 0;
const int actorPass = 2;

// The three selectors, clicked within selectorRadius (exclusive).
const vector2 genderSelector(760.0f, 185.0f);
// Each selector has the same y as the value text draw() prints at x 660, so the dot stands on the
// row it changes. Move a row and its selector together.
const vector2 weightSelector(760.0f, 230.0f);
const vector2 heightSelector(760.0f, 275.0f);
// Also the radius of the circle mesh, so the dot on screen and the area that takes a click stay
// the same size.
const float selectorRadius = 3.0f;

const uint32_t opaqueWhite = 0xFFFFFFFFu;
const uint32_t opaqueGreen = 0xFF00FF00u;

// Compares squared lengths, which saves a square root. With the selector at (760, 185), a click at
// (762, 187) gives 4 + 4 = 8, below 9, and hits; one at (763, 185) gives exactly 9 and misses.
bool onSelector(const vector2& mouse, const vector2& selector)
{
    vector2 d = mouse - selector;
    return d.x * d.x + d.y * d.y < selectorRadius * selectorRadius;
}

}

// Only puts the fields in an empty state. Whatever needs the render system or the scene waits for
// customSetup, and the build stays at zeros until startFresh sets it.
d_actorCreator::d_actorCreator()
    : d_tool(texts), m_actorMesh(nullptr), m_selectorMesh(nullptr), m_backgroundMesh(nullptr),
      m_build{0, 0, 0}, m_skeleton(nullptr),
      m_defaultAnimation(nullptr), m_animationFacingLeft(true), m_facingLeft(true), m_meshLoaded(false),
      m_bodyMap(nullptr), m_normalMap(nullptr)
{
}

// Stops at the first step that fails. The scene has to be created before startFresh, because the
// skeleton is made from it.
bool d_actorCreator::customSetup()
{
    if (!createToolEffect())
        return false;
    LOG_DEBUG("Creating particle mesh for actor creator.");
    m_selectorMesh = g_createCircleMesh(m_renderSystem, selectorRadius, opaqueGreen);
    if (!m_selectorMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    if (!createToolFont())
        return false;

    LOG_DEBUG("Creating background mesh for actor creator.");
    m_backgroundMesh = m_renderSystem->createMesh(4, 2, 0);
    if (!m_backgroundMesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    const vector2 corners[4] = {{180.0f, 10.0f}, {620.0f, 10.0f}, {620.0f, 500.0f}, {180.0f, 500.0f}};
    for (int i = 0; i < 4; ++i)
        m_backgroundMesh->setVertex(i, corners[i], opaqueWhite, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    // Two triangles sharing the diagonal from corner 0 to corner 2 fill the rectangle, so the
    // corners must stay in order around its edge.
    m_backgroundMesh->setTriangle(0, 0, 1, 2, 0);
    m_backgroundMesh->setTriangle(1, 0, 2, 3, 0);

    LOG_DEBUG("Creating physics scene for actor creator.");
    if (!m_scene.create(false, vector2(0.0f, 1200.0f), 50.0f, 3, rect(-10000.0f, -10000.0f, 10000.0f, 10000.0f)))
    {
        LOG_ERROR("Failed to create physics scene.");
        return false;
    }
    return startFresh();
}

// Needs m_scene created and no skeleton still held, since createSkeleton overwrites the pointer.
// On failure it returns early with whatever was already made left in the fields; customFrame's
// null checks then keep an incomplete set from being used.
bool d_actorCreator::startFresh()
{
    if (!createSkeleton())
        return false;
    LOG_DEBUG("Loading body map for actor.");
    if (!loadMap(m_bodyMap, getConfigString("surf_defaultBodyMap").c_str(), "Invalid body map returned from render system."))
        return false;
    LOG_DEBUG("Loading normal map for actor.");
    if (!loadMap(m_normalMap, getConfigString("surf_defaultNormalMap").c_str(), "Invalid normal map returned from render system."))
        return false;
    // Gender 0, weight 1 and height 2 are the starting choices, unlike the zeros the constructor
    // and customShutdown leave.
    m_build = {0, 1, 2};
    m_animationFacingLeft = true;
    m_facingLeft = true;
    // Makes the next customFrame read the mesh again. On F2 the current frame still draws the old
    // mesh, posed by the new skeleton.
    m_meshLoaded = false;
    return true;
}

// Does not free an earlier skeleton: newActor destroys it first, and at set-up there is none.
bool d_actorCreator::createSkeleton()
{
    LOG_DEBUG("Creating skeleton for actor creator.");
    // Cleared before anything can fail, so a failed call never leaves a pointer to an animation of
    // the previous skeleton.
    m_defaultAnimation = nullptr;
    m_skeleton = m_scene.createSkeleton(getConfigString("skel_humanoid").c_str(), actorScale);
    if (!m_skeleton)
    {
        LOG_ERROR("Invalid skeleton returned from physics scene.");
        return false;
    }
    m_skeleton->translate(skeletonPosition);
    LOG_DEBUG("Loading default animation for actor creator.");
    m_defaultAnimation = m_skeleton->addAnimation(animationName, getConfigString("anim_pirate_default").c_str());
    if (!m_defaultAnimation)
    {
        LOG_ERROR("Failed to load default animation for skeleton.");
        return false;
    }
    m_skeleton->setRagdoll(false);
    return true;
}

// Takes the member by reference and replaces it in place. After a failure the member is null, not
// a pointer to the surface just destroyed, and a later call then skips the destroy.
bool d_actorCreator::loadMap(g_surface*& map, const char* file, const char* failure)
{
    // F2 replaces the maps set-up made.
    if (map)
        m_renderSystem->destroySurface(map);
    map = m_renderSystem->createSurfaceFromFile(file, 0);
    if (!map)
    {
        LOG_ERROR(failure);
        return false;
    }
    return true;
}

// The order matters: a click on a selector clears m_meshLoaded before it is tested, so the mesh is
// reloaded in the same frame. Cancelling a dialog returns true from the commands, so the frame
// goes on and is drawn as usual.
void d_actorCreator::customFrame()
{
    if (leaveOnEscape())
        return;
    // A failed F2 asked the program to end; there is nothing left to show.
    if (!m_skeleton || !m_defaultAnimation || !m_bodyMap || !m_normalMap)
        return;

    if (clicked(i_state::buttonLeft))
        clickSelectors();

    if (!m_meshLoaded)
    {
        // The old mesh is destroyed just before the pointer is overwritten. If loading fails the
        // pointer is null and the frame ends here, because draw() uses m_actorMesh without
        // checking it.
        if (m_actorMesh)
            m_renderSystem->destroyMesh(m_actorMesh);
        LOG_DEBUG("Loading actor mesh.");
        m_actorMesh = m_renderSystem->createMeshFromFile(getConfigString("mesh_humanoid").c_str(), actorScale);
        if (!m_actorMesh)
        {
            LOG_ERROR("Failed to load mesh");
            mainApp->exit();
            return;
        }
        m_facingLeft = true;
        m_animationFacingLeft = true;
        m_meshLoaded = true;
    }

    // The skeleton itself is asked whether it is playing, so no separate flag can drift from it;
    // draw() asks the same question for its status line.
    if (released(keySpace))
    {
        if (m_skeleton->isAnimationPlaying(animationName))
            m_skeleton->stopAllAnimations();
        else
            m_skeleton->playAnimation(animationName, false);
    }
    // The key test comes first in the condition, so the file dialog opens only when the key was
    // released. The same holds for B, N, F3 and F2 below.
    if (released(keyA) && !loadAnimation())
        return;
    if (released(keyL))
        face(true);
    if (released(keyR))
        face(false);
    if (released(keyB) && !chooseMap(true))
        return;
    if (released(keyN) && !chooseMap(false))
        return;
    if (released(keyS))
        save();
    if (m_inputState->wasKeyPressed(keyF3) && !open())
        return;
    if (released(keyF2) && !newActor())
        return;

    int mouseX, mouseY;
    m_inputState->getMousePosition(mouseX, mouseY);
    // The effect's light follows the mouse, so moving the pointer over the preview shows how the
    // normal map reacts.
    const float lightPos[2] = {static_cast<float>(mouseX), static_cast<float>(mouseY)};
    m_effect->setFloatArray("lightPos", lightPos, 2);
    // Stepped before drawing so that draw() reads this frame's particle positions.
    m_scene.update(m_timer);
    draw();
}

// At most one selector reacts to a click, and a click elsewhere returns before the mesh is marked
// for reloading. The remainder wraps the choice: from the last value, count - 1, the next click
// gives 0.
void d_actorCreator::clickSelectors()
{
    int mouseX, mouseY;
    m_inputState->getMousePosition(mouseX, mouseY);
    const vector2 mouse(static_cast<float>(mouseX), static_cast<float>(mouseY));
    if (onSelector(mouse, genderSelector))
        m_build.gender = (m_build.gender + 1) % l_actorBuild::genderCount;
    else if (onSelector(mouse, weightSelector))
        m_build.weight = (m_build.weight + 1) % l_actorBuild::weightCount;
    else if (onSelector(mouse, heightSelector))
        m_build.height = (m_build.height + 1) % l_actorBuild::heightCount;
    else
        return;
    m_meshLoaded = false;
}

// Cancelling the dialog keeps the current animation and returns true; only a file that cannot be
// read ends the program.
bool d_actorCreator::loadAnimation()
{
    c_string path;
    if (!askOpen(path, "Load Left-Facing Animation", "Animations (*.anim)", "*.anim"))
    {
        LOG_WARNING("Failed to get animation dialog.");
        return true;
    }
    // The new one is read beside the old and replaces it only once it read.
    p_skeleton::animation* loaded = m_skeleton->addAnimation(animationName, path.c_str());
    if (!loaded)
    {
        LOG_ERROR("Failed to load animation. Quitting.");
        mainApp->exit();
        return false;
    }
    m_skeleton->deleteAnimation(animationName);
    // Looked up again by name, because the pointer held until now may belong to the animation just
    // deleted.
    m_defaultAnimation = m_skeleton->getAnimation(animationName);
    return true;
}

// One routine serves both maps. The reference picks the member to replace, so on failure it is
// that member which becomes null before the exit is asked for.
bool d_actorCreator::chooseMap(bool body)
{
    c_string path;
    if (!askOpen(path, body ? "Load Body Map" : "Load Normal Map", "All Files (*.*)", "*.*"))
    {
        LOG_WARNING(body ? "Failed to get body map dialog." : "Failed to get normal map dialog.");
        return true;
    }
    // Freed first: the render system hands out one surface per file name.
    g_surface*& map = body ? m_bodyMap : m_normalMap;
    m_renderSystem->destroySurface(map);
    map = m_renderSystem->createSurfaceFromFile(path.c_str(), 0);
    if (!map)
    {
        LOG_ERROR(body ? "Failed to load body map. Quitting." : "Failed to load normal map. Quitting.");
        mainApp->exit();
        return false;
    }
    return true;
}

// Turns each part only if it faces the wrong way, so repeating a key does nothing. With left true,
// a flipped mesh gives true == true and is flipped back; an unflipped one gives false == true and
// is left alone.
void d_actorCreator::face(bool left)
{
    // Mesh and skeleton turn together; facing left is neither flipped nor mirrored.
    if (m_actorMesh && m_actorMesh->isFlipped() == left)
        m_actorMesh->flip();
    if (m_skeleton->isMirrored() == left)
        m_skeleton->mirror();
    m_facingLeft = left;
}

// Builds the whole text in memory before touching the disk, so a refused map name leaves an
// existing file as it was. Every failure here is only a warning and the tool carries on.
void d_actorCreator::save()
{
    LOG_DEBUG("Saving actor.");
    c_string path;
    if (!askSave(path, "Save Actor", "Actors (*.actor)", "*.actor"))
    {
        LOG_WARNING("Failed to get save actor dialog.");
        return;
    }
    const char* bodyMapFile = m_bodyMap->getFileName();
    const char* normalMapFile = m_normalMap->getFileName();
    // Names are written without quotes and read back word by word. A name such as "my body.png"
    // would come back as "my", and "body.png" would stand where the word normalMap is expected.
    if (!isFileWord(bodyMapFile) || !isFileWord(normalMapFile))
    {
        LOG_WARNING("Map paths with white space cannot be saved in an actor file.");
        return;
    }
    // The order of the lines is the file format: open() reads the build first, then bodyMap, then
    // normalMap. A new actor starts its file with "gender 0", "weight 1", "height 2".
    std::string text = "gender " + std::to_string(m_build.gender) + "\n";
    text += "weight " + std::to_string(m_build.weight) + "\n";
    text += "height " + std::to_string(m_build.height) + "\n";
    text += std::string("bodyMap ") + bodyMapFile + "\n";
    text += std::string("normalMap ") + normalMapFile + "\n";
    if (!pf_writeFileReplacing(path.c_str(), text))
        LOG_WARNING("Failed to open save file.");
}

// A cancelled dialog or a file that cannot be opened changes nothing and returns true. Once
// reading has begun, the build and the maps are replaced one by one with no way back, so an error
// from there on ends the program.
bool d_actorCreator::open()
{
    LOG_DEBUG("Loading actor.");
    c_string path;
    if (!askOpen(path, "Load Actor", "Actors (*.actor)", "*.actor"))
    {
        LOG_WARNING("Failed to get open actor dialog.");
        return true;
    }
    std::ifstream in(path.c_str());
    if (!in.is_open())
    {
        LOG_WARNING("Failed to open actor file.");
        return true;
    }
    try
    {
        p_tokenReader reader(in, "Unexpected end of actor file.");
        m_build = l_actorBuild::read(reader);

        LOG_DEBUG("Creating body map.");
        reader.expect("bodyMap", "Unexpected identifier. Expecting bodyMap.");
        std::string bodyMapFile = reader.next();
        // The new name is already in hand when the old map goes, and the old one goes before the
        // new is created, for the same reason as in chooseMap.
        m_renderSystem->destroySurface(m_bodyMap);
        m_bodyMap = m_renderSystem->createSurfaceFromFile(bodyMapFile.c_str(), 0);
        if (!m_bodyMap)
            throw "Invalid surface returned from render system.";

        LOG_DEBUG("Creating normal map.");
        reader.expect("normalMap", "Unexpected identifier. Expecting normalMap.");
        std::string normalMapFile = reader.next();
        m_renderSystem->destroySurface(m_normalMap);
        m_normalMap = m_renderSystem->createSurfaceFromFile(normalMapFile.c_str(), 0);
        if (!m_normalMap)
            throw "Invalid surface returned from render system.";
    }
    catch (const char* message)
    {
        // Reached by the throws above, so each failure while reading gives one Error and one exit.
        LOG_ERROR(message);
        mainApp->exit();
        return false;
    }
    return true;
}

// The skeleton is destroyed here and the pointer cleared, which is what startFresh relies on. The
// maps are not freed here, as loadMap does that itself.
bool d_actorCreator::newActor()
{
    if (m_skeleton)
        m_scene.destroySkeleton(m_skeleton);
    m_skeleton = nullptr;
    m_defaultAnimation = nullptr;
    if (!startFresh())
    {
        mainApp->exit();
        return false;
    }
    return true;
}

void d_actorCreator::draw()
{
    beginDrawing();
    m_renderSystem->setPass(colourPass);
    m_renderSystem->renderMesh(m_backgroundMesh, false, 0);
    for (const vector2& selector : {genderSelector, weightSelector, heightSelector})
    {
        // One circle mesh serves all three selectors: its single bone is moved to each point in
        // turn before the mesh is rendered again. The second point, one unit below, gives the bone
        // a constant direction and length.
        m_selectorMesh->setTransformedBone(0, selector, selector + vector2(0.0f, 1.0f));
        m_renderSystem->renderMesh(m_selectorMesh, false, 0);
    }

    m_renderSystem->setPass(actorPass);
    m_renderSystem->setTexture(m_bodyMap, "texture0");
    m_renderSystem->setTexture(m_normalMap, "texture1");
    // Joint i drives bone i, running from the joint's particle A to its particle B. The mesh
    // therefore needs its bones in the skeleton's joint order, and this has to happen before the
    // mesh is rendered.
    for (int i = 0; i < p_skeleton::jointCount; ++i)
    {
        p_joint* joint = m_skeleton->getJoint(i);
        m_actorMesh->setTransformedBone(i, joint->getParticleA()->getPosition(), joint->getParticleB()->getPosition());
    }
    m_renderSystem->renderMesh(m_actorMesh, true, 0);
    m_renderSystem->renderMesh(m_actorMesh, true, 1);

    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    drawText("State", 640, 140);
    drawText("Gender", 640, 170);
    drawText(l_actorBuild::genderName(m_build.gender), 660, 185);
    drawText("Weight", 640, 215);
    drawText(l_actorBuild::weightName(m_build.weight), 660, 230);
    drawText("Height", 640, 260);
    drawText(l_actorBuild::heightName(m_build.height), 660, 275);
    drawText(m_facingLeft ? "Actor Facing Left" : "Actor Facing Right", 640, 305);
    drawText(m_animationFacingLeft ? "Animation Facing Left" : "Animation Facing Right", 640, 320);
    drawText(m_skeleton->isAnimationPlaying(animationName) ? "Animating = true" : "Animating = false", 640, 335);
    m_renderSystem->endScene();
}

// The skeleton goes before the scene that made it, and the effect goes after the meshes and the
// font. The fields return to the constructor's values, so a later customSetup would start from the
// same state.
void d_actorCreator::customShutdown()
{
    giveBack(m_bodyMap, "Freeing body map.");
    giveBack(m_normalMap, "Freeing normal map.");
    if (m_skeleton)
    {
        LOG_DEBUG("Destroying skeleton for actor creator.");
        m_scene.destroySkeleton(m_skeleton);
        m_skeleton = nullptr;
    }
    m_defaultAnimation = nullptr;
    LOG_DEBUG("Destroying physics scene for actor creator.");
    m_scene.destroy();
    destroyToolFont();
    giveBack(m_backgroundMesh, "Freeing background mesh for actor creator.");
    giveBack(m_selectorMesh, "Freeing green particle mesh for actor creator.");
    giveBack(m_actorMesh, "Freeing humanoid mesh for actor creator.");
    destroyToolEffect();
    m_build = {0, 0, 0};
    m_animationFacingLeft = true;
    m_facingLeft = true;
    m_meshLoaded = false;
}
