#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pf_result.h"

class pf_window;

// Result codes of the graphics layer (pf_result.h), so d3dFailed names them.
typedef long pf_result;
const pf_result pf_ok = pf_gfxOk;
const pf_result pf_errNotFound = pf_gfxNotFound;
const pf_result pf_errDeviceLost = pf_gfxDeviceLost;
const pf_result pf_errDeviceNotReset = pf_gfxDeviceNotReset;
const pf_result pf_errNotAvailable = pf_gfxNotAvailable;
const pf_result pf_errInvalidCall = pf_gfxInvalidCall;
const pf_result pf_errOutOfVideoMemory = pf_gfxOutOfVideoMemory;
const pf_result pf_errDriverInternalError = pf_gfxDriverInternalError;
const pf_result pf_errNotImplemented = pf_gfxNotImplemented;
const pf_result pf_errFail = pf_gfxFail;
const pf_result pf_errOutOfMemory = pf_gfxOutOfMemory;
const pf_result pf_errInvalidArg = pf_gfxInvalidArg;

inline bool pf_failed(pf_result result) { return result < 0; }

// One vertex as every mesh and text quad sends it: 24 bytes, position
// (z is always 0), colour as 32-bit ARGB (alpha in the top byte, so the
// bytes in memory are B, G, R, A) and one texture coordinate pair.
struct pf_vertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(pf_vertex) == 24, "device vertex is 24 bytes");

// A texture: a loaded image (survives a reset) or a render target
// (released before a reset, rebuilt after). Texture coordinate (0,0) is the
// top-left texel of both kinds. Opaque outside the device.
struct pf_texture;
struct pf_vertexBuffer;
struct pf_indexBuffer;

int pf_textureWidth(const pf_texture* texture);
int pf_textureHeight(const pf_texture* texture);
bool pf_textureIsRenderTarget(const pf_texture* texture);
bool pf_textureHasAlpha(const pf_texture* texture);
// Number shown in draw recordings ("tex3"); the back buffer is 0.
unsigned pf_textureId(const pf_texture* texture);

// What the display asks of the device; filled anew for every reset.
struct pf_presentParameters
{
    int backBufferWidth = 800;
    int backBufferHeight = 600;
    bool windowed = true;
    bool vsync = false;
};

enum pf_blendFactor
{
    pf_blendZero, pf_blendOne,
    pf_blendSrcColour, pf_blendInvSrcColour,
    pf_blendSrcAlpha, pf_blendInvSrcAlpha,
    pf_blendDestAlpha, pf_blendInvDestAlpha,
    pf_blendDestColour, pf_blendInvDestColour
};
enum pf_blendOp { pf_blendAdd, pf_blendSubtract, pf_blendRevSubtract, pf_blendMin, pf_blendMax };
enum pf_filter { pf_filterLinear, pf_filterPoint };
enum pf_address { pf_addressClamp, pf_addressWrap, pf_addressMirror };

// Render states a pass sets when it begins.
struct pf_renderStates
{
    bool blend = false;
    pf_blendFactor srcBlend = pf_blendOne;
    pf_blendFactor destBlend = pf_blendZero;
    pf_blendOp blendOp = pf_blendAdd;
    bool depthTest = false;
    bool depthWrite = false;
};

struct pf_samplerStates
{
    pf_filter filter = pf_filterLinear;
    pf_address address = pf_addressClamp;
};

// Texture units an effect may bind ("texture0" to "texture2" and a spare).
const int pf_maxTextureUnits = 4;

// The OpenGL 3.3 core device drawing into the window. All drawing goes to a
// persistent back buffer of backBufferWidth by backBufferHeight (a
// framebuffer object) or to a render target; present copies the back
// buffer into the window, scaled to fit and keeping its aspect, and keeps
// its contents (effects may blend onto the previous frame).
//
// Device loss is modelled: a full-screen window that is minimised or loses
// focus makes the device lost; when it is back the device reports not
// reset until reset succeeds. Reset fails with pf_errInvalidCall while any
// render target, vertex or index buffer or back-buffer reference is still
// alive, so its owners must release them first and rebuild them after.
// Tests force a loss and make calls fail through their seams
// (pf_testSeams.h).
class pf_device
{
public:
    pf_device();
    ~pf_device();

    // Makes the OpenGL context on the window and the back buffer.
    pf_result create(pf_window* window, const pf_presentParameters& parameters);
    void destroy();
    bool exists() const { return m_context != nullptr; }
    pf_window* getWindow() const { return m_window; }

    // pf_ok, pf_errDeviceLost or pf_errDeviceNotReset.
    pf_result testCooperativeLevel();
    // Fails with pf_errDeviceLost while lost or not reset.
    pf_result present();
    pf_result reset(const pf_presentParameters& parameters);
    const pf_presentParameters& getParameters() const { return m_parameters; }

