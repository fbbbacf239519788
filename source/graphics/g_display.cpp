/*
 * Owns the window, the Direct3D device and the render system, pumps messages and recovers a lost
 * device. create builds these in order, and a failure leaves what was made to destroy, which works
 * backwards and frees what it finds. Each present handles at most one message before it shows the
 * picture; when that fails, resetDevice destroys the device objects, resets the device and
 * recreates them. A false present means quit, while a failed reset still returns true so that the
 * next call can try again.
 */
#include "graphics/g_display.h"

#include "core/c_config.h"
#include "core/c_factory.h"
#include "core/c_logger.h"
#include "core/c_resultText.h"
#include "graphics/g_dialogs.h"
#include "platform/pf_window.h"

namespace
{
const char* const windowClassName = "qhtr517";
const char* const iconFile = "base/icon.tga";
const c_factoryTexts windowTexts = {nullptr, nullptr, "Creating window.",
                                    "Invalid window handle returned from CreateWindowExA."};

// The quit message posted here is the one that present and resetDevice look for and turn into
// their quit results.
void quitOnClose(pf_window*, pf_messageType type)
{
    if (type == pf_msgClose || type == pf_msgDestroy)
        pf_postQuitMessage();
}
} // namespace

g_display::g_display()
    : m_title("Default Title"), m_windowed(false), m_width(backBufferWidth), m_height(backBufferHeight),
      m_bitsPerPixel(0), m_window(nullptr), m_instance(nullptr), m_graphicsCreated(false), m_device(nullptr),
      m_classRegistered(false), m_windowWidth(backBufferWidth), m_windowHeight(backBufferHeight),
      m_backgroundHandler(nullptr), m_windowProcedure(&quitOnClose)
{
}

g_display::~g_display() {}

// Finds the outer size whose client area is width by height and centres it, using 0 on an axis
// where it does not fit. For 1024 by 768 with a client area of 1008 by 729, the outer size is 2 *
// 1024 - 1008 = 1040 by 2 * 768 - 729 = 807; on a 1920 by 1080 screen it stands at 440, 136.
void g_display::computePlacement(int width, int height, int screenWidth, int screenHeight, int clientWidth,
                                 int clientHeight, int& x, int& y, int& outerWidth, int& outerHeight)
{
    // The frame is what the outer size adds to the client area.
    outerWidth = 2 * width - clientWidth;
    outerHeight = 2 * height - clientHeight;
    x = outerWidth < screenWidth ? (screenWidth - outerWidth) / 2 : 0;
    y = outerHeight < screenHeight ? (screenHeight - outerHeight) / 2 : 0;
}

void g_display::fillPresentParameters()
{
    // Starts from fresh defaults, so nothing of an earlier fill remains. Creation and reset both
    // come through here and so take size and mode from the same members.
    m_presentParameters = pf_presentParameters();
    m_presentParameters.backBufferWidth = m_width;
    m_presentParameters.backBufferHeight = m_height;
    m_presentParameters.windowed = m_windowed;
    // Read at every fill, so a change counts from the next reset.
    m_presentParameters.vsync = getConfigBool("vsyncOn");
}

bool g_display::create(const char* title, bool windowed, int width, int height, int bitsPerPixel, void* instance)
{
    m_title = title ? title : "";
    m_windowed = windowed;
    // The world and the interface are drawn at the back buffer's size; the
    // window takes the size asked for and present scales into it.
    m_width = backBufferWidth;
    m_height = backBufferHeight;
    m_windowWidth = width;
    m_windowHeight = height;
    m_bitsPerPixel = bitsPerPixel;
    m_instance = instance;
    m_graphicsCreated = false;

    LOG_DEBUG("Defining a window class.");
    if (!pf_registerWindowClass(windowClassName, m_windowProcedure, iconFile))
    {
        LOG_ERROR("Failed to register window class.");
        return false;
    }
    // Set only after success, so destroy does not unregister a class that was never registered.
    m_classRegistered = true;

    if (windowed)
        LOG_DEBUG("Windowed mode.");
    else
        LOG_DEBUG("Fullscreen mode.");
    m_window = c_makeOwned<pf_window>(windowTexts, C_LOG_SITE, [&](pf_window& made) {
        return made.create(windowClassName, m_title.c_str(), !windowed, width, height);
    });
    if (!m_window)
        return false;

    if (windowed)
    {
        LOG_DEBUG("Resizing window so client area matches desired viewport size.");
        int screenWidth, screenHeight, outerWidth, outerHeight, clientWidth, clientHeight;
        m_window->getScreenSize(screenWidth, screenHeight);
        m_window->getOuterSize(outerWidth, outerHeight);
        m_window->getClientSize(clientWidth, clientHeight);
        // The client area a window of outer size width by height would have.
        int frameWidth = outerWidth - clientWidth;
        int frameHeight = outerHeight - clientHeight;
        int x, y;
        // The frame is measured as outer minus client size, so computePlacement arrives at width +
        // frameWidth even if the window did not get the size asked for.
        computePlacement(width, height, screenWidth, screenHeight, width - frameWidth, height - frameHeight, x, y,
                         outerWidth, outerHeight);
        m_window->setOuterPlacement(x, y, outerWidth, outerHeight);
    }

    // Done before the graphics steps, so dialogs have an owner window even when one of those steps
    // fails.
    g_setGlobalDialogDisplay(this);

    LOG_DEBUG("Creating Direct3D object.");
    if (pf_failed(pf_loadGraphicsLibrary()))
    {
        LOG_ERROR("Invalid IDirect3D9 object returned from Direct3DCreate9.");
        return false;
    }
    m_graphicsCreated = true;

    LOG_DEBUG("Creating Direct3D device.");
    fillPresentParameters();
    // A device that failed to create stays held until destroy.
    m_device = std::make_unique<pf_device>();
    if (d3dFailed(m_device->create(m_window.get(), m_presentParameters)))
    {
        LOG_ERROR("Failed to create Direct3D device.");
        return false;
    }

    LOG_DEBUG("Creating render manager.");
    if (!m_renderSystem.setup(m_device.get()))
    {
        LOG_ERROR("Failed to create render system.");
        return false;
    }
    return true;
}

