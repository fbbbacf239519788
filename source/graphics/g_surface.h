#pragma once

#include <cstdint>

#include "core/c_string.h"

class pf_device;
class g_effect;
struct pf_texture;

// One texture in one of two roles: an image loaded from a file (kept across a
// device reset) or an empty render target (released before a reset and
// rebuilt after it, at the same size and with the same alpha choice). Only the
// render system creates and deletes surfaces; it shares one surface among all
// requests for the same file by counting references.
class g_surface
{
public:
    g_surface();
    ~g_surface();

    bool createFromFile(const char* fileName, uint32_t colourKey, pf_device* device);
    bool createAsRenderTarget(int width, int height, pf_device* device, bool alpha);
    // Drops one reference; true once none is left and the surface is empty.
    bool destroy();

    void destroyDeviceObjects();
    bool recreateDeviceObjects(pf_device* device);

    void setAsTexture(const char* parameterName, g_effect* effect);
    void setAsRenderTarget(pf_device* device);

    const char* getFileName() const { return m_fileName.c_str(); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // The picture's own size in pixels as its file holds it, whatever the
    // texture was scaled to; a render target's is its size.
    int getImageWidth() const { return m_imageWidth; }
    int getImageHeight() const { return m_imageHeight; }
    bool isRenderTarget() const { return m_renderTarget; }
    uint32_t getColourKey() const { return m_colourKey; }
    int getReferences() const { return m_references; }
    pf_texture* getTexture() const { return m_texture; }

private:
    g_surface(const g_surface&) = delete;
    g_surface& operator=(const g_surface&) = delete;

    bool loadTexture(const char* fileName, uint32_t colourKey, int width, int height, pf_device* device);
    void releaseTexture();

    // A render target's texture is also what it draws into, so there is no
    // separate target object.
    pf_texture* m_texture;
    c_string m_fileName;
    bool m_renderTarget;
    int m_width;
    int m_height;
    int m_imageWidth;
    int m_imageHeight;
    uint32_t m_colourKey;
    int m_references;
    bool m_alpha;
    // The device the texture came from, to give it back.
    pf_device* m_device;
};
