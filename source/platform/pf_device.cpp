#include "platform/pf_device.h"

// Filled in as the device grows; every call fails cleanly meanwhile.
pf_device::pf_device()
    : m_window(nullptr), m_context(nullptr), m_backBuffer(nullptr), m_target(nullptr), m_bound{},
      m_feedbackCopy(nullptr), m_feedbackCopyValid(false), m_vertexArray(0), m_program(0),
      m_defaultPoolCount(0), m_maxTextureSize(0), m_nextTextureId(1), m_inScene(false),
      m_lossState(stateOk), m_forcedLostAnswers(0), m_forcedLoss(false), m_failPresent(pf_ok),
      m_failReset(pf_ok), m_failCreate(pf_ok), m_recording(false)
{
}
pf_device::~pf_device() {}
pf_result pf_device::create(pf_window*, const pf_presentParameters&) { return pf_errNotAvailable; }
void pf_device::destroy() {}
pf_result pf_device::testCooperativeLevel() { return pf_errNotAvailable; }
pf_result pf_device::present() { return pf_errNotAvailable; }
pf_result pf_device::reset(const pf_presentParameters&) { return pf_errNotAvailable; }
void pf_device::forceLoss(int) {}
void pf_device::endForcedLoss() {}
void pf_device::failNextPresent(pf_result) {}
void pf_device::failNextReset(pf_result) {}
void pf_device::failNextCreate(pf_result) {}
pf_result pf_device::createTexture(int, int, const uint8_t*, pf_texture**) { return pf_errNotAvailable; }
pf_result pf_device::createRenderTarget(int, int, bool, pf_texture**) { return pf_errNotAvailable; }
void pf_device::releaseTexture(pf_texture*) {}
pf_result pf_device::getBackBuffer(pf_texture**) { return pf_errNotAvailable; }
pf_result pf_device::readPixels(pf_texture*, std::vector<uint8_t>&) { return pf_errNotAvailable; }
pf_result pf_device::createVertexBuffer(int, bool, pf_vertexBuffer**) { return pf_errNotAvailable; }
pf_result pf_device::lockVertexBuffer(pf_vertexBuffer*, pf_vertex**) { return pf_errNotAvailable; }
pf_result pf_device::unlockVertexBuffer(pf_vertexBuffer*) { return pf_errNotAvailable; }
void pf_device::releaseVertexBuffer(pf_vertexBuffer*) {}
pf_result pf_device::createIndexBuffer(int, pf_indexBuffer**) { return pf_errNotAvailable; }
pf_result pf_device::lockIndexBuffer(pf_indexBuffer*, uint16_t**) { return pf_errNotAvailable; }
pf_result pf_device::unlockIndexBuffer(pf_indexBuffer*) { return pf_errNotAvailable; }
void pf_device::releaseIndexBuffer(pf_indexBuffer*) {}
pf_result pf_device::setRenderTarget(pf_texture*) { return pf_errNotAvailable; }
pf_result pf_device::clear(bool, uint32_t) { return pf_errNotAvailable; }
pf_result pf_device::beginScene() { return pf_errNotAvailable; }
pf_result pf_device::endScene() { return pf_errNotAvailable; }
void pf_device::applyRenderStates(const pf_renderStates&) {}
void pf_device::useProgram(unsigned) {}
void pf_device::beginPass() {}
void pf_device::bindTexture(int, pf_texture*, const pf_samplerStates&) {}
pf_result pf_device::drawIndexed(pf_vertexBuffer*, pf_indexBuffer*, int, int, int, int, int) { return pf_errNotAvailable; }
void pf_device::startRecording() { m_recording = true; }
void pf_device::stopRecording() { m_recording = false; }
void pf_device::record(const std::string& line) { if (m_recording) m_recorded.push_back(line); }
std::string pf_device::describeTexture(const pf_texture*) { return "tex"; }
int pf_textureWidth(const pf_texture*) { return 0; }
int pf_textureHeight(const pf_texture*) { return 0; }
bool pf_textureIsRenderTarget(const pf_texture*) { return false; }
bool pf_textureHasAlpha(const pf_texture*) { return false; }
unsigned pf_textureId(const pf_texture*) { return 0; }
pf_result pf_queryPixelShaderVersion(int& major, int& minor) { major = 2; minor = 0; return pf_ok; }
