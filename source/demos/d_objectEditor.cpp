/*
 * Edits an object made of round particles and the joints between them, laid over a picture, and
 * saves and loads it as text. Joints and m_selected refer to particles by their index in
 * m_particles, so whatever removes or replaces particles must also put the joints and the
 * selection right. customFrame() runs the commands that replace the object first, then the mouse
 * and the keys for the selected particle, and draws last. A command that returns false ends the
 * frame before anything is drawn.
 */
#include "demos/d_objectEditor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

#include "core/c_application.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "demos/d_wordReader.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "input/i_keys.h"
#include "input/i_state.h"

namespace
{
// helpLine() finds its lines by their position in this list, counted from 0: Page Up is 8, Up
// Arrow is 10 and F is 12. A line added or removed above one of them means changing the constants
// below.
const d_toolTexts texts = {"Object Editor", "effect_objectEditor", "Creating object editor effect.",
                           "Creating the default font for object editor", "Destroying default font for object editor.",
                           "Freeing custom effect for object editor.", 550, 325,
                           {"F2 = New", "S = Save", "F3 = Load", "Escape = Quit", "M = Load Surface Map",
                            "N = Load Normal Map", "Middle Click = Create/Select Particle",
                            "Right Click and Drag = Create Joint", "Page Up = Increase Radius",
                            "Page Down = Decrease Radius", "Up Arrow = Increase Inverse Mass",
                            "Down Arrow = Decrease Inverse Mass", "F = Toggle Flexible", "Delete = Delete Particle"}};
// The help lines that show the selected particle's values or the flag.
const size_t radiusLine = 8;
const size_t inverseMassLine = 10;
const size_t flexibleLine = 12;

const uint32_t opaqueWhite = 0xFFFFFFFFu;
const float radiusStep = 0.5f;
const float smallestRadius = 0.5f;

// The right drag belongs to the frame, not to the editor: it outlives leaving
// the editor and entering it again.
vector2 dragStart;
bool dragging = false;

// Inverse mass moves in whole tenths, never below 0 (an immovable particle):
// float steps of 0.1 would drift off the tenths and past 0 into masses that
// push the wrong way.
float stepInverseMass(float inverseMass, int tenths)
{
    // From 0.3 one step up gives 3 + 1 = 4 tenths, so 0.4; from 0 one step down gives -1, held to
    // 0. A loaded 0.25 first rounds to 3 tenths, so it steps up to 0.4 and down to 0.2.
    float steps = std::round(inverseMass * 10.0f) + float(tenths);
    return std::max(steps, 0.0f) / 10.0f;
}

// A particle keeps a size: at least half a pixel, or what it had when less.
float stepRadius(float radius, float by)
{
    // 5.0 steps down to 4.5, and 0.8 stops at 0.5 instead of reaching 0.3. A loaded 0.3 stays 0.3
    // on the way down and becomes 0.8 on the way up.
    float next = radius + by;
    return next >= smallestRadius ? next : std::min(radius, smallestRadius);
}
}

d_objectEditor::d_objectEditor()
    : d_pieceEditor(texts, "object editor"), m_flexible(false), m_selected(-1), m_greenParticleMesh(nullptr),
      m_redParticleMesh(nullptr), m_jointMesh(nullptr)
{
}

bool d_objectEditor::customSetup()
{
    if (!createEffectAndFont() || !createPicture() || !createMeshes())
        return false;
    clearAll();
    m_flexible = false;
    return true;
}

