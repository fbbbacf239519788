/*
 * Makes the full-screen quads and the render targets that the configuration calls for, working
 * from one table. Creation runs through the table in order and stops at the first failure.
 * Destruction follows an order of its own, empties every slot, and consults the switches again
 * only to decide what to log.
 */
#include "demos/d_levelTargets.h"

#include "core/c_config.h"
#include "core/c_logger.h"
#include "demos/d_levelEvents.h"
#include "graphics/g_mesh.h"
#include "maths/rect.h"

#include <string>

#define SETUP_DEBUG(message) events.setup(c_logger::levelDebug, (message), __FILE__, __LINE__)
#define SETUP_ERROR(message) events.setup(c_logger::levelError, (message), __FILE__, __LINE__)
#define SHUTDOWN_DEBUG(message) events.shutdown(c_logger::levelDebug, (message), __FILE__, __LINE__)

namespace
{
// The view and every full-screen target are 800 x 600 whatever the window.
const rect fullScreen(0.0f, 0.0f, 800.0f, 600.0f);
const uint32_t opaqueWhite = 0xFFFFFFFFu;

// One render target: the switches that call for it (none: always made),
// its size (from the configuration when the keys are given), whether it has
// an alpha channel, and its name in the events.
struct targetRow
{
    const char* switchKey;
    const char* orSwitchKey;
    const char* widthKey;
    const char* heightKey;
    bool alpha;
    const char* name;
    // Affects the log alone; destroy releases the target either way.
    bool announcedAtShutdown;
};

// The rows must follow the order of d_levelTargets::target: create stores row i in slot i, and the
// accessors read the slots by enum value.
const targetRow targetRows[d_levelTargets::targetCount] = {
    {"backShadows", nullptr, "shadowSurfaceWidth", "shadowSurfaceHeight", true, "shadow surface", true},
    {"backShadows", "bloomFilter", "blurSurfaceWidth", "blurSurfaceHeight", true, "blur surface", true},
    {"bloomFilter", nullptr, "blurSurfaceWidth", "blurSurfaceHeight", true, "second blur surface", true},
    {nullptr, nullptr, nullptr, nullptr, false, "drawn surface", true},
    // The lighting target is made whatever "lighting" says, and goes quietly.
    {nullptr, nullptr, nullptr, nullptr, false, "lighting surface", false},
    {"distortions", nullptr, nullptr, nullptr, false, "distortion surface", true},
    {nullptr, nullptr, nullptr, nullptr, false, "final surface", true},
};

// The targets are given back in this order, not the reverse of making them.
const d_levelTargets::target destroyOrder[d_levelTargets::targetCount] = {
    d_levelTargets::final,      d_levelTargets::distortion, d_levelTargets::lighting,   d_levelTargets::drawn,
    d_levelTargets::blur,       d_levelTargets::secondBlur, d_levelTargets::shadow,
};

bool wanted(const targetRow& row)
{
    if (!row.switchKey)
        return true;
    // Either switch is enough, so the blur surface is made for "bloomFilter" even with
    // "backShadows" off. The second key counts only in a row that has a first.
    return getConfigBool(row.switchKey) || (row.orSwitchKey && getConfigBool(row.orSwitchKey));
}

std::string sentence(const char* before, const char* name, const char* after)
{
    return std::string(before) + name + after;
}
}

bool d_levelTargets::createQuads(g_renderSystem* renderSystem, const d_levelEvents& events)
{
    SETUP_DEBUG(events.named("Creating full screen quad for ", ".").c_str());
    if (!m_fullScreenQuad.hold(renderSystem, g_createRectangleMesh(renderSystem, fullScreen, opaqueWhite)))
    {
        SETUP_ERROR("Failed to create full screen quad.");
        return false;
    }
    // Leaving out the blend quad counts as success.
    if (!getConfigBool("motionBlur"))
        return true;
    SETUP_DEBUG(events.named("Creating final blend quad for ", ".").c_str());
    // The alpha is the low byte of the blend amount in 0..255.
    uint32_t alpha = static_cast<uint32_t>(static_cast<int>(getConfigFloat("fullScreenBlurAmount") * 255.0f)) & 0xFFu;
    // The alpha goes in the top byte over white: an amount of 0.5 gives 127 and the colour
    // 0x7FFFFFFF. The amount has to stay within 0 to 1, because the mask wraps larger ones: 1.5
    // gives 382, which becomes 126.
    g_mesh* blend = g_createRectangleMesh(renderSystem, fullScreen, (alpha << 24) | 0x00FFFFFFu);
    if (!m_finalBlendQuad.hold(renderSystem, blend))
    {
        SETUP_ERROR("Failed to create final blend quad.");
        return false;
    }
    return true;
}

bool d_levelTargets::create(g_renderSystem* renderSystem, const d_levelEvents& events)
{
    if (!createQuads(renderSystem, events))
        return false;
    for (int i = 0; i < targetCount; ++i)
    {
        const targetRow& row = targetRows[i];
        if (!wanted(row))
            continue;
        // For the blur surface of a level named "level 1" this reads "Creating blur surface for
        // level 1."
        SETUP_DEBUG(events.named(sentence("Creating ", row.name, " for ").c_str(), ".").c_str());
        // A row without size keys gets the full-screen size, 800 x 600, to match the quads.
        int width = row.widthKey ? getConfigInt(row.widthKey) : 800;
        int height = row.heightKey ? getConfigInt(row.heightKey) : 600;
        if (!m_surfaces[i].hold(renderSystem, renderSystem->createSurfaceAsRenderTarget(width, height, row.alpha)))
        {
            SETUP_ERROR(sentence("Failed to create ", row.name, ".").c_str());
            return false;
        }
    }
    return true;
}

void d_levelTargets::destroy(const d_levelEvents& events)
{
    for (target t : destroyOrder)
    {
        const targetRow& row = targetRows[t];
        // The switches are read afresh here, so one changed since create alters the events logged
        // but not what is released: the reset below runs for every slot.
        if (row.announcedAtShutdown && wanted(row))
            SHUTDOWN_DEBUG(sentence("Destroying ", row.name, ".").c_str());
        m_surfaces[t].reset();
    }
    // Logged even when "motionBlur" is off and no blend quad was made.
    SHUTDOWN_DEBUG("Destroying final blend quad.");
    m_finalBlendQuad.reset();
    SHUTDOWN_DEBUG("Destroying full screen quad.");
    m_fullScreenQuad.reset();
}
