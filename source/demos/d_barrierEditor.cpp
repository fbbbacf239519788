/*
 * Draws collision segments over a picture with the mouse, and writes them to and reads them from a
 * text file. customFrame drives it all in a fixed order: pointer and key input changes the segment
 * list, the picture and markers are drawn from it, and the file commands run last. Apart from the
 * moment a file is being read, the selection is either -1 or a valid index into the list, so code
 * that shortens the list also resets the selection. A false result from a map or file command ends
 * the frame at once.
 */
#include "demos/d_barrierEditor.h"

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
#include "physics/p_collision.h"

namespace
{
const d_toolTexts texts = {"Barrier Editor", "effect_barrierEditor", "Creating barrier editor effect.",
                           "Creating the default font for barrier editor", "Destroying default font for barrier editor.",
                           "Freeing custom effect for barrier editor.", 600, 415,
                           {"F2 = New", "S = Save", "F3 = Load", "Escape = Quit", "M = Load Surface Map",
                            "N = Load Normal Map", "Left Click + Drag = Create Barrier", "Right Click = Select Barrier",
                            "B = Toggle Barriers", "Delete = Delete Barrier"}};

// The comparison is strict: a segment exactly 10 pixels away is not picked.
const float selectRange = 10.0f;
const float markerRadius = 5.0f;

// The left drag belongs to the frame, not to the editor: it outlives leaving
// the editor and entering it again.
vector2 dragStart;
// Set by a press and cleared by each release, so a release whose press was not seen here makes no
// barrier.
bool dragging = false;
}

d_barrierEditor::d_barrierEditor()
    : d_pieceEditor(texts, "barrier editor"), m_selected(-1), m_greenPointMesh(nullptr), m_redPointMesh(nullptr),
      m_showBarriers(true)
{
}

// Stops at the first failure and leaves what was already made in the members, where customShutdown
// finds it.
bool d_barrierEditor::customSetup()
{
    if (!createEffectAndFont() || !createPicture())
        return false;
    LOG_DEBUG("Creating green particle mesh for barrier editor.");
    // The colour's bytes run alpha, red, green, blue: 0xFF00FF00 is opaque green, and 0xFFFF0000
    // below is opaque red.
    m_greenPointMesh = g_createCircleMesh(m_renderSystem, 1.0f, 0xFF00FF00u);
    if (!m_greenPointMesh)
    {
        LOG_ERROR("Failed to create green particle mesh.");
        return false;
    }
    LOG_DEBUG("Creating red particle mesh for barrier editor.");
    m_redPointMesh = g_createCircleMesh(m_renderSystem, 1.0f, 0xFFFF0000u);
    if (!m_redPointMesh)
    {
        LOG_ERROR("Failed to create red particle mesh.");
        return false;
    }
    clearSegments();
    return true;
}

void d_barrierEditor::customFrame()
{
    // Nothing after this may run once the editor has been left, so the frame ends here without
    // drawing.
    if (leaveOnEscape())
        return;
    handleMouse();
    if (released(keyB))
        m_showBarriers = !m_showBarriers;
    // Tested after handleMouse, so a right click and Delete released in one frame remove the newly
    // picked segment. The test for -1 keeps begin() + m_selected inside the list.
    if (released(keyDelete) && m_selected != -1)
    {
        m_segments.erase(m_segments.begin() + m_selected);
        m_selected = -1;
    }
    // Both keys may be released in one frame; the surface map is then handled before the normal
    // map.
    for (bool surface : {true, false})
    {
        if (!released(surface ? keyM : keyN))
            continue;
        // False ends the frame before a scene is opened. After true the segments go, because their
        // coordinates are pixels of the picture they were drawn on.
        if (!loadMapCommand(surface))
            return;
        clearSegments();
    }

    lightAtPointer();
    beginDrawing();
    drawPicture();
    if (m_showBarriers)
        drawMarkers();

    // The file commands come after the picture is drawn. A dialog or a freed
    // map must not fall inside an open scene, so the scene is closed around
    // them and opened again for the texts.
    bool newFile = released(keyF2), saveFile = released(keyS), openFile = released(keyF3);
    // Several commands can fall in one frame and run as new, save, open. With F2 and S together,
    // the save therefore writes the already emptied list.
    if (newFile || saveFile || openFile)
    {
        m_renderSystem->endScene();
        // The scene is closed at this point, so returning here or after a failed load leaves no
        // scene open.
        if (newFile && !newBarrier())
            return;
        if (saveFile)
            save();
        if (openFile && !load())
            return;
        m_renderSystem->beginScene(m_effect);
    }
    m_renderSystem->setPass(textPass);
    drawNameAndHelp();
    m_renderSystem->endScene();
}

// A press stores the start and the release adds the segment, which becomes the selected one.
// Pressing at (10, 20) and releasing at (110, 20) adds one horizontal segment; releasing at (10,
// 20) again adds nothing, but still ends the drag.
void d_barrierEditor::handleMouse()
{
    if (m_inputState->wasMouseButtonPressed(i_state::buttonLeft))
    {
        dragStart = mousePosition();
        dragging = true;
    }
    if (clicked(i_state::buttonLeft))
    {
        vector2 end = mousePosition();
        if (end != dragStart && dragging)
        {
            m_segments.push_back({dragStart, end});
            m_selected = static_cast<int>(m_segments.size()) - 1;
        }
        dragging = false;
    }
    // A right click with no segment in range gives -1 and so clears the selection.
    if (clicked(i_state::buttonRight))
        m_selected = nearestSegment(mousePosition());
}

