/*
 * Draws the aiming mark as a four-vertex quad that stays unchanged after create; its place and
 * colour reach the effect as parameters. setTarget and setTargeting record the wanted state,
 * update moves the colour toward it by frame time, and render passes the values on before drawing.
 * The picture has to load before the mesh, because its size gives the quad's corners.
 */
#include "level/l_cursor.h"

#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"

const float l_cursor::fadeRate = 3.0f;

namespace
{
const uint32_t opaqueWhite = 0xffffffffu;

// Goes one step from value toward limit, in either direction, and stops on the limit. With limit 0
// and step 0.05, 1.0 becomes 0.95, while 0.03 becomes 0 and not -0.02.
float moveToward(float value, float step, float limit)
{
    if (limit > value)
        return value + step < limit ? value + step : limit;
    return value - step > limit ? value - step : limit;
}
}

l_cursor::l_cursor()
    : m_red(0.0f), m_green(0.0f), m_blue(0.0f), m_targeting(false), m_targetX(0.0f), m_targetY(0.0f),
      m_mesh(nullptr), m_cursorMap(nullptr), m_effect(nullptr), m_timer(nullptr), m_renderSystem(nullptr)
{
}

l_cursor::~l_cursor()
{
    LOG_DEBUG("Destroying level cursor in deconstructor.");
    destroy();
}

bool l_cursor::create(const char* file, g_effect* effect, c_timer* timer, g_renderSystem* renderSystem)
{
    // Stored before anything loads, since destroy needs it to give back the picture when the mesh
    // fails.
    m_renderSystem = renderSystem;
    LOG_DEBUG("Loading cursor map.");
    m_cursorMap = renderSystem && file ? renderSystem->createSurfaceFromFile(file, 0) : nullptr;
    if (!m_cursorMap)
    {
        LOG_ERROR("Failed to load cursor map.");
        return false;
    }

    // One unit wider and higher than the picture, centred on (0, 0).
    int w = m_cursorMap->getWidth();
    int h = m_cursorMap->getHeight();
    int w2 = w / 2;
    int h2 = h / 2;
    float minX = (float)-w2;
    float minY = (float)-h2;
    // For a picture 32 wide, w2 is 16, so x runs from -16 to 32 - 16 - 1 + 2 = 17, a span of 33.
    float maxX = (float)(w - w2 - 1) + 2.0f;
    float maxY = (float)(h - h2 - 1) + 2.0f;

    LOG_DEBUG("Creating cursor mesh");
    m_mesh = renderSystem->createMesh(4, 2, 0);
    if (!m_mesh)
    {
        LOG_ERROR("Failed to create cursor mesh.");
        return false;
    }
    m_mesh->setVertex(0, vector2(minX, minY), opaqueWhite, vector2(0.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    m_mesh->setVertex(1, vector2(maxX, minY), opaqueWhite, vector2(1.0f, 0.0f), 0, 0, 0.0f, 0.0f);
    m_mesh->setVertex(2, vector2(maxX, maxY), opaqueWhite, vector2(1.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    m_mesh->setVertex(3, vector2(minX, maxY), opaqueWhite, vector2(0.0f, 1.0f), 0, 0, 0.0f, 0.0f);
    m_mesh->setTriangle(0, 0, 1, 2, 0);
    m_mesh->setTriangle(1, 0, 2, 3, 0);

    m_effect = effect;
    m_timer = timer;
    m_targeting = false;
    m_targetX = 0.0f;
    m_targetY = 0.0f;
    m_red = 1.0f;
    m_green = 0.0f;
    m_blue = 0.0f;
    return true;
}

void l_cursor::setTarget(float x, float y)
{
    m_targetX = x;
    m_targetY = y;
}

void l_cursor::update()
{
    // A frame of 0.1 seconds gives a step of 0.3. Without a timer the step is 0 and the colour
    // holds.
    float step = fadeRate * (m_timer ? (float)m_timer->getFrameTime() : 0.0f);
    m_red = moveToward(m_red, step, m_targeting ? 0.0f : 1.0f);
    m_green = moveToward(m_green, step, m_targeting ? 1.0f : 0.0f);
    m_blue = 0.0f;
}

void l_cursor::render()
{
    // A mesh exists only once the picture has loaded, so this test covers m_cursorMap too.
    if (!m_mesh || !m_effect || !m_renderSystem)
        return;
    float colour[3] = {m_red, m_green, m_blue};
    m_effect->setFloatArray("cursorColor", colour, 3);
    m_effect->setFloat("cursorTargetX", m_targetX);
    m_effect->setFloat("cursorTargetY", m_targetY);
    m_cursorMap->setAsTexture("texture0", m_effect);
    m_renderSystem->renderMesh(m_mesh, false, 0);
}

void l_cursor::destroy()
{
    LOG_DEBUG("Destroying cursor map.");
    if (m_cursorMap && m_renderSystem)
        m_renderSystem->destroySurface(m_cursorMap);
    m_cursorMap = nullptr;
    LOG_DEBUG("Destroying cursor mesh.");
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
}
