#include "platform/pf_shell.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pf_folders.h"
#include "platform/pf_termination.h"
#include "platform/pf_testSeams.h"

extern char** environ;

namespace
{
const int openWaitMilliseconds = 5000;
const int openPollMilliseconds = 20;

// System tools are taken from /usr/bin when they are there.
std::string toolPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    std::string fixed = "/usr/bin/" + name;
    return access(fixed.c_str(), X_OK) == 0 ? fixed : name;
}

bool spawn(const std::string& program, const std::vector<std::string>& arguments,
           posix_spawn_file_actions_t* actions, pid_t& child)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int failed;
    if (program.find('/') != std::string::npos)
        failed = posix_spawn(&child, program.c_str(), actions, nullptr, argv.data(), environ);
    else
        failed = posix_spawnp(&child, program.c_str(), actions, nullptr, argv.data(), environ);
    return failed == 0;
}

// True when a test's seam takes the start; `started` is then its outcome.
bool takenBySeams(const std::string& program, const std::vector<std::string>& arguments, bool& started)
{
    pf_testSeams* seams = pf_installedTestSeams();
    return seams && seams->takeProgramStart(program, arguments, started);
}

bool startDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    bool started = false;
    if (takenBySeams(program, arguments, started))
        return started;
    pid_t child;
    return spawn(program, arguments, nullptr, child);
}
}

bool pf_openDocument(const std::string& path)
{
    if (path.empty())
        return false;
    // A relative path that starts with '-' must not read as an option.
    std::string document = path[0] == '/' ? path : "./" + path;
    std::string program = toolPath("xdg-open");
    bool started = false;
    if (takenBySeams(program, {document}, started))
        return started;
    pid_t child;
    if (!spawn(program, {document}, nullptr, child))
        return false;
    // xdg-open hands the file over and ends, with a failure status when no
    // program takes it. One that is still busy after a while (a program it
    // runs in its place) counts as opened.
    for (int waited = 0; waited < openWaitMilliseconds; waited += openPollMilliseconds)
    {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0)
            return false;
        usleep(openPollMilliseconds * 1000);
    }
    return true;
}

bool pf_startProfiler()
{
    std::string folder = pf_executableFolder();
    if (folder.empty())
        return false;
    std::string program = folder + "calibrix";
    bool started = false;
    if (takenBySeams(program, {}, started))
        return started;
    if (access(program.c_str(), X_OK) != 0)
        return false;
    return startDetached(program, {});
}

bool pf_runProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& output,
                   int& exitStatus)
{
    output.clear();
    std::string path = toolPath(program);
    bool recorded = false;
    if (takenBySeams(path, arguments, recorded))
    {
        exitStatus = 1;
        return recorded;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    pid_t child;
    bool started = spawn(path, arguments, &actions, child);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (!started)
    {
        close(pipeEnds[0]);
        return false;
    }
    // A dialog the game waits on ends with the game.
    pf_setWaitedChild(child);
    char buffer[4096];
    for (;;)
    {
        ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        output.append(buffer, size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            pf_setWaitedChild(0);
            return false;
        }
    }
    pf_setWaitedChild(0);
    // posix_spawnp reports a program it could not find as exit status 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return false;
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}
