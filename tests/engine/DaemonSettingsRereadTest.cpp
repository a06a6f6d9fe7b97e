// When the waiting daemon reads its settings again: after a change of a file they are read from
// (the screen saver's and the Dock's domains, this computer's too, forced and system-wide), once
// per change, and never for the other files beside them, however often those are written, nor for
// the other entries of the folders above them; in a folder of them, or one above them, replaced by
// a rename, the new folder is followed, never the one moved away. The daemon runs on a loop whose
// time the test moves, with no display (so it never starts a run).
#include "engine/Daemon.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/core/Preferences.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using platform::PlistDict;
using platform::PlistNode;
using platform::Preferences::Host;

constexpr const char* kSettingsLine = "daemon settings: ";

void writePlistFile(const std::string& path, const std::string& key, const PlistNode& value) {
    PlistDict dictionary;
    dictionary.set(key, value);
    ASSERT_TRUE(platform::Plist::writeFile(path, PlistNode(dictionary), platform::Plist::Format::Binary)) << path;
}

// What a restore does: a copy of the folder is moved into its place and the folder itself away, to
// "<folder>.old".
void replaceByRename(const std::string& folder) {
    const std::string copy = folder + ".restored";
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(platform::Files::move(folder, folder + ".old")) << folder;
    ASSERT_TRUE(platform::Files::move(copy, folder)) << folder;
}

std::string systemFile(const std::string& folder, const std::string& domain) {
    return platform::Paths::system(folder + "/" + domain + ".plist");
}

void setIdleTime(std::int64_t seconds, Host host) {
    platform::Preferences::setValue("idleTime", PlistNode(seconds), "com.apple.screensaver", host);
}

// One change the test makes, with the settings reads it brings about.
struct Step {
    const char* name;
    std::function<void()> act;
    int reads;
    const char* readsIdleTime;  // part of the last read's line
};

class DaemonSettingsReread : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Files::createFolders(platform::Paths::system("/Library/Managed Preferences/" + platform::Paths::loginName()));
        platform::Files::createFolders(platform::Paths::system("/Library/Preferences"));
    }

    // Lets a change reach the daemon: its watch is read, then the time passes its debounce.
    void settle() {
        loop_.turn(0);
        now_ += 1;
        loop_.runDue();
    }

    static std::string byHostFolder() {
        return platform::Paths::parent(platform::Preferences::domainPath("com.apple.screensaver", Host::Current));
    }

    std::vector<std::string> settingsReads() const {
        std::vector<std::string> reads;
        for (const std::string& message : log_.messages())
            if (message.rfind(kSettingsLine, 0) == 0) reads.push_back(message);
        return reads;
    }

    // The settings were read `count` times since the log was cleared, the last time with
    // `lastReadHas` in its line.
    void expectReads(const std::string& what, int count, const std::string& lastReadHas) const {
        const auto reads = settingsReads();
        ASSERT_EQ(reads.size(), std::size_t(count)) << what;
        if (count > 0) {
            EXPECT_NE(reads.back().find(lastReadHas), std::string::npos) << what << ": " << reads.back();
        }
    }

    // Starts the daemon, lets it read its settings, then takes the steps one after the other, each
    // change let reach the daemon before its reads are counted.
    void expectReadsOfSteps(const std::vector<Step>& steps) {
        platform::Files::createFolders(byHostFolder());
        engine::Daemon daemon(loop_, {}, [] {});
        daemon.begin();
        settle();
        for (const Step& step : steps) {
            log_.clear();
            step.act();
            settle();
            ASSERT_NO_FATAL_FAILURE(expectReads(step.name, step.reads, step.readsIdleTime));
        }
    }

    testsupport::ScratchEnvironment scratch_;
    const platform::Env::ScopedOverride noDisplay_{"DISPLAY", std::nullopt};
    double now_ = 0;
    platform::EventLoop loop_{[this] { return now_; }};
    platform::LogCapture log_;
};

