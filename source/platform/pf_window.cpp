/*
 * Turns SDL's events into a small queue of window messages and wraps the SDL window they concern.
 * pf_peekMessage polls SDL, passes input events straight to the input handler, queues close and
 * focus changes, and hands out one message per call; pf_dispatchMessage then finds the window's
 * class by name and calls its procedure. Classes, live windows and the queue are shared by all the
 * functions here and have no lock. A class must be registered before a window of it is created,
 * and destroying a window also takes its messages out of the queue.
 */
#include "platform/pf_window.h"
#include "platform/pf_termination.h"
#include "platform/pf_video.h"

#include "platform/pf_image.h"
#include "platform/pf_inputEvents.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace
{
// While this is null, input events are read from SDL and dropped.
pf_inputEventHandler inputEventHandler = nullptr;

// Unregistering clears the flag but keeps the slot with its name, so lookups must test registered
// as well as the name.
struct windowClass
{
    std::string name;
    pf_windowProc proc = nullptr;
    std::string iconFile;
    bool registered = false;
};

// Never destroyed: a window (or a display holding one) that is destroyed
// during exit, after these would have been, still finds its class list and
// its queue, which its procedure may post the quit message into.
std::vector<windowClass>& classes()
{
    static std::vector<windowClass>* list = new std::vector<windowClass>;
    return *list;
}

// Live windows in order of creation, not owned. create adds a window once nothing can fail any
// more, and destroy takes it out.
std::vector<pf_window*>& windows()
{
    static std::vector<pf_window*>* list = new std::vector<pf_window*>;
    return *list;
}

std::deque<pf_message>& queue()
{
    static std::deque<pf_message>* messages = new std::deque<pf_message>;
    return *messages;
}

// Skips unregistered slots. If "A" in slot 0 is unregistered and registered again, it gets slot 1,
// and a window made with slot 0 is then served by the procedure in slot 1, because dispatch
// searches by name.
int findClass(const char* name)
{
    std::vector<windowClass>& list = classes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].registered && list[i].name == name)
            return (int)i;
    return -1;
}

int cursorCounter = 0;

// Starts video only when it is not running yet, so further windows do not raise SDL's count of
// starts.
bool videoReady()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    return pf_startVideo();
}

bool isInputEvent(Uint32 type)
{
    switch (type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

// Keeps a window to one waiting close: a second click on the close box before the first message is
// taken adds nothing.
bool closePending(pf_window* window)
{
    for (const pf_message& m : queue())
        if (m.window == window && m.type == pf_msgClose)
            return true;
    return false;
}

void translateEvent(const SDL_Event& event)
{
    if (isInputEvent(event.type))
    {
        if (inputEventHandler)
            inputEventHandler(event);
        return;
    }
    if (event.type == SDL_QUIT)
    {
        // A termination request (or the last window closing): close our
        // window the way its close box would, so the game shuts down cleanly.
        if (!windows().empty())
        {
            pf_window* window = windows().front();
            if (!closePending(window))
                pf_postMessage(window, pf_msgClose);
        }
        else
        {
            // With no window there is no procedure to answer a close, so the quit message is
            // posted directly.
            pf_postQuitMessage();
        }
        return;
    }
    if (event.type != SDL_WINDOWEVENT)
        return;
    // A destroyed window is no longer in the list, so late SDL events for it end here.
    pf_window* window = pf_window::fromSdlWindowId(event.window.windowID);
    if (!window)
        return;
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        if (!closePending(window))
            pf_postMessage(window, pf_msgClose);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        pf_postMessage(window, pf_msgActivate);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        pf_postMessage(window, pf_msgDeactivate);
        break;
    default:
        break;
    }
}

// Example: a 640 by 480 picture in a 1920 by 1080 area. 1920 * 480 = 921600 is more than 1080 *
// 640 = 691200, so the height is filled, the width becomes 1080 * 640 / 480 = 1440, and x is (1920
// - 1440) / 2 = 240. The products are 64-bit so that large sizes cannot overflow an int.
void fitRect(int areaWidth, int areaHeight, int width, int height, int& x, int& y, int& w, int& h)
{
    // Without a usable picture size, such as before setBackBufferSize, the whole area is the
    // answer; this also keeps zero out of the divisions below.
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
    {
        x = y = 0;
        w = areaWidth;
        h = areaHeight;
        return;
    }
    // Largest width by height picture that fits, centred (letterboxed).
    if ((long long)areaWidth * height <= (long long)areaHeight * width)
    {
        // The area is no wider in proportion than the picture, so the bars go above and below: 640
        // by 480 in 800 by 800 gives 800 by 600 with y at 100.
        w = areaWidth;
        h = (int)((long long)areaWidth * height / width);
    }
    else
    {
        h = areaHeight;
        w = (int)((long long)areaHeight * width / height);
    }
    x = (areaWidth - w) / 2;
    y = (areaHeight - h) / 2;
}
} // namespace

