#include "graphics/g_display.h"

g_display::g_display()
    : m_title("Default Title"), m_windowed(false), m_width(800), m_height(600), m_bitsPerPixel(0),
      m_window(nullptr), m_instance(nullptr), m_graphicsCreated(false), m_device(nullptr),
      m_classRegistered(false)
{
}
g_display::~g_display() {}
bool g_display::create(const char*, bool, int, int, int, void*) { return false; }
void g_display::destroy() {}
bool g_display::present() { return false; }
bool g_display::reset() { return false; }
void g_display::show(bool) {}
void g_display::setTitle(const char* text) { m_title = text; }
void g_display::clear(unsigned char, unsigned char, unsigned char, unsigned char, bool) {}
void g_display::showCursor(bool) {}
void g_display::computePlacement(int, int, int, int, int, int, int& x, int& y, int& w, int& h) { x = y = w = h = 0; }
