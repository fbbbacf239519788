/*
 * Builds a pickup from a file of named values, bobs it in the level and fades it out after it is
 * taken. createFromFile parses the file and hands the values to create, which loads surfaces, mesh
 * and light and sets m_active once all of them exist. From then on update moves and fades it and
 * render draws it. collect only marks it; update lowers the alpha and clears m_active at zero,
 * which tells the owner to remove it. destroy gives the resources back and also cleans up after a
 * create that failed halfway.
 */
#include "level/l_powerup.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_timer.h"
#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "graphics/g_surface.h"
#include "level/l_contentFile.h"
#include "level/l_effectSystem.h"
#include "level/l_level.h"
#include "level/l_light.h"
#include "level/l_lightManager.h"
#include "physics/p_tokenReader.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <string>

namespace
{
const char* badNumber = "Invalid number in powerup file.";
}

// With every pointer null, destroy can run on an object that create never filled.
l_powerup::l_powerup()
    : m_fadeOutTime(0), m_type(0), m_alpha(0.0f), m_active(false), m_collected(false), m_surfaceMap(nullptr),
      m_normalMap(nullptr), m_mesh(nullptr), m_light(nullptr), m_timer(nullptr), m_renderSystem(nullptr),
      m_effect(nullptr), m_effectSystem(nullptr), m_level(nullptr)
{
}

// The manager calls destroy before deleting; this second call then finds only null pointers and
// releases nothing twice.
l_powerup::~l_powerup()
{
    LOG_DEBUG("Destroying powerup in deconstructor.");
    destroy();
}

// The values go into locals first, so a file that cannot be read leaves the object as it was.
// Returns false for a bad file as well as for a failed create.
bool l_powerup::createFromFile(const vector2& position, const char* fileName, c_timer* timer,
                               g_renderSystem* renderSystem, g_effect* effect, l_effectSystem* effectSystem,
                               l_level* level)
{
    LOG_DEBUG("Opening powerup file.");
    int fadeOutTime = 0, type = 0, red = 0, green = 0, blue = 0, sizeX = 0, sizeY = 0;
    float lightRange = 0.0f;
    std::string surfacePath, normalPath;
    // The names must come in exactly this order, each followed by its value, as in "fadeOutTime
    // 500 type 0 lightColorR 255". A failed check leaves the reader by an exception.
    auto read = [&](std::istream& in) {
        p_tokenReader tokens(in, "Unexpected end of powerup file.");
        tokens.expect("fadeOutTime", "Unexpected identifier. Expecting fadeOutTime.");
        fadeOutTime = tokens.nextCheckedInt(badNumber);
        // A fade of no length would never end, leaving the light lit for good.
        if (fadeOutTime <= 0)
            throw "Powerup fadeOutTime must be above 0.";
        tokens.expect("type", "Unexpected identifier. Expecting type.");
        type = tokens.nextCheckedInt(badNumber);
        tokens.expect("lightColorR", "Unexpected identifier. Expecting lightColorR.");
        red = tokens.nextCheckedInt(badNumber);
        tokens.expect("lightColorG", "Unexpected identifier. Expecting lightColorG.");
        green = tokens.nextCheckedInt(badNumber);
        tokens.expect("lightColorB", "Unexpected identifier. Expecting lightColorB.");
        blue = tokens.nextCheckedInt(badNumber);
        tokens.expect("lightRange", "Unexpected identifier. Expecting lightRange.");
        lightRange = tokens.nextCheckedFloat(badNumber);
        tokens.expect("sizeX", "Unexpected identifier. Expecting sizeX.");
        sizeX = tokens.nextCheckedInt(badNumber);
        tokens.expect("sizeY", "Unexpected identifier. Expecting sizeY.");
        sizeY = tokens.nextCheckedInt(badNumber);
        tokens.expect("surfaceMap", "Unexpected identifier. Expecting surfaceMap.");
        surfacePath = tokens.next();
        tokens.expect("normalMap", "Unexpected identifier. Expecting normalMap.");
        normalPath = tokens.next();
    };
    if (!l_readContentFile(fileName, read, "Failed to open powerup file."))
        return false;
    LOG_DEBUG("Creating powerup.");
    if (!create(position, fadeOutTime, type, red, green, blue, lightRange, sizeX, sizeY, surfacePath.c_str(),
                normalPath.c_str(), timer, renderSystem, effect, effectSystem, level))
    {
        LOG_ERROR("Failed to create powerup.");
        return false;
    }
    return true;
}