    // Objects a reset would refuse to survive (render targets, buffers,
    // back-buffer references).
    int getDefaultPoolCount() const { return m_defaultPoolCount; }

    // Textures. Pixels are RGBA8 rows from the top; mipmaps are made.
    pf_result createTexture(int width, int height, const uint8_t* rgbaPixels, pf_texture** texture);
    // An empty render target; alpha false keeps alpha at 1 when drawn.
    pf_result createRenderTarget(int width, int height, bool alpha, pf_texture** texture);
    // Drops one reference (render targets and loaded textures have one, the
    // back buffer one per getBackBuffer).
    void releaseTexture(pf_texture* texture);
    // The back buffer as a render target, with a reference to release.
    pf_result getBackBuffer(pf_texture** texture);
    // Reads a texture's level 0 (or the back buffer) as RGBA8 rows from the top.
    pf_result readPixels(pf_texture* texture, std::vector<uint8_t>& rgbaPixels);
    int getMaxTextureSize() const { return m_maxTextureSize; }
    // The live texture with this id, or null once it was released; lets
    // holders of a texture find out that it is gone.
    pf_texture* findTexture(unsigned id) const;

    // Vertex and index buffers (counts of vertices and 16-bit indices).
    pf_result createVertexBuffer(int vertexCount, bool dynamic, pf_vertexBuffer** buffer);
    pf_result lockVertexBuffer(pf_vertexBuffer* buffer, pf_vertex** data);
    pf_result unlockVertexBuffer(pf_vertexBuffer* buffer);
    void releaseVertexBuffer(pf_vertexBuffer* buffer);
    pf_result createIndexBuffer(int indexCount, pf_indexBuffer** buffer);
    pf_result lockIndexBuffer(pf_indexBuffer* buffer, uint16_t** data);
    pf_result unlockIndexBuffer(pf_indexBuffer* buffer);
    void releaseIndexBuffer(pf_indexBuffer* buffer);

    // Render target 0: a render target texture or the back buffer.
    pf_result setRenderTarget(pf_texture* target);
    pf_texture* getRenderTarget() const { return m_target; }
    // Clears the depth buffer to 1 and, when clearTarget, the target to the
    // ARGB colour.
    pf_result clear(bool clearTarget, uint32_t argb);
    pf_result beginScene();
    pf_result endScene();
    bool inScene() const { return m_inScene; }

    // Used by effects when a pass begins and while it runs.
    void applyRenderStates(const pf_renderStates& states);
    void useProgram(unsigned program);
    void beginPass();
    void bindTexture(int unit, pf_texture* texture, const pf_samplerStates& sampler);

    // Draws an indexed triangle list with the current pass: primitiveCount
    // triangles from index startIndex, indices relative to baseVertex.
    pf_result drawIndexed(pf_vertexBuffer* vertices, pf_indexBuffer* indices, int baseVertex,
                          int minIndex, int vertexCount, int startIndex, int primitiveCount);
    // Draws a triangle list of primitiveCount triangles (three vertices each)
    // straight from memory with the current pass. The caller keeps nothing
    // on the device, so there is nothing to release when it is lost.
    pf_result drawUserTriangles(const pf_vertex* vertices, int primitiveCount);

    // How draw recordings name a texture (pf_deviceRecording.h): "back" for
    // the back buffer, else "tex<id>".
    static std::string describeTexture(const pf_texture* texture);

private:
    pf_device(const pf_device&) = delete;
    pf_device& operator=(const pf_device&) = delete;

    pf_result makeBackBuffer();
    void freeBackBuffer();
    void bindTarget(pf_texture* target);
    void bindTexturesForDraw();
    void presentToWindow();
    pf_result checkLoss();

    pf_window* m_window;
    void* m_context;
    pf_presentParameters m_parameters;
    pf_texture* m_backBuffer;
    pf_texture* m_target;
    pf_texture* m_bound[pf_maxTextureUnits];
    unsigned m_samplers[pf_maxTextureUnits];
    pf_texture* m_feedbackCopy;
    bool m_feedbackCopyValid;
    unsigned m_vertexArray;
    unsigned m_userVertices;  // the device's own buffer for drawUserTriangles
    unsigned m_program;
    int m_defaultPoolCount;
    int m_maxTextureSize;
    unsigned m_nextTextureId;
    std::unordered_map<unsigned, pf_texture*> m_live;
    bool m_inScene;

    enum lossState { stateOk, stateLost, stateNotReset };
    lossState m_lossState;
};

// The OpenGL library the device is made with; loaded once before the first
// device and unloaded after the last.
pf_result pf_loadGraphicsLibrary();
void pf_unloadGraphicsLibrary();
