/*
 * Creates, locks, unlocks and releases the device's vertex and index buffers through templates
 * that both kinds share. Each buffer keeps its elements in memory as well: lock hands out that
 * copy, and unlock sends the whole of it to the driver. Creation adds one to the default pool
 * count and release takes one off, and pf_device::reset refuses to run while that count is above
 * zero.
 */
#include "platform/pf_device.h"

#include <epoxy/gl.h>

#include <memory>

#include "platform/pf_deviceObjects.h"

namespace
{
// What tells the two kinds of buffer apart; everything else they share.
GLenum targetOf(const pf_vertexBuffer&) { return GL_ARRAY_BUFFER; }
GLenum targetOf(const pf_indexBuffer&) { return GL_ELEMENT_ARRAY_BUFFER; }
GLenum usageOf(const pf_vertexBuffer& buffer) { return buffer.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }
GLenum usageOf(const pf_indexBuffer&) { return GL_STATIC_DRAW; }

// Hands a buffer object its whole contents; the driver's errors say whether
// it took them.
template <class Buffer> pf_result upload(Buffer& buffer)
{
    glBindBuffer(targetOf(buffer), buffer.buffer);
    // Replaces the whole store however little was changed: 3 vertices send 72 bytes, 6 indices
    // send 12.
    glBufferData(targetOf(buffer), GLsizeiptr(buffer.data.size() * sizeof(buffer.data[0])), buffer.data.data(),
                 usageOf(buffer));
    return glResult();
}

// A buffer of count zeroed elements with its buffer object, counted in the
// default pool; on failure none is left behind and *buffer stays null.
template <class Buffer>
pf_result createBuffer(bool hasContext, int count, std::unique_ptr<Buffer> made, Buffer** buffer, int& poolCount)
{
    if (!buffer)
        return pf_errInvalidCall;
    *buffer = nullptr;
    if (!hasContext || count <= 0)
        return pf_errInvalidCall;
    pf_result failure = injectedFailure(pf_deviceCallCreate);
    if (failure != pf_ok)
        return failure;
    made->count = count;
    // Zeroed before the first upload, so a buffer drawn before it was ever locked holds defined
    // data.
    made->data.assign(count, {});
    glGenBuffers(1, &made->buffer);
    pf_result result = upload(*made);
    if (pf_failed(result))
    {
        // The pool count has not gone up yet, so only the buffer object needs undoing; made frees
        // the rest.
        glDeleteBuffers(1, &made->buffer);
        return result;
    }
    ++poolCount;
    *buffer = made.release();
    return pf_ok;
}

template <class Buffer, class Element> pf_result lockBuffer(Buffer* buffer, Element** data)
{
    if (!buffer || !data || buffer->locked)
        return pf_errInvalidCall;
    // Until unlock a second lock is refused, and so is drawIndexed, because the driver's store may
    // lag behind the copy. The pointer handed out stays good until release, as data is not resized
    // after creation.
    buffer->locked = true;
    *data = buffer->data.data();
    return pf_ok;
}

template <class Buffer> pf_result unlockBuffer(bool hasContext, Buffer* buffer)
{
    if (!buffer || !buffer->locked || !hasContext)
        return pf_errInvalidCall;
    buffer->locked = false;
    return upload(*buffer);
}

template <class Buffer> void releaseBuffer(bool hasContext, Buffer* buffer, int& poolCount)
{
    if (!buffer)
        return;
    // Without a context there is no buffer object to delete, but the memory and the count are
    // still given back.
    if (hasContext)
        glDeleteBuffers(1, &buffer->buffer);
    --poolCount;
    delete buffer;
}
} // namespace

pf_result pf_device::createVertexBuffer(int vertexCount, bool dynamic, pf_vertexBuffer** buffer)
{
    std::unique_ptr<pf_vertexBuffer> made(new pf_vertexBuffer);
    // Set before createBuffer, whose first upload already takes the usage hint from it.
    made->dynamic = dynamic;
    return createBuffer(m_context != nullptr, vertexCount, std::move(made), buffer, m_defaultPoolCount);
}

pf_result pf_device::lockVertexBuffer(pf_vertexBuffer* buffer, pf_vertex** data) { return lockBuffer(buffer, data); }

pf_result pf_device::unlockVertexBuffer(pf_vertexBuffer* buffer) { return unlockBuffer(m_context != nullptr, buffer); }

void pf_device::releaseVertexBuffer(pf_vertexBuffer* buffer)
{
    releaseBuffer(m_context != nullptr, buffer, m_defaultPoolCount);
}

pf_result pf_device::createIndexBuffer(int indexCount, pf_indexBuffer** buffer)
{
    return createBuffer(m_context != nullptr, indexCount, std::make_unique<pf_indexBuffer>(), buffer,
                        m_defaultPoolCount);
}

pf_result pf_device::lockIndexBuffer(pf_indexBuffer* buffer, uint16_t** data) { return lockBuffer(buffer, data); }

pf_result pf_device::unlockIndexBuffer(pf_indexBuffer* buffer) { return unlockBuffer(m_context != nullptr, buffer); }

void pf_device::releaseIndexBuffer(pf_indexBuffer* buffer)
{
    releaseBuffer(m_context != nullptr, buffer, m_defaultPoolCount);
}
