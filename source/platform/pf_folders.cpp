/*
 * Wraps POSIX calls to make folders, copy and replace files, and find the user's, the program's
 * and the working folder. Failures come back as false or an empty string, without a reason. Both
 * the copy and the replacing write go through writeAll and delete their unfinished file when a
 * step fails. pf_enterGameFolder may change the working directory of the whole process, which
 * alters what relative paths mean afterwards.
 */
#include "platform/pf_folders.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool pf_createFolder(const std::string& path)
{
    if (path.empty())
        return false;
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    struct stat info;
    // EEXIST is also reported when a plain file has that name, so the type is checked. stat
    // follows links, so a link to a folder counts as one.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pf_createFolders(const std::string& path)
{
    // Searching from 1 skips the root's slash. "/a/b/" makes "/a" and then "/a/b", and its final
    // slash means nothing is left to do. The path must not be empty, since back() needs a
    // character.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        if (!pf_createFolder(path.substr(0, slash)))
            return false;
    }
    return path.back() == '/' || pf_createFolder(path);
}

std::string pf_userFolderPath()
{
    std::string data;
    const char* xdg = getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/')
        data = xdg;
    else
    {
        const char* home = getenv("HOME");
        if (!home || home[0] != '/')
            return "";
        data = std::string(home) + "/.local/share";
    }
    return data + "/ostvallenmir/";
}

std::string pf_userFolder()
{
    std::string folder = pf_userFolderPath();
    if (folder.empty() || !pf_createFolders(folder))
        return "";
    return folder;
}

// Writes all of data, going on after short writes and signals.
static bool writeAll(int out, const char* data, size_t size)
{
    for (size_t done = 0; done < size;)
    {
        ssize_t put = write(out, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too, as retrying it could loop forever.
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

bool pf_fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool pf_copyFileNoOverwrite(const std::string& source, const std::string& target)
{
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // O_EXCL: an existing target is never touched.
    int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0)
    {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[16384];
    for (;;)
    {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = got == 0;
            break;
        }
        if (!writeAll(out, buffer, size_t(got)))
        {
            ok = false;
            break;
        }
    }
    close(in);
    // Some file systems report a failed write only on close, so its result counts.
    if (close(out) != 0)
        ok = false;
    // O_EXCL guarantees that this call created the target, so no earlier file is deleted here.
    if (!ok)
        unlink(target.c_str());
    return ok;
}

std::string pf_currentDirectory()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return "";
    return buffer;
}

std::string pf_executableFolder()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "";
    // readlink adds no terminating NUL, so the length marks the end.
    std::string path(buffer, length);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1);
}

namespace
{
bool holdsBase(const std::string& folder)
{
    struct stat info;
    return stat((folder + "base").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}

bool pf_enterGameFolder()
{
    if (holdsBase(""))
        return true;
    std::string own = pf_executableFolder();
    if (own.empty())
        return false;
    // `own` ends with '/', so for "/x/build/" the folders tried are "/x/build/" and
    // "/x/build/../".
    for (const std::string& folder : {own, own + "../"})
        if (holdsBase(folder))
            return chdir(folder.c_str()) == 0;
    return false;
}

namespace
{
// Removes "<name>.tmp<pid>" beside path where that process is gone: what a
// write interrupted by a kill or a crash left behind. A live process's file
// may be its write in progress and stays.
void removeStaleTemporaries(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    for (dirent* entry = readdir(directory); entry; entry = readdir(directory))
    {
        std::string name = entry->d_name;
        // At most nine digits are accepted, so the number fits a pid_t and std::stol cannot
        // overflow.
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() ||
            name.size() - prefix.size() > 9)
            continue;
        std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        pid_t pid = pid_t(std::stol(digits));
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it
        // gone; EPERM means it runs under another user, so its file stays.
        if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        unlink((slash == std::string::npos ? name : folder + name).c_str());
    }
    closedir(directory);
}
}

bool pf_writeFileReplacing(const std::string& path, const std::string& text)
{
    removeStaleTemporaries(path);
    // The process id keeps two processes from sharing a temporary file. Being in the same folder
    // keeps the rename within one file system, where it replaces the target in one step.
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        return false;
    bool ok = writeAll(out, text.data(), text.size());
    // The data has to reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && fsync(out) != 0)
        ok = false;
    if (close(out) != 0)
        ok = false;
    if (ok && rename(temporary.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
