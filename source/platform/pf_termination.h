#pragma once

#include <sys/types.h>

// SIGTERM and SIGINT end the game cleanly at any moment, also while a
// message box or dialog is up: the signal only sets a flag and ends the
// program a box or dialog is waiting on. The message pump turns the flag
// into a close of the window, as a termination request in the main loop.
// Called once at the start, before SDL starts (SDL's own handlers are off).
void pf_catchTerminationSignals();

// True once SIGTERM or SIGINT arrived.
bool pf_terminationRequested();

// The child process a box or dialog waits on (0 for none); a termination
// signal ends it, and the process group it leads, so the wait returns.
void pf_setWaitedChild(pid_t child);
