/*
 * Keeps each vertex or index buffer twice, as plain memory in a vector and as an OpenGL buffer
 * object, so that callers edit memory and the driver gets the result. Creation fills both with
 * zeros, locking hands out the memory, and unlocking sends all of it to the driver. A buffer
 * counts in m_defaultPoolCount from creation to release, and pf_device::reset refuses to run while
 * that count is above zero. The order is create, lock, fill, unlock, draw, release, as drawIndexed
 * turns down a locked buffer.
 */
#include "platform/pf_device.h"

#include <epoxy/gl.h>

#include "platform/pf_deviceObjects.h"

namespace
{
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
    // The callers delete only their own struct on failure, so the driver's name has to go here.
    if (pf_failed(result))
        glDeleteBuffers(1, &buffer);
    return result;
}
} // namespace

pf_result pf_device::createVertexBuffer(int vertexCount, bool dynamic, pf_vertexBuffer** buffer)
{
    if (!buffer)
        return pf_errInvalidCall;
    *buffer = nullptr;
    // The out pointer is already null here, so no failure below leaves the caller with a stale
    // one.
    if (!m_context || vertexCount <= 0)
        return pf_errInvalidCall;
    pf_result failure = injectedFailure(pf_deviceCallCreate);
    if (failure != pf_ok)
        return failure;
    pf_vertexBuffer* b = new pf_vertexBuffer;
    b->count = vertexCount;
    b->dynamic = dynamic;
    // Lock and unlock never resize this vector, so the pointer a lock hands out stays good until
    // release.
    b->data.assign(vertexCount, pf_vertex{0, 0, 0, 0, 0, 0});
    pf_result result = newBufferObject(GL_ARRAY_BUFFER, b->buffer, vertexCount * sizeof(pf_vertex), b->data.data(),
                                       dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (pf_failed(result))
    {
        delete b;
        return result;
    }
    // Counted only once the driver has taken the store; a failed create leaves the count alone.
    ++m_defaultPoolCount;
    *buffer = b;
    return pf_ok;
}

pf_result pf_device::lockVertexBuffer(pf_vertexBuffer* buffer, pf_vertex** data)
{
    if (!buffer || !data || buffer->locked)
        return pf_errInvalidCall;
    // No driver call is made here: the buffer object keeps its old contents until unlock.
    buffer->locked = true;
    *data = buffer->data.data();
    return pf_ok;
}

pf_result pf_device::unlockVertexBuffer(pf_vertexBuffer* buffer)
{
    if (!buffer || !buffer->locked || !m_context)
        return pf_errInvalidCall;
    // Cleared before the upload, so after a failed upload the buffer can be locked and sent again.
    buffer->locked = false;
    return uploadBuffer(GL_ARRAY_BUFFER, buffer->buffer, buffer->count * sizeof(pf_vertex), buffer->data.data(),
                        buffer->dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

void pf_device::releaseVertexBuffer(pf_vertexBuffer* buffer)
{
    if (!buffer)
        return;
    // Without a context there is no driver object to delete, but the count and the struct must
    // still go.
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
    pf_result failure = injectedFailure(pf_deviceCallCreate);
    if (failure != pf_ok)
        return failure;
    pf_indexBuffer* b = new pf_indexBuffer;
    b->count = indexCount;
    b->data.assign(indexCount, 0);
    // An index takes 2 bytes, so 36 indices make a 72-byte store. drawIndexed reads them as
    // GL_UNSIGNED_SHORT; the element type must change in both places together.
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
