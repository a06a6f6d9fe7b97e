#include "tests/app_system/InstallerTestFixture.h"

#include "app/system/InstallerRelocation.h"
#include "platform/core/Clock.h"
#include "platform/core/AppExit.h"
#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using installertests::InstallerTest;

namespace {

constexpr const char* kCopyFailed = "Could not copy Lumora into Applications. Drag it there in Finder instead.";

// Another running copy of the app: the app's executable (a copy of sleep), ignoring SIGTERM when
// asked to.
class RunningCopy {
public:
    RunningCopy(const std::string& executable, bool ignoresTerm) {
        if (ignoresTerm) process_.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        process_.start(QString::fromStdString(executable), {"30"});
        process_.waitForStarted(5000);
    }
    ~RunningCopy() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool ends(int milliseconds) { return process_.waitForFinished(milliseconds); }

private:
    QProcess process_;
};

// A FIFO that an app's executable (a script made by startScript) writes its own path into when it
// starts; read with a time limit, without polling.
class StartReport {
public:
    explicit StartReport(std::string path) : path_(std::move(path)) {
        ::mkfifo(path_.c_str(), 0600);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~StartReport() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A script that reports into the FIFO what the shell word `report` expands to (its path, $0,
    // unless told).
    std::string startScript(const std::string& scriptPath, const std::string& report = "\"$0\"") const {
        testsupport::writeFile(scriptPath, "#!/bin/sh\necho " + report + " > '" + path_ + "'\n");
        ::chmod(scriptPath.c_str(), 0755);
        return scriptPath;
    }
    // The first path reported within the seconds; empty when none came.
    std::string firstStarted(int seconds) const {
        std::string text;
        pollfd waiting{fd_, POLLIN, 0};
        char buffer[4096];
        while (text.find('\n') == std::string::npos && ::poll(&waiting, 1, seconds * 1000) > 0) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text.substr(0, text.find('\n'));
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Records the app's exit request for one test; the queued exit is delivered while no event loop
// runs, so it ends none of a later test's loops.
class ExitRequest {
public:
    ExitRequest() { platform::AppExit::resetForTesting(); }
    ~ExitRequest() {
        QCoreApplication::processEvents();
        platform::AppExit::resetForTesting();
    }
    bool asked() const { return platform::AppExit::requested() && platform::AppExit::requestedCode() == 0; }
};

}  // namespace

TEST_F(InstallerTest, OnlyAnAppInsideTheApplicationsFolderIsInApplications) {
    const std::vector<std::pair<std::string, bool>> table = {
        {platform::Paths::system("/Applications/Lumora.app"), true},
        {platform::Paths::system("/Applications/Utilities/Lumora.app"), true},
        {platform::Paths::system("/Volumes/Lumora/Lumora.app"), false},
        {platform::Paths::system("/private/var/folders/xy/AppTranslocation/1/d/Lumora.app"), false},
        {scratch.home() + "/Applications/Lumora.app", false},
        {platform::Paths::system("/ApplicationsOld/Lumora.app"), false},
    };
    for (const auto& [path, expected] : table) {
        platform::MainBundle::ScopedOverride app(path);
        EXPECT_EQ(Installer::inApplications(), expected) << path;
    }
    platform::MainBundle::ScopedOverride none(std::nullopt);
    EXPECT_FALSE(Installer::inApplications());
}

TEST_F(InstallerTest, MovingToApplicationsReplacesTheOldCopyStartsTheNewOneAndQuits) {
    const ExitRequest exit;
    const StartReport started(scratch.root() + "/started");
    useApp({.executable = "Lumora"}, started.startScript(scratch.root() + "/lumora-start"));
    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    testsupport::writeFile(destination + "/Contents/Resources/old-only.txt", "an older copy");

    Installer::moveToApplicationsAndRelaunch();

    EXPECT_TRUE(platform::Files::exists(destination + "/Contents/Resources/Lumora.saver/Contents/Info.plist"));
    EXPECT_FALSE(platform::Files::exists(destination + "/Contents/Resources/old-only.txt"));
    EXPECT_EQ(platform::Files::listFolder(platform::Paths::system("/Applications")),
              std::vector<std::string>{"Lumora.app"});
    EXPECT_TRUE(platform::Files::exists(appPath));  // the copy it ran from stays
    EXPECT_TRUE(exit.asked());                      // through the one exit path, status 0
    EXPECT_FALSE(log.contains("installer relaunch failed"));
    EXPECT_EQ(started.firstStarted(10), destination + "/Contents/MacOS/Lumora");  // the new copy, not this one
}

TEST_F(InstallerTest, ARelaunchThatFailsIsLoggedBeforeTheAppQuits) {
    const ExitRequest exit;
    useApp({.executable = std::nullopt});  // the new copy has nothing to start
    platform::Files::createFolders(platform::Paths::system("/Applications"));

    Installer::moveToApplicationsAndRelaunch();

    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    EXPECT_TRUE(log.contains("installer relaunch failed: cannot open " + destination + "; quitting anyway"));
    EXPECT_TRUE(exit.asked());
}

TEST_F(InstallerTest, TheMovedCopyStartsAfterThisCopyLetGoOfItsSingleInstanceClaim) {
    const ExitRequest exit;
    const std::string name = "lumora-relocation-test-" + std::to_string(::getpid());
    bool forwarded = true;
    auto instance = platform::SingleInstance::claimOrForward(name, {}, &forwarded);
    ASSERT_FALSE(forwarded);
    ASSERT_TRUE(instance->isListening());
    Installer::setBeforeRelaunch([&instance] { instance->release(); });
    // The new copy reports whether the claim's socket is still there when it starts.
    const std::string socket = platform::SingleInstance::socketPath(name);
    const StartReport started(scratch.root() + "/started");
    useApp({.executable = "Lumora"}, started.startScript(scratch.root() + "/lumora-start",
                                                         "$(test -e '" + socket + "' && echo held || echo free)"));
    platform::Files::createFolders(platform::Paths::system("/Applications"));

    Installer::moveToApplicationsAndRelaunch();
    Installer::setBeforeRelaunch({});

    EXPECT_EQ(started.firstStarted(10), "free");
    EXPECT_FALSE(instance->isListening());
    EXPECT_TRUE(exit.asked());
}

TEST_F(InstallerTest, ACopyThatFailsGivesTheSentenceAndQuitsNothing) {
    const ExitRequest exit;
    useApp();  // no Applications folder to copy into
    try {
        Installer::moveToApplicationsAndRelaunch();
        ADD_FAILURE() << "no failure";
    } catch (const Installer::Failure& failure) {
        EXPECT_STREQ(failure.what(), kCopyFailed);
    }
    EXPECT_FALSE(platform::AppExit::requested());
}

TEST_F(InstallerTest, OtherInstancesAreAskedToQuitAndEndedWhenTheyDoNot) {
    platform::FakeClock clock;
    const ExitRequest exit;
    useApp({.executable = "Lumora"}, "/bin/sleep");
    platform::Files::createFolders(platform::Paths::system("/Applications"));
    const std::string executable = appPath + "/Contents/MacOS/Lumora";
    RunningCopy polite(executable, false);
    RunningCopy stubborn(executable, true);
    const double start = clock.now();

    Installer::moveToApplicationsAndRelaunch();

    EXPECT_TRUE(polite.ends(5000));
    EXPECT_TRUE(stubborn.ends(5000));
    // The stubborn copy had its 30 checks of 0.1 s on the clock; each copy gets at most that.
    EXPECT_GE(clock.now() - start, 3.0 - 1e-6);
    EXPECT_LE(clock.now() - start, 6.0 + 1e-6);
}

TEST_F(InstallerTest, AnAppWithoutABundleIdentifierQuitsNoOtherProcess) {
    platform::FakeClock clock;
    const ExitRequest exit;
    platform::Files::createFolders(platform::Paths::system("/Applications"));
    // Another app whose bundle names the empty identifier.
    const std::string nameless = scratch.root() + "/Nameless.app";
    testsupport::writeFile(nameless + "/Contents/Info.plist", installertests::infoPlist("", "1", "Nameless"));
    const std::string executable = nameless + "/Contents/MacOS/Nameless";
    platform::Files::createFolders(platform::Paths::parent(executable));
    std::filesystem::copy_file("/bin/sleep", executable);
    ::chmod(executable.c_str(), 0755);
    RunningCopy other(executable, false);

    for (const auto& identifier : {std::optional<std::string>(), std::optional<std::string>("")}) {
        useApp({.identifier = identifier, .executable = "Lumora"}, "/bin/sleep");
        Installer::moveToApplicationsAndRelaunch();
    }

    EXPECT_FALSE(other.ends(300));
}