bool pf_registerWindowClass(const char* className, pf_windowProc proc, const char* iconFile)
{
    if (!className || !proc || findClass(className) >= 0)
        return false;
    windowClass c;
    c.name = className;
    c.proc = proc;
    c.iconFile = iconFile ? iconFile : "";
    c.registered = true;
    // Indices stay valid for windows made earlier, so slots are never reused.
    classes().push_back(c);
    return true;
}

bool pf_unregisterWindowClass(const char* className)
{
    if (!className)
        return false;
    int index = findClass(className);
    if (index < 0)
        return false;
    // Windows of this class keep a valid index and name, but findClass no longer matches, so their
    // messages go to pf_defaultWindowProc unless the name is registered again.
    classes()[index].registered = false;
    return true;
}

bool pf_peekMessage(pf_message& message)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            translateEvent(event);
    }
    // Our own termination handler in place of SDL's: the same clean close.
    static bool terminationSeen = false;
    // The request flag stays set for good. Without this latch each call would post another close
    // as soon as the previous one had left the queue.
    if (pf_terminationRequested() && !terminationSeen)
    {
        terminationSeen = true;
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        // Translated directly instead of through SDL's own queue, so it also works while video is
        // not running.
        translateEvent(quit);
    }
    if (queue().empty())
        return false;
    message = queue().front();
    queue().pop_front();
    return true;
}

void pf_dispatchMessage(const pf_message& message)
{
    if (!message.window || message.type == pf_msgQuit)
        return;
    // The class is looked up afresh for each message; a window without a registered class still
    // gets the default handling.
    const char* name = message.window->getClassName();
    int index = name ? findClass(name) : -1;
    if (index >= 0)
        classes()[index].proc(message.window, message.type);
    else
        pf_defaultWindowProc(message.window, message.type);
}

// Adds without checking for duplicates; callers that want a single close ask closePending first.
void pf_postMessage(pf_window* window, pf_messageType type)
{
    pf_message m;
    m.window = window;
    m.type = type;
    queue().push_back(m);
}

void pf_postQuitMessage()
{
    // The null window keeps this message out of destroy's clean-up, so a quit posted by a
    // procedure answering pf_msgDestroy survives.
    pf_postMessage(nullptr, pf_msgQuit);
}

void pf_defaultWindowProc(pf_window* window, pf_messageType type)
{
    if (type == pf_msgClose && window)
        window->destroy();
}

void pf_clearMessages()
{
    queue().clear();
}

int pf_showCursor(bool show)
{
    // Calls must balance: two hides from 0 give -2, and a single show then gives -1, which is
    // still hidden. While video is not running only the count moves.
    cursorCounter += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCounter;
}

const char* pf_lastError()
{
    // create reports its own refusals through SDL_SetError, so they come out here too.
    return SDL_GetError();
}

pf_window::pf_window()
    : m_window(nullptr), m_destroyed(false), m_windowId(0), m_classIndex(-1), m_fullscreen(false), m_backBufferWidth(0),
      m_backBufferHeight(0)
{
}

