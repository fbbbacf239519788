/*
 * Checks the lock and socket that keep a single copy running, with several pf_singleInstance
 * objects in one process playing the separate copies. The first to acquire a name holds the lock
 * file; a refused one can send a raise request through the socket, which the holder collects with
 * takeRaiseRequest. Tests that use a runtime folder call makeRuntimeFolder before acquire, because
 * the folder is passed through the environment.
 */
#include "platform/pf_singleInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every test gets a runtime folder of its own, so parallel tests never share
// a lock.
std::string makeRuntimeFolder()
{
    char folder[] = "/tmp/ostv-runtime.XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    // Removed when the test program ends.
    static std::string made;
    made = folder;
    // atexit takes a plain function, so the lambda cannot capture and reads the static instead.
    // That string is constructed before the handler is registered, so it outlives the handler.
    std::atexit([] {
        unlink((made + "/qhtr517.lock").c_str());
        unlink((made + "/qhtr517.sock").c_str());
        rmdir(made.c_str());
    });
    return folder;
}
}

TEST(singleInstance, secondCopyIsRefusedAndItsRaiseRequestArrives)
{
    std::string folder = makeRuntimeFolder();
    pf_singleInstance first, second;
    ASSERT_TRUE(first.acquire("qhtr517"));
    EXPECT_EQ(first.lockPath(), folder + "/qhtr517.lock");

    EXPECT_FALSE(second.acquire("qhtr517"));
    // Being refused because another copy holds the lock is not a failure.
    EXPECT_FALSE(second.failed());
    EXPECT_FALSE(first.takeRaiseRequest());
    EXPECT_TRUE(second.askRunningToRaise());
    EXPECT_TRUE(first.takeRaiseRequest());
    // One request raises once.
    EXPECT_FALSE(first.takeRaiseRequest());
}

TEST(singleInstance, lockIsFreeAgainAfterReleaseAndAStaleSocketIsReplaced)
{
    makeRuntimeFolder();
    {
        pf_singleInstance first;
        ASSERT_TRUE(first.acquire("qhtr517"));
    }
    // A crashed copy leaves its socket file behind; the next one takes over.
    pf_singleInstance crashed;
    ASSERT_TRUE(crashed.acquire("qhtr517"));
    std::string socketPath = crashed.socketPath();
    crashed.release();
    // A plain file now occupies the path, and binding a socket to an existing path fails, so
    // acquire has to clear it first.
    ASSERT_EQ(mknod(socketPath.c_str(), S_IFREG | 0600, 0), 0);

    pf_singleInstance next, later;
    ASSERT_TRUE(next.acquire("qhtr517"));
    EXPECT_FALSE(later.acquire("qhtr517"));
    EXPECT_TRUE(later.askRunningToRaise());
    EXPECT_TRUE(next.takeRaiseRequest());
}

TEST(singleInstance, withoutRuntimeFolderThePerUserFolderHoldsTheLock)
{
    unsetenv("XDG_RUNTIME_DIR");
    pf_singleInstance first;
    ASSERT_TRUE(first.acquire("qhtr517"));
    std::string dataHome = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(first.lockPath(), dataHome + "/ostvallenmir/qhtr517.lock");
}

TEST(singleInstance, otherTextOnTheSocketRaisesNothing)
{
    makeRuntimeFolder();
    pf_singleInstance first;
    ASSERT_TRUE(first.acquire("qhtr517"));
    // Nothing at all, a missing newline, a doubled request and another word.
    for (const char* text : {"", "raise", "raise\nraise\n", "quit\n"})
    {
        int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, first.socketPath().c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(send(s, text, std::strlen(text), 0), static_cast<ssize_t>(std::strlen(text)));
        // Closed before the check, so the holder finds the text followed by the end of the stream.
        close(s);
        EXPECT_FALSE(first.takeRaiseRequest()) << text;
    }
}
