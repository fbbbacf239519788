/*
 * Owns a window's OpenGL context and an off-screen back buffer. create makes the context first,
 * then the shared objects, then the back buffer, and destroy releases them while the context is
 * still current. present checks for failure and loss, then copies the back buffer into the window
 * and binds the drawing target again. The functions at the end load and unload the graphics
 * library itself.
 */
#include "platform/pf_device.h"
#include "platform/pf_video.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/pf_deviceObjects.h"
#include "platform/pf_deviceRecording.h"
#include "platform/pf_window.h"

// Anything the driver reports after creating an object: memory is the one
// failure a caller can do something about.
pf_result glResult()
{
    pf_result result = pf_ok;
    // glGetError returns one recorded error per call, so the loop drains them; a leftover would be
    // blamed on the next object created.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        result = e == GL_OUT_OF_MEMORY ? pf_errOutOfVideoMemory : pf_errDriverInternalError;
    return result;
}

pf_device::pf_device()
    : m_window(nullptr), m_context(nullptr), m_backBuffer(nullptr), m_target(nullptr), m_bound{},
      m_feedbackCopy(nullptr), m_feedbackCopyValid(false), m_vertexArray(0), m_userVertices(0), m_program(0),
      m_defaultPoolCount(0), m_maxTextureSize(0), m_nextTextureId(1), m_inScene(false),
      m_lossState(stateOk)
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
    // The version can only be asked of a current context, so the order of these tests matters.
    // epoxy reports 3.3 as 33.
    if (SDL_GL_MakeCurrent(window->getSdlWindow(), context) != 0 || epoxy_gl_version() < 33 ||
        !epoxy_is_desktop_gl())
    {
        SDL_GL_DeleteContext(context);
        return pf_errNotAvailable;
    }
    // Set before the remaining steps because destroy does nothing without a context, and the
    // failure path below relies on it to clean up.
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
    // Pixel rows are tightly packed. The default alignment of 4 would take a 9-byte row as 12
    // bytes.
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
    // Makes a repeated call do nothing, such as the destructor's after an explicit destroy.
    if (!m_context)
        return;
    // Deleting GL objects acts on the current context, so this one has to be current before
    // anything is freed.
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

// On failure the texture stays in m_backBuffer, and create's call to destroy releases it.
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
    // Key 0 is the back buffer's own; m_nextTextureId starts at 1.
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
    // Keeps m_target from pointing at the deleted texture.
    if (m_target == m_backBuffer)
        m_target = nullptr;
    m_live.erase(0);
    freeTargetObjects(m_backBuffer);
    delete m_backBuffer;
    m_backBuffer = nullptr;
}

pf_result pf_device::present()
{
    if (!m_context)
        return pf_errInvalidCall;
    // Recorded before the checks, so a present that fails is recorded too.
    pf_recordDraw("present");
    pf_result failure = injectedFailure(pf_deviceCallPresent);
    if (failure != pf_ok)
        return failure;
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
    // glClear obeys the colour mask, so a mask left over from drawing would keep old channels in
    // the window. The clear also blackens whatever lies outside the present rectangle.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // y counts from the top of the window. With a drawable 600 high, y 50 and h 500, the
    // destination runs from 550 down to 50, which turns the picture over.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->framebuffer);
    // Our row 0 is the picture's top; the window's row 0 is its bottom.
    glBlitFramebuffer(0, 0, m_backBuffer->width, m_backBuffer->height, x, drawableHeight - y, x + w,
                      drawableHeight - y - h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(m_window->getSdlWindow());
    // The copy changed the framebuffer bindings, so later drawing needs its target back.
    bindTarget(m_target ? m_target : m_backBuffer);
}

// ---- graphics library -------------------------------------------------------

pf_result pf_loadGraphicsLibrary()
{
    // SDL can load the GL library only once its video part is running, so that is started here if
    // need be.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !pf_startVideo())
        return pf_errNotAvailable;
    return SDL_GL_LoadLibrary(nullptr) == 0 ? pf_ok : pf_errNotAvailable;
}

void pf_unloadGraphicsLibrary()
{
    // Once video has been shut down there is no driver left to unload from.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GL_UnloadLibrary();
}
