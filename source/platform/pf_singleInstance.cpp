#include "platform/pf_singleInstance.h"

#include "platform/pf_folders.h"
#include "platform/pf_window.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const char raiseMessage[] = "raise\n";

bool fillAddress(sockaddr_un& address, const std::string& path)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}
}

std::string pf_runtimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
    {
        struct stat info;
        if (stat(runtime, &info) == 0 && S_ISDIR(info.st_mode))
        {
            std::string folder = runtime;
            if (folder.back() != '/')
                folder += '/';
            return folder;
        }
    }
    return pf_userFolder();
}

pf_singleInstance::pf_singleInstance() : m_lockFile(-1), m_listener(-1), m_failed(false)
{
}

pf_singleInstance::~pf_singleInstance()
{
    release();
}

bool pf_singleInstance::acquire(const char* name)
{
    release();
    m_failed = false;
    std::string folder = pf_runtimeFolder();
    if (folder.empty())
    {
        m_failed = true;
        return false;
    }
    m_lockPath = folder + name + ".lock";
    m_socketPath = folder + name + ".sock";

    m_lockFile = open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFile < 0)
    {
        m_failed = true;
        return false;
    }
    if (flock(m_lockFile, LOCK_EX | LOCK_NB) != 0)
    {
        // EWOULDBLOCK: another process holds it. Anything else means the
        // folder does not support locks; the caller runs unguarded.
        m_failed = errno != EWOULDBLOCK;
        close(m_lockFile);
        m_lockFile = -1;
        return false;
    }
    // Without a listener a later copy cannot raise us, but we still hold the
    // lock, so the guard itself works.
    listen();
    return true;
}

bool pf_singleInstance::listen()
{
    sockaddr_un address;
    if (!fillAddress(address, m_socketPath))
        return false;
    // Holding the lock makes any socket file left here a stale one.
    unlink(m_socketPath.c_str());
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 4) != 0)
    {
        close(m_listener);
        m_listener = -1;
        return false;
    }
    return true;
}

bool pf_singleInstance::askRunningToRaise()
{
    if (m_socketPath.empty())
        return false;
    sockaddr_un address;
    if (!fillAddress(address, m_socketPath))
        return false;
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    bool sent = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                send(s, raiseMessage, sizeof(raiseMessage) - 1, MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(sizeof(raiseMessage) - 1);
    close(s);
    return sent;
}

bool pf_singleInstance::takeRaiseRequest()
{
    if (m_listener < 0)
        return false;
    bool raise = false;
    for (;;)
    {
        int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        // The sender writes right after connecting; wait a moment for it
        // rather than drop a request that is still on its way.
        pollfd waitFor = {client, POLLIN, 0};
        char buffer[16] = {};
        if (poll(&waitFor, 1, 100) == 1)
        {
            ssize_t got = recv(client, buffer, sizeof(buffer) - 1, MSG_DONTWAIT);
            if (got == static_cast<ssize_t>(sizeof(raiseMessage) - 1) &&
                std::memcmp(buffer, raiseMessage, sizeof(raiseMessage) - 1) == 0)
                raise = true;
        }
        close(client);
    }
    return raise;
}

void pf_singleInstance::release()
{
    if (m_listener >= 0)
    {
        close(m_listener);
        m_listener = -1;
        unlink(m_socketPath.c_str());
    }
    if (m_lockFile >= 0)
    {
        // The lock file itself stays: removing it could let two processes
        // lock two different files of the same name.
        close(m_lockFile);
        m_lockFile = -1;
    }
}

void pf_restoreAndRaiseWindow(pf_window* window)
{
    if (!window || !window->getSdlWindow())
        return;
    if (window->isMinimised())
        SDL_RestoreWindow(window->getSdlWindow());
    window->raise();
    window->focus();
}
