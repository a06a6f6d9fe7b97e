// The daemon's settings read from scratch preference files: the idle time in force (forced,
// current host, any host, then the system file; 1200 s when none holds a number; negative counts
// as never) and the hot corners with their modifiers; and the daemon's lock, one holder per display.
#include "engine/DaemonLock.h"
#include "engine/StartSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/core/Preferences.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

using platform::PlistDict;
using platform::PlistNode;
using platform::Preferences::Host;
namespace StartSettings = engine::StartSettings;

constexpr const char* kSaverDomain = "com.apple.screensaver";

void writeDomainFile(const std::string& path, const std::string& key, const PlistNode& value) {
    PlistDict dictionary;
    dictionary.set(key, value);
    ASSERT_TRUE(platform::Plist::writeFile(path, PlistNode(dictionary), platform::Plist::Format::Binary)) << path;
}

std::string forcedPath(const std::string& domain) {
    return platform::Paths::system("/Library/Managed Preferences/" + domain + ".plist");
}

std::string systemPath(const std::string& domain) { return platform::Paths::system("/Library/Preferences/" + domain + ".plist"); }

TEST(StartSettings, IdleTimeComesFromTheFirstDomainThatHoldsANumber) {
    struct Case {
        const char* name;
        std::optional<PlistNode> forced, currentHost, anyHost, system;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {"nothing anywhere: the system default", {}, {}, {}, {}, 1200},
        {"system file only", {}, {}, {}, PlistNode(600), 600},
        {"any host beats system", {}, {}, PlistNode(300), PlistNode(600), 300},
        {"current host beats any host", {}, PlistNode(120), PlistNode(300), {}, 120},
        {"forced beats all", PlistNode(60), PlistNode(120), PlistNode(300), PlistNode(600), 60},
        {"zero is never", {}, PlistNode(0), PlistNode(300), {}, 0},
        {"a real number counts by its whole seconds", {}, PlistNode(90.7), {}, {}, 90},
        {"negative counts as never", {}, PlistNode(-1), {}, {}, 0},
        {"text is no number: the default", {}, PlistNode("300"), {}, {}, 1200},
        {"a Boolean is no number: the default", {}, PlistNode(true), {}, {}, 1200},
    };
    for (const Case& c : cases) {
        testsupport::ScratchEnvironment scratch;
        platform::Files::createFolders(platform::Paths::system("/Library/Managed Preferences"));
        platform::Files::createFolders(platform::Paths::system("/Library/Preferences"));
        if (c.forced) writeDomainFile(forcedPath(kSaverDomain), "idleTime", *c.forced);
        if (c.currentHost) platform::Preferences::setValue("idleTime", c.currentHost, kSaverDomain, Host::Current);
        if (c.anyHost) platform::Preferences::setValue("idleTime", c.anyHost, kSaverDomain, Host::Any);
        if (c.system) writeDomainFile(systemPath(kSaverDomain), "idleTime", *c.system);
        EXPECT_EQ(StartSettings::idleSeconds(), c.expected) << c.name;
    }
}

TEST(StartSettings, CornersReadTheDockKeysWithNoActionForZeroOrNothing) {
    testsupport::ScratchEnvironment scratch;
    platform::Preferences::setValue("wvous-tl-corner", PlistNode(5), "com.apple.dock", Host::Any);
    platform::Preferences::setValue("wvous-tl-modifier", PlistNode(131072), "com.apple.dock", Host::Any);
    platform::Preferences::setValue("wvous-tr-corner", PlistNode(0), "com.apple.dock", Host::Any);
    platform::Preferences::setValue("wvous-bl-corner", PlistNode("6"), "com.apple.dock", Host::Any);
    platform::Preferences::setValue("wvous-br-corner", PlistNode(6), "com.apple.dock", Host::Any);

    const StartSettings::Corners corners = StartSettings::corners();
    EXPECT_EQ(corners[StartSettings::kTopLeft].action, 5);
    EXPECT_EQ(corners[StartSettings::kTopLeft].modifier, 131072);
    EXPECT_EQ(corners[StartSettings::kTopRight].action, StartSettings::kNoAction);
    EXPECT_EQ(corners[StartSettings::kBottomLeft].action, StartSettings::kNoAction);
    EXPECT_EQ(corners[StartSettings::kBottomRight].action, 6);
    EXPECT_EQ(corners[StartSettings::kBottomRight].modifier, 0);
}

TEST(DaemonLock, OneHolderPerDisplayAFreedLockCanBeTakenAgainAndNoOtherFileStandsForIt) {
    testsupport::ScratchEnvironment scratch;
    const platform::Env::ScopedOverride runtime("XDG_RUNTIME_DIR", scratch.root());
    const platform::Env::ScopedOverride display("DISPLAY", ":7/../x");
    const std::string path = scratch.root() + "/norva-engine-_7_.._x.lock";
    EXPECT_EQ(engine::DaemonLock::fileNameFor(":7/../x"), "norva-engine-_7_.._x.lock");
    EXPECT_EQ(engine::DaemonLock::fileNameFor(""), "norva-engine-none.lock");
    {
        const engine::DaemonLock first;
        ASSERT_TRUE(first.isHeld()) << first.error();
        EXPECT_EQ(first.path(), path);
        const engine::DaemonLock second;
        EXPECT_FALSE(second.isHeld());
        EXPECT_TRUE(second.isHeldByAnother()) << second.error();
    }
    {
        const engine::DaemonLock again;
        EXPECT_TRUE(again.isHeld());
    }

    // Neither a link nor another user's file at the lock's name is taken for this display's daemon.
    const std::string elsewhere = scratch.root() + "/elsewhere.lock";
    const struct {
        const char* what;
        bool needsRoot;
        std::function<int()> put;
        std::string error;
    } cases[] = {
        {"a link", false, [&] { return ::symlink(elsewhere.c_str(), path.c_str()); },
         "cannot open the lock file " + path + ": " + std::strerror(ELOOP)},
        {"another user's file", true,
         [&] { return ::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0600)) || ::chown(path.c_str(), 65534, 65534); },
         "the lock file " + path + " belongs to user 65534"},
    };
    for (const auto& other : cases) {
        SCOPED_TRACE(other.what);
        if (other.needsRoot && ::getuid() != 0) continue;  // only root can give a file to another user
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(other.put(), 0) << std::strerror(errno);
        const engine::DaemonLock lock;
        EXPECT_FALSE(lock.isHeld());
        EXPECT_FALSE(lock.isHeldByAnother());
        EXPECT_EQ(lock.error(), other.error);
    }
}

}  // namespace
