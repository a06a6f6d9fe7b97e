#include "platform/core/FileLock.h"
#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>

using namespace platform;
using Preferences::Host;

namespace {

constexpr const char* kRemoved = "com.example.removed";
constexpr const char* kKept = "com.example.kept";

// How many of this process's open files are the one at the path.
int openDescriptorsOf(const std::string& path) {
    int count = 0;
    for (const std::string& name : Files::listFolder("/proc/self/fd")) {
        char target[PATH_MAX] = {};
        const ssize_t length = ::readlink(("/proc/self/fd/" + name).c_str(), target, sizeof target - 1);
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == path) ++count;
    }
    return count;
}

// Whether another open file description holds a lock on the file now at the path.
bool lockedByAnother(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

TEST(PreferencesRemoval, ARemovedDomainStaysGoneWhileTheProcessRuns) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = Preferences::domainPath(kRemoved, Host::Any);
    const std::string lockPath = FileLock::besideFile(path);
    ASSERT_TRUE(Preferences::setValue("NSWindow Frame Main", PlistNode("0 0 100 100 "), kRemoved, Host::Any));
    ASSERT_TRUE(Preferences::setValue("k", PlistNode(1), kKept, Host::Any));
    ASSERT_TRUE(Files::exists(lockPath));

    EXPECT_TRUE(Preferences::removeDomain(kRemoved, Host::Any));
    EXPECT_FALSE(Files::exists(path));
    EXPECT_FALSE(Files::exists(lockPath));

    EXPECT_FALSE(Preferences::setValue("NSWindow Frame Main", PlistNode("5 5 100 100 "), kRemoved, Host::Any));
    EXPECT_FALSE(Preferences::setValues({{"a", PlistNode(1)}, {"b", std::nullopt}}, kRemoved, Host::Any));
    EXPECT_TRUE(Preferences::setValue("k", std::nullopt, kRemoved, Host::Any)) << "no key: nothing to refuse";
    EXPECT_FALSE(Files::exists(path));
    EXPECT_FALSE(Files::exists(lockPath));
    EXPECT_EQ(Preferences::value("NSWindow Frame Main", kRemoved, Host::Any), std::nullopt);

    // Other files stay writable: another domain, and the same domain's current-host file.
    EXPECT_TRUE(Preferences::setValue("k", PlistNode(2), kKept, Host::Any));
    EXPECT_EQ(Preferences::value("k", kKept, Host::Any), PlistNode(2));
    EXPECT_TRUE(Preferences::setValue("k", PlistNode(3), kRemoved, Host::Current));

    // A domain that was never written is refused all the same once removed.
    EXPECT_TRUE(Preferences::removeDomain("com.example.never-written", Host::Any));
    EXPECT_FALSE(Preferences::setValue("k", PlistNode(1), "com.example.never-written", Host::Any));
    EXPECT_FALSE(Files::exists(FileLock::besideFile(Preferences::domainPath("com.example.never-written", Host::Any))));
}

TEST(FileLockRemoval, ATakerThatWaitedOnARemovedLockFileLocksTheOneAtThePath) {
    testsupport::ScratchEnvironment scratch;
    const std::string lockPath = scratch.root() + "/domain.plist.lock";
    // Another process's holder, which removes the lock file before it lets go.
    const int holder = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    std::atomic<bool> holdsTheFileAtThePath{false};
    std::thread taker([&] {
        const FileLock lock(lockPath);
        holdsTheFileAtThePath = lock.holdsFileLock() && lockedByAnother(lockPath);
    });
    const bool waiting = testsupport::waitUntil([&] { return openDescriptorsOf(lockPath) == 2; }, 10000);
    ::unlink(lockPath.c_str());
    ::close(holder);
    taker.join();
    ASSERT_TRUE(waiting) << "the taker never opened the lock file";
    EXPECT_TRUE(holdsTheFileAtThePath);
}

}  // namespace