pf_window::~pf_window()
{
    // Does nothing if the window was destroyed earlier, so the procedure hears pf_msgDestroy once.
    // The SDL window is freed last, after the procedure has run.
    destroy();
    if (m_window)
        SDL_DestroyWindow(m_window);
}

bool pf_window::create(const char* className, const char* title, bool fullscreen, int width, int height)
{
    // m_window stays set after destroy, so one object serves for one window and a later create is
    // refused.
    if (m_window)
    {
        SDL_SetError("The window exists already.");
        return false;
    }
    int index = className ? findClass(className) : -1;
    if (index < 0)
    {
        SDL_SetError("Window class not registered.");
        return false;
    }
    if (width <= 0 || height <= 0)
    {
        SDL_SetError("Window size must be positive.");
        return false;
    }
    if (!videoReady())
        return false;

    // SDL reads these attributes when it creates the window, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Drawing goes to our own framebuffer objects; the window's buffer only
    // receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullscreen)
    {
        // Made at the display's size from the start, so it covers the
        // display even where no window manager honours the request.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        SDL_DisplayMode mode;
        // If the display's mode cannot be read, the caller's width and height stay in use.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        {
            width = mode.w;
            height = mode.h;
        }
    }
    m_window = SDL_CreateWindow(title ? title : "", 0, 0, width, height, flags);
    if (!m_window)
        return false;
    m_windowId = SDL_GetWindowID(m_window);
    m_classIndex = index;
    m_fullscreen = fullscreen;

    const std::string& icon = classes()[index].iconFile;
    if (!icon.empty())
    {
        // A missing or broken icon only leaves the system's default.
        pf_image image;
        std::string error;
        if (pf_loadImage(icon.c_str(), 0, 0, 0, image, error))
        {
            // The surface borrows the image's pixels, four bytes each, so image must outlive it.
            // SDL_SetWindowIcon takes its own copy, which lets the surface be freed right after.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                                      32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface)
            {
                SDL_SetWindowIcon(m_window, surface);
                SDL_FreeSurface(surface);
            }
        }
    }
    windows().push_back(this);
    return true;
}

void pf_window::destroy()
{
    if (!exists())
        return;
    // Like a system window, the procedure hears of the destruction while
    // the window still exists.
    pf_message m;
    // Dispatched at once, not queued, since the queue is cleared of this window just below. It
    // must come before m_classIndex is reset, or the procedure could not be found.
    m.window = this;
    m.type = pf_msgDestroy;
    pf_dispatchMessage(m);

    // Done after the procedure has run, so messages it posted to this window go as well. One left
    // behind would carry a pointer to a window that may be deleted by the time it is dispatched.
    std::deque<pf_message>& q = queue();
    for (auto it = q.begin(); it != q.end();)
        it = it->window == this ? q.erase(it) : it + 1;
    std::vector<pf_window*>& list = windows();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == this)
        {
            list.erase(it);
            break;
        }
    SDL_HideWindow(m_window);
    // From here exists() is false, so show, setTitle and a second destroy do nothing, while the
    // size queries that test m_window still work on the hidden window.
    m_destroyed = true;
    m_windowId = 0;
    m_classIndex = -1;
}

void pf_window::show()
{
    if (exists())
        SDL_ShowWindow(m_window);
}

void pf_window::hide()
{
    if (exists())
        SDL_HideWindow(m_window);
}

void pf_window::raise()
{
    if (exists())
        SDL_RaiseWindow(m_window);
}

void pf_window::focus()
{
    // SDL_RaiseWindow also asks for the input focus.
    if (exists())
        SDL_RaiseWindow(m_window);
}

bool pf_window::isVisible() const
{
    return exists() && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}

