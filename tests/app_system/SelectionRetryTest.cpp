// Selecting outside test mode: the wallpaper agent is restarted after each write and the store is
// read again, up to three attempts. Time runs on the fake clock; the agent is a fake that may put
// its own earlier choice back into the store after a restart, as the system's agent can.
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerSelectionRuntime.h"
#include "app/system/InstallerTestMode.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/system/ApplicationWorkspace.h"
#include "platform/system/FileURL.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

extern char** environ;

using Installer::Selection;
using platform::PlistArray;
using platform::PlistDict;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

PlistNode slot(const PlistNode& choice) { return dict({{"Content", dict({{"Choices", PlistArray{choice}}})}}); }

// The wallpaper agent's stand-in: counts its restarts and, for the first few, writes its earlier
// choice back into the store a moment after starting again.
struct FakeAgent {
    std::string store;
    std::string earlierStore;
    std::vector<double> revertAfter;  // per restart: when it writes back (seconds after the restart)
    int restarts = 0;

    void restart() {
        const std::size_t index = static_cast<std::size_t>(restarts++);
        if (index >= revertAfter.size()) return;
        platform::MainQueue::after(revertAfter[index], nullptr,
                                   [this] { testsupport::writeFile(store, earlierStore); });
    }
};

class SelectionRetry : public ::testing::Test {
protected:
    SelectionRetry() {
        platform::Files::createFolders(runtime_);
        ::chmod(runtime_.c_str(), 0700);
        Installer::rereadTestHome();
        agent.store = Installer::wallpaperStore();
        platform::Files::createFolders(Installer::installedURL());
    }
    ~SelectionRetry() override { Installer::rereadTestHome(); }

    PlistNode defaultChoice() const { return dict({{"Provider", "default"}}); }
    PlistNode otherChoice() const {
        const std::string bundle = Installer::saversDir() + "/Aurora.saver";
        platform::Files::createFolders(bundle);
        return testsupport::saverChoice(platform::FileURL::fromPath(bundle));
    }
    // One slot at the top level, the others on displays of their own.
    void writeStore(const std::vector<PlistNode>& choices) {
        PlistDict displays;
        for (std::size_t i = 1; i < choices.size(); ++i)
            displays.set("display-" + std::to_string(i), dict({{"Idle", slot(choices[i])}}));
        agent.earlierStore =
            binary(dict({{"Idle", slot(choices.front())}, {"Displays", PlistNode(std::move(displays))}}));
        testsupport::writeFile(agent.store, agent.earlierStore);
    }

    testsupport::ScratchEnvironment scratch;

private:
    platform::Env::ScopedOverride testHome_{"LUMORA_TEST_HOME", std::nullopt};
    std::string runtime_ = scratch.root() + "/runtime";
    platform::Env::ScopedOverride runtimeDir_{"XDG_RUNTIME_DIR", runtime_};

protected:
    platform::FakeClock clock;
    FakeAgent agent;
    std::vector<double> waits;
    bool systemSettingsOpen = false;  // as the fake quit finds it
    int systemSettingsQuits = 0;
    Installer::SelectionRuntime::ScopedOverride runtime{{[this] { agent.restart(); },
                                                         [this](double seconds) {
                                                             waits.push_back(seconds);
                                                             clock.advance(seconds);
                                                         },
                                                         [this] {
                                                             ++systemSettingsQuits;
                                                             return std::exchange(systemSettingsOpen, false);
                                                         }}};
};

}  // namespace

