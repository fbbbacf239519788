#include "platform/pf_termination.h"

#include <SDL.h>

#include <csignal>
#include <cstring>

namespace
{
volatile sig_atomic_t requested = 0;
volatile pid_t waitedChild = 0;

void onTermination(int)
{
    requested = 1;
    pid_t child = waitedChild;
    if (child > 0)
        kill(child, SIGTERM);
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
        kill(child, SIGTERM);
}
