// ostvallenmir-box: shows one message box for the game and exits with the
// button pressed. The game starts it fresh instead of forking itself, so the
// box runs with default signal handling and none of the game's threads.
//
//     ostvallenmir-box ok|yesno CAPTION TEXT
//
// Standard input is a pipe from the game, which never writes to it: its end
// means the game has ended, however it ended, and the box goes with it.

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pf_messageBoxProgram.h"

namespace
{
// The watcher is a process, not a thread: SDL may fork to show the box, and
// a fork of a process with a second thread can inherit a lock held there.
void watchTheGame()
{
    char byte;
    for (;;)
    {
        ssize_t got = read(0, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
    }
    // This program leads its own process group; SDL may have started the
    // box itself as another process in it.
    kill(0, SIGKILL);
    _exit(0);
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
        return pf_boxExitNotShown;
    bool yesNo = std::strcmp(argv[1], "yesno") == 0;
    // Nothing to show it on; SDL would only try its helpers in turn.
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        return pf_boxExitNotShown;

    // The game starts this program as a group of its own; started any other
    // way it makes one, so the watcher's end never reaches its starter.
    setpgid(0, 0);
    pid_t watcher = fork();
    if (watcher == 0)
        watchTheGame();

    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, pf_boxExitOk, "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, pf_boxExitYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, pf_boxExitNo, "No"}};
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = argv[2];
    box.message = argv[3];
    box.numbuttons = yesNo ? 2 : 1;
    box.buttons = yesNo ? yesNoButtons : okButton;

    int pressed = -1;
    int shown = SDL_ShowMessageBox(&box, &pressed);
    if (watcher > 0)
    {
        kill(watcher, SIGKILL);
        waitpid(watcher, nullptr, 0);
    }
    if (shown != 0)
        return pf_boxExitNotShown;
    return pressed < 0 ? pf_boxExitClosed : pressed;
}
