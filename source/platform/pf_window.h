#pragma once

struct SDL_Window;
class pf_window;

// Window messages. Only these ever wait in the queue: keyboard and mouse
// events go straight to the input device state (pf_inputEvents.h).
enum pf_messageType
{
    pf_msgNone = 0,
    pf_msgClose,       // the user asked to close the window (its close box)
    pf_msgDestroy,     // the window is being destroyed
    pf_msgActivate,    // the window became the foreground window
    pf_msgDeactivate,  // the window lost the foreground
    pf_msgQuit         // the thread's quit message; never dispatched
};

struct pf_message
{
    pf_window* window = nullptr;
    pf_messageType type = pf_msgNone;
};

// A window class's procedure. It ends every message by calling
// pf_defaultWindowProc, which closes the window on pf_msgClose.
typedef void (*pf_windowProc)(pf_window* window, pf_messageType type);

// Window classes: a name bound to a procedure and an icon image.
// Registering a name twice fails, as does unregistering an unknown one.
bool pf_registerWindowClass(const char* className, pf_windowProc proc, const char* iconFile);
bool pf_unregisterWindowClass(const char* className);

// The thread's message queue. pf_peekMessage drains every pending SDL event
// (handing input events to the input device state at once) and then removes
// and returns at most one window message; false when none is waiting.
bool pf_peekMessage(pf_message& message);
// Sends a message to its window's class procedure.
void pf_dispatchMessage(const pf_message& message);
void pf_postMessage(pf_window* window, pf_messageType type);
void pf_postQuitMessage();
void pf_defaultWindowProc(pf_window* window, pf_messageType type);
// Empties the queue; for tests and the end of a run.
void pf_clearMessages();

// The system cursor's display counter: showing adds one, hiding takes one,
// the cursor is visible while the counter is 0 or more. Returns the new count.
int pf_showCursor(bool show);

// The game's one window. Created hidden; the back buffer (pf_device) is
// presented into it scaled to fit, keeping its aspect.
class pf_window
{
public:
    pf_window();
    ~pf_window();

    // Windowed: a fixed-size window with a caption whose client area is
    // width by height. Full screen: a borderless window covering the
    // display. Both start hidden. False when the class is not registered or
    // SDL refuses; pf_lastError() then tells why.
    bool create(const char* className, const char* title, bool fullscreen, int width, int height);
    // Sends pf_msgDestroy to the class procedure and closes the window. The
    // system window itself lives on, hidden, until this object is deleted,
    // so a device drawing into it can still be shut down in order.
    void destroy();
    bool exists() const { return m_window != nullptr && !m_destroyed; }

    void show();
    void hide();
    void raise();
    void focus();
    bool isVisible() const;
    bool isMinimised() const;
    void setTitle(const char* title);

    bool isFullscreen() const { return m_fullscreen; }
    // Screen (the display the window is on) size in pixels.
    void getScreenSize(int& width, int& height) const;
    void getClientSize(int& width, int& height) const;
    // Size of the window with its frame; the frame is 0 where the system has
    // no decorations (offscreen, or before the window manager answered).
    void getOuterSize(int& width, int& height) const;
    // Client area's top-left corner on the screen.
    void getClientOrigin(int& x, int& y) const;
    // Moves the window's outer top-left corner and sets its outer size.
    void setOuterPlacement(int x, int y, int width, int height);
    void getOuterPosition(int& x, int& y) const;

    // True when the window has the input focus. Under SDL's offscreen driver
    // no window ever gets focus, so there it always counts as in front.
    bool isForeground() const;

    // Maps client pixels to back-buffer pixels (the presented picture is
    // scaled and centred in the client area).
    void clientToBackBuffer(float clientX, float clientY, float& x, float& y) const;
    void setBackBufferSize(int width, int height);
    // Where the back buffer lands in the drawable area, in drawable pixels
    // with y downward.
    void getPresentRect(int& x, int& y, int& width, int& height) const;

    const char* getClassName() const;
    SDL_Window* getSdlWindow() const { return m_window; }
    unsigned getSdlWindowId() const { return m_windowId; }

    // The window whose id SDL gives in an event; null for none of ours.
    static pf_window* fromSdlWindowId(unsigned id);

private:
    pf_window(const pf_window&) = delete;
    pf_window& operator=(const pf_window&) = delete;

    SDL_Window* m_window;
    bool m_destroyed;
    unsigned m_windowId;
    int m_classIndex;
    bool m_fullscreen;
    int m_backBufferWidth;
    int m_backBufferHeight;
};

// Text of the last platform failure (SDL's error text), for log messages.
const char* pf_lastError();
