#include "platform/pf_shaderProbe.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace
{
bool answerSet = false;
bool answerCreate = true;
pf_graphicsResult answerResult = pf_gfxOk;
unsigned answerVersion = 0;

// The effects bind three textures; the 2.0 path wants room beyond that.
const GLint wantedTextureUnits = 8;

bool contextWorks(SDL_Window* window, int major, int minor, bool core, GLint& textureUnits)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    if (core)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return false;
    textureUnits = 0;
    if (SDL_GL_MakeCurrent(window, context) == 0)
        glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &textureUnits);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return true;
}
}

pf_shaderProbe::pf_shaderProbe() : m_videoStarted(false)
{
}

pf_shaderProbe::~pf_shaderProbe()
{
    release();
}

bool pf_shaderProbe::create()
{
    if (answerSet)
        return answerCreate;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    m_videoStarted = true;
    return true;
}

pf_graphicsResult pf_shaderProbe::pixelShaderVersion(unsigned& version)
{
    version = 0;
    if (answerSet)
    {
        version = answerVersion;
        return answerResult;
    }
    if (!m_videoStarted)
        return pf_gfxInvalidCall;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
        return pf_gfxNotAvailable;
    GLint textureUnits = 0;
    if (contextWorks(window, 3, 3, true, textureUnits) && textureUnits >= wantedTextureUnits)
        version = 0x200;
    else if (contextWorks(window, 2, 1, false, textureUnits) || contextWorks(window, 1, 1, false, textureUnits))
        version = 0x101;
    SDL_DestroyWindow(window);
    // The display sets its own attributes; leave none of ours behind.
    SDL_GL_ResetAttributes();
    return pf_gfxOk;
}

void pf_shaderProbe::release()
{
    if (m_videoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
}

void pf_setShaderProbeAnswer(bool createSucceeds, pf_graphicsResult result, unsigned version)
{
    answerSet = true;
    answerCreate = createSucceeds;
    answerResult = result;
    answerVersion = version;
}

void pf_clearShaderProbeAnswer()
{
    answerSet = false;
}
