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
#include <cstring>
#include <thread>
#include <unistd.h>

#include "platform/pf_messageBoxProgram.h"

namespace
{
void endWithTheGame()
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
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
        return pf_boxExitNotShown;
    bool yesNo = std::strcmp(argv[1], "yesno") == 0;

    // The game starts this program as a group of its own; started any other
    // way it makes one, so the watcher's end never reaches its starter.
    setpgid(0, 0);
    std::thread watcher(endWithTheGame);
    watcher.detach();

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
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        _exit(pf_boxExitNotShown);
    // _exit: the watcher thread is still blocked in its read.
    _exit(pressed < 0 ? pf_boxExitClosed : pressed);
}
