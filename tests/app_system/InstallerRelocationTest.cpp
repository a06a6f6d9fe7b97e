#include "tests/app_system/InstallerTestFixture.h"
#include "tests/app_system/LoggedLevel.h"

#include "app/system/AppInstance.h"
#include "app/system/InstallerRelocation.h"
#include "platform/core/Clock.h"
#include "platform/core/AppExit.h"
#include "platform/system/SessionInstance.h"
#include "platform/system/SingleInstance.h"
#include "tests/support/AppEnvironment.h"

#include <QCoreApplication>
#include <QProcess>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using installertests::InstallerTest;

namespace {

constexpr const char* kCopyFailed = "Could not copy Lumora into Applications. Drag it there in Finder instead.";

// Makes the calling process listen on a local socket at the path; run in a child between fork and
// exec, so the program it then becomes is the listener that connecting peers see.
void listenInChild(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
        std::_Exit(70);
}

// Another running copy of an app: its executable (a copy of sleep) in an environment of its own,
// listening on a single-instance socket at `listensOn` when one is given. A sleep never reads what
// it is sent, so only ending it from outside ends it early.
class RunningCopy {
public:
    explicit RunningCopy(const std::string& executable,
                         const QProcessEnvironment& environment = testsupport::environmentSeenHere(),
                         const std::string& listensOn = {})
        : listensOn_(listensOn) {
        if (!listensOn_.empty()) process_.setChildProcessModifier([this] { listenInChild(listensOn_.c_str()); });
        process_.setProcessEnvironment(environment);
        process_.start(QString::fromStdString(executable), {"30"});
        process_.waitForStarted(5000);
    }
    ~RunningCopy() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    pid_t pid() const { return static_cast<pid_t>(process_.processId()); }
    bool ends(int milliseconds) { return process_.waitForFinished(milliseconds); }

private:
    std::string listensOn_;
    QProcess process_;
};

// The environment of a copy of the session with this runtime folder and display.
QProcessEnvironment sessionEnvironment(const std::string& runtimeFolder, const std::string& display) {
    QProcessEnvironment environment = testsupport::environmentSeenHere();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeFolder));
    environment.insert("DISPLAY", QString::fromStdString(display));
    return environment;
}

// The app's single-instance socket in the runtime folder.
std::string instanceSocketIn(const std::string& runtimeFolder) {
    const platform::Env::ScopedOverride runtime("XDG_RUNTIME_DIR", runtimeFolder);
    return platform::SingleInstance::socketPath(AppInstance::kName);
}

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

TEST_F(InstallerTest, AMissingApplicationsFolderIsCreatedAndTheMovedCopyCarriesOnWithTheSetup) {
    const ExitRequest exit;
    const StartReport started(scratch.root() + "/started");
    useApp({.executable = "Lumora"}, started.startScript(scratch.root() + "/lumora-start", "\"$0 $*\""));
    ASSERT_FALSE(platform::Files::exists(platform::Paths::system("/Applications")));

    Installer::moveToApplicationsAndRelaunch();

    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    EXPECT_EQ(started.firstStarted(10), destination + "/Contents/MacOS/Lumora norvasavers://setup");
    EXPECT_TRUE(exit.asked());
}

// Root ignores permissions, so each move runs in a child process that gives up root first
// (failTheMoveAsUser); the child exits 0 only when the move failed the right way.
class UnwritableApplicationsTest : public InstallerTest {
protected:
    void SetUp() override {
        InstallerTest::SetUp();
        ASSERT_EQ(::mkdir(usersRuntime().c_str(), 0700), 0);
        if (::geteuid() == 0) ASSERT_EQ(::chown(usersRuntime().c_str(), 65534, 65534), 0);
    }

    // The runtime folder of the user the child runs as: one of that user's own, as the session
    // gives it (the test's own is not).
    std::string usersRuntime() const { return scratch.root() + "/users-runtime"; }

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(1);
    }

    [[noreturn]] void failTheMoveAsUser(const std::string& expectedLine) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) fail("cannot drop root");
        const platform::Env::ScopedOverride runtime("XDG_RUNTIME_DIR", usersRuntime());
        platform::AppExit::resetForTesting();
        log.clear();
        try {
            Installer::moveToApplicationsAndRelaunch();
            fail("no failure");
        } catch (const Installer::Failure& failure) {
            if (failure.localizedDescription() != kCopyFailed) fail("the sentence: " + failure.localizedDescription());
        }
        if (installertests::loggedLevel(log, expectedLine) != platform::LogLevel::Error) {
            std::string lines;
            for (const auto& message : log.messages()) lines += message + "\n";
            fail("not logged as an error: " + expectedLine + "\nlogged:\n" + lines);
        }
        if (platform::AppExit::requested()) fail("the app quit");
        std::_Exit(0);
    }
};