bool d_objectEditor::createMeshes()
{
    // One disc for each colour serves all particles: drawParticle() moves and stretches it anew
    // before each draw, which is why its radius here is 1.
    LOG_DEBUG("Creating green particle mesh for object editor.");
    m_greenParticleMesh = g_createCircleMesh(m_renderSystem, 1.0f, 0xFF00FF00u);
    if (!m_greenParticleMesh)
    {
        LOG_ERROR("Failed to create green particle mesh.");
        return false;
    }
    LOG_DEBUG("Creating red particle mesh for object editor.");
    m_redParticleMesh = g_createCircleMesh(m_renderSystem, 1.0f, 0xFFFF0000u);
    if (!m_redParticleMesh)
    {
        LOG_ERROR("Failed to create red particle mesh.");
        return false;
    }
    // A thin sliver along its bone, laid from one particle to the other.
    LOG_DEBUG("Creating joint mesh for object editor.");
    m_jointMesh = m_renderSystem->createMesh(3, 1, 1);
    if (!m_jointMesh)
    {
        LOG_ERROR("Failed to create joint mesh.");
        return false;
    }
    // The triangle lies along the x axis from 0 to 1, just as its initial bone does, and is 0.01
    // thick. draw() can then stretch it between two particles by moving the bone's ends alone.
    m_jointMesh->setVertex(0, vector2(0.0f, 0.0f), opaqueWhite, vector2(0.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    m_jointMesh->setVertex(1, vector2(1.0f, 0.0f), opaqueWhite, vector2(1.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    m_jointMesh->setVertex(2, vector2(0.5f, 0.01f), opaqueWhite, vector2(1.0f, 0.0f), 0, 0, 1.0f, 0.0f);
    m_jointMesh->setTriangle(0, 0, 1, 2, 0);
    m_jointMesh->setInitialBone(0, vector2(0.0f, 0.0f), vector2(1.0f, 0.0f));
    m_jointMesh->setTransformedBone(0, vector2(0.0f, 0.0f), vector2(1.0f, 0.0f));
    return true;
}

void d_objectEditor::customFrame()
{
    if (leaveOnEscape())
        return;
    if (released(keyF2) && !newObject())
        return;
    // Comes before F3, so if both keys are released in one frame the present object is saved
    // before another replaces it.
    if (released(keyS))
        save();
    if (released(keyF3) && !load())
        return;
    // The first round handles M and the surface map, the second N and the normal map. The
    // clearAll() after either leaves the flexible flag alone, whereas newObject() resets it too.
    for (bool surface : {true, false})
    {
        if (!released(surface ? keyM : keyN))
            continue;
        if (!loadMapCommand(surface))
            return;
        clearAll();
    }
    // Before changeSelected(), so a particle picked or created in this frame already answers to
    // this frame's keys.
    handleMouse();
    changeSelected();
    if (released(keyF))
        m_flexible = !m_flexible;
    if (released(keyDelete) && m_selected != -1)
        deleteSelected();
    draw();
}

void d_objectEditor::handleMouse()
{
    if (clicked(i_state::buttonMiddle))
    {
        vector2 p = mousePosition();
        // A click on a particle selects it; a click on empty ground adds one there and selects
        // that.
        m_selected = particleAt(p);
        if (m_selected == -1)
        {
            m_particles.push_back({p, 1.0f, 5.0f});
            m_selected = static_cast<int>(m_particles.size()) - 1;
        }
    }
    if (m_inputState->wasMouseButtonPressed(i_state::buttonRight))
    {
        dragStart = mousePosition();
        dragging = true;
    }
    if (clicked(i_state::buttonRight))
    {
        vector2 end = mousePosition();
        // The flag turns away a click with no recorded press before it, for which dragStart would
        // still hold the spot of an older drag.
        if (end != dragStart && dragging)
        {
            // Both ends are looked up now and not at the press, so the indices are right even when
            // a particle was deleted during the drag. A drag that misses a particle at either end
            // makes no joint.
            int a = particleAt(dragStart);
            int b = particleAt(end);
            // A joint from a particle to itself holds nothing and the game refuses it.
            if (a != -1 && b != -1 && a != b)
                m_joints.push_back({a, b});
        }
        dragging = false;
    }
}

void d_objectEditor::changeSelected()
{
    if (m_selected == -1)
        return;
    particle& p = m_particles[m_selected];
    if (released(keyPageDown))
        p.radius = stepRadius(p.radius, -radiusStep);
    if (released(keyPageUp))
        p.radius = stepRadius(p.radius, radiusStep);
    if (released(keyDown))
        p.inverseMass = stepInverseMass(p.inverseMass, -1);
    if (released(keyUp))
        p.inverseMass = stepInverseMass(p.inverseMass, 1);
}

void d_objectEditor::deleteSelected()
{
    // Needs a valid selection, which customFrame() checks. With joints (0,1), (1,3) and (2,3),
    // deleting particle 1 drops the first two and turns the last into (1,2).
    const int s = m_selected;
    // The joints of the particle go before any renumbering: afterwards index s names the particle
    // that followed it, and its joints could not be told from the deleted one's.
    m_joints.erase(std::remove_if(m_joints.begin(), m_joints.end(),
                                  [s](const joint& j) { return j.first == s || j.second == s; }),
                   m_joints.end());
    m_particles.erase(m_particles.begin() + s);
    // The particles after the deleted one have moved down by one place, so joints that name them
    // follow.
    for (joint& j : m_joints)
    {
        if (j.first > s)
            --j.first;
        if (j.second > s)
            --j.second;
    }
    m_selected = -1;
}

int d_objectEditor::particleAt(const vector2& p) const
{
    // Where particles overlap, the lowest index wins, and a point exactly on the rim counts as a
    // hit.
    for (size_t i = 0; i < m_particles.size(); ++i)
        if ((p - m_particles[i].position).length() <= m_particles[i].radius)
            return static_cast<int>(i);
    return -1;
}

void d_objectEditor::clearAll()
{
    m_particles.clear();
    m_joints.clear();
    // The selection is an index into the list just emptied, so it must not outlive it.
    m_selected = -1;
}

void d_objectEditor::draw()
{
    lightAtPointer();
    beginDrawing();
    drawPicture();
    m_renderSystem->setPass(0);
    // Joints are drawn first so that the discs cover their ends, and the selected particle comes
    // after all the others so that none hides it. The single joint mesh is laid anew for each
    // joint, which relies on both indices being valid.
    for (const joint& j : m_joints)
    {
        m_jointMesh->setTransformedBone(0, m_particles[j.first].position, m_particles[j.second].position);
        m_renderSystem->renderMesh(m_jointMesh, true, 0);
    }
    for (size_t i = 0; i < m_particles.size(); ++i)
        if (static_cast<int>(i) != m_selected)
            drawParticle(m_greenParticleMesh, m_particles[i]);
    if (m_selected != -1)
        drawParticle(m_redParticleMesh, m_particles[m_selected]);

    m_renderSystem->setPass(textPass);
    drawText(m_texts.name, 0, 0);
    drawText("Controls", m_texts.helpX, m_texts.helpY);
    for (size_t i = 0; i < m_texts.help.size(); ++i)
        drawText(helpLine(i).c_str(), m_texts.helpX, m_texts.helpY + 30 + 15 * float(i));
    m_renderSystem->endScene();
}

// The unit circle's bone runs (0, 0) to (0, 1): stretched to a bone as long
// as the radius it becomes the particle's disc.
void d_objectEditor::drawParticle(g_mesh* mesh, const particle& p)
{
    // A particle at (100, 200) with radius 5 gets a bone from (100, 200) to (100, 205).
    mesh->setTransformedBone(0, p.position, p.position + vector2(0.0f, p.radius));
    m_renderSystem->renderMesh(mesh, true, 0);
}

std::string d_objectEditor::helpLine(size_t line) const
{
    std::string text = m_texts.help[line];
    // Tested before the selection, because the flag belongs to the whole object and shows even
    // when no particle is selected.
    if (line == flexibleLine)
        return text + (m_flexible ? " (true)" : " (false)");
    if (m_selected == -1)
        return text;
    if (line == radiusLine)
        return text + " (" + floatToString(m_particles[m_selected].radius) + ")";
    if (line == inverseMassLine)
        return text + " (" + floatToString(m_particles[m_selected].inverseMass) + ")";
    return text;
}

bool d_objectEditor::newObject()
{
    // The maps come first: if they fail, the particles and joints are still as they were.
    if (!reloadDefaultMaps())
        return false;
    clearAll();
    m_flexible = false;
    return true;
}

void d_objectEditor::save()
{
    LOG_DEBUG("Saving object.");
    if (!picturePathsSaveable())
        return;
    c_string path;
    if (!askSave(path, "Save Object", "Objects (*.object)", "*.object"))
    {
        LOG_WARNING("Failed to get save object dialog.");
        return;
    }
    // Numbers in the stream's default form: six significant digits.
    std::ostringstream out;
    // The classic locale writes a point for decimals and does not group digits; another could
    // write 1234 as "1,234", which would not read back as the same number.
    out.imbue(std::locale::classic());
    // The order of words here is the one read() expects. The counts come before the lists because
    // read() uses them to know how many entries follow.
    out << pictureText() << "flexible " << (m_flexible ? "true" : "false") << "\n"
        << "numParticles " << m_particles.size() << "\n"
        << "numJoints " << m_joints.size() << "\n";
    for (size_t i = 0; i < m_particles.size(); ++i)
    {
        // With six digits a position of 123.4567 is saved as 123.457.
        const particle& p = m_particles[i];
        out << "particle " << i << " " << p.position.x << " " << p.position.y << " " << p.radius << " "
            << p.inverseMass << "\n";
    }
    for (size_t i = 0; i < m_joints.size(); ++i)
        out << "joint " << i << " " << m_joints[i].first << " " << m_joints[i].second << "\n";
    writeFile(path, out.str());
}

bool d_objectEditor::load()
{
    LOG_DEBUG("Loading object.");
    c_string path;
    if (!askOpen(path, "Load Object", "Object (*.object)", "*.object"))
    {
        LOG_WARNING("Failed to get open object dialog.");
        // True means that the frame goes on: with no file chosen or opened, the present object
        // stays untouched. Only a file that fails while being read gives false.
        return true;
    }
    std::ifstream in(path.c_str());
    if (!in)
    {
        LOG_WARNING(std::string("Failed to open object file. ") + path.c_str());
        return true;
    }
    // read() reports bad content by throwing std::string. A bare literal thrown there would not
    // match the handler below, so its messages are wrapped in std::string.
    try
    {
        read(in);
    }
    catch (const std::string& message)
    {
        // What was replaced before the stop stays replaced; the program ends.
        // Nothing half read may reach the drawing meanwhile.
        clearAll();
        LOG_ERROR(message);
        mainApp->exit();
        return false;
    }
    return true;
}

void d_objectEditor::read(std::istream& in)
{
    d_wordReader reader(in, "Unexpected end of object file.", "Invalid number in object file.");
    readPicture(reader);
    reader.expect("flexible");
    m_flexible = stringToBool(reader.value().c_str());
    reader.expect("numParticles");
    int numParticles = reader.integer();
    reader.expect("numJoints");
    int numJoints = reader.integer();
    // From here until the joints are replaced, the old joints may name particles that no longer
    // exist. A throw in between leaves that mixture behind, and the handler in load() empties both
    // lists for this reason.
    m_particles.clear();
    for (int i = 0; i < numParticles; ++i)
    {
        reader.expect("particle");
        // The entry's written number is read and dropped; its place in the file decides its index.
        reader.value();
        // The checks on radius and mass are negated comparisons so that a NaN, for which every
        // such comparison is false, is refused as well.
        particle p;
        p.position.x = reader.number();
        p.position.y = reader.number();
        p.radius = reader.number();
        p.inverseMass = reader.number();
        // The game refuses these as well: no size never collides, a negative
        // mass gains speed from every push.
        if (!(p.radius > 0.0f) || !(p.inverseMass >= 0.0f))
            throw std::string("Invalid particle in object file.");
        m_particles.push_back(p);
    }
    m_joints.clear();
    for (int i = 0; i < numJoints; ++i)
    {
        reader.expect("joint");
        reader.value();
        // The loop above added exactly numParticles entries, so with 3 particles a joint may name
        // 0 to 2.
        joint j;
        j.first = reader.integer();
        j.second = reader.integer();
        // Every joint names two particles of the list, as drawing and the game rely on.
        if (j.first < 0 || j.second < 0 || j.first >= numParticles || j.second >= numParticles ||
            j.first == j.second)
            throw std::string("Invalid joint in object file.");
        m_joints.push_back(j);
    }
    // An old selection could point past the end of the new list, where changeSelected() and draw()
    // would use it unchecked.
    m_selected = -1;
    LOG_DEBUG("Recreating mesh");
    // A failure here takes the same way as bad content: load() clears the object and ends the
    // program.
    if (!rebuildMesh(m_width, m_height))
        throw std::string("Failed to create object mesh.");
}

void d_objectEditor::customShutdown()
{
    giveBack(m_jointMesh, "Destroying joint mesh for object editor.");
    giveBack(m_greenParticleMesh, "Destroying particle mesh for object editor.");
    giveBack(m_redParticleMesh, "Destroying particle mesh for object editor.");
    freeMesh();
    freeNormalMap();
    freeSurfaceMap();
    destroyToolFont();
    destroyToolEffect();
    // The lists are members and would otherwise keep their particles after the editor's meshes are
    // gone.
    clearAll();
    m_width = 0;
    m_height = 0;
    m_flexible = false;
}
