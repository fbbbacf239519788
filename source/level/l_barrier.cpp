/*
 * Loads a piece of scenery from a file and keeps its picture and its physics segments together
 * when it is placed. create passes read as a callback: the picture comes first, then the segments,
 * which are made in the scene as they are read. The barrier must give back its segments and
 * surfaces, so destroy needs the scene and render system pointers still set. Drawing borrows a
 * quad from the caller.
 */
#include "level/l_barrier.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_contentFile.h"
#include "physics/p_barrier.h"
#include "physics/p_scene.h"
#include "physics/p_tokenReader.h"

namespace
{
const char* const badNumber = "Invalid number in barrier file.";
// The file carries neither value, so every segment gets these two.
const float segmentFriction = 0.8f;
const float segmentBounciness = 0.8f;
}

l_barrier::l_barrier()
    : m_width(0.0f), m_height(0.0f), m_x(0.0f), m_y(0.0f), m_surfaceMap(nullptr), m_normalMap(nullptr),
      m_renderSystem(nullptr), m_scene(nullptr)
{
}

l_barrier::~l_barrier()
{
    LOG_DEBUG("Destroying level barrier in deconstructor.");
    destroy();
}

bool l_barrier::create(const char* file, g_renderSystem* renderSystem, p_scene* scene)
{
    // Stored before reading, because read works through the members and destroy needs them to undo
    // a partial load.
    m_renderSystem = renderSystem;
    m_scene = scene;
    LOG_DEBUG("Opening barrier file.");
    if (!renderSystem || !scene || !l_readContentFile(file, [this](std::istream& in) { read(in); }))
    {
        // A half-read barrier would leave segments in the scene with no picture.
        destroy();
        return false;
    }
    m_fileName = file;
    m_x = 0.0f;
    m_y = 0.0f;
    return true;
}

void l_barrier::read(std::istream& in)
{
    p_tokenReader reader(in, "Unexpected end of barrier file.");
    // Size and maps go straight into members, where destroy finds them if a later record fails.
    l_readPicture(reader, m_renderSystem, badNumber, m_width, m_height, m_surfaceMap, m_normalMap);
    readSegments(reader);
}

void l_barrier::readSegments(p_tokenReader& reader)
{
    reader.expect("numBarriers", "Unexpected identifier. Expected numBarriers");
    int count = reader.nextCount(maxRecords, "Invalid number of barriers in barrier file.");
    m_segments.clear();
    for (int i = 0; i < count; ++i)
    {
        reader.expect("barrier", "Unexpected identifier. Expected barrier");
        // The integer after the word is checked but not kept: "barrier 7 0 0 100 0" makes a
        // segment from (0, 0) to (100, 0).
        reader.nextCheckedInt(badNumber);
        float x1 = reader.nextCheckedFloat(badNumber);
        float y1 = reader.nextCheckedFloat(badNumber);
        float x2 = reader.nextCheckedFloat(badNumber);
        float y2 = reader.nextCheckedFloat(badNumber);
        p_barrier* segment = m_scene->createBarrier(vector2(x1, y1), vector2(x2, y2), segmentFriction,
                                                    segmentBounciness);
        if (!segment)
            throw "Invalid barrier returned from physics scene.";
        // Listed at once, so that a failure in a later record still lets destroy remove this one
        // from the scene.
        m_segments.push_back(segment);
    }
}

void l_barrier::setPosition(float x, float y)
{
    // Segments can only be shifted, so the move is the difference from the current place: from
    // (100, 50) to (130, 50) shifts them by (30, 0).
    vector2 offset(x - m_x, y - m_y);
    for (p_barrier* segment : m_segments)
        segment->translate(offset);
    m_x = x;
    m_y = y;
}

rect l_barrier::getRect() const
{
    return rect(m_x, m_y, m_x + m_width, m_y + m_height);
}

void l_barrier::render(g_mesh* layerMesh, const rect& view)
{
    if (!layerMesh || !m_renderSystem || !getRect().overlaps(view))
        return;
    float left = m_x - view.minX;
    float right = m_x + m_width - view.minX;
    float top = m_y - view.minY;
    float bottom = m_y + m_height - view.minY;
    // The quad is shared, so both bones are set before each draw. With m_x 500, width 200 and
    // view.minX 400, the top edge runs from 100 to 300.
    layerMesh->setTransformedBone(0, vector2(left, top), vector2(right, top));
    layerMesh->setTransformedBone(1, vector2(left, bottom), vector2(right, bottom));
    m_renderSystem->setTexture(m_surfaceMap, "texture0");
    if (getConfigBool("normalMaps"))
        m_renderSystem->setTexture(m_normalMap, "texture1");
    m_renderSystem->renderMesh(layerMesh, true, 0);
}

// May run twice, after a failed create and again from the destructor; the emptied list and null
// pointers leave the second run nothing to free.
void l_barrier::destroy()
{
    LOG_DEBUG("Destroying physics barriers for level barrier.");
    if (m_scene)
        for (p_barrier* segment : m_segments)
            m_scene->destroyBarrier(segment);
    m_segments.clear();
    if (m_surfaceMap && m_renderSystem)
    {
        LOG_DEBUG("Freeing surface map for level barrier.");
        m_renderSystem->destroySurface(m_surfaceMap);
    }
    m_surfaceMap = nullptr;
    // Given back whenever it was loaded, even if the switch changed since.
    if (m_normalMap && m_renderSystem)
    {
        LOG_DEBUG("Freeing normal map for level barrier.");
        m_renderSystem->destroySurface(m_normalMap);
    }
    m_normalMap = nullptr;
    m_width = m_height = m_x = m_y = 0.0f;
    m_renderSystem = nullptr;
    m_scene = nullptr;
    m_fileName = "";
}
