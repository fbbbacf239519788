#include "platform/pf_device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

#include "platform/pf_window.h"

struct pf_texture
{
    unsigned id = 0;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    bool alpha = true;
    bool backBuffer = false;
    int references = 1;
};

struct pf_vertexBuffer
{
    GLuint buffer = 0;
    int count = 0;
    bool dynamic = false;
    bool locked = false;
    std::vector<pf_vertex> data;
};

struct pf_indexBuffer
{
    GLuint buffer = 0;
    int count = 0;
    bool locked = false;
    std::vector<uint16_t> data;
};

int pf_textureWidth(const pf_texture* texture) { return texture ? texture->width : 0; }
int pf_textureHeight(const pf_texture* texture) { return texture ? texture->height : 0; }
bool pf_textureIsRenderTarget(const pf_texture* texture) { return texture && texture->renderTarget; }
bool pf_textureHasAlpha(const pf_texture* texture) { return texture && texture->alpha; }
unsigned pf_textureId(const pf_texture* texture) { return texture ? texture->id : 0; }

namespace
{
// Anything the driver reports after creating an object: memory is the one
// failure a caller can do something about.
pf_result glResult()
{
    pf_result result = pf_ok;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        result = e == GL_OUT_OF_MEMORY ? pf_errOutOfVideoMemory : pf_errDriverInternalError;
    return result;
}

// Hands a buffer object its whole contents; the driver's errors say whether
// it took them.
pf_result uploadBuffer(GLenum target, GLuint buffer, size_t bytes, const void* data, GLenum usage)
{
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(bytes), data, usage);
    return glResult();
}

// A buffer object holding data; on failure none is left behind.
pf_result newBufferObject(GLenum target, GLuint& buffer, size_t bytes, const void* data, GLenum usage)
{
    glGenBuffers(1, &buffer);
    pf_result result = uploadBuffer(target, buffer, bytes, data, usage);
    if (pf_failed(result))
        glDeleteBuffers(1, &buffer);
    return result;
}

