/*
 * Turns the device's targets, render states, texture bindings and draw calls into OpenGL calls. A
 * pass sets its states, program and textures first; bindTexture only notes the texture, and the
 * draw call binds it, because only then is it known whether it is also the current target. In that
 * case the draw samples a copy of the target, which is kept until the next pass or target change.
 * A draw is refused while no program is set. Calls also leave a line in the draw recording when
 * one is on.
 */
#include "platform/pf_device.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "platform/pf_deviceObjects.h"
#include "platform/pf_deviceRecording.h"

namespace
{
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

// Subtract gives source minus destination and reverse subtract destination minus source, each
// scaled by its blend factor. Min and max ignore the factors.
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

// Position, colour and texture coordinates of pf_vertex, read from the
// array buffer bound now.
void describeVertexLayout()
{
    // Call it with the vertex array and the vertex buffer already bound: each pointer call stores
    // the buffer bound at that moment in the vertex array. Colour starts at byte 12, after three
    // floats, and the texture coordinates at 16, after the four colour bytes.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(pf_vertex), (const void*)0);
    glEnableVertexAttribArray(1);
    // GL_BGRA reads the ARGB word's bytes as they lie in memory.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(pf_vertex), (const void*)12);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(pf_vertex), (const void*)16);
}

// Padded to eight digits so that recordings compare evenly: 0xff gives "000000ff".
std::string hexColour(uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", (unsigned)argb);
    return text;
}
} // namespace

void pf_device::bindTarget(pf_texture* target)
{
    if (!target)
        return;
    // Binds both the read and the draw side, which is why callers that bound another framebuffer
    // for a copy or a clear come back through here.
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    // A target without alpha keeps alpha at 1 whatever is drawn.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target->alpha ? GL_TRUE : GL_FALSE);
}

pf_result pf_device::setRenderTarget(pf_texture* target)
{
    if (!m_context)
        return pf_errInvalidCall;
    // Null selects the back buffer. A loaded texture is refused below, as it has no framebuffer to
    // draw into.
    pf_texture* t = target ? target : m_backBuffer;
    if (!t->renderTarget)
        return pf_errInvalidCall;
    if (pf_recordingDraws())
        pf_recordDraw("target " + describeTexture(t));
    m_target = t;
    // The copy shows the previous target, so the next draw that samples its own target must make a
    // new one.
    m_feedbackCopyValid = false;
    bindTarget(t);
    return pf_ok;
}

pf_result pf_device::clear(bool clearTarget, uint32_t argb)
{
    if (!m_context || !m_target)
        return pf_errInvalidCall;
    if (pf_recordingDraws())
        pf_recordDraw(clearTarget ? "clear " + hexColour(argb) : std::string("clear depth"));
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    // glClear obeys the write masks, and the last pass may have turned depth writes off; without
    // this the depth would stay as it was.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    if (clearTarget)
    {
        bits |= GL_COLOR_BUFFER_BIT;
        // Splits the ARGB word into fractions: 0x80ff0000 gives red 1, green and blue 0 and alpha
        // 128/255, about 0.5. A target without alpha gets 1 whatever the top byte says.
        float a = m_target->alpha ? ((argb >> 24) & 0xff) / 255.0f : 1.0f;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f, a);
    }
    glClear(bits);
    // Puts back the target's own colour mask, which was opened fully for the clear.
    bindTarget(m_target);
    return pf_ok;
}

pf_result pf_device::beginScene()
{
    // Scenes do not nest. The flag guards only the begin and end pairing; the draw calls here do
    // not look at it.
    if (!m_context || m_inScene)
        return pf_errInvalidCall;
    pf_recordDraw("beginScene");
    m_inScene = true;
    return pf_ok;
}

pf_result pf_device::endScene()
{
    if (!m_context || !m_inScene)
        return pf_errInvalidCall;
    pf_recordDraw("endScene");
    m_inScene = false;
    return pf_ok;
}

// Sets every state in the struct, so a pass inherits none of them from the one before. The blend
// factors and operation are left alone when blending is off, since they then have no effect.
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
    // OpenGL writes depth only while the depth test is enabled, so depthWrite counts only together
    // with depthTest.
    glDepthMask(states.depthWrite ? GL_TRUE : GL_FALSE);
}

