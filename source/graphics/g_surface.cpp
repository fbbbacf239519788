/*
 * Wraps one texture, either loaded from an image file or made as a render target, and counts the
 * references to it. The two create methods make the texture on first use and otherwise only add a
 * reference; destroy gives one back and frees the texture with the last. Around a device reset
 * only render targets are released and rebuilt, from the size and alpha choice kept in the
 * members. The device that made the texture is remembered, because the release goes through it.
 */
#include "graphics/g_surface.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "graphics/g_effect.h"
#include "platform/pf_device.h"
#include "platform/pf_image.h"

g_surface::g_surface()
    : m_texture(nullptr), m_renderTarget(false), m_width(0), m_height(0), m_imageWidth(0), m_imageHeight(0), m_colourKey(0), m_references(0),
      m_alpha(false), m_device(nullptr)
{
}

g_surface::~g_surface()
{
    // Gives back all remaining references, so the device must still exist if a texture is held.
    // After an earlier full destroy one pass is enough.
    while (!destroy())
    {
    }
}

namespace
{

void logLoading(const char* fileName)
{
    char message[256];
    // snprintf cuts a long name to fit: the text before it takes 27 characters, leaving room for
    // 228 of the name.
    std::snprintf(message, sizeof(message), "Loading texture from file: %s", fileName);
    LOG_DEBUG(message);
}

} // namespace

// Members are written only after the image and the texture both succeeded, so a failure leaves the
// surface as it was. The reference count is left to the caller.
bool g_surface::loadTexture(const char* fileName, uint32_t colourKey, int width, int height, pf_device* device)
{
    pf_image image;
    std::string error;
    if (!pf_loadImage(fileName, colourKey, width, height, image, error))
    {
        LOG_ERROR(error);
        LOG_ERROR("D3DXCreateTextureFromFileA failed.");
        return false;
    }
    pf_texture* texture = nullptr;
    if (!device)
    {
        LOG_ERROR("No device to create the texture on.");
        LOG_ERROR("D3DXCreateTextureFromFileA failed.");
        return false;
    }
    if (d3dFailed(device->createTexture(image.width, image.height, image.pixels.data(), &texture)))
    {
        LOG_ERROR("D3DXCreateTextureFromFileA failed.");
        return false;
    }
    m_texture = texture;
    m_device = device;
    m_fileName = fileName;
    // The size is read back from the texture, while m_imageWidth and m_imageHeight keep the size
    // reported for the file; the two can differ after a load at the size limit.
    m_width = pf_textureWidth(texture);
    m_height = pf_textureHeight(texture);
    m_imageWidth = image.fileWidth;
    m_imageHeight = image.fileHeight;
    m_renderTarget = false;
    m_alpha = true;
    m_colourKey = colourKey;
    return true;
}

bool g_surface::createFromFile(const char* fileName, uint32_t colourKey, pf_device* device)
{
    // The name is later formatted as text and stored in a std::string, and neither accepts null.
    if (!fileName)
        fileName = "";
    logLoading(fileName);
    if (!m_texture)
    {
        if (!loadTexture(fileName, colourKey, 0, 0, device))
            return false;
    }
    else
        LOG_WARNING("Attempt to create surface twice.");
    ++m_references;

    // With limits of 1024 by 1024, a 2048 by 256 texture is over in width and is loaded again at
    // 1024 by 1024, its height included.
    const int maxWidth = getConfigInt("maxLoadTextureSizeX");
    const int maxHeight = getConfigInt("maxLoadTextureSizeY");
    if (m_width <= maxWidth && m_height <= maxHeight)
        return true;

    // Too large: load again at exactly the limit, whichever side was over it.
    // A surface still held elsewhere keeps its texture.
    destroy();
    logLoading(fileName);
    // For a new surface the count went from 1 to 0 and the texture is gone, so it loads again.
    // With another holder it went from 2 to 1, the texture stayed, and only the reference is taken
    // again.
    if (!m_texture)
    {
        if (!loadTexture(fileName, colourKey, maxWidth, maxHeight, device))
            return false;
    }
    else
        LOG_WARNING("Attempt to create surface twice.");
    ++m_references;
    return true;
}

