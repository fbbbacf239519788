#include "platform/pf_effect.h"

pf_effect::pf_effect() : m_device(nullptr), m_begun(false), m_activePass(nullptr) {}
pf_effect::~pf_effect() {}
pf_result pf_effect::createFromFile(pf_device*, const char*, std::string&) { return pf_errNotAvailable; }
pf_result pf_effect::createFromText(pf_device*, const char*, const std::string&, std::string&) { return pf_errNotAvailable; }
void pf_effect::release() {}
pf_result pf_effect::begin(const char*) { return pf_errNotAvailable; }
pf_result pf_effect::beginPass(int) { return pf_errNotAvailable; }
void pf_effect::endPass() {}
void pf_effect::end() {}
pf_result pf_effect::setFloat(const char*, float) { return pf_errNotFound; }
pf_result pf_effect::setFloatArray(const char*, const float*, int) { return pf_errNotFound; }
pf_result pf_effect::setTexture(const char*, pf_texture*) { return pf_errNotFound; }
float pf_effect::getFloat(const char*) const { return 0.0f; }
void pf_effect::onLostDevice() {}
pf_result pf_effect::onResetDevice() { return pf_ok; }
int pf_effect::getPassCount() const { return 0; }
bool pf_effect::hasPass(int) const { return false; }