void pf_device::useProgram(unsigned program)
{
    // Remembered because the draw calls refuse to run while it is 0.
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
    // Holds no reference; releaseTexture clears the entry when the texture goes away, so a later
    // draw does not touch freed memory.
    m_bound[unit] = texture;
    GLuint s = m_samplers[unit];
    GLint address = addressMode(sampler.address);
    // The sampler object overrides the texture's own filter and wrap settings, so one texture can
    // be sampled differently on two units.
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, address);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, address);
    bool point = sampler.filter == pf_filterPoint;
    // Render targets have level 0 only: a mipmap filter on them samples the
    // same texels, but software renderers still work out a level per pixel.
    bool mipmapped = texture && !texture->renderTarget;
    GLint minFilter = point ? (mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                            : (mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    // Magnification has no mipmap variants, so it depends on the point setting alone.
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glBindSampler(unit, s);
}

void pf_device::bindTexturesForDraw()
{
    for (int unit = 0; unit < pf_maxTextureUnits; ++unit)
    {
        // Made active first: making the copy binds a texture, which must not
        // land on a unit already bound for this draw.
        glActiveTexture(GL_TEXTURE0 + unit);
        pf_texture* texture = m_bound[unit];
        // Sampling a texture while drawing into it is undefined in OpenGL, hence the copy.
        if (texture && texture == m_target)
        {
            if (!m_feedbackCopyValid)
            {
                // The copy is reused from pass to pass and rebuilt only when the size differs, for
                // example when the target goes from 800 by 600 to 256 by 256.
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
                // Without this the draw would land in the copy, which is still the draw
                // framebuffer after the blit.
                bindTarget(m_target);
                // Further units, and further draws of the same pass, that sample the target share
                // this copy.
                m_feedbackCopyValid = true;
            }
            // Sample the copy, never the target being drawn into.
            texture = m_feedbackCopy;
        }
        // Units with nothing bound get texture 0, so a texture from an earlier draw does not
        // linger there.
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
    // Worked out in 64 bits so that a huge primitiveCount cannot wrap round. With startIndex 6 and
    // 2 triangles, indices 6 to 11 are read, so the buffer must hold at least 12.
    if ((long long)startIndex + 3LL * primitiveCount > indices->count)
        return pf_errInvalidCall;
    (void)minIndex;
    (void)vertexCount;
    // Indices past the vertex buffer would read outside it.
    for (int i = startIndex; i < startIndex + 3 * primitiveCount; ++i)
        if (baseVertex + indices->data[i] >= vertices->count)
            return pf_errInvalidCall;
    if (pf_recordingDraws())
        pf_recordDraw("draw " + std::to_string(startIndex) + " " + std::to_string(primitiveCount));
    // Checked after the recording, so a recording lists the draw even when no program is set.
    if (!m_program)
        return pf_errInvalidCall;

    bindTexturesForDraw();
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertices->buffer);
    describeVertexLayout();
    // The vertex array stores this binding, so it has to come after glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->buffer);
    // The start is given in bytes: startIndex 6 becomes offset 12. baseVertex is added to each
    // index, so index 5 with baseVertex 100 reads vertex 105.
    glDrawElementsBaseVertex(GL_TRIANGLES, primitiveCount * 3, GL_UNSIGNED_SHORT,
                             (const void*)(sizeof(uint16_t) * (size_t)startIndex), baseVertex);

    return pf_ok;
}

pf_result pf_device::drawUserTriangles(const pf_vertex* vertices, int primitiveCount)
{
    if (!m_context || !vertices || primitiveCount <= 0)
        return pf_errInvalidCall;
    if (pf_recordingDraws())
        pf_recordDraw("drawUser " + std::to_string(primitiveCount));
    if (!m_program)
        return pf_errInvalidCall;

    bindTexturesForDraw();
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_userVertices);
    // A fresh store every draw, so the driver never waits for the last one.
    glBufferData(GL_ARRAY_BUFFER, sizeof(pf_vertex) * 3 * (size_t)primitiveCount, vertices, GL_STREAM_DRAW);
    // Comes after the buffer is bound, and is repeated on each draw because drawIndexed points the
    // same vertex array at other buffers.
    describeVertexLayout();
    glDrawArrays(GL_TRIANGLES, 0, primitiveCount * 3);
    return pf_ok;
}
