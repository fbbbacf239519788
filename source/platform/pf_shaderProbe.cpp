/*
 * Tries to make an OpenGL 3.3 core context on a small hidden window and turns what it finds into a
 * pixel shader version and a few facts about the renderer. A test seam is asked first, in create
 * and again in describe, and its answer replaces the real one. Otherwise create has to succeed
 * before describe, which does the probing; pixelShaderVersion only narrows its result. The window
 * and context are gone when describe returns, while the video system stays up until release.
 */
#include "platform/pf_shaderProbe.h"
#include "platform/pf_testSeams.h"
#include "platform/pf_video.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace
{
// True when a test's seam answers the probe.
bool seamAnswers(bool& createSucceeds, pf_graphicsResult& result, unsigned& version)
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams && seams->answerShaderProbe(createSucceeds, result, version);
}

// The effects bind three textures; the 2.0 path wants room beyond that.
const GLint wantedTextureUnits = 8;

struct contextFacts
{
    GLint textureUnits = 0;
    GLint maxTextureSize = 0;
    std::string renderer;
};

// True as soon as a context could be created. If it cannot be made current, the facts stay zero
// and empty, which describe reads as too few texture units (0x101).
bool contextWorks(SDL_Window* window, int major, int minor, bool core, contextFacts& facts)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    if (core)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return false;
    facts = contextFacts();
    if (SDL_GL_MakeCurrent(window, context) == 0)
    {
        glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &facts.textureUnits);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
        const GLubyte* renderer = glGetString(GL_RENDERER);
        if (renderer)
            facts.renderer = reinterpret_cast<const char*>(renderer);
    }
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return true;
}

// Looks for a known name anywhere in the text, since drivers add details around it. The match is
// case-sensitive, and an empty renderer gives false.
bool isSoftware(const std::string& renderer)
{
    const char* names[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader", "lavapipe"};
    for (const char* name : names)
    {
        if (renderer.find(name) != std::string::npos)
            return true;
    }
    return false;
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
    bool createSucceeds = true;
    pf_graphicsResult result = pf_gfxOk;
    unsigned version = 0;
    if (seamAnswers(createSucceeds, result, version))
        return createSucceeds;
    if (!pf_startVideo())
        return false;
    // Set only after a real start, so release has nothing to undo when a seam answered or the
    // start failed.
    m_videoStarted = true;
    return true;
}


pf_graphicsResult pf_shaderProbe::pixelShaderVersion(unsigned& version)
{
    pf_rendererInfo info;
    pf_graphicsResult result = describe(info);
    // describe clears the info first, so a failed probe gives version 0.
    version = info.pixelShaderVersion;
    return result;
}

pf_graphicsResult pf_shaderProbe::describe(pf_rendererInfo& info)
{
    info = pf_rendererInfo();
    bool createSucceeds = true;
    pf_graphicsResult answer = pf_gfxOk;
    unsigned version = 0;
    if (seamAnswers(createSucceeds, answer, version))
    {
        info.pixelShaderVersion = version;
        return answer;
    }
    if (!m_videoStarted)
        return pf_gfxInvalidCall;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
        return pf_gfxNotAvailable;
    contextFacts facts;
    // The device needs an OpenGL 3.3 core context: without one the game
    // cannot draw at all, so such a machine is below the lowest version
    // rather than told that the game will still run.
    if (contextWorks(window, 3, 3, true, facts))
        info.pixelShaderVersion = facts.textureUnits >= wantedTextureUnits ? 0x200 : 0x101;
    // Without a context these are empty, 0 and false, and the result is still pf_gfxOk: version 0
    // is an answer, not a failure.
    info.renderer = facts.renderer;
    info.maxTextureSize = facts.maxTextureSize;
    info.software = isSoftware(facts.renderer);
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