GLenum blendFactor(pf_blendFactor f)
{
    switch (f)
    {
    case pf_blendZero: return GL_ZERO;
    case pf_blendOne: return GL_ONE;
    case pf_blendSrcColour: return GL_SRC_COLOR;
    case pf_blendInvSrcColour: return GL_ONE_MINUS_SRC_COLOR;
    case pf_blendSrcAlpha: return GL_SRC_ALPHA;
    case pf_blendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case pf_blendDestAlpha: return GL_DST_ALPHA;
    case pf_blendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case pf_blendDestColour: return GL_DST_COLOR;
    case pf_blendInvDestColour: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLenum blendEquation(pf_blendOp op)
{
    switch (op)
    {
    case pf_blendAdd: return GL_FUNC_ADD;
    case pf_blendSubtract: return GL_FUNC_SUBTRACT;
    case pf_blendRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case pf_blendMin: return GL_MIN;
    case pf_blendMax: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLint addressMode(pf_address a)
{
    switch (a)
    {
    case pf_addressClamp: return GL_CLAMP_TO_EDGE;
    case pf_addressWrap: return GL_REPEAT;
    case pf_addressMirror: return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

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
    if (!pf_failed(result) && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        result = pf_errNotAvailable;
    if (!pf_failed(result))
    {
        // A new target starts cleared (opaque black without alpha).
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, t->alpha ? 0.0f : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return result;
}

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

std::string hexColour(uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", (unsigned)argb);
    return text;
}
} // namespace

pf_device::pf_device()
    : m_window(nullptr), m_context(nullptr), m_backBuffer(nullptr), m_target(nullptr), m_bound{},
      m_feedbackCopy(nullptr), m_feedbackCopyValid(false), m_vertexArray(0), m_userVertices(0), m_program(0),
      m_defaultPoolCount(0), m_maxTextureSize(0), m_nextTextureId(1), m_inScene(false),
      m_lossState(stateOk), m_forcedLostAnswers(0), m_forcedLoss(false), m_failPresent(pf_ok),
      m_failReset(pf_ok), m_failCreate(pf_ok), m_recording(false)
{
}

pf_device::~pf_device()
{
    destroy();
}

pf_result pf_device::create(pf_window* window, const pf_presentParameters& parameters)
{
    if (m_context)
        return pf_errInvalidCall;
    if (!window || !window->getSdlWindow() || parameters.backBufferWidth <= 0 ||
        parameters.backBufferHeight <= 0)
        return pf_errInvalidCall;

    SDL_GLContext context = SDL_GL_CreateContext(window->getSdlWindow());
    if (!context)
        return pf_errNotAvailable;
    if (SDL_GL_MakeCurrent(window->getSdlWindow(), context) != 0 || epoxy_gl_version() < 33 ||
        !epoxy_is_desktop_gl())
    {
        SDL_GL_DeleteContext(context);
        return pf_errNotAvailable;
    }
    m_context = context;
    m_window = window;
    m_parameters = parameters;
    m_lossState = stateOk;
    SDL_GL_SetSwapInterval(parameters.vsync ? 1 : 0);

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    m_maxTextureSize = maxSize;
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_userVertices);
    glGenSamplers(pf_maxTextureUnits, m_samplers);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    pf_result result = makeBackBuffer();
    if (pf_failed(result))
    {
        destroy();
        return result;
    }
    window->setBackBufferSize(parameters.backBufferWidth, parameters.backBufferHeight);
    bindTarget(m_backBuffer);
    m_target = m_backBuffer;
    return pf_ok;
}

void pf_device::destroy()
{
    if (!m_context)
        return;
    SDL_GL_MakeCurrent(m_window->getSdlWindow(), (SDL_GLContext)m_context);
    freeBackBuffer();
    if (m_feedbackCopy)
    {
        freeTargetObjects(m_feedbackCopy);
        delete m_feedbackCopy;
        m_feedbackCopy = nullptr;
    }
    glDeleteSamplers(pf_maxTextureUnits, m_samplers);
    glDeleteVertexArrays(1, &m_vertexArray);
    m_vertexArray = 0;
    glDeleteBuffers(1, &m_userVertices);
    m_userVertices = 0;
    SDL_GL_MakeCurrent(m_window->getSdlWindow(), nullptr);
    SDL_GL_DeleteContext((SDL_GLContext)m_context);
    m_context = nullptr;
    m_window = nullptr;
    m_target = nullptr;
    for (pf_texture*& t : m_bound)
        t = nullptr;
    m_program = 0;
    m_inScene = false;
}

pf_result pf_device::makeBackBuffer()
{
    m_backBuffer = new pf_texture;
    m_backBuffer->id = 0;
    m_backBuffer->width = m_parameters.backBufferWidth;
    m_backBuffer->height = m_parameters.backBufferHeight;
    m_backBuffer->renderTarget = true;
    m_backBuffer->backBuffer = true;
    // The desktop's format in a window has no alpha; full screen has.
    m_backBuffer->alpha = !m_parameters.windowed;
    m_live[0] = m_backBuffer;
    pf_result result = makeTargetObjects(m_backBuffer, true);
    if (!pf_failed(result))
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return result;
}

void pf_device::freeBackBuffer()
{
    if (!m_backBuffer)
        return;
    if (m_target == m_backBuffer)
        m_target = nullptr;
    m_live.erase(0);
    freeTargetObjects(m_backBuffer);
    delete m_backBuffer;
    m_backBuffer = nullptr;
}

bool pf_device::takeCreateFailure(pf_result& code)
{
    if (m_failCreate == pf_ok)
        return false;
    code = m_failCreate;
    m_failCreate = pf_ok;
    return true;
}

// ---- loss model -------------------------------------------------------------

pf_result pf_device::checkLoss()
{
    bool lost = m_forcedLoss;
    if (!lost && !m_parameters.windowed && m_window)
        lost = m_window->isMinimised() || !m_window->isForeground();
    if (lost)
        m_lossState = stateLost;
    else if (m_lossState == stateLost)
        m_lossState = stateNotReset;
    if (m_lossState == stateLost)
        return pf_errDeviceLost;
    if (m_lossState == stateNotReset)
        return pf_errDeviceNotReset;
    return pf_ok;
}

pf_result pf_device::testCooperativeLevel()
{
    if (!m_context)
        return pf_errInvalidCall;
    if (m_forcedLoss && m_forcedLostAnswers > 0 && --m_forcedLostAnswers == 0)
    {
        // This is the last lost answer; the next query finds it back.
        m_lossState = stateLost;
        m_forcedLoss = false;
        return pf_errDeviceLost;
    }
    return checkLoss();
}

void pf_device::forceLoss(int lostAnswers)
{
    m_forcedLoss = lostAnswers != 0;
    m_forcedLostAnswers = lostAnswers;
    if (m_forcedLoss)
        m_lossState = stateLost;
}

void pf_device::endForcedLoss()
{
    m_forcedLoss = false;
    m_forcedLostAnswers = 0;
}

void pf_device::failNextPresent(pf_result code) { m_failPresent = code; }
void pf_device::failNextReset(pf_result code) { m_failReset = code; }
void pf_device::failNextCreate(pf_result code) { m_failCreate = code; }

pf_result pf_device::present()
{
    if (!m_context)
        return pf_errInvalidCall;
    record("present");
    if (m_failPresent != pf_ok)
    {
        pf_result code = m_failPresent;
        m_failPresent = pf_ok;
        return code;
    }
    if (checkLoss() != pf_ok)
        return pf_errDeviceLost;
    presentToWindow();
    return pf_ok;
}

void pf_device::presentToWindow()
{
    int x, y, w, h;
    m_window->getPresentRect(x, y, w, h);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window->getSdlWindow(), &drawableWidth, &drawableHeight);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->framebuffer);
    // Our row 0 is the picture's top; the window's row 0 is its bottom.
    glBlitFramebuffer(0, 0, m_backBuffer->width, m_backBuffer->height, x, drawableHeight - y, x + w,
                      drawableHeight - y - h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(m_window->getSdlWindow());
    bindTarget(m_target ? m_target : m_backBuffer);
}

pf_result pf_device::reset(const pf_presentParameters& parameters)
{
    if (!m_context)
        return pf_errInvalidCall;
    record("reset");
    if (m_failReset != pf_ok)
    {
        pf_result code = m_failReset;
        m_failReset = pf_ok;
        return code;
    }
    if (checkLoss() == pf_errDeviceLost)
        return pf_errDeviceLost;
    if (m_defaultPoolCount > 0 || parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0)
        return pf_errInvalidCall;

    // The back buffer is rebuilt with the (possibly new) size and format.
    m_parameters = parameters;
    freeBackBuffer();
    pf_result result = makeBackBuffer();
    if (pf_failed(result))
        return result;
    m_window->setBackBufferSize(parameters.backBufferWidth, parameters.backBufferHeight);
    SDL_GL_SetSwapInterval(parameters.vsync ? 1 : 0);
    m_target = m_backBuffer;
    bindTarget(m_backBuffer);
    for (pf_texture*& t : m_bound)
        t = nullptr;
    m_feedbackCopyValid = false;
    m_inScene = false;
    m_lossState = stateOk;
    return pf_ok;
}

// ---- textures ---------------------------------------------------------------

pf_result pf_device::createTexture(int width, int height, const uint8_t* rgbaPixels, pf_texture** texture)
{
    if (!texture)
        return pf_errInvalidCall;
    *texture = nullptr;
    if (!m_context || !rgbaPixels || width <= 0 || height <= 0 || width > m_maxTextureSize ||
        height > m_maxTextureSize)
        return pf_errInvalidCall;
    pf_result failure;
    if (takeCreateFailure(failure))
        return failure;

    pf_texture* t = new pf_texture;
    t->id = m_nextTextureId++;
    t->width = width;
    t->height = height;
    glGenTextures(1, &t->texture);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    // Row 0 of the image is uploaded first, so v = 0 is its top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    pf_result result = glResult();
    if (pf_failed(result))
    {
        glDeleteTextures(1, &t->texture);
        delete t;
        return result;
    }
    m_live[t->id] = t;
    *texture = t;
    return pf_ok;
}

pf_result pf_device::createRenderTarget(int width, int height, bool alpha, pf_texture** texture)
{
    if (!texture)
        return pf_errInvalidCall;
    *texture = nullptr;
    if (!m_context || width <= 0 || height <= 0 || width > m_maxTextureSize || height > m_maxTextureSize)
        return pf_errInvalidCall;
    pf_result failure;
    if (takeCreateFailure(failure))
        return failure;

    pf_texture* t = new pf_texture;
    t->id = m_nextTextureId++;
    t->width = width;
    t->height = height;
    t->renderTarget = true;
    t->alpha = alpha;
    pf_result result = makeTargetObjects(t, false);
    bindTarget(m_target ? m_target : m_backBuffer);
    if (pf_failed(result))
    {
        freeTargetObjects(t);
        delete t;
        return result;
    }
    ++m_defaultPoolCount;
    m_live[t->id] = t;
    *texture = t;
    return pf_ok;
}

pf_result pf_device::getBackBuffer(pf_texture** texture)
{
    if (!texture)
        return pf_errInvalidCall;
    *texture = m_backBuffer;
    if (!m_backBuffer)
        return pf_errInvalidCall;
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
    for (pf_texture*& t : m_bound)
        if (t == texture)
            t = nullptr;
    if (m_target == texture)
    {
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
    pf_texture* t = texture ? texture : m_backBuffer;
    rgbaPixels.assign((size_t)t->width * t->height * 4, 0);
    if (t->framebuffer)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
        glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target ? m_target->framebuffer : 0);
    }
    else
    {
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels.data());
    }
    if (!t->alpha)
        for (size_t i = 3; i < rgbaPixels.size(); i += 4)
            rgbaPixels[i] = 255;
    return glResult();
}

// ---- buffers ----------------------------------------------------------------

pf_result pf_device::createVertexBuffer(int vertexCount, bool dynamic, pf_vertexBuffer** buffer)
{
    if (!buffer)
        return pf_errInvalidCall;
    *buffer = nullptr;
    if (!m_context || vertexCount <= 0)
        return pf_errInvalidCall;
    pf_result failure;
    if (takeCreateFailure(failure))
        return failure;
    pf_vertexBuffer* b = new pf_vertexBuffer;
    b->count = vertexCount;
    b->dynamic = dynamic;
    b->data.assign(vertexCount, pf_vertex{0, 0, 0, 0, 0, 0});
    pf_result result = newBufferObject(GL_ARRAY_BUFFER, b->buffer, vertexCount * sizeof(pf_vertex), b->data.data(),
                                       dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (pf_failed(result))
    {
        delete b;
        return result;
    }
    ++m_defaultPoolCount;
    *buffer = b;
    return pf_ok;
}

pf_result pf_device::lockVertexBuffer(pf_vertexBuffer* buffer, pf_vertex** data)
{
    if (!buffer || !data || buffer->locked)
        return pf_errInvalidCall;
    buffer->locked = true;
    *data = buffer->data.data();
    return pf_ok;
}

pf_result pf_device::unlockVertexBuffer(pf_vertexBuffer* buffer)
{
    if (!buffer || !buffer->locked || !m_context)
        return pf_errInvalidCall;
    buffer->locked = false;
    return uploadBuffer(GL_ARRAY_BUFFER, buffer->buffer, buffer->count * sizeof(pf_vertex), buffer->data.data(),
                        buffer->dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

void pf_device::releaseVertexBuffer(pf_vertexBuffer* buffer)
{
    if (!buffer)
        return;
    if (m_context)
        glDeleteBuffers(1, &buffer->buffer);
    --m_defaultPoolCount;
    delete buffer;
}

pf_result pf_device::createIndexBuffer(int indexCount, pf_indexBuffer** buffer)
{
    if (!buffer)
        return pf_errInvalidCall;
    *buffer = nullptr;
    if (!m_context || indexCount <= 0)
        return pf_errInvalidCall;
    pf_result failure;
    if (takeCreateFailure(failure))
        return failure;
    pf_indexBuffer* b = new pf_indexBuffer;
    b->count = indexCount;
    b->data.assign(indexCount, 0);
    pf_result result = newBufferObject(GL_ELEMENT_ARRAY_BUFFER, b->buffer, indexCount * sizeof(uint16_t),
                                       b->data.data(), GL_STATIC_DRAW);
    if (pf_failed(result))
    {
        delete b;
        return result;
    }
    ++m_defaultPoolCount;
    *buffer = b;
    return pf_ok;
}

pf_result pf_device::lockIndexBuffer(pf_indexBuffer* buffer, uint16_t** data)
{
    if (!buffer || !data || buffer->locked)
        return pf_errInvalidCall;
    buffer->locked = true;
    *data = buffer->data.data();
    return pf_ok;
}

pf_result pf_device::unlockIndexBuffer(pf_indexBuffer* buffer)
{
    if (!buffer || !buffer->locked || !m_context)
        return pf_errInvalidCall;
    buffer->locked = false;
    return uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->buffer, buffer->count * sizeof(uint16_t),
                        buffer->data.data(), GL_STATIC_DRAW);
}

void pf_device::releaseIndexBuffer(pf_indexBuffer* buffer)
{
    if (!buffer)
        return;
    if (m_context)
        glDeleteBuffers(1, &buffer->buffer);
    --m_defaultPoolCount;
    delete buffer;
}

// ---- drawing ----------------------------------------------------------------

void pf_device::bindTarget(pf_texture* target)
{
    if (!target)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    // A target without alpha keeps alpha at 1 whatever is drawn.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target->alpha ? GL_TRUE : GL_FALSE);
}

pf_result pf_device::setRenderTarget(pf_texture* target)
{
    if (!m_context)
        return pf_errInvalidCall;
    pf_texture* t = target ? target : m_backBuffer;
    if (!t->renderTarget)
        return pf_errInvalidCall;
    if (m_recording)
        record("target " + describeTexture(t));
    m_target = t;
    m_feedbackCopyValid = false;
    bindTarget(t);
    return pf_ok;
}

pf_result pf_device::clear(bool clearTarget, uint32_t argb)
{
    if (!m_context || !m_target)
        return pf_errInvalidCall;
    if (m_recording)
        record(clearTarget ? "clear " + hexColour(argb) : std::string("clear depth"));
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    if (clearTarget)
    {
        bits |= GL_COLOR_BUFFER_BIT;
        float a = m_target->alpha ? ((argb >> 24) & 0xff) / 255.0f : 1.0f;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f, a);
    }
    glClear(bits);
    bindTarget(m_target);
    return pf_ok;
}

pf_result pf_device::beginScene()
{
    if (!m_context || m_inScene)
        return pf_errInvalidCall;
    record("beginScene");
    m_inScene = true;
    return pf_ok;
}

pf_result pf_device::endScene()
{
    if (!m_context || !m_inScene)
        return pf_errInvalidCall;
    record("endScene");
    m_inScene = false;
    return pf_ok;
}

void pf_device::applyRenderStates(const pf_renderStates& states)
{
    if (states.blend)
    {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactor(states.srcBlend), blendFactor(states.destBlend));
        glBlendEquation(blendEquation(states.blendOp));
    }
    else
    {
        glDisable(GL_BLEND);
    }
    if (states.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(states.depthWrite ? GL_TRUE : GL_FALSE);
}

void pf_device::useProgram(unsigned program)
{
    m_program = program;
    glUseProgram(program);
}

void pf_device::beginPass()
{
    // A pass that samples its own target sees the target as it was when
    // the pass first needed it, never its own writes.
    m_feedbackCopyValid = false;
}

void pf_device::bindTexture(int unit, pf_texture* texture, const pf_samplerStates& sampler)
{
    if (unit < 0 || unit >= pf_maxTextureUnits || !m_context)
        return;
    m_bound[unit] = texture;
    GLuint s = m_samplers[unit];
    GLint address = addressMode(sampler.address);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, address);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, address);
    bool point = sampler.filter == pf_filterPoint;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glBindSampler(unit, s);
}

void pf_device::bindTexturesForDraw()
{
    for (int unit = 0; unit < pf_maxTextureUnits; ++unit)
    {
        pf_texture* texture = m_bound[unit];
        if (texture && texture == m_target)
        {
            if (!m_feedbackCopyValid)
            {
                if (m_feedbackCopy && (m_feedbackCopy->width != m_target->width ||
                                       m_feedbackCopy->height != m_target->height))
                {
                    freeTargetObjects(m_feedbackCopy);
                    delete m_feedbackCopy;
                    m_feedbackCopy = nullptr;
                }
                if (!m_feedbackCopy)
                {
                    m_feedbackCopy = new pf_texture;
                    m_feedbackCopy->width = m_target->width;
                    m_feedbackCopy->height = m_target->height;
                    m_feedbackCopy->renderTarget = true;
                    makeTargetObjects(m_feedbackCopy, false);
                }
                glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target->framebuffer);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_feedbackCopy->framebuffer);
                glBlitFramebuffer(0, 0, m_target->width, m_target->height, 0, 0, m_target->width,
                                  m_target->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                bindTarget(m_target);
                m_feedbackCopyValid = true;
            }
            // Sample the copy, never the target being drawn into.
            texture = m_feedbackCopy;
        }
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture ? texture->texture : 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

pf_result pf_device::drawIndexed(pf_vertexBuffer* vertices, pf_indexBuffer* indices, int baseVertex,
                                 int minIndex, int vertexCount, int startIndex, int primitiveCount)
{
    if (!m_context || !vertices || !indices || primitiveCount <= 0 || startIndex < 0 || baseVertex < 0 ||
        vertices->locked || indices->locked)
        return pf_errInvalidCall;
    if ((long long)startIndex + 3LL * primitiveCount > indices->count)
        return pf_errInvalidCall;
    (void)minIndex;
    (void)vertexCount;
    // Indices past the vertex buffer would read outside it.
    for (int i = startIndex; i < startIndex + 3 * primitiveCount; ++i)
        if (baseVertex + indices->data[i] >= vertices->count)
            return pf_errInvalidCall;
    if (m_recording)
        record("draw " + std::to_string(startIndex) + " " + std::to_string(primitiveCount));
    if (!m_program)
        return pf_errInvalidCall;

    bindTexturesForDraw();
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertices->buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(pf_vertex), (const void*)0);
    glEnableVertexAttribArray(1);
    // GL_BGRA reads the ARGB word's bytes as they lie in memory.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(pf_vertex), (const void*)12);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(pf_vertex), (const void*)16);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->buffer);
    glDrawElementsBaseVertex(GL_TRIANGLES, primitiveCount * 3, GL_UNSIGNED_SHORT,
                             (const void*)(sizeof(uint16_t) * (size_t)startIndex), baseVertex);

    return pf_ok;
}

pf_result pf_device::drawUserTriangles(const pf_vertex* vertices, int primitiveCount)
{
    if (!m_context || !vertices || primitiveCount <= 0)
        return pf_errInvalidCall;
    if (m_recording)
        record("drawUser " + std::to_string(primitiveCount));
    if (!m_program)
        return pf_errInvalidCall;

    bindTexturesForDraw();
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_userVertices);
    // A fresh store every draw, so the driver never waits for the last one.
    glBufferData(GL_ARRAY_BUFFER, sizeof(pf_vertex) * 3 * (size_t)primitiveCount, vertices, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(pf_vertex), (const void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(pf_vertex), (const void*)12);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(pf_vertex), (const void*)16);
    glDrawArrays(GL_TRIANGLES, 0, primitiveCount * 3);
    return pf_ok;
}

// ---- recording --------------------------------------------------------------

void pf_device::startRecording()
{
    m_recording = true;
}

void pf_device::stopRecording()
{
    m_recording = false;
}

void pf_device::record(const std::string& line)
{
    if (m_recording)
        m_recorded.push_back(line);
}

std::string pf_device::describeTexture(const pf_texture* texture)
{
    if (!texture)
        return "none";
    if (texture->backBuffer)
        return "back";
    return "tex" + std::to_string(texture->id);
}

// ---- graphics library -------------------------------------------------------

pf_result pf_loadGraphicsLibrary()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return pf_errNotAvailable;
    return SDL_GL_LoadLibrary(nullptr) == 0 ? pf_ok : pf_errNotAvailable;
}

void pf_unloadGraphicsLibrary()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GL_UnloadLibrary();
}
