/*
 * Checks folder and file functions on the real file system: which per-user folder the environment
 * selects, how copying and replacing treat an existing target, and which leftover temporaries a
 * write clears away. The tests work under the folder XDG_DATA_HOME names, which must be set and
 * hold none of their files beforehand, since the first copy has to find its target free.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pf_folders.h"
#include "support/testFiles.h"

namespace
{
}

TEST(userFolder, FollowsXdgDataHomeElseHome)
{
    // The variable must be set by now, because building a string from a null pointer is undefined.
    std::string data = getenv("XDG_DATA_HOME");
    EXPECT_EQ(pf_userFolder(), data + "/ostvallenmir/");

    // Relative or missing XDG_DATA_HOME: ~/.local/share, made when missing.
    setenv("HOME", (data + "/home").c_str(), 1);
    for (const char* value : {"relative/path", ""})
    {
        setenv("XDG_DATA_HOME", value, 1);
        EXPECT_EQ(pf_userFolder(), data + "/home/.local/share/ostvallenmir/") << value;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(pf_userFolder(), data + "/home/.local/share/ostvallenmir/");
    EXPECT_TRUE(pf_createFolder(data + "/home/.local/share/ostvallenmir"));

    // A file where the folder should be: no folder to name.
    setenv("XDG_DATA_HOME", (data + "/blocked").c_str(), 1);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next call looks at the path.
    std::ofstream(data + "/blocked") << "x";
    EXPECT_EQ(pf_userFolder(), "");
}

TEST(files, CopyNeverOverwritesAndReplaceIsWhole)
{
    std::string folder = pf_userFolder();
    std::string source = folder + "source.txt", target = folder + "target.txt";
    std::ofstream(source) << "new";
    EXPECT_TRUE(pf_copyFileNoOverwrite(source, target));
    EXPECT_EQ(readTextFile(target), "new");
    std::ofstream(source) << "newer";
    EXPECT_FALSE(pf_copyFileNoOverwrite(source, target));
    EXPECT_EQ(readTextFile(target), "new");
    EXPECT_FALSE(pf_copyFileNoOverwrite(folder + "missing", folder + "other"));
    // A copy that fails for want of a source must not leave an empty target behind.
    EXPECT_FALSE(pf_fileExists(folder + "other"));

    EXPECT_TRUE(pf_writeFileReplacing(target, "replaced\n"));
    EXPECT_EQ(readTextFile(target), "replaced\n");
    EXPECT_FALSE(pf_writeFileReplacing(folder + "no/such/folder/file", "x"));

    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(pf_currentDirectory(), here);
    std::string exe = pf_executableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.back(), '/');
    EXPECT_TRUE(pf_fileExists(exe + "test_platform"));
}

TEST(files, AWriteRemovesTheTemporariesThatDeadWritersOfTheSameFileLeft)
{
    // A process that has ended: its pid names no one now.
    pid_t dead = fork();
    // The child leaves through _exit so that it neither runs the test program's exit handlers nor
    // flushes its copy of buffered output.
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    // Until it is waited for, an ended child still occupies its pid, and a check for a live
    // process would find it.
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);

    std::string folder = pf_userFolder();
    std::string target = folder + "custom.cfg";
    // With pid 1234 this is custom.cfg.tmp1234.
    const std::string stale = target + ".tmp" + std::to_string(dead);
    // A live writer's file, another file's leftover and names that are no
    // temporary of ours stay.
    const std::string kept[] = {target + ".tmp" + std::to_string(getppid()), folder + "other.cfg.tmp" +
                                std::to_string(dead), target + ".tmpx" + std::to_string(dead), target + ".tmp"};
    std::ofstream(stale) << "half a save";
    for (const std::string& name : kept)
        std::ofstream(name) << "x";
    EXPECT_TRUE(pf_writeFileReplacing(target, "saved\n"));
    EXPECT_EQ(readTextFile(target), "saved\n");
    EXPECT_FALSE(pf_fileExists(stale));
    for (const std::string& name : kept)
        EXPECT_TRUE(pf_fileExists(name)) << name;
}
