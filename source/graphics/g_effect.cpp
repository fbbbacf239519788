#include "graphics/g_effect.h"

g_effect::g_effect() : m_effect(nullptr), m_passActive(false) {}
bool g_effect::create(const char*, pf_device*) { return false; }
void g_effect::begin() {}
void g_effect::setPass(int) {}
void g_effect::end() {}
void g_effect::setFloat(const char*, float) {}
void g_effect::setFloatArray(const char*, const float*, int) {}
void g_effect::setTexture(const char*, pf_texture*) {}
void g_effect::destroyDeviceObjects() {}
bool g_effect::recreateDeviceObjects() { return true; }
void g_effect::destroy() {}
