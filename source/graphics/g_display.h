#pragma once

#include <memory>

#include "core/c_string.h"
#include "graphics/g_renderSystem.h"
#include "platform/pf_device.h"
#include "platform/pf_window.h"

class pf_window;

// The game's one window, its OpenGL device and the render system. Drawing
// happens at width by height (the back buffer); present scales it into the
// window keeping its aspect.
class g_display
{
public:
    // Every picture is drawn at this size, whatever the window's size.
    static const int backBufferWidth = 800;
    static const int backBufferHeight = 600;

    g_display();
    ~g_display();

    // The instance handle has no meaning here and is only kept.
    bool create(const char* title, bool windowed, int width, int height, int bitsPerPixel, void* instance);
    void destroy();
    bool present();
    bool reset();

    void show(bool show);
    void setTitle(const char* text);
    void clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a, bool clearTarget);
    void showCursor(bool show);

    void* getInstance() const { return m_instance; }
    pf_window* getWindow() const { return m_window.get(); }
    bool isFullscreen() const { return !m_windowed; }
    g_renderSystem* getRenderSystem() { return &m_renderSystem; }
    // The back buffer's size: effect parameters and layouts use it.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // The size asked for the window's client area at create.
    int getWindowWidth() const { return m_windowWidth; }
    int getWindowHeight() const { return m_windowHeight; }
    // The device, for tests and tools that read pixels back.
    pf_device* getDevice() const { return m_device.get(); }
    // Called by present whenever the window is not in front; the application
    // above pauses the game there (none: nothing is paused).
    void setBackgroundHandler(void (*handler)()) { m_backgroundHandler = handler; }
    // The window procedure of the window made by the next create; the
    // application above installs its own. Without one, closing or destroying
    // the window posts the quit message.
    void setWindowProcedure(pf_windowProc procedure) { m_windowProcedure = procedure; }

    // Window placement for a client area of width by height: the outer size
    // adds the frame (outer = 2 * client - measured client), centred on the
    // screen, or at 0 on an axis where it does not fit.
    static void computePlacement(int width, int height, int screenWidth, int screenHeight,
                                 int clientWidth, int clientHeight,
                                 int& x, int& y, int& outerWidth, int& outerHeight);

private:
    g_display(const g_display&) = delete;
    g_display& operator=(const g_display&) = delete;

    // How a reset ended: the quit message during the wait is its own outcome.
    enum resetResult { resetFailed, resetDone, resetQuit };
    resetResult resetDevice();
    void fillPresentParameters();

    c_string m_title;
    bool m_windowed;
    int m_width;
    int m_height;
    int m_bitsPerPixel;
    std::unique_ptr<pf_window> m_window;
    void* m_instance;
    bool m_graphicsCreated;
    std::unique_ptr<pf_device> m_device;
    pf_presentParameters m_presentParameters;
    g_renderSystem m_renderSystem;
    bool m_classRegistered;
    int m_windowWidth;
    int m_windowHeight;
    void (*m_backgroundHandler)();
    pf_windowProc m_windowProcedure;
};