// Each step runs only if none before it failed, and one exit at the end cleans up. Call it on a
// new or destroyed object, since the resource pointers are overwritten without being released.
bool l_powerup::create(const vector2& position, int fadeOutTime, int type, int red, int green, int blue,
                       float lightRange, int sizeX, int sizeY, const char* surfacePath, const char* normalMapPath,
                       c_timer* timer, g_renderSystem* renderSystem, g_effect* effect, l_effectSystem* effectSystem,
                       l_level* level)
{
    // Surfaces, mesh and light come from these two. The timer, effect and level may be null:
    // update then does nothing, and render skips the parameters or the conversion to screen
    // coordinates.
    if (!renderSystem || !effectSystem)
        return false;
    // Kept from the first load on, so that a failure gives back what was loaded.
    m_renderSystem = renderSystem;
    m_effectSystem = effectSystem;
    const char* failure = nullptr;
    LOG_DEBUG("Loading surface map for powerup.");
    m_surfaceMap = renderSystem->createSurfaceFromFile(surfacePath, 0);
    if (!m_surfaceMap)
        failure = "Failed to create surface map for powerup.";
    // With normal maps switched off the path is ignored and m_normalMap stays null without
    // counting as a failure.
    if (!failure && getConfigBool("normalMaps"))
    {
        LOG_DEBUG("Loading normal map for powerup.");
        m_normalMap = renderSystem->createSurfaceFromFile(normalMapPath, 0);
        if (!m_normalMap)
            failure = "Failed to create normal map for powerup.";
    }
    // Both edges count as pixels: a sizeX of 64 gives -32 to 31, and 65 gives -32 to 32.
    if (!failure)
    {
        // Integer halves, rounded toward zero; the quad spans sizeX by sizeY pixels.
        m_extents = rect(float(-(sizeX / 2)), float(-(sizeY / 2)), float(sizeX - sizeX / 2 - 1),
                         float(sizeY - sizeY / 2 - 1));
        LOG_DEBUG("Creating powerup mesh");
        m_mesh = g_createRectangleMesh(renderSystem, m_extents, 0xFFFFFFFFu);
        if (!m_mesh)
            failure = "Failed to create powerup mesh.";
    }
    if (!failure)
    {
        LOG_DEBUG("Creating powerup light.");
        // Only the low byte of each colour counts, scaled to 0 to 1: 255 gives 1.0, while 256
        // wraps to 0. The light belongs to no particle, so update has to move it along.
        m_light = effectSystem->getLightManager()->addLight(nullptr, float(red & 0xFF) / 255.0f,
                                                            float(green & 0xFF) / 255.0f,
                                                            float(blue & 0xFF) / 255.0f, position.x, position.y,
                                                            lightRange);
        if (!m_light)
            failure = "Failed to create powerup light.";
    }
    // destroy also clears the two systems stored above, so the object ends up blank and create may
    // be tried again.
    if (failure)
    {
        LOG_ERROR(failure);
        destroy();
        return false;
    }
    m_basePosition = position;
    m_position = position;
    m_fadeOutTime = fadeOutTime;
    m_type = type;
    m_timer = timer;
    m_effect = effect;
    m_level = level;
    m_alpha = 1.0f;
    m_active = true;
    m_collected = false;
    return true;
}

// Built on the bobbing position, so the area that can be touched moves up and down with the
// picture.
rect l_powerup::getBounds() const
{
    return rect(m_position.x + m_extents.minX, m_position.y + m_extents.minY, m_position.x + m_extents.maxX,
                m_position.y + m_extents.maxY);
}