// Keeps the smallest distance from p to each segment's closest point. Distances of 12, 7 and 7
// give index 1, since an equal distance does not replace an earlier one.
int d_barrierEditor::nearestSegment(const vector2& p) const
{
    float best = 0.0f;
    int index = -1;
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        float d = (closestPointOnSegment(m_segments[i].start, m_segments[i].end, p) - p).length();
        // best starts at 0, which no distance could beat, so the index test lets the first segment
        // in. For an empty list best stays 0 and the final test passes, but index is still -1.
        if (d < best || index == -1)
        {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return best < selectRange ? index : -1;
}

void d_barrierEditor::clearSegments()
{
    m_segments.clear();
    m_selected = -1;
}

void d_barrierEditor::drawMarkers()
{
    m_renderSystem->setPass(0);
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        if (static_cast<int>(i) == m_selected)
            continue;
        drawMarker(m_greenPointMesh, m_segments[i].start);
        drawMarker(m_greenPointMesh, m_segments[i].end);
    }
    // The selected segment was skipped above and is drawn last, so its red discs come after the
    // green ones where ends meet.
    if (m_selected != -1)
    {
        drawMarker(m_redPointMesh, m_segments[m_selected].start);
        drawMarker(m_redPointMesh, m_segments[m_selected].end);
    }
}

// The unit circle's bone runs (0, 0) to (0, 1): stretched to a bone of five
// pixels it becomes a disc of radius 5 around p.
void d_barrierEditor::drawMarker(g_mesh* mesh, const vector2& p)
{
    mesh->setTransformedBone(0, p, p + vector2(0.0f, markerRadius));
    m_renderSystem->renderMesh(mesh, true, 0);
}

// The segments are dropped only once the default maps are back; on failure they stay and
// customFrame returns.
bool d_barrierEditor::newBarrier()
{
    if (!reloadDefaultMaps())
        return false;
    clearSegments();
    return true;
}

// Writes the picture's text, the count, then one numbered line per segment. A single segment from
// (10, 20) to (110, 20) gives "numBarriers 1" and "barrier 0 10 20 110 20". read expects these
// words in this order, so the two must change together.
void d_barrierEditor::save()
{
    LOG_DEBUG("Saving barrier.");
    if (!picturePathsSaveable())
        return;
    c_string path;
    if (!askSave(path, "Save Barrier", "Barriers (*.barrier)", "*.barrier"))
    {
        LOG_WARNING("Failed to get save barrier dialog.");
        return;
    }
    // Coordinates in the stream's default form: six significant digits, a
    // whole pixel without a fraction.
    std::ostringstream out;
    // Set before the first output. Under another global locale, 1024 could gain a group mark or
    // 0.5 a comma, and the numbers would no longer be plain.
    out.imbue(std::locale::classic());
    out << pictureText() << "numBarriers " << m_segments.size() << "\n";
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        const segment& s = m_segments[i];
        out << "barrier " << i << " " << s.start.x << " " << s.start.y << " " << s.end.x << " " << s.end.y << "\n";
    }
    writeFile(path, out.str());
}

// True means the editor goes on, not that a file was loaded: a dialog without a path or a file
// that does not open also gives true, with the barriers unchanged. False follows only from a
// message thrown while reading.
bool d_barrierEditor::load()
{
    LOG_DEBUG("Loading barrier.");
    c_string path;
    if (!askOpen(path, "Load Barrier", "Barriers (*.barrier)", "*.barrier"))
    {
        LOG_WARNING("Failed to get open barrier dialog.");
        return true;
    }
    std::ifstream in(path.c_str());
    if (!in)
    {
        LOG_WARNING(std::string("Failed to open barrier file. ") + path.c_str());
        return true;
    }
    try
    {
        read(in);
    }
    catch (const std::string& message)
    {
        // What was replaced before the stop stays replaced; the program ends.
        LOG_ERROR(message);
        mainApp->exit();
        return false;
    }
    return true;
}

void d_barrierEditor::read(std::istream& in)
{
    d_wordReader reader(in, "Unexpected end of barrier file.", "Invalid number in barrier file.");
    readPicture(reader);
    reader.expect("numBarriers");
    // A count of zero or less reads no segments and leaves the list empty.
    int count = reader.integer();
    m_segments.clear();
    for (int i = 0; i < count; ++i)
    {
        reader.expect("barrier");
        // The written number is read and dropped; a segment's index comes from its place in the
        // file.
        reader.value();
        segment s;
        s.start.x = reader.number();
        s.start.y = reader.number();
        s.end.x = reader.number();
        s.end.y = reader.number();
        m_segments.push_back(s);
    }
    m_selected = -1;
    LOG_DEBUG("Recreating mesh");
    // The file's own size, which may differ from its picture's.
    if (!rebuildMesh(m_width, m_height))
        throw std::string("Failed to create barrier mesh.");
}

// Puts the members back to their starting state, so the next customSetup begins with no segments,
// no selection and the markers shown.
void d_barrierEditor::customShutdown()
{
    giveBack(m_greenPointMesh, "Destroying green particle mesh for barrier editor.");
    giveBack(m_redPointMesh, "Destroying red particle mesh for barrier editor.");
    freeSurfaceMap();
    freeNormalMap();
    freeMesh();
    m_width = 0;
    m_height = 0;
    clearSegments();
    m_showBarriers = true;
    destroyToolFont();
    destroyToolEffect();
}