TEST_F(SelectionRetry, RetriesUntilTheChoiceHoldsAfterTheAgentRestarts) {
    struct Case {
        const char* what;
        bool withOther;
        bool replacingOther;
        std::vector<double> revertAfter;
        bool expected;
        int restarts;
        std::vector<double> waits;
        std::vector<std::string> attemptLines;
    };
    const std::vector<Case> cases = {
        {"the agent keeps the new choice", false, false, {}, true, 1, {2.5, 2.0},
         {"installer select attempt 1 (replacingOther=false): ours"}},
        {"the agent puts its choice back once", false, false, {1.0}, true, 2, {2.5, 2.5, 2.0},
         {"installer select attempt 1 (replacingOther=false): appleDefault",
          "installer select attempt 2 (replacingOther=false): ours"}},
        {"the choice is lost while it is checked again", false, true, {3.0}, true, 2, {2.5, 2.0, 2.5, 2.0},
         {"installer select attempt 1 (replacingOther=true): ours",
          "installer select attempt 2 (replacingOther=true): ours"}},
        {"the agent always puts its choice back", false, false, {1.0, 1.0, 1.0}, false, 3, {2.5, 2.5, 2.5},
         {"installer select attempt 1 (replacingOther=false): appleDefault",
          "installer select attempt 2 (replacingOther=false): appleDefault",
          "installer select attempt 3 (replacingOther=false): appleDefault"}},
        {"another saver stays chosen on one display", true, false, {}, false, 1, {2.5},
         {"installer select attempt 1 (replacingOther=false): other(\"Aurora\")"}},
        {"another saver is replaced", true, true, {}, true, 1, {2.5, 2.0},
         {"installer select attempt 1 (replacingOther=true): ours"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStore(c.withOther ? std::vector<PlistNode>{defaultChoice(), otherChoice()}
                               : std::vector<PlistNode>{defaultChoice(), defaultChoice()});
        agent.revertAfter = c.revertAfter;
        agent.restarts = 0;
        waits.clear();
        platform::LogCapture log;

        EXPECT_EQ(Installer::selectLumora(c.replacingOther), c.expected);
        EXPECT_EQ(agent.restarts, c.restarts);
        EXPECT_EQ(waits, c.waits);
        std::vector<std::string> attemptLines;
        for (const auto& message : log.messages())
            if (message.rfind("installer select attempt", 0) == 0) attemptLines.push_back(message);
        EXPECT_EQ(attemptLines, c.attemptLines);
        clock.advance(10);  // let a late write-back of this case land before the next one
    }
}

TEST_F(SelectionRetry, AnotherSaverAloneIsNeverWrittenAndTheAgentIsLeftAlone) {
    writeStore({otherChoice()});
    EXPECT_FALSE(Installer::selectLumora(false));
    EXPECT_EQ(agent.restarts, 0);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(testsupport::readFile(agent.store), agent.earlierStore);
}

TEST_F(SelectionRetry, OverlappingSelectionsRunOneAfterTheOther) {
    writeStore({defaultChoice(), defaultChoice()});
    std::mutex mutex;
    std::string order;  // one letter per step: the caller's
    thread_local char caller = '?';
    const auto note = [&] {
        std::lock_guard lock(mutex);
        order += caller;
    };
    // Real (short) waits, so that two unguarded selections would interleave their steps.
    Installer::SelectionRuntime::ScopedOverride realTime({.restartWallpaperAgent = note,
                                                          .wait = [&](double) {
                                                              note();
                                                              std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                                          },
                                                          .quitSystemSettings = [] { return false; }});
    bool results[2] = {false, false};
    std::thread first([&] {
        caller = 'A';
        results[0] = Installer::selectLumora(false);
    });
    std::thread second([&] {
        caller = 'B';
        results[1] = Installer::selectLumora(true);
    });
    first.join();
    second.join();

    EXPECT_TRUE(results[0]);
    EXPECT_TRUE(results[1]);
    // Each call restarts the agent and waits twice; neither call's steps fall between the other's.
    EXPECT_TRUE(order == "AAABBB" || order == "BBBAAA") << order;
    EXPECT_EQ(Installer::currentSelection(), Selection::ours());
}

// ---- System Settings ----

namespace {

const char* const kPaneRefused =
    "open x-apple.systempreferences:com.apple.Wallpaper-Settings.extension -> no System Settings pane here";

}  // namespace

TEST_F(SelectionRetry, SystemSettingsIsQuitFirstAndReopenedAtTheEndOnlyWhenItWasOpen) {
    writeStore({otherChoice()});
    systemSettingsOpen = true;
    platform::LogCapture log;
    EXPECT_FALSE(Installer::selectLumora(false));  // also on the early way out
    EXPECT_EQ(systemSettingsQuits, 1);
    EXPECT_EQ(log.messages(), std::vector<std::string>{kPaneRefused});

    writeStore({defaultChoice()});
    systemSettingsOpen = true;
    log.clear();
    EXPECT_TRUE(Installer::selectLumora(false));
    EXPECT_EQ(systemSettingsQuits, 2);
    const auto messages = log.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kPaneRefused), 1);
    EXPECT_EQ(messages.back(), kPaneRefused);  // after the last attempt

    log.clear();
    EXPECT_TRUE(Installer::selectLumora(false));  // it was not open: not opened
    EXPECT_FALSE(log.contains(kPaneRefused));
}