bool g_surface::createAsRenderTarget(int width, int height, pf_device* device, bool alpha)
{
    // Each side is limited on its own, so the proportions can change: 4096 by 1024 with limits of
    // 2048 becomes 2048 by 1024.
    width = std::min(width, getConfigInt("maxCreateTextureSizeX"));
    height = std::min(height, getConfigInt("maxCreateTextureSizeY"));
    // An existing texture is kept as it is; the requested size and alpha are ignored.
    if (m_texture)
    {
        LOG_WARNING("Attempt to create surface twice.");
        ++m_references;
        return true;
    }
    LOG_DEBUG("Creating render target texture.");
    pf_texture* texture = nullptr;
    if (!device)
    {
        LOG_ERROR("No device to create the render target on.");
        LOG_ERROR("Failed to create render target texture.");
        return false;
    }
    if (d3dFailed(device->createRenderTarget(width, height, alpha, &texture)))
    {
        LOG_ERROR("Failed to create render target texture.");
        return false;
    }
    LOG_DEBUG("Getting D3D surface for render target.");
    m_texture = texture;
    m_device = device;
    m_fileName = "";
    ++m_references;
    m_width = width;
    m_height = height;
    m_imageWidth = width;
    m_imageHeight = height;
    m_renderTarget = true;
    m_colourKey = 0;
    m_alpha = alpha;
    return true;
}

void g_surface::releaseTexture()
{
    LOG_DEBUG("Releasing Direct3D surface.");
    LOG_DEBUG("Releasing Direct3D texture.");
    // m_device is set whenever m_texture is, so the texture test covers both. Nulling it
    // afterwards makes a repeated release harmless.
    if (m_texture)
        m_device->releaseTexture(m_texture);
    m_texture = nullptr;
}

// Returns true once no reference is left and the surface is emptied. A count of 0 is not lowered
// further and also returns true, which ends the loops that call this until it succeeds.
bool g_surface::destroy()
{
    if (m_references > 0)
        --m_references;
    if (m_references > 0)
        return false;
    releaseTexture();
    m_renderTarget = false;
    m_width = 0;
    m_height = 0;
    m_imageWidth = 0;
    m_imageHeight = 0;
    m_colourKey = 0;
    m_alpha = false;
    m_fileName = "";
    return true;
}

void g_surface::destroyDeviceObjects()
{
    // The size, alpha, flag and references stay, as recreateDeviceObjects builds the new target
    // from them.
    if (m_renderTarget)
        releaseTexture();
}

bool g_surface::recreateDeviceObjects(pf_device* device)
{
    // A texture from a file was not released, so there is nothing to rebuild and this counts as
    // success.
    if (!m_renderTarget)
        return true;
    LOG_DEBUG("Recreating render target texture.");
    // A rebuild after a failed one must not leak what that one made.
    if (m_texture)
        m_device->releaseTexture(m_texture);
    // Cleared before the new attempt, so a failure leaves null instead of a released texture, and
    // setAsRenderTarget then does nothing.
    m_texture = nullptr;
    pf_texture* texture = nullptr;
    if (!device)
    {
        LOG_ERROR("No device to create the render target on.");
        LOG_ERROR("Failed to recreate render target texture.");
        return false;
    }
    // The alpha choice made at creation is kept, so a target that was
    // blended by its alpha still is after a reset.
    if (d3dFailed(device->createRenderTarget(m_width, m_height, m_alpha, &texture)))
    {
        LOG_ERROR("Failed to recreate render target texture.");
        return false;
    }
    LOG_DEBUG("Getting D3D surface for render target.");
    m_texture = texture;
    // Later releases must go through the device that made this texture.
    m_device = device;
    return true;
}

void g_surface::setAsTexture(const char* parameterName, g_effect* effect)
{
    // After a failed rebuild m_texture is null, and the effect is given that null.
    if (effect)
        effect->setTexture(parameterName, m_texture);
}

void g_surface::setAsRenderTarget(pf_device* device)
{
    // A released target (device lost) has nothing to draw into.
    if (device && m_texture)
        device->setRenderTarget(m_texture);
}