// Goes in the reverse order of create, because the render system uses the device and the device
// was created on the window. The tests on each part let it run after a create that stopped half
// way.
void g_display::destroy()
{
    LOG_DEBUG("Shutting down render manager.");
    m_renderSystem.shutdown();

    LOG_DEBUG("Freeing Direct3D device.");
    if (m_device)
    {
        m_device->destroy();
        m_device.reset();
    }

    LOG_DEBUG("Freeing main Direct3D object.");
    if (m_graphicsCreated)
    {
        pf_unloadGraphicsLibrary();
        m_graphicsCreated = false;
    }

    LOG_DEBUG("Destroying window.");
    if (m_window)
    {
        m_window->destroy();
        m_window.reset();
    }
    // Dialogs must not look for a window that is gone.
    if (g_getGlobalDialogDisplay() == this)
        g_setGlobalDialogDisplay(nullptr);

    LOG_DEBUG("Unregistering window class.");
    if (m_classRegistered)
    {
        pf_unregisterWindowClass(windowClassName);
        m_classRegistered = false;
    }
}

bool g_display::present()
{
    // One message is taken per call, so five waiting messages need five calls. This comes before
    // the device test, so messages are still handled while there is no device.
    pf_message message;
    if (pf_peekMessage(message))
    {
        if (message.type == pf_msgQuit)
        {
            LOG_DEBUG("Quit message received. Quitting from main game loop.");
            return false;
        }
        pf_dispatchMessage(message);
    }

    // Resuming is the window procedure's job, on activation.
    if (m_window && !m_window->isForeground() && m_backgroundHandler)
        m_backgroundHandler();

    if (!m_device || !m_device->exists())
        return true;
    // Device objects still missing after a failed rebuild count as a failed
    // present, so the rebuild is tried again.
    if (m_renderSystem.canDraw() && !pf_failed(m_device->present()))
        return true;

    LOG_DEBUG("Failed to present device. Resetting");
    switch (resetDevice())
    {
    case resetDone:
        return true;
    case resetQuit:
        return false;
    case resetFailed:
        break;
    }
    LOG_WARNING("Failed to reset device.");
    return true;
}

bool g_display::reset()
{
    return resetDevice() == resetDone;
}

g_display::resetResult g_display::resetDevice()
{
    LOG_DEBUG("Waiting for the device to be reset");
    if (!m_device || !m_device->exists())
        return resetFailed;
    // In Direct3D 9 a lost device cannot be reset until it reports that it is ready. The loop
    // waits for that and keeps handling messages, so a quit can end the wait.
    pf_result level = m_device->testCooperativeLevel();
    while (level == pf_errDeviceLost)
    {
        pf_message message;
        if (pf_peekMessage(message))
        {
            if (message.type == pf_msgQuit)
            {
                LOG_DEBUG("Quit message received. Quitting from reset operation and program.");
                return resetQuit;
            }
            pf_dispatchMessage(message);
        }
        level = m_device->testCooperativeLevel();
    }
    // A working device whose objects a failed rebuild left missing is reset
    // again, so the game does not stay without them.
    bool rebuildPending = level == pf_ok && !m_renderSystem.canDraw();
    // Besides errors, this catches a working device whose objects are all in place: there is
    // nothing to reset, and the result is resetFailed as well.
    if (level != pf_errDeviceNotReset && !rebuildPending)
        return resetFailed;

    // Direct3D 9 refuses a reset while resources in its default pool exist, so the objects must go
    // first. If the reset then fails they stay missing, and a later present tries the rebuild
    // again.
    LOG_DEBUG("Destroying device objects.");
    m_renderSystem.destroyDeviceObjects();

    LOG_DEBUG("Resetting device.");
    fillPresentParameters();
    if (d3dFailed(m_device->reset(m_presentParameters)))
        return resetFailed;

    LOG_DEBUG("Recreating device objects.");
    return m_renderSystem.recreateDeviceObjects() ? resetDone : resetFailed;
}

void g_display::show(bool show)
{
    if (show)
    {
        LOG_DEBUG("Making this window the focus.");
        if (m_window)
        {
            // Shown first, since a hidden window cannot take the focus.
            m_window->show();
            m_window->raise();
            m_window->focus();
        }
    }
    else
    {
        LOG_DEBUG("Hiding this window.");
        if (m_window)
            m_window->hide();
    }
}

// The title is kept even without a window, but create replaces it with the one it is given. Null
// counts as an empty title.
void g_display::setTitle(const char* text)
{
    m_title = text ? text : "";
    if (m_window)
        m_window->setTitle(m_title.c_str());
}

void g_display::clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a, bool clearTarget)
{
    if (!m_device || !m_device->exists())
        return;
    // The casts come before the shifts, as 255 << 24 does not fit a 32-bit signed int. Red 255,
    // green 200, blue 150 and alpha 255 give 0xFFFFC896.
    uint32_t argb = ((uint32_t)a << 24) | ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
    m_device->clear(clearTarget, argb);
}

void g_display::showCursor(bool show)
{
    pf_showCursor(show);
}