TEST_F(DaemonSettingsReread, OnlyChangesOfTheFilesItReadsAreReadAgain) {
    const std::string appDomain = "com.norvaworks.savers.helper";
    struct Case {
        const char* name;
        std::function<void(int)> write;  // the n-th write
        int writes;
        int reads;
        const char* readsIdleTime;  // part of the last read's line
    };
    const std::vector<Case> cases = {
        {"the app's own preferences",
         [&](int n) { platform::Preferences::setValue("page", PlistNode(n), appDomain, Host::Any); }, 20, 0, ""},
        {"the app's own preferences for this computer",
         [&](int n) { platform::Preferences::setValue("page", PlistNode(n), appDomain, Host::Current); }, 3, 0, ""},
        {"another domain in the system's preferences",
         [](int n) { writePlistFile(systemFile("/Library/Preferences", "com.apple.loginwindow"), "n", PlistNode(n)); },
         3, 0, ""},
        {"the idle time",
         [](int) { setIdleTime(600, Host::Any); }, 1, 1, "idle time 600 s"},
        {"this computer's idle time",
         [](int) { setIdleTime(300, Host::Current); }, 1, 1, "idle time 300 s"},
        {"a hot corner",
         [](int) { platform::Preferences::setValue("wvous-tl-corner", PlistNode(5), "com.apple.dock", Host::Any); }, 1,
         1, "corners 5 1 1 1"},
        {"this computer's hot corner",
         [](int) { platform::Preferences::setValue("wvous-tr-corner", PlistNode(6), "com.apple.dock", Host::Current); },
         1, 1, "corners 5 6 1 1"},
        {"a forced idle time for this user",
         [](int) {
             writePlistFile(systemFile("/Library/Managed Preferences/" + platform::Paths::loginName(),
                                       "com.apple.screensaver"),
                            "idleTime", PlistNode(120));
         },
         1, 1, "idle time 120 s"},
        {"the system-wide idle time",
         [](int) { writePlistFile(systemFile("/Library/Preferences", "com.apple.screensaver"), "idleTime", PlistNode(60)); },
         1, 1, "idle time 120 s"},  // read again; the forced value still wins
    };

    platform::Files::createFolders(byHostFolder());
    engine::Daemon daemon(loop_, {}, [] {});
    daemon.begin();
    settle();
    ASSERT_EQ(settingsReads().size(), 1u);
    for (const Case& c : cases) {
        log_.clear();
        for (int n = 0; n < c.writes; ++n) {
            c.write(n);
            settle();
        }
        ASSERT_NO_FATAL_FAILURE(expectReads(c.name, c.reads, c.readsIdleTime));
    }
}

// A settings folder that is made after the daemon started (a new user's first preference write) is
// watched from then on.
TEST_F(DaemonSettingsReread, AFolderMadeLaterIsWatchedFromThenOn) {
    ASSERT_FALSE(platform::Files::isFolder(byHostFolder()));
    engine::Daemon daemon(loop_, {}, [] {});
    daemon.begin();
    settle();

    for (const std::int64_t seconds : {300, 200}) {
        log_.clear();
        setIdleTime(seconds, Host::Current);
        settle();
        const std::string idleTime = "idle time " + std::to_string(seconds) + " s";
        ASSERT_NO_FATAL_FAILURE(expectReads(std::to_string(seconds), 1, idleTime));
    }
}

