/*
 * Lets the user pick a file by running zenity and turning its exit status and printed path into a
 * result. A test's seams are asked first, and when they answer, zenity is never started. Otherwise
 * the title, the owner window and the filter list become command line arguments, and the output
 * without its line end is the chosen path. The owner is the only state kept between calls, and
 * `chosen` is written only when the result is pf_dialogChosen.
 */
#include "platform/pf_dialogs.h"

#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/pf_folders.h"
#include "platform/pf_window.h"
#include "platform/pf_shell.h"
#include "platform/pf_testSeams.h"

namespace
{
pf_window* owner = nullptr;

std::string absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    return pf_currentDirectory() + "/" + path;
}

// zenity can sit on top of an X11 window it is told of.
std::string attachArgument(pf_window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* sdlWindow = window->getSdlWindow();
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it has to
    // be set before the query.
    SDL_VERSION(&info.version);
    // A build with X11 support can still run on another video driver such as Wayland, where the
    // x11 member holds no window id.
    if (sdlWindow && SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11)
        return "--attach=" + std::to_string(static_cast<unsigned long>(info.info.x11.window));
#else
    (void)window;
#endif
    return "";
}

// Each pair "Levels\0*.level;*.lvl\0" becomes "--file-filter=Levels | *.level *.lvl".
std::vector<std::string> filterArguments(const char* filter)
{
    std::vector<std::string> arguments;
    if (!filter)
        return arguments;
    while (*filter)
    {
        std::string description = filter;
        filter += description.size() + 1;
        if (!*filter)
            break;
        std::string patterns = filter;
        filter += patterns.size() + 1;
        std::string mapped;
        size_t start = 0;
        // For "*.level;*.lvl" (13 characters) the first end is 7, the second is 13, and start
        // becomes 14, which ends the loop. A trailing ';' gives one empty pattern, which is left
        // out below.
        while (start <= patterns.size())
        {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos)
                end = patterns.size();
            std::string pattern = patterns.substr(start, end - start);
            // As a glob, "*.*" would hide files without a dot in their name, while "*" matches
            // them all.
            if (pattern == "*.*")
                pattern = "*";
            if (!pattern.empty())
                mapped += (mapped.empty() ? "" : " ") + pattern;
            start = end + 1;
        }
        // '|' separates zenity's name from its patterns, so it cannot stay in the name.
        for (char& c : description)
        {
            if (c == '|')
                c = '/';
        }
        arguments.push_back("--file-filter=" + description + " | " + mapped);
    }
    return arguments;
}
}

void pf_setDialogOwner(pf_window* window)
{
    owner = window;
}

pf_window* pf_dialogOwner()
{
    return owner;
}

pf_dialogResult pf_fileDialog(bool save, const char* title, const char* filter, std::string& chosen)
{
    std::string answer;
    pf_testSeams* seams = pf_installedTestSeams();
    if (seams && seams->answerFileDialog(answer))
    {
        if (answer.empty() || answer == "cancel")
            return pf_dialogCancelled;
        std::string path = absolute(answer);
        // The open dialog only lets an existing file be chosen.
        if (!save && !pf_fileExists(path))
            return pf_dialogCancelled;
        chosen = path;
        return pf_dialogChosen;
    }

    std::vector<std::string> arguments = {"--file-selection", std::string("--title=") + (title ? title : "")};
    if (save)
        arguments.push_back("--save");
    if (owner)
    {
        arguments.push_back("--modal");
        std::string attach = attachArgument(owner);
        if (!attach.empty())
            arguments.push_back(attach);
    }
    for (const std::string& argument : filterArguments(filter))
        arguments.push_back(argument);

    std::string output;
    int status = 0;
    if (!pf_runProgram("zenity", arguments, output, status))
        return pf_dialogUnavailable;
    // zenity ends with 0 when a file was chosen, 1 when cancelled.
    if (status != 0)
        return status == 1 ? pf_dialogCancelled : pf_dialogUnavailable;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    if (output.empty())
        return pf_dialogCancelled;
    chosen = output;
    return pf_dialogChosen;
}