bool pf_window::isMinimised() const
{
    return exists() && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void pf_window::setTitle(const char* title)
{
    if (exists())
        SDL_SetWindowTitle(m_window, title ? title : "");
}

void pf_window::getScreenSize(int& width, int& height) const
{
    width = height = 0;
    int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    SDL_DisplayMode mode;
    // A negative index means SDL could not name the display, and the first one is used. Both sizes
    // stay 0 if the query fails.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0)
    {
        width = mode.w;
        height = mode.h;
    }
}

void pf_window::getClientSize(int& width, int& height) const
{
    width = height = 0;
    // These are window units, the ones SDL's mouse events use; getPresentRect works in drawable
    // pixels instead.
    if (m_window)
        SDL_GetWindowSize(m_window, &width, &height);
}

void pf_window::getOuterSize(int& width, int& height) const
{
    getClientSize(width, height);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (m_window && SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0)
    {
        // A 640 by 480 client area with a frame of 30 on top and 4 on the other sides gives 648 by
        // 514.
        width += left + right;
        height += top + bottom;
    }
}

void pf_window::getClientOrigin(int& x, int& y) const
{
    x = y = 0;
    if (m_window)
        SDL_GetWindowPosition(m_window, &x, &y);
}

void pf_window::getOuterPosition(int& x, int& y) const
{
    getClientOrigin(x, y);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (m_window && SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0)
    {
        x -= left;
        y -= top;
    }
}

void pf_window::setOuterPlacement(int x, int y, int width, int height)
{
    // A full-screen window has to keep covering the display, so it is never moved or resized.
    if (!exists() || m_fullscreen)
        return;
    // SDL places and sizes the client area; the frame goes around it.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right);
    int clientWidth = width - left - right;
    int clientHeight = height - top - bottom;
    // An outer size too small to hold the frame leaves the old size, but the window still moves.
    if (clientWidth > 0 && clientHeight > 0)
        SDL_SetWindowSize(m_window, clientWidth, clientHeight);
    // SDL's position is that of the client area, hence the frame's left and top are added;
    // getOuterPosition subtracts them again.
    SDL_SetWindowPosition(m_window, x + left, y + top);
}

bool pf_window::isForeground() const
{
    if (!exists())
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    return SDL_GetKeyboardFocus() == m_window;
}

// Undoes the letterboxing. With a 1920 by 1080 client area and a 640 by 480 back buffer the
// picture starts at x 240 and is 1440 wide, so client x 960 maps to 720 * 640 / 1440 = 320. Points
// on the bars are not clamped: client x 0 gives about -107.
void pf_window::clientToBackBuffer(float clientX, float clientY, float& x, float& y) const
{
    int cw = 0, ch = 0;
    getClientSize(cw, ch);
    int rx, ry, rw, rh;
    fitRect(cw, ch, m_backBufferWidth, m_backBufferHeight, rx, ry, rw, rh);
    // Until a back-buffer size is set the point passes through unchanged, and no division by zero
    // can happen.
    if (rw <= 0 || rh <= 0 || m_backBufferWidth <= 0 || m_backBufferHeight <= 0)
    {
        x = clientX;
        y = clientY;
        return;
    }
    x = (clientX - rx) * (float)m_backBufferWidth / (float)rw;
    y = (clientY - ry) * (float)m_backBufferHeight / (float)rh;
}

void pf_window::setBackBufferSize(int width, int height)
{
    // Only stored; both clientToBackBuffer and getPresentRect work out their rectangle anew from
    // it on each call.
    m_backBufferWidth = width;
    m_backBufferHeight = height;
}

void pf_window::getPresentRect(int& x, int& y, int& width, int& height) const
{
    int dw = 0, dh = 0;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    // Without an SDL window the drawable size is 0 by 0 and the result is an empty rectangle at
    // the origin.
    fitRect(dw, dh, m_backBufferWidth, m_backBufferHeight, x, y, width, height);
}

const char* pf_window::getClassName() const
{
    if (m_classIndex < 0 || m_classIndex >= (int)classes().size())
        return nullptr;
    // Points into the class list, so it must not be kept across pf_registerWindowClass, which may
    // move the strings.
    return classes()[m_classIndex].name.c_str();
}

pf_window* pf_window::fromSdlWindowId(unsigned id)
{
    for (pf_window* w : windows())
        if (w->m_windowId == id)
            return w;
    return nullptr;
}

void pf_setInputEventHandler(pf_inputEventHandler handler)
{
    inputEventHandler = handler;
}