// A settings folder replaced by a rename (a restore or a sync) is watched in its new form, whether
// or not the folder above it is watched, and the folder moved away is no longer watched.
TEST_F(DaemonSettingsReread, AFolderReplacedByARenameIsWatchedInItsPlace) {
    const std::string preferences =
        platform::Paths::parent(platform::Preferences::domainPath("com.apple.screensaver", Host::Any));
    const std::string byHost = byHostFolder();
    // Writes the idle time where its file lies in the given folder's copy moved away to "<folder>.old".
    const auto setIdleTimeMovedAway = [](std::int64_t seconds, Host host, const std::string& folder) {
        const std::string file = platform::Preferences::domainPath("com.apple.screensaver", host);
        writePlistFile(folder + ".old" + file.substr(folder.size()), "idleTime", PlistNode(seconds));
    };
    const std::vector<Step> steps = {
        {"the preferences folder replaced", [&] { replaceByRename(preferences); }, 1, ""},
        {"the idle time in the new folder", [&] { setIdleTime(600, Host::Any); }, 1, "idle time 600 s"},
        {"this computer's idle time in the new folder", [&] { setIdleTime(300, Host::Current); }, 1, "idle time 300 s"},
        {"the idle time in the folder moved away", [&] { setIdleTimeMovedAway(60, Host::Any, preferences); }, 0, ""},
        {"this computer's idle time in the folder moved away",
         [&] { setIdleTimeMovedAway(60, Host::Current, preferences); }, 0, ""},
        {"the folder for this computer replaced", [&] { replaceByRename(byHost); }, 1, "idle time 300 s"},
        {"this computer's idle time in its new folder", [&] { setIdleTime(200, Host::Current); }, 1, "idle time 200 s"},
        {"this computer's idle time in its folder moved away", [&] { setIdleTimeMovedAway(60, Host::Current, byHost); },
         0, ""},
    };
    expectReadsOfSteps(steps);
}

// The library folder above the settings folders replaced by a rename (a restore of the whole
// folder), in the home folder or under the system root, is followed down to the settings folders
// inside it; the other entries of the home folder and of the library change without a re-read.
TEST_F(DaemonSettingsReread, ALibraryReplacedByARenameIsWatchedInItsPlace) {
    const std::string home = platform::Paths::home();
    const std::string library = platform::Paths::inHome("Library");
    const std::string systemLibrary = platform::Paths::system("/Library");
    // Writes the idle time where its file lies in the library's copy moved away to "<library>.old".
    const auto setIdleTimeMovedAway = [](std::int64_t seconds, const std::string& file, const std::string& library) {
        writePlistFile(library + ".old" + file.substr(library.size()), "idleTime", PlistNode(seconds));
    };
    const auto domainFile = [](Host host) { return platform::Preferences::domainPath("com.apple.screensaver", host); };
    const std::string systemIdleFile = systemFile("/Library/Preferences", "com.apple.screensaver");
    const std::vector<Step> steps = {
        {"other entries of the home folder made, written, renamed and removed",
         [&] {
             testsupport::writeFile(platform::Paths::join(home, ".history"), "ls");
             testsupport::writeFile(platform::Paths::join(home, ".history"), "ls -l");
             platform::Files::createFolders(platform::Paths::join(home, "Documents/Notes"));
             const std::string papers = platform::Paths::join(home, "Papers");
             ASSERT_TRUE(platform::Files::move(platform::Paths::join(home, "Documents"), papers));
             ASSERT_TRUE(platform::Files::removeAll(papers));
             testsupport::writeFile(platform::Paths::join(home, "Library.txt"), "not the library");
         },
         0, ""},
        {"other entries of the library made and written",
         [&] {
             testsupport::writeFile(platform::Paths::join(library, "Caches/cache.db"), "1");
             testsupport::writeFile(platform::Paths::join(library, "Caches/cache.db"), "2");
         },
         0, ""},
        {"the library replaced", [&] { replaceByRename(library); }, 1, ""},
        {"the idle time in the new library", [&] { setIdleTime(600, Host::Any); }, 1, "idle time 600 s"},
        {"this computer's idle time in the new library", [&] { setIdleTime(300, Host::Current); }, 1,
         "idle time 300 s"},
        {"the idle time in the library moved away", [&] { setIdleTimeMovedAway(60, domainFile(Host::Any), library); },
         0, ""},
        {"this computer's idle time in the library moved away",
         [&] { setIdleTimeMovedAway(60, domainFile(Host::Current), library); }, 0, ""},
        {"the system's library replaced", [&] { replaceByRename(systemLibrary); }, 1, "idle time 300 s"},
        {"the system-wide idle time in its new library",
         [&] { writePlistFile(systemIdleFile, "idleTime", PlistNode(90)); }, 1, "idle time 300 s"},
        {"the system-wide idle time in its library moved away",
         [&] { setIdleTimeMovedAway(60, systemIdleFile, systemLibrary); }, 0, ""},
    };
    expectReadsOfSteps(steps);
}

}  // namespace