TEST_F(UnwritableApplicationsTest, ACopyIntoAPlaceThatCannotBeWrittenGivesTheSentenceAndLogsTheReason) {
    useApp();
    ASSERT_EQ(::chmod(scratch.root().c_str(), 0755), 0);
    const std::string root = platform::Paths::systemRoot();
    const std::string applications = platform::Paths::system("/Applications");
    const std::string temporary = applications + "/.Lumora-installing.app";
    struct Case {
        const char* what;
        std::string readOnly;  // made before the move, in this order
        std::string expectedLine;
    };
    const Case cases[] = {
        {"a system root without Applications", root,
         "installer move: cannot create " + applications + ": Permission denied"},
        {"Applications", applications,
         "installer move: cannot copy " + appPath + " to " + temporary + ": Permission denied"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(platform::Files::createFolders(each.readOnly));
        ASSERT_EQ(::chmod(each.readOnly.c_str(), 0555), 0);
        EXPECT_EXIT(failTheMoveAsUser(each.expectedLine), ::testing::ExitedWithCode(0), "");
        ASSERT_EQ(::chmod(each.readOnly.c_str(), 0755), 0);
    }
}

TEST_F(InstallerTest, TheMoveQuitsOnlyThisSessionsInstanceAndEndsItWhenItDoesNotQuit) {
    platform::FakeClock clock;
    const ExitRequest exit;
    useApp({.executable = "Lumora"}, "/bin/sleep");
    platform::Files::createFolders(platform::Paths::system("/Applications"));
    const std::string executable = appPath + "/Contents/MacOS/Lumora";
    const std::string otherRuntime = makePrivateFolder(scratch.root() + "/other-runtime");
    RunningCopy thisSession(executable, sessionEnvironment(platform::Env::get("XDG_RUNTIME_DIR").value_or(""), ":91"),
                            platform::SingleInstance::socketPath(AppInstance::kName));
    RunningCopy anotherSession(executable, sessionEnvironment(otherRuntime, ":92"), instanceSocketIn(otherRuntime));
    RunningCopy commandLineRun(executable);  // never listens
    const auto listener = platform::SessionInstance::connect(AppInstance::kName);
    ASSERT_TRUE(listener.has_value());
    ASSERT_EQ(listener->pid(), thisSession.pid());
    const double start = clock.now();

    Installer::moveToApplicationsAndRelaunch();

    EXPECT_TRUE(thisSession.ends(5000));
    // It was asked, then had its 30 checks of 0.1 s on the clock before it was ended.
    EXPECT_NEAR(clock.now() - start, 3.0, 1e-6);
    EXPECT_FALSE(anotherSession.ends(300));
    EXPECT_FALSE(commandLineRun.ends(300));
    EXPECT_TRUE(exit.asked());
}

TEST_F(InstallerTest, AListenerOfAnotherAppOrAnAppWithoutABundleIdentifierIsNotQuit) {
    platform::FakeClock clock;
    const ExitRequest exit;
    platform::Files::createFolders(platform::Paths::system("/Applications"));
    // Another app whose bundle names the empty identifier, listening on this session's socket.
    const std::string nameless = scratch.root() + "/Nameless.app";
    testsupport::writeFile(nameless + "/Contents/Info.plist", installertests::infoPlist("", "1", "Nameless"));
    const std::string executable = nameless + "/Contents/MacOS/Nameless";
    platform::Files::createFolders(platform::Paths::parent(executable));
    std::filesystem::copy_file("/bin/sleep", executable);
    ::chmod(executable.c_str(), 0755);
    RunningCopy other(executable, testsupport::environmentSeenHere(),
                      platform::SingleInstance::socketPath(AppInstance::kName));

    for (const auto& identifier : {std::optional<std::string>(installertests::testAppIdentifier()),
                                   std::optional<std::string>(), std::optional<std::string>("")}) {
        useApp({.identifier = identifier, .executable = "Lumora"}, "/bin/sleep");
        Installer::moveToApplicationsAndRelaunch();
    }

    EXPECT_FALSE(other.ends(300));
}
