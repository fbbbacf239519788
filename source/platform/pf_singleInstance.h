#pragma once

#include <string>

// One running copy of the game at a time. The first process holds an advisory
// lock on "<name>.lock" in the user's runtime folder ($XDG_RUNTIME_DIR, else
// the per-user folder) and listens on the Unix socket "<name>.sock" beside it;
// a later process finds the lock taken and asks the first one, through the
// socket, to restore and raise its window.
class pf_singleInstance
{
public:
    pf_singleInstance();
    ~pf_singleInstance();

    // True when this process is the first one and now holds the lock (it also
    // listens for requests). False when another process holds it, or when the
    // lock file cannot be made (then the game runs without the guard; see
    // failed()).
    bool acquire(const char* name);
    // True when acquire could not even try (no folder, no file): the caller
    // decides whether to run unguarded.
    bool failed() const { return m_failed; }

    // From a later process: asks the running one to raise its window. False
    // when nobody listens.
    bool askRunningToRaise();

    // From the running process, once per pump: true when one or more raise
    // requests arrived since the last call. Never waits.
    bool takeRaiseRequest();

    // Gives up the lock and the socket; safe to call twice.
    void release();

    const std::string& lockPath() const { return m_lockPath; }
    const std::string& socketPath() const { return m_socketPath; }

private:
    bool listen();

    int m_lockFile;
    int m_listener;
    bool m_failed;
    std::string m_lockPath;
    std::string m_socketPath;
};

// The folder that holds the lock and the socket, ending with '/' ("" when
// none can be named).
std::string pf_runtimeFolder();

class pf_window;
// What the running copy does on a request: restore the window when it is
// minimised and bring it to the front.
void pf_restoreAndRaiseWindow(pf_window* window);
