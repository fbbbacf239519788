/*
 * Creates, finds, reads back and releases textures, both loaded images and render targets. The two
 * creation methods share their start (checks and id) and their end (registration by id, or
 * clean-up after a failure), and differ in the driver objects they make between. Render targets
 * and references to the back buffer count towards the default pool, which must be empty before a
 * reset; loaded textures do not count. Releasing the last reference also takes the texture out of
 * the device's bindings and its current target.
 */
#include "platform/pf_device.h"

#include <epoxy/gl.h>

#include "platform/pf_deviceObjects.h"

#include <memory>
#include <utility>

int pf_textureWidth(const pf_texture* texture) { return texture ? texture->width : 0; }
int pf_textureHeight(const pf_texture* texture) { return texture ? texture->height : 0; }
bool pf_textureIsRenderTarget(const pf_texture* texture) { return texture && texture->renderTarget; }
bool pf_textureHasAlpha(const pf_texture* texture) { return texture && texture->alpha; }
unsigned pf_textureId(const pf_texture* texture) { return texture ? texture->id : 0; }

// Colour texture with a framebuffer around it. Level 0 only, so sampling
// with a mipmap filter still finds a complete texture.
pf_result makeTargetObjects(pf_texture* t, bool withDepth)
{
    glGenTextures(1, &t->texture);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sampling then reads alpha as 1, whatever the texels hold.
    if (!t->alpha)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
    if (withDepth)
    {
        glGenRenderbuffers(1, &t->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t->width, t->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
    }
    pf_result result = glResult();
    // Asked only when the driver reported no error, so an earlier error code is not replaced by
    // this one.
    if (!pf_failed(result) && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        result = pf_errNotAvailable;
    if (!pf_failed(result))
    {
        // A new target starts cleared (opaque black without alpha).
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Only the colour is cleared; a depth buffer has no defined contents until
        // pf_device::clear. The new framebuffer and the open colour mask stay in force on return,
        // so the caller has to bind its own target again.
        glClearColor(0.0f, 0.0f, 0.0f, t->alpha ? 0.0f : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return result;
}

// Handles that are 0 are skipped and the rest set to 0 afterwards, so it also serves loaded
// textures, half-made targets and repeated calls. The pf_texture itself stays with the caller.
void freeTargetObjects(pf_texture* t)
{
    if (t->framebuffer)
        glDeleteFramebuffers(1, &t->framebuffer);
    if (t->depth)
        glDeleteRenderbuffers(1, &t->depth);
    if (t->texture)
        glDeleteTextures(1, &t->texture);
    t->framebuffer = t->depth = t->texture = 0;
}

namespace
{
// The checks and the start both kinds of texture share: made is a new
// texture of that size with the next id, unless the call is refused.
pf_result startTexture(bool usable, int width, int height, int maxSize, unsigned& nextId, pf_texture** texture,
                       std::unique_ptr<pf_texture>& made)
{
    if (!texture)
        return pf_errInvalidCall;
    *texture = nullptr;
    // A size equal to maxSize is still accepted.
    if (!usable || width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        return pf_errInvalidCall;
    pf_result failure = injectedFailure(pf_deviceCallCreate);
    if (failure != pf_ok)
        return failure;
    made.reset(new pf_texture);
    // An id is used up even if the driver then refuses the texture, and numbers are not handed out
    // again. A holder of an old id therefore gets null from findTexture, not some newer texture.
    made->id = nextId++;
    made->width = width;
    made->height = height;
    return pf_ok;
}

// The end both share: a made texture joins the live ones and goes to the
// caller; after a failure none of its objects is left.
pf_result keepTexture(pf_result result, std::unique_ptr<pf_texture> made,
                      std::unordered_map<unsigned, pf_texture*>& live, pf_texture** texture)
{
    if (pf_failed(result))
    {
        freeTargetObjects(made.get());
        return result;
    }
    // The map does not own the texture; releaseTexture must erase the entry before it deletes the
    // object.
    live[made->id] = made.get();
    *texture = made.release();
    return pf_ok;
}
} // namespace

pf_result pf_device::createTexture(int width, int height, const uint8_t* rgbaPixels, pf_texture** texture)
{
    std::unique_ptr<pf_texture> t;
    // A null pixel pointer is refused in the same way as a missing context.
    pf_result result =
        startTexture(m_context && rgbaPixels, width, height, m_maxTextureSize, m_nextTextureId, texture, t);
    if (result != pf_ok)
        return result;
    glGenTextures(1, &t->texture);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    // Row 0 of the image is uploaded first, so v = 0 is its top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels);
    // Needed because bindTexture picks mipmap filters for loaded textures, and a texture lacking
    // levels would count as incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    return keepTexture(glResult(), std::move(t), m_live, texture);
}

pf_result pf_device::createRenderTarget(int width, int height, bool alpha, pf_texture** texture)
{
    std::unique_ptr<pf_texture> t;
    pf_result result = startTexture(m_context != nullptr, width, height, m_maxTextureSize, m_nextTextureId, texture, t);
    if (result != pf_ok)
        return result;
    // Both flags are set before the objects are made: makeTargetObjects reads alpha to choose the
    // swizzle and the first clear.
    t->renderTarget = true;
    t->alpha = alpha;
    result = makeTargetObjects(t.get(), false);
    // Done on failure too, since makeTargetObjects has bound the new framebuffer by then and later
    // draws would miss the current target.
    bindTarget(m_target ? m_target : m_backBuffer);
    if (!pf_failed(result))
        ++m_defaultPoolCount;
    return keepTexture(result, std::move(t), m_live, texture);
}

pf_result pf_device::getBackBuffer(pf_texture** texture)
{
    if (!texture)
        return pf_errInvalidCall;
    *texture = m_backBuffer;
    if (!m_backBuffer)
        return pf_errInvalidCall;
    // The device's own reference is the first, so one call makes two, and one releaseTexture
    // brings it back to one. Each extra reference blocks a reset, because the reset rebuilds the
    // back buffer.
    ++m_backBuffer->references;
    ++m_defaultPoolCount;
    return pf_ok;
}

void pf_device::releaseTexture(pf_texture* texture)
{
    if (!texture || !m_context)
        return;
    if (texture->backBuffer)
    {
        // The device itself keeps the last reference.
        if (texture->references > 1)
        {
            --texture->references;
            --m_defaultPoolCount;
        }
        return;
    }
    if (--texture->references > 0)
        return;
    // One texture may sit on several units, so all of them are searched.
    for (pf_texture*& t : m_bound)
        if (t == texture)
            t = nullptr;
    if (m_target == texture)
    {
        // Drawing moves to the back buffer before the framebuffer is deleted; deleting a bound
        // framebuffer would leave OpenGL on the window's own.
        m_target = m_backBuffer;
        bindTarget(m_backBuffer);
    }
    if (texture->renderTarget)
        --m_defaultPoolCount;
    m_live.erase(texture->id);
    freeTargetObjects(texture);
    delete texture;
}

pf_texture* pf_device::findTexture(unsigned id) const
{
    auto it = m_live.find(id);
    return it == m_live.end() ? nullptr : it->second;
}

pf_result pf_device::readPixels(pf_texture* texture, std::vector<uint8_t>& rgbaPixels)
{
    if (!m_context)
        return pf_errInvalidCall;
    // Null reads the back buffer. Each pixel takes four bytes, so 800 by 600 gives 1,920,000; the
    // size_t cast keeps the product out of int range trouble.
    pf_texture* t = texture ? texture : m_backBuffer;
    rgbaPixels.assign((size_t)t->width * t->height * 4, 0);
    if (t->framebuffer)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
        glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels.data());
        // Only the read side was changed, so only that side is put back; drawing still goes to the
        // current target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target ? m_target->framebuffer : 0);
    }
    else
    {
        // Loaded textures have no framebuffer, so their level 0 is fetched directly.
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels.data());
    }
    // The swizzle applies to sampling and not to reading back, so alpha is set to 255 here, at
    // bytes 3, 7, 11 and so on.
    if (!t->alpha)
        for (size_t i = 3; i < rgbaPixels.size(); i += 4)
            rgbaPixels[i] = 255;
    return glResult();
}
