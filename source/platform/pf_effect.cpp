/*
 * Builds OpenGL programs from a parsed effect text and keeps the parameter values that feed them.
 * createFromText compiles all passes before it changes the object, so a failed load leaves the
 * effect empty. Drawing runs through begin, beginPass, endPass and end: beginPass sends the stored
 * values, while the setters store a value and also send it at once if a pass is active. The
 * parameter's index ties the parts together, since m_parameters and the locations in each pass
 * follow the order of the parsed list.
 */
#include "platform/pf_effect.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/pf_deviceRecording.h"
#include "platform/pf_effectParser.h"

// A linked pass: its program, states and where each parameter lives in it.
struct pf_effectPass
{
    int number = 0;
    std::string technique;
    GLuint program = 0;
    pf_renderStates states;
    pf_samplerStates samplers[pf_maxTextureUnits];
    std::vector<GLint> locations;  // by parameter index
};

namespace
{
// Shaders and programs hand out their logs the same way, each through its
// own pair of calls; the trailing terminator and newlines are dropped.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminating NUL and is 0 when there is no log.
    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0)
        getLog(object, length, nullptr, &text[0]);
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string shaderLog(GLuint shader)
{
    return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programLog(GLuint program)
{
    return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// Compiler messages name source string 0 and the line set by our #line
// directives, which is the effect file's own line. Rewrite the common
// forms ("0:12(5): error", "0(12) : error", "ERROR: 0:12: ...") as
// "file:12: error".
std::string withFileName(const std::string& log, const std::string& fileName)
{
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
    {
        if (line.empty())
            continue;
        std::string rest = line;
        std::string prefix;
        if (rest.compare(0, 7, "ERROR: ") == 0)
        {
            prefix = "ERROR: ";
            rest = rest.substr(7);
        }
        unsigned number = 0;
        // %n is stored only if all the text before it matched, and it does not add to sscanf's
        // result. A result of 1 with `used` still 0 therefore means the number was read but the
        // rest of the form differed, so the next form is tried. "0:12(5): error" gives number 12
        // and used 9, leaving "error".
        int used = 0;
        std::string text;
        if (std::sscanf(rest.c_str(), "0:%u(%*u): %n", &number, &used) >= 1 && used > 0)
            text = rest.substr(used);
        else if (std::sscanf(rest.c_str(), "0(%u) : %n", &number, &used) >= 1 && used > 0)
            text = rest.substr(used);
        else if (std::sscanf(rest.c_str(), "0:%u: %n", &number, &used) >= 1 && used > 0)
            text = rest.substr(used);
        if (!out.empty())
            out += "\n";
        // The severity goes back in after the position: "ERROR: 0:12: bad" becomes "file:12:
        // ERROR: bad". Lines of an unknown form are kept whole behind the file name.
        if (used > 0)
            out += fileName + ":" + std::to_string(number) + ": " + prefix + text;
        else
            out += fileName + ": " + line;
    }
    return out;
}

// The caller owns the returned shader. When compiling fails the result is 0, which GL never uses
// as a shader's name, and `errors` is never left empty.
GLuint compileStage(GLenum kind, const std::string& source, const std::string& fileName, std::string& errors)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        errors = withFileName(shaderLog(shader), fileName);
        if (errors.empty())
            errors = fileName + ": the shader did not compile.";
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string uniformDeclarations(const pf_effectDescription& d)
{
    std::string out;
    for (const pf_effectDescription::parameter& p : d.parameters)
    {
        if (p.isTexture)
            out += "uniform sampler2D " + p.name + ";\n";
        else if (p.isArray)
            out += "uniform float " + p.name + "[" + std::to_string(p.count) + "];\n";
        else
            out += "uniform float " + p.name + ";\n";
    }
    return out;
}

std::string lineDirective(int line)
{
    // The line after the directive counts as `line`. The 0 is the source string number that
    // withFileName looks for at the start of a message.
    return "#line " + std::to_string(line) + " 0\n";
}

std::string formatFloat(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 1.0f is written as "1" and 0.1f
    // as "0.1".
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}
// The GLSL of one pass's two stages: the declarations, the shared code and
// the pass's own code, each under a #line of the file so compiler messages
// point into it.
struct stageSources
{
    std::string vertex;
    std::string fragment;
};

stageSources passSources(const pf_effectDescription& d, const pf_effectDescription::pass& p)
{
    const std::string declarations = uniformDeclarations(d);
    const std::string shared = d.shared.empty() ? std::string() : lineDirective(d.sharedLine) + d.shared;
    // The macro renames the pass's own main to effectMain, so that the main added at the end can
    // call it and then flip y. The #undef has to come before that added main, which would
    // otherwise be renamed too.
    stageSources out;
    // Vertex positions come in our pixel convention (y down, row 0 at
    // the top); flipping y here makes row 0 of every target its top, so
    // texture coordinate (0,0) is the top-left of rendered textures too.
    out.vertex = "#version 330 core\n" + declarations +
                 "layout(location = 0) in vec3 inPosition;\n"
                 "layout(location = 1) in vec4 inColour;\n"
                 "layout(location = 2) in vec2 inTexCoord;\n" +
                 shared + "#define main effectMain\n" + lineDirective(p.vertexLine) + p.vertex +
                 "\n#undef main\nvoid main() { effectMain(); gl_Position.y = -gl_Position.y; }\n";
    // Nothing is added after the fragment code, so its main keeps its name. outColour is declared
    // here, and the pass's code must not declare it again.
    out.fragment = "#version 330 core\n" + declarations + "out vec4 outColour;\n" + shared +
                   lineDirective(p.fragmentLine) + p.fragment + "\n";
    return out;
}

// Compiles and links one pass; 0 with the reason in `errors` when it fails.
GLuint buildProgram(const stageSources& sources, const std::string& name, const pf_effectDescription::pass& p,
                    std::string& errors)
{
    GLuint vs = compileStage(GL_VERTEX_SHADER, sources.vertex, name, errors);
    // Skipped when the vertex stage failed, so `errors` keeps the vertex message. An error in the
    // shared code is thus reported once, from the vertex stage.
    GLuint fs = vs ? compileStage(GL_FRAGMENT_SHADER, sources.fragment, name, errors) : 0;
    GLuint program = 0;
    if (vs && fs)
    {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Bindings take effect at link time, so they have to come before glLinkProgram. The inputs
        // repeat the numbers of the layout qualifiers in the vertex source; outColour has no
        // qualifier and gets its place from here.
        glBindAttribLocation(program, 0, "inPosition");
        glBindAttribLocation(program, 1, "inColour");
        glBindAttribLocation(program, 2, "inTexCoord");
        glBindFragDataLocation(program, 0, "outColour");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
        {
            errors = name + ":" + std::to_string(p.line) + ": pass " + std::to_string(p.number) +
                     " does not link: " + programLog(program);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a program is only marked by this and goes away with the program, so a
    // linked program keeps working.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    return program;
}

// The pass around a linked program: its states, and where each parameter
// sits in it (texture parameters get their units at once).
pf_effectPass* makePass(GLuint program, const pf_effectDescription& d, const pf_effectDescription::pass& p)
{
    pf_effectPass* pass = new pf_effectPass;
    pass->number = p.number;
    pass->technique = p.technique;
    pass->program = program;
    pass->states = p.states;
    for (int u = 0; u < pf_maxTextureUnits; ++u)
        pass->samplers[u] = p.samplers[u];
    // glUniform1i writes to the program in use, so this one has to be bound first. Program 0 is
    // bound at the end, and whatever was in use before is not restored.
    glUseProgram(program);
    for (const pf_effectDescription::parameter& param : d.parameters)
    {
        GLint location = glGetUniformLocation(program, param.name.c_str());
        // A parameter the program does not use has location -1. It is stored all the same, since
        // skipping it would shift the indices of the parameters after it.
        pass->locations.push_back(location);
        if (param.isTexture && location >= 0)
            glUniform1i(location, param.unit);
    }
    glUseProgram(0);
    return pass;
}

void deletePasses(const std::vector<pf_effectPass*>& passes)
{
    for (pf_effectPass* done : passes)
    {
        glDeleteProgram(done->program);
        delete done;
    }
}
} // namespace

pf_effect::pf_effect() : m_device(nullptr), m_begun(false), m_activePass(nullptr) {}

pf_effect::~pf_effect()
{
    release();
}

pf_result pf_effect::createFromFile(pf_device* device, const char* fileName, std::string& errors)
{
    errors.clear();
    if (!device || !fileName)
        return pf_errInvalidCall;
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return pf_errNotFound;
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad())
        return pf_errNotFound;
    return createFromText(device, fileName, text.str(), errors);
}

pf_result pf_effect::createFromText(pf_device* device, const char* fileName, const std::string& text,
                                    std::string& errors)
{
    errors.clear();
    // An effect that already holds a device is refused; it has to be released before it can be
    // created again.
    if (!device || !device->exists() || m_device)
        return pf_errInvalidCall;
    std::string name = fileName ? fileName : "effect";

    pf_effectDescription description;
    if (!pf_parseEffect(text, name, description, errors))
        return pf_errInvalidCall;

    // Finished passes wait in a local list. If a later one fails they are freed here, because
    // release does nothing while m_device is null.
    std::vector<pf_effectPass*> passes;
    for (const pf_effectDescription::pass& p : description.passes)
    {
        GLuint program = buildProgram(passSources(description, p), name, p, errors);
        if (!program)
        {
            deletePasses(passes);
            return pf_errInvalidCall;
        }
        passes.push_back(makePass(program, description, p));
    }

    m_device = device;
    m_fileName = name;
    m_passes = passes;
    m_techniques = description.techniques;
    for (const pf_effectDescription::parameter& d : description.parameters)
    {
        parameter p;
        p.name = d.name;
        p.type = d.isTexture ? parameter::typeTexture : parameter::typeFloat;
        p.count = d.count;
        p.isArray = d.isArray;
        // A float gets one zero per element, so a plain one with its count of 1 has a values[0] to
        // read. A texture gets none.
        p.values.assign(d.isTexture ? 0 : d.count, 0.0f);
        p.unit = d.unit;
        m_parameters.push_back(p);
    }
    return pf_ok;
}

void pf_effect::release()
{
    // A null device means nothing is held, so a second release, or the destructor after one, does
    // nothing.
    if (!m_device)
        return;
    // This has to come before the passes are deleted, as m_activePass points to one of them.
    if (m_begun)
        end();
    // The device is asked whether it still exists, so the pf_device object itself has to outlive
    // the effect's release. GL is called only if it does; the pass objects are freed either way.
    if (m_device->exists())
        for (pf_effectPass* pass : m_passes)
            glDeleteProgram(pass->program);
    for (pf_effectPass* pass : m_passes)
        delete pass;
    m_passes.clear();
    m_parameters.clear();
    m_techniques.clear();
    m_device = nullptr;
    m_fileName.clear();
}

pf_result pf_effect::begin(const char* technique)
{
    if (!m_device || !technique)
        return pf_errInvalidCall;
    bool known = false;
    for (const std::string& t : m_techniques)
        known = known || t == technique;
    if (!known)
        return pf_errNotFound;
    // An unknown name has already returned by now, so it leaves a running technique and its pass
    // as they were.
    if (m_begun)
        end();
    m_technique = technique;
    m_begun = true;
    if (pf_recordingDraws())
        pf_recordDraw("effect " + m_fileName + " " + m_technique);
    return pf_ok;
}

pf_result pf_effect::beginPass(int number)
{
    if (!m_device || !m_begun)
        return pf_errInvalidCall;
    // Ending the old pass before the lookup means that an unknown number leaves no pass active,
    // rather than the previous one.
    endPass();
    if (pf_recordingDraws())
        pf_recordDraw("pass " + std::to_string(number));
    pf_effectPass* pass = nullptr;
    // The number alone is not enough, since two techniques may both have a pass 0. If both number
    // and technique occur twice, the later pass wins.
    for (pf_effectPass* p : m_passes)
        if (p->number == number && p->technique == m_technique)
            pass = p;
    if (!pass)
        return pf_errNotFound;
    // Set before the uploads, because upload does nothing without an active pass and takes its
    // locations from it. The program must be in use by then too, as glUniform calls write to the
    // current one.
    m_activePass = pass;
    m_device->useProgram(pass->program);
    m_device->applyRenderStates(pass->states);
    m_device->beginPass();
    // Everything set so far reaches this pass's first draw.
    for (const parameter& p : m_parameters)
        upload(p);
    bindTextures();
    return pf_ok;
}

void pf_effect::endPass()
{
    if (!m_activePass)
        return;
    m_activePass = nullptr;
    m_device->useProgram(0);
}

void pf_effect::end()
{
    endPass();
    m_begun = false;
}

// The pointer leads into m_parameters and stays good until release clears that list.
pf_effect::parameter* pf_effect::find(const char* name)
{
    if (!name)
        return nullptr;
    for (parameter& p : m_parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

const pf_effect::parameter* pf_effect::find(const char* name) const
{
    // The cast is harmless: the other find changes nothing, and its result becomes const again on
    // return.
    return const_cast<pf_effect*>(this)->find(name);
}

void pf_effect::upload(const parameter& p)
{
    if (!m_activePass || p.type != parameter::typeFloat)
        return;
    // The index is worked out from the address, so `p` must be a reference to an element of
    // m_parameters and never a copy. The same holds for bindForPass.
    size_t index = &p - &m_parameters[0];
    GLint location = m_activePass->locations[index];
    if (location < 0)
        return;
    // The whole array is sent, even if a setter changed only its first few elements.
    if (p.isArray)
        glUniform1fv(location, p.count, p.values.data());
    else
        glUniform1f(location, p.values[0]);
}

void pf_effect::bindTextures()
{
    for (const parameter& p : m_parameters)
    {
        if (p.type != parameter::typeTexture)
            continue;
        // A texture released since it was set binds as none.
        pf_texture* texture = p.texture ? m_device->findTexture(p.textureId) : nullptr;
        // The stored pointer may be stale, so it is only compared here and never followed; the id
        // finds the live texture.
        if (texture != p.texture)
            texture = nullptr;
        bindForPass(p, texture);
    }
}

void pf_effect::bindForPass(const parameter& p, pf_texture* texture)
{
    // A texture the pass never samples is not bound: a render target left
    // there from an earlier pass then costs no copy when it is this pass's
    // own target.
    size_t index = &p - &m_parameters[0];
    if (m_activePass->locations[index] < 0)
        texture = nullptr;
    // The call is made with null too, so the unit is not left with what an earlier pass bound. The
    // unit also picks the sampler states, so it must lie below pf_maxTextureUnits.
    m_device->bindTexture(p.unit, texture, m_activePass->samplers[p.unit]);
}

pf_result pf_effect::setFloat(const char* name, float value)
{
    parameter* p = find(name);
    if (!p || p->type != parameter::typeFloat)
        return pf_errNotFound;
    // On an array this changes element 0 only, and the others are sent again unchanged.
    p->values[0] = value;
    // The text is only built while a test records: setters run per draw.
    if (pf_recordingDraws())
        pf_recordDraw("float " + p->name + " " + formatFloat(value));
    upload(*p);
    return pf_ok;
}

pf_result pf_effect::setFloatArray(const char* name, const float* values, int count)
{
    parameter* p = find(name);
    if (!p || p->type != parameter::typeFloat || !values || count < 0)
        return pf_errNotFound;
    // Only as many as the array holds; the rest keep their values.
    int n = count < p->count ? count : p->count;
    // With an array of 4, ten values store four, and two values leave elements 2 and 3 alone. A
    // plain float takes just the first value.
    for (int i = 0; i < n; ++i)
        p->values[i] = values[i];
    if (pf_recordingDraws())
    {
        std::string line = "floats " + p->name;
        for (int i = 0; i < n; ++i)
            line += " " + formatFloat(values[i]);
        pf_recordDraw(line);
    }
    upload(*p);
    return pf_ok;
}

pf_result pf_effect::setTexture(const char* name, pf_texture* texture)
{
    parameter* p = find(name);
    if (!p || p->type != parameter::typeTexture)
        return pf_errNotFound;
    p->texture = texture;
    // The id is kept beside the pointer so that bindTextures can later tell whether the texture
    // still exists.
    p->textureId = pf_textureId(texture);
    if (pf_recordingDraws())
        pf_recordDraw("texture " + p->name + " " + pf_device::describeTexture(texture));
    // Outside a pass nothing is bound yet; beginPass does it from the stored values.
    if (m_activePass)
        bindForPass(*p, texture);
    return pf_ok;
}

float pf_effect::getFloat(const char* name) const
{
    const parameter* p = find(name);
    // An unknown name or a texture gives 0, the same as a float that holds 0. An array gives its
    // first element.
    return p && p->type == parameter::typeFloat ? p->values[0] : 0.0f;
}

void pf_effect::onLostDevice()
{
    // m_begun stays set, so drawing can go on with another beginPass without a new begin.
    endPass();
}

pf_result pf_effect::onResetDevice()
{
    return m_device && m_device->exists() ? pf_ok : pf_errInvalidCall;
}