// The guard keeps a second call from restarting the light's fade. The type stays readable
// afterwards, which collide relies on.
void l_powerup::collect()
{
    if (m_collected || !m_active)
        return;
    m_collected = true;
    if (m_light)
        m_light->fadeOut(unsigned(m_fadeOutTime));
}

// Moves first, then fades. An uncollected powerup leaves before the fade, so its alpha stays at 1.
void l_powerup::update()
{
    if (!m_active || !m_timer)
        return;
    // The bob: 30 units of cosine, flattened at both ends.
    const uint32_t t = m_timer->getTime(false, false);
    // One swing takes about 1257 ms (2 pi / 0.005). The clamp at 0.9 limits the offset to 27 units
    // either way and makes the powerup pause at both ends.
    const float c = std::max(-0.9f, std::min(0.9f, float(std::cos(double(t) * 0.005))));
    m_position = m_basePosition + vector2(0.0f, 30.0f * c);
    // A collected powerup's light fades where it is; once out it may already
    // belong to a rocket, so it is only held while still lit.
    if (m_light && m_collected && !m_light->isActive())
        m_light = nullptr;
    // After collection the light stays put while the fading quad goes on bobbing.
    if (m_light && !m_collected)
        m_light->setPosition(m_position.x, m_position.y);
    if (!m_collected)
        return;
    // Frame time is in seconds, the fade in milliseconds: with a fade of 500 and frames of 0.02 s
    // each update takes off 0.04, so it lasts about 25 updates. The divisor must not be zero,
    // which createFromFile makes sure of.
    m_alpha -= float(m_timer->getFrameTime()) / (float(m_fadeOutTime) * 0.001f);
    // m_collected is cleared too, so a finished powerup looks uncollected; callers have to test
    // isActive first. The light is only let go, as its own fade was started by collect.
    if (m_alpha <= 0.0f)
    {
        m_alpha = 0.0f;
        m_active = false;
        m_collected = false;
        m_light = nullptr;
    }
}

// The effect's parameters and the textures have to be set before renderMesh, which draws with
// them.
void l_powerup::render()
{
    if (!m_active || !m_renderSystem || !m_mesh)
        return;
    // Without a level the world position is used as the screen position.
    vector2 screen = m_position;
    if (m_level)
        screen = m_level->worldToScreen(m_position);
    if (m_effect)
    {
        m_effect->setFloat("powerupX", screen.x);
        m_effect->setFloat("powerupY", screen.y);
        m_effect->setFloat("powerupAlpha", m_alpha);
    }
    m_renderSystem->setTexture(m_surfaceMap, "texture0");
    if (getConfigBool("normalMaps"))
        m_renderSystem->setTexture(m_normalMap, "texture1");
    m_renderSystem->renderMesh(m_mesh, false, 0);
}

// May be called repeatedly, as each pointer is nulled after its release. The render and effect
// systems must still exist at the first call, and their pointers are cleared last because the
// releases go through them.
void l_powerup::destroy()
{
    LOG_DEBUG("Destroying surface map for powerup.");
    if (m_surfaceMap && m_renderSystem)
        m_renderSystem->destroySurface(m_surfaceMap);
    m_surfaceMap = nullptr;
    if (m_normalMap)
    {
        LOG_DEBUG("Destroying normal map for powerup.");
        if (m_renderSystem)
            m_renderSystem->destroySurface(m_normalMap);
    }
    m_normalMap = nullptr;
    LOG_DEBUG("Destroying powerup mesh.");
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
    LOG_DEBUG("Destroying powerup light.");
    // Reached only while the light is still held. update drops the pointer once the light is out,
    // so one that has passed to another owner is not switched off here.
    if (m_light && m_effectSystem)
        m_effectSystem->getLightManager()->deactivateLightsLike(m_light);
    m_light = nullptr;
    m_basePosition = vector2(0.0f, 0.0f);
    m_position = vector2(0.0f, 0.0f);
    m_fadeOutTime = 0;
    m_type = 0;
    m_extents = rect();
    m_alpha = 0.0f;
    m_active = m_collected = false;
    m_timer = nullptr;
    m_renderSystem = nullptr;
    m_effect = nullptr;
    m_effectSystem = nullptr;
    m_level = nullptr;
}
