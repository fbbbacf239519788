/*
 * Loads one effect through pf_effect and forwards passes and parameters to it; while none is
 * loaded, the drawing and parameter calls do nothing. A draw runs begin, then setPass once or
 * more, then end, and m_passActive remembers between them whether a pass is still open. Around a
 * device reset, destroyDeviceObjects comes before and recreateDeviceObjects after, on the same
 * effect object.
 */
#include "graphics/g_effect.h"

#include <string>

#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "platform/pf_effect.h"

g_effect::g_effect() : m_effect(nullptr), m_passActive(false) {}

// Defined here because the header just forward-declares pf_effect, and unique_ptr needs the full
// type to delete it.
g_effect::~g_effect() = default;

bool g_effect::create(const char* fileName, pf_device* device)
{
    LOG_DEBUG("Creating effect.");
    if (m_effect)
        destroy();
    m_effect = std::make_unique<pf_effect>();
    std::string messages;
    pf_result result = m_effect->createFromFile(device, fileName, messages);
    if (d3dFailed(result))
    {
        LOG_ERROR("D3DXCreateEffectFromFileA failed.");
        // No messages means the file itself could not be read.
        if (messages.empty())
            LOG_ERROR("Unable to read (or open) effect file.");
        else
            LOG_ERROR(messages);
        m_effect.reset();
        return false;
    }
    return true;
}

void g_effect::begin()
{
    if (!m_effect)
        return;
    m_effect->begin("technique0");
    m_passActive = false;
}

void g_effect::setPass(int pass)
{
    if (!m_effect)
        return;
    // The open pass is closed first: setPass(0) then setPass(1) gives beginPass(0), endPass,
    // beginPass(1), and end closes the last.
    if (m_passActive)
        m_effect->endPass();
    m_effect->beginPass(pass);
    m_passActive = true;
}

void g_effect::end()
{
    if (!m_effect)
        return;
    if (m_passActive)
        m_effect->endPass();
    m_passActive = false;
    m_effect->end();
}

void g_effect::setFloat(const char* name, float value)
{
    if (m_effect)
        m_effect->setFloat(name, value);
}

void g_effect::setFloatArray(const char* name, const float* values, int count)
{
    if (m_effect)
        m_effect->setFloatArray(name, values, count);
}

void g_effect::setTexture(const char* name, pf_texture* texture)
{
    if (m_effect)
        m_effect->setTexture(name, texture);
}

void g_effect::destroyDeviceObjects()
{
    if (m_effect)
        m_effect->onLostDevice();
    // A pass open at the loss is forgotten, so the next setPass does not try to end it.
    m_passActive = false;
}

bool g_effect::recreateDeviceObjects()
{
    LOG_DEBUG("Resetting effect.");
    if (!m_effect)
        return true;
    if (d3dFailed(m_effect->onResetDevice()))
    {
        LOG_ERROR("Failed to reset effect.");
        return false;
    }
    return true;
}

void g_effect::destroy()
{
    LOG_DEBUG("Freeing effect.");
    if (m_effect)
    {
        m_effect->release();
        m_effect.reset();
    }
    m_passActive = false;
}