TEST_F(SelectionRetry, TestModeNeitherQuitsNorReopensSystemSettings) {
    platform::Env::ScopedOverride testHome("LUMORA_TEST_HOME", scratch.root() + "/testhome");
    Installer::rereadTestHome();
    platform::Files::createFolders(Installer::installedURL());
    agent.store = Installer::wallpaperStore();
    writeStore({defaultChoice()});
    systemSettingsOpen = true;
    platform::LogCapture log;

    EXPECT_TRUE(Installer::selectLumora(false));
    EXPECT_EQ(systemSettingsQuits, 0);
    EXPECT_EQ(agent.restarts, 0);
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(log.contains(kPaneRefused));
    EXPECT_FALSE(Installer::SelectionRuntime::quitSystemSettings());
}

namespace {

// A running stand-in for System Settings: a copy of sleep in a bundle with its identifier, which
// ignores the request to quit.
class RunningSystemSettings {
public:
    explicit RunningSystemSettings(const std::string& folder) {
        const std::string app = folder + "/System Settings.app";
        testsupport::writeFile(app + "/Contents/Info.plist",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>CFBundleIdentifier</key><string>com.apple.systempreferences</string>"
                               "<key>CFBundleExecutable</key><string>System Settings</string></dict></plist>\n");
        const std::string executable = app + "/Contents/MacOS/System Settings";
        platform::Files::createFolders(app + "/Contents/MacOS");
        std::filesystem::copy_file("/bin/sleep", executable);
        ::chmod(executable.c_str(), 0755);
        std::string seconds = "30";
        char* argv[] = {const_cast<char*>(executable.c_str()), seconds.data(), nullptr};
        // An ignored signal stays ignored across exec: ignore SIGTERM around the spawn only.
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGTERM, &ignore, &previous);
        if (::posix_spawn(&pid_, executable.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
        ::sigaction(SIGTERM, &previous, nullptr);
    }
    ~RunningSystemSettings() {
        if (pid_ <= 0 || reaped_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }
    // Waits for its end (it has been signalled by then) and gives the signal that ended it.
    int endSignal() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace

TEST_F(SelectionRetry, SystemSettingsThatDoesNotQuitIsEndedAfterFiveSeconds) {
    // The real quit; its waits run on the fixture's fake clock.
    std::vector<double> quitWaits;
    Installer::SelectionRuntime::ScopedOverride realQuit(
        {.wait = [&](double seconds) { quitWaits.push_back(seconds); }});
    RunningSystemSettings settings(scratch.root());
    ASSERT_TRUE(settings.started());
    ASSERT_EQ(platform::ApplicationWorkspace::runningApplications("com.apple.systempreferences").size(), 1u);
    const double start = clock.now();

    EXPECT_TRUE(Installer::SelectionRuntime::quitSystemSettings());
    EXPECT_EQ(settings.endSignal(), SIGKILL);
    EXPECT_NEAR(clock.now() - start, 5.0, 1e-6);  // 50 checks of 0.1 s; the last 0.5 s is noted only
    EXPECT_EQ(quitWaits, std::vector<double>{0.5});

    quitWaits.clear();
    EXPECT_FALSE(Installer::SelectionRuntime::quitSystemSettings());  // none running
    EXPECT_TRUE(quitWaits.empty());
    EXPECT_NEAR(clock.now() - start, 5.0, 1e-6);
}
