#include "platform/pf_termination.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace
{
volatile sig_atomic_t requested = 0;
volatile pid_t waitedChild = 0;

// A box program leads a process group of its own, with whatever SDL started
// for the box in it; a dialog program is a single process.
void endChild(pid_t child)
{
    kill(-child, SIGTERM);
    kill(child, SIGTERM);
}

void onTermination(int)
{
    // The interrupted code may be about to read errno.
    int savedErrno = errno;
    requested = 1;
    pid_t child = waitedChild;
    if (child > 0)
        endChild(child);
    errno = savedErrno;
}
}

void pf_catchTerminationSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait the signal interrupts looks at the flag again.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool pf_terminationRequested()
{
    return requested != 0;
}

void pf_setWaitedChild(pid_t child)
{
    waitedChild = child;
    // A signal that came just before the child was named still ends it.
    if (child > 0 && requested)
        endChild(child);
}
