#include "platform/pf_messageBox.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pf_folders.h"
#include "platform/pf_messageBoxProgram.h"
#include "platform/pf_termination.h"
#include "platform/pf_testSeams.h"
#include "platform/pf_video.h"

extern char** environ;

namespace
{
// The box is its own program (ostvallenmir-box beside the game), started
// fresh: a fork of the game would carry its threads and its signal handler,
// so a termination signal could not end the box. The program leads a process
// group of its own, which the termination handler ends as a whole, and ends
// itself when the pipe on its standard input closes with the game.
// 0 when shown (pressed is -1 when it was closed without a button, or
// ended), otherwise the box could not be shown.
int showBox(const char* caption, const char* text, pf_messageBoxButtons buttons, int& pressed)
{
    pressed = -1;
    // A game being ended asks nothing more.
    if (pf_terminationRequested())
        return 0;
    std::string program = pf_executableFolder() + pf_messageBoxProgramName;
    int watch[2];
    if (program == pf_messageBoxProgramName || pipe2(watch, O_CLOEXEC) != 0)
        return -1;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, watch[0], 0);
    // What SDL's box programs say when they cannot show the box is theirs;
    // the game says itself what the box had to tell.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t every, none;
    sigfillset(&every);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    std::string kind = buttons == pf_buttonsYesNo ? "yesno" : "ok";
    std::string title = caption, message = text;
    char* argv[] = {&program[0], &kind[0], &title[0], &message[0], nullptr};
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    int failed = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(watch[0]);
    if (failed != 0)
    {
        close(watch[1]);
        return -1;
    }

    pf_setWaitedChild(child);
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR)
    {
    }
    pf_setWaitedChild(0);
    close(watch[1]);
    if (waited != child || (WIFEXITED(status) && WEXITSTATUS(status) == pf_boxExitNotShown))
        return -1;
    // Ended by a signal, or closed without a button: no button pressed.
    if (WIFEXITED(status) && WEXITSTATUS(status) != pf_boxExitClosed)
        pressed = WEXITSTATUS(status);
    return 0;
}
}

int pf_messageBox(pf_window* owner, const char* caption, const char* text, pf_messageBoxButtons buttons)
{
    int answered = 0;
    pf_testSeams* seams = pf_installedTestSeams();
    if (seams && seams->answerMessageBox(owner != nullptr, caption ? caption : "", text ? text : "", buttons, answered))
        return answered;

    const char* title = caption ? caption : "";
    const char* message = text ? text : "";
    int pressed = 0;
    // Without a display a box cannot be shown: nothing is started.
    if (pf_noDisplay() || showBox(title, message, buttons, pressed) != 0)
    {
        // Nobody sees the box (no display): what it had to tell goes to
        // standard error, so the reason the game stops is still given. A
        // question unanswered needs no line.
        if (buttons == pf_buttonsOk)
            std::fprintf(stderr, "%s: %s\n", title, message);
        return pf_resultFailed;
    }
    // Closing the box without a button counts as its escape button.
    if (pressed < 0)
        return buttons == pf_buttonsYesNo ? pf_resultNo : pf_resultOk;
    return pressed;
}
