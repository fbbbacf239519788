#include "platform/pf_messageBox.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pf_dialogs.h"
#include "platform/pf_termination.h"
#include "platform/pf_testSeams.h"
#include "platform/pf_video.h"
#include "platform/pf_window.h"

namespace
{
SDL_Window* sdlWindowOf(pf_window* owner)
{
    return owner ? owner->getSdlWindow() : nullptr;
}

const int boxNotShown = 255;
const int boxClosed = 254;

// The box runs in a child process, so that a termination signal can end it
// while the game shuts down cleanly instead of dying with a box on screen.
// As SDL_ShowMessageBox: 0 when shown (pressed is -1 when it was closed
// without a button, or ended), otherwise the box could not be shown.
int showBox(const SDL_MessageBoxData& box, int& pressed)
{
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    if (child < 0)
        return SDL_ShowMessageBox(&box, &pressed);
    if (child == 0)
    {
        int button = -1;
        if (SDL_ShowMessageBox(&box, &button) != 0)
            _exit(boxNotShown);
        _exit(button < 0 ? boxClosed : button);
    }
    pf_setWaitedChild(child);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    pf_setWaitedChild(0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == boxNotShown)
        return -1;
    pressed = WIFEXITED(status) && WEXITSTATUS(status) != boxClosed ? WEXITSTATUS(status) : -1;
    return 0;
}
}

int pf_messageBox(pf_window* owner, const char* caption, const char* text, pf_messageBoxButtons buttons)
{
    int answered = 0;
    pf_testSeams* seams = pf_installedTestSeams();
    if (seams && seams->answerMessageBox(owner != nullptr, caption ? caption : "", text ? text : "", buttons, answered))
        return answered;

    std::string answer;
    if (pf_nextDialogAnswer(answer))
    {
        if (buttons == pf_buttonsOk)
            return pf_resultOk;
        return answer == "yes" ? pf_resultYes : pf_resultNo;
    }

    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, pf_resultOk, "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, pf_resultYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, pf_resultNo, "No"}};
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = sdlWindowOf(owner);
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    if (buttons == pf_buttonsYesNo)
    {
        box.numbuttons = 2;
        box.buttons = yesNoButtons;
    }
    else
    {
        box.numbuttons = 1;
        box.buttons = okButton;
    }
    int pressed = 0;
    // Without a display a box cannot be shown; trying would only add the
    // helper program's own complaint.
    if (pf_noDisplay() || showBox(box, pressed) != 0)
    {
        // Nobody sees the box (no display): what it had to tell goes to
        // standard error, so the reason the game stops is still given. A
        // question unanswered needs no line.
        if (buttons == pf_buttonsOk)
            std::fprintf(stderr, "%s: %s\n", box.title, box.message);
        return pf_resultFailed;
    }
    // Closing the box without a button counts as its escape button.
    if (pressed < 0)
        return buttons == pf_buttonsYesNo ? pf_resultNo : pf_resultOk;
    return pressed;
}
