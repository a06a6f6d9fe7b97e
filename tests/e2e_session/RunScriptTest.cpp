// scripts/run.sh as a user starts it from a terminal, on a display, bus and runtime folder of the
// test's own where Lumora.app and the screen-saver daemon of another home folder already run:
// with --scratch-home it shows the setup window of its new home (the other Lumora.app gets no
// reopen), leaves the display to the daemon that serves it, and ends with the status its traps name
// once Ctrl-C's SIGINT or a SIGTERM has ended its Lumora.app. Alone on its display, it starts the
// daemon and keeps it running after setup's "Move to Applications" has ended the Lumora.app it
// started, for as long as the moved copy runs, and hands a SIGTERM on to that copy. A copy in
// Applications that its Lumora.app did not start (the login item's, of its own home folder; another
// home's, in a system root two runs share) it leaves alone. Without a runtime folder it finds the
// display's daemon where the daemon keeps its lock; with every runtime folder refused it claims no
// daemon that could not start.
#include "tests/e2e/XDisplayTools.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OtherUserListener.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

#include "app/system/InstallerFileOperations.h"
#include "app/system/views/SetupText.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <QProcess>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Named: the folder's files are built as one unit.
namespace runscript {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::waitUntil;

constexpr unsigned kKeycodeSpace = 65;

void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
}

// A /proc file's text; what was read before its process ended (an error then, not an end of file).
std::string procText(const std::string& path) {
    std::string text;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, count);
    ::close(file);
    return text;
}

// A process as /proc shows it; nothing once it has ended (a zombie has ended).
struct ProcessInfo {
    pid_t parent;
};

std::optional<ProcessInfo> processInfo(pid_t pid) {
    const std::string stat = procText("/proc/" + std::to_string(pid) + "/stat");
    const auto nameEnd = stat.rfind(')');  // "<pid> (<name>) <state> <parent> ..."
    if (nameEnd == std::string::npos || nameEnd + 4 > stat.size()) return std::nullopt;
    const char state = stat[nameEnd + 2];
    if (state == 'Z' || state == 'X') return std::nullopt;
    return ProcessInfo{static_cast<pid_t>(std::stol(stat.substr(nameEnd + 4)))};
}

bool isAlive(pid_t pid) { return processInfo(pid).has_value(); }

std::vector<pid_t> livePids() {
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (isAlive(pid)) pids.push_back(pid);
    }
    return pids;
}

// The live processes that run `executable` with DISPLAY set to `display`.
std::vector<pid_t> processesRunning(const std::string& executable, const std::string& display) {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(executable, error);
    std::vector<pid_t> found;
    for (const pid_t pid : livePids()) {
        const std::string folder = "/proc/" + std::to_string(pid);
        std::error_code unreadable;
        if (std::filesystem::read_symlink(folder + "/exe", unreadable) != wanted) continue;
        if (procText(folder + "/environ").find("DISPLAY=" + display + '\0') != std::string::npos) found.push_back(pid);
    }
    return found;
}

// The live children of `parent` that have `argument` among their arguments.
std::vector<pid_t> childrenWithArgument(pid_t parent, const std::string& argument) {
    std::vector<pid_t> found;
    for (const pid_t pid : livePids()) {
        const auto info = processInfo(pid);
        if (!info || info->parent != parent) continue;
        const std::string arguments = '\0' + procText("/proc/" + std::to_string(pid) + "/cmdline");
        if (arguments.find('\0' + argument + '\0') != std::string::npos) found.push_back(pid);
    }
    return found;
}

// run.sh started as from a terminal, its output (both channels) gathered as it comes.
class ScriptRun {
public:
    ScriptRun(const QProcessEnvironment& environment, const QStringList& arguments) {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QString::fromStdString(testsupport::sourceDir() + "/scripts/run.sh"), arguments);
    }
    ~ScriptRun() { endProcess(process_); }

    bool started() { return process_.waitForStarted(10000); }
    pid_t pid() const { return static_cast<pid_t>(process_.processId()); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    bool printed(const std::string& text) { return output().find(text) != std::string::npos; }
    const std::string& output() {
        output_ += process_.readAll().toStdString();
        return output_;
    }
    // Its exit status, or -1 when it ended by a signal.
    int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }

    // The home folder a --scratch-home run made, once it has said so; empty when it ended first.
    std::string scratchHome() {
        const std::string line = "A new home folder for this run: ";
        const std::string after = " (its runtime folder:";
        waitUntil([&] { return printed(after) || !running(); }, 20000);
        const auto start = output().find(line);
        if (start == std::string::npos) return {};
        return output_.substr(start + line.size(), output_.find(after, start) - start - line.size());
    }

private:
    QProcess process_;
    std::string output_;
};

class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (testsupport::buildDir() != testsupport::sourceDir() + "/build")
            GTEST_SKIP() << "run.sh starts the programs of the tree's build folder, and these tests were built in "
                         << testsupport::buildDir();
        ASSERT_TRUE(xvfb_.isRunning()) << xvfb_.failure();
        ASSERT_TRUE(bus_.isRunning()) << bus_.failure();
        ASSERT_EQ(::mkdir(runtime().c_str(), 0700), 0) << std::strerror(errno);
        ASSERT_EQ(::mkdir(temporary().c_str(), 0700), 0) << std::strerror(errno);
    }

    void TearDown() override {
        for (QProcess* process : {&otherApp_, &otherDaemon_}) endProcess(*process);
    }

    std::string runtime() const { return scratch_.root() + "/runtime"; }
    std::string temporary() const { return scratch_.root() + "/tmp"; }

    // A user's session in the test's home: the programs' default places, no test mode.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = testsupport::appEnvironment({.home = scratch_.home(),
                                                                       .runtimeDir = runtime(),
                                                                       .display = xvfb_.name(),
                                                                       .busAddress = bus_.busAddress()});
        for (const char* name : {"NORVA_SYSTEM_ROOT", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temporary()));
        return environment;
    }

    void start(QProcess& process, const std::string& program, const QStringList& arguments) {
        start(process, program, arguments, environment());
    }
    void start(QProcess& process, const std::string& program, const QStringList& arguments,
               const QProcessEnvironment& environment) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QString::fromStdString(program), arguments);
        ASSERT_TRUE(process.waitForStarted(10000)) << program;
    }

    bool windowShown(const std::string& title) const {
        const std::vector<std::string> names = e2eapp::mappedWindowNames(xvfb_.name());
        return std::find(names.begin(), names.end(), title) != names.end();
    }

    std::string homeLog() const { return platform::Files::readBounded(platform::LogFile::path()).value_or(""); }

    static std::string builtApp() { return testsupport::buildDir() + "/bundles/Lumora.app/Contents/MacOS/Lumora"; }

    // The socket of the Lumora.app that takes the starts of the others in a runtime folder.
    static std::string instanceSocket(const std::string& runtimeFolder) {
        return runtimeFolder + "/com.norvaworks.savers.helper-" + std::to_string(::getuid());
    }

    // Copies the built Lumora.app into the system root's Applications folder, as setup's move does;
    // gives the copy's executable.
    static std::string copyIntoApplications(const std::string& systemRoot) {
        const std::string app = systemRoot + "/Applications/Lumora.app";
        std::filesystem::create_directories(systemRoot + "/Applications");
        Installer::FileOperations::copyBundle(testsupport::buildDir() + "/bundles/Lumora.app", app);
        return app + "/Contents/MacOS/Lumora";
    }

    // Once the Lumora.app of `run` has ended with status 0 beside `other`, a copy in Applications
    // it did not start: run.sh claims no move and ends with status 0, and `other` outlives it, also
    // when run.sh still running is sent a SIGTERM.
    static void expectFollowsNoOtherCopy(ScriptRun& run, pid_t other) {
        const std::string moveLine = "Lumora moved itself into ";
        waitUntil([&] { return run.printed(moveLine) || !run.running(); }, 60000);
        if (run.running()) ::kill(run.pid(), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return !run.running(); }, 20000)) << run.output();
        EXPECT_THAT(run.output(), Not(HasSubstr(moveLine)));
        EXPECT_EQ(run.exitCode(), 0) << run.output();
        EXPECT_TRUE(isAlive(other)) << "run.sh ended a copy of Lumora.app it did not start:\n" << run.output();
    }

    testsupport::ScratchEnvironment scratch_;
    testsupport::XvfbServer xvfb_;
    testsupport::SessionBusServer bus_;
    QProcess otherApp_;
    QProcess otherDaemon_;
};

TEST_F(RunScript, AScratchHomeIsAFirstRunBesideAnotherHomesLumoraAndASignalEndsItWithItsStatus) {
    start(otherApp_, NORVA_LUMORA_APP_EXECUTABLE, {QStringLiteral("--background")});
    ASSERT_TRUE(waitUntil([&] { return platform::Files::exists(instanceSocket(runtime())); }, 20000))
        << "the other Lumora.app does not listen";
    start(otherDaemon_, NORVA_ENGINE_EXECUTABLE, {QStringLiteral("--daemon")});
    ASSERT_TRUE(waitUntil([&] { return homeLog().find("daemon waiting;") != std::string::npos; }, 20000)) << homeLog();
    ASSERT_FALSE(windowShown(SetupText::windowTitle()));

    struct Case {
        int signal;
        int status;
    };
    for (const Case each : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
        SCOPED_TRACE(::strsignal(each.signal));
        QProcess script;
        script.setProcessEnvironment(environment());
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QString::fromStdString(testsupport::sourceDir() + "/scripts/run.sh"),
                     {QStringLiteral("--scratch-home"), QStringLiteral("--no-build")});
        ASSERT_TRUE(script.waitForStarted(10000));
        const bool setupShown = waitUntil([&] { return windowShown(SetupText::windowTitle()); }, 60000);

        if (script.state() == QProcess::Running) ::kill(static_cast<pid_t>(script.processId()), each.signal);
        ASSERT_TRUE(waitUntil([&] { return script.state() == QProcess::NotRunning; }, 20000));
        const std::string output = script.readAll().toStdString();
        EXPECT_TRUE(setupShown) << "no setup window; run.sh printed:\n" << output;
        EXPECT_THAT(output, HasSubstr("A new home folder for this run: " + temporary() + "/lumora-home."));
        EXPECT_THAT(output, HasSubstr("The screen-saver daemon already running for display " + xvfb_.name() +
                                      " serves this display"));
        EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(script.exitCode(), each.status) << output;
        EXPECT_FALSE(windowShown(SetupText::windowTitle())) << "its Lumora.app ended with it";
    }
    EXPECT_EQ(otherApp_.state(), QProcess::Running);
    EXPECT_EQ(otherDaemon_.state(), QProcess::Running);
    EXPECT_FALSE(windowShown("Lumora Settings")) << "the other home's Lumora.app was handed a start";
}

// Setup's first step copies the app into the Applications folder of the new home's system root,
// starts the copy there and ends the Lumora.app that run.sh started with status 0: run.sh follows the
// moved copy, its daemon still serving the display, until a SIGTERM has ended that copy.
TEST_F(RunScript, AfterMoveToApplicationsItFollowsTheMovedCopyWithItsDaemonUntilASignalEndsIt) {
    std::vector<pid_t> leftovers;  // ended at the end whatever happened
    struct EndLeftovers {
        std::vector<pid_t>& pids;
        ~EndLeftovers() {
            for (const pid_t pid : pids)
                if (isAlive(pid)) ::kill(pid, SIGKILL);
        }
    } endLeftovers{leftovers};

    ScriptRun run(environment(), {QStringLiteral("--scratch-home"), QStringLiteral("--no-build")});
    ASSERT_TRUE(run.started());
    const std::string home = run.scratchHome();
    ASSERT_FALSE(home.empty()) << run.output();
    const std::string applications = home + "/.local/share/lumora/system/Applications";
    ASSERT_TRUE(waitUntil([&] { return windowShown(SetupText::windowTitle()); }, 60000))
        << "no setup window; run.sh printed:\n" << run.output();
    // Settled once it has installed Lumora.saver; "Move to Applications" has the keyboard focus.
    ASSERT_TRUE(waitUntil([&] { return platform::Files::isFolder(home + "/Library/Screen Savers/Lumora.saver"); }, 30000));
    std::vector<pid_t> daemons;
    ASSERT_TRUE(waitUntil([&] { return (daemons = childrenWithArgument(run.pid(), "--daemon")).size() == 1; }, 10000))
        << "run.sh started no daemon:\n" << run.output();
    const pid_t daemon = daemons.front();
    leftovers.push_back(daemon);

    e2e::XDisplayTools x(xvfb_.name());
    ASSERT_TRUE(x.isOpen());
    x.movePointer(640, 400);  // over the setup window, centred on the 1280 x 800 screen: it takes the key
    x.pressKey(kKeycodeSpace);
    std::vector<pid_t> moved;
    ASSERT_TRUE(waitUntil([&] {
        moved = processesRunning(applications + "/Lumora.app/Contents/MacOS/Lumora", xvfb_.name());
        return moved.size() == 1 && processesRunning(builtApp(), xvfb_.name()).empty();
    }, 30000)) << "no moved copy took the place of the Lumora.app run.sh started; run.sh printed:\n" << run.output();
    leftovers.push_back(moved.front());

    const std::string followLine = "Lumora moved itself into " + applications + " and runs from there; the daemon";
    EXPECT_TRUE(waitUntil([&] { return run.printed(followLine) || !run.running(); }, 20000));
    EXPECT_THAT(run.output(), HasSubstr(followLine));
    ASSERT_TRUE(run.running()) << "run.sh ended with the Lumora.app it started:\n" << run.output();
    EXPECT_TRUE(isAlive(daemon)) << "the daemon ended while the moved copy runs";
    EXPECT_TRUE(isAlive(moved.front()));

    ::kill(run.pid(), SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return !run.running(); }, 20000)) << "SIGTERM did not end run.sh";
    EXPECT_EQ(run.exitCode(), 143) << run.output();
    EXPECT_FALSE(isAlive(moved.front())) << "the SIGTERM did not reach the moved copy";
    EXPECT_FALSE(isAlive(daemon)) << "run.sh left its daemon running";
}

// The login item started the copy in Applications of the user's own home folder before this run:
// the Lumora.app that run.sh starts hands its start to that copy and ends with status 0, and run.sh
// says so in a line and ends with it.
TEST_F(RunScript, ALumoraAlreadyRunningFromApplicationsTakesTheStartAndTheRunEndsWithoutIt) {
    const std::string systemRoot = scratch_.home() + "/.local/share/lumora/system";
    start(otherApp_, copyIntoApplications(systemRoot), {QStringLiteral("--background")});
    ASSERT_TRUE(waitUntil([&] { return platform::Files::exists(instanceSocket(runtime())); }, 20000))
        << "the login item's Lumora.app does not listen";

    const pid_t loginCopy = static_cast<pid_t>(otherApp_.processId());

    ScriptRun run(environment(), {QStringLiteral("--no-build")});
    ASSERT_TRUE(run.started());
    expectFollowsNoOtherCopy(run, loginCopy);
    EXPECT_THAT(run.output(), HasSubstr("Lumora already runs from " + systemRoot + "/Applications/Lumora.app (pid " +
                                        std::to_string(loginCopy) + ") in this home folder"));
}

// Two scratch runs share one system root, as with $NORVA_SYSTEM_ROOT exported: the copy that the
// first run's home moved into Applications starts while the second run's Lumora.app runs, and that
// Lumora.app then quits with status 0 without a move. The second run ends with it.
TEST_F(RunScript, AScratchRunLeavesTheMovedCopyOfAnotherHomeInASharedSystemRootAlone) {
    QProcessEnvironment shared = environment();
    shared.insert(QStringLiteral("NORVA_SYSTEM_ROOT"), QString::fromStdString(scratch_.systemRoot()));
    const std::string moved = copyIntoApplications(scratch_.systemRoot());

    ScriptRun run(shared, {QStringLiteral("--scratch-home"), QStringLiteral("--no-build")});
    ASSERT_TRUE(run.started());
    ASSERT_FALSE(run.scratchHome().empty()) << run.output();
    ASSERT_TRUE(waitUntil([&] { return windowShown(SetupText::windowTitle()); }, 60000))
        << "no setup window; run.sh printed:\n" << run.output();
    const std::vector<pid_t> own = processesRunning(builtApp(), xvfb_.name());
    ASSERT_EQ(own.size(), 1u);

    const std::string firstHome = scratch_.root() + "/first-home";
    const std::string firstRuntime = firstHome + "/.runtime";
    ASSERT_EQ(::mkdir(firstHome.c_str(), 0700), 0) << std::strerror(errno);
    ASSERT_EQ(::mkdir(firstRuntime.c_str(), 0700), 0) << std::strerror(errno);
    QProcessEnvironment first = shared;
    first.insert(QStringLiteral("HOME"), QString::fromStdString(firstHome));
    first.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(firstRuntime));
    start(otherApp_, moved, {QStringLiteral("--background")}, first);
    ASSERT_TRUE(waitUntil([&] { return platform::Files::exists(instanceSocket(firstRuntime)); }, 20000))
        << "the first home's moved copy does not listen";

    ::kill(own.front(), SIGTERM);  // quits it at once, with status 0, as its menu's Quit does
    expectFollowsNoOtherCopy(run, static_cast<pid_t>(otherApp_.processId()));
    EXPECT_THAT(run.output(), Not(HasSubstr("Lumora already runs from")));
}

// Without a runtime folder, and another user's folder at the name of the user's own in the temporary
// folder, the display's daemon locks in a folder of the user's own under the home's cache: run.sh
// finds its lock there, leaves the display to it and starts none.
TEST_F(RunScript, WithoutARuntimeFolderItFindsTheDaemonsLockWhereTheDaemonKeepsIt) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    const std::string taken = temporary() + "/norva-" + std::to_string(::getuid());
    ASSERT_EQ(::mkdir(taken.c_str(), 0700), 0) << std::strerror(errno);
    constexpr uid_t kOther = testsupport::OtherUserListener::kUser;
    ASSERT_EQ(::chown(taken.c_str(), kOther, kOther), 0) << std::strerror(errno);
    QProcessEnvironment session = environment();
    session.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    start(otherDaemon_, NORVA_ENGINE_EXECUTABLE, {QStringLiteral("--daemon")}, session);
    ASSERT_TRUE(waitUntil([&] { return homeLog().find("daemon waiting;") != std::string::npos; }, 20000)) << homeLog();

    ScriptRun run(session, {QStringLiteral("--no-build")});
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(waitUntil([&] { return run.printed("Lumora runs in the menu bar") || !run.running(); }, 60000));
    EXPECT_THAT(run.output(), HasSubstr("The screen-saver daemon already running for display " + xvfb_.name() +
                                        " serves this display"));
    EXPECT_TRUE(childrenWithArgument(run.pid(), "--daemon").empty()) << "run.sh started a daemon:\n" << run.output();
    ::kill(run.pid(), SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return !run.running(); }, 20000)) << "SIGTERM did not end run.sh";
    EXPECT_EQ(run.exitCode(), 143) << run.output();
    EXPECT_EQ(otherDaemon_.state(), QProcess::Running);
}

// Every runtime folder refused: no $XDG_RUNTIME_DIR and no session folder, a folder open to others'
// writes at the name of the user's own in the temporary folder and a link at its name under the
// cache. The daemon cannot take its lock and says why; run.sh claims no daemon and says that none
// runs. With --saver-only it ends with the daemon's status; otherwise Lumora.app starts all the same.
TEST_F(RunScript, WithEveryRuntimeFolderRefusedItClaimsNoDaemon) {
    const std::string ownName = "norva-" + std::to_string(::getuid());
    const std::string openToAll = temporary() + "/" + ownName;
    ASSERT_EQ(::mkdir(openToAll.c_str(), 0700), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(openToAll.c_str(), 0777), 0) << std::strerror(errno);
    ASSERT_TRUE(platform::Files::createFolders(scratch_.home() + "/.cache"));
    ASSERT_EQ(::symlink(openToAll.c_str(), (scratch_.home() + "/.cache/" + ownName).c_str()), 0) << std::strerror(errno);
    QProcessEnvironment session = environment();
    session.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const std::string claim = "daemon now starts the chosen saver";
    const std::string claimBesideLumora = "the screen-saver daemon starts the chosen";
    const std::string noDaemon =
        "No screen-saver daemon runs for display " + xvfb_.name() + ": it could not start (exit status 4";
    const std::string reason = "cannot take the lock of this display's daemon: no runtime folder of this user's own";

    {
        SCOPED_TRACE("--saver-only");
        ScriptRun run(session, {QStringLiteral("--saver-only"), QStringLiteral("--no-build")});
        ASSERT_TRUE(run.started());
        // Its full-screen run first, ended as by a key: the engine ends on SIGTERM too.
        const std::string saver = testsupport::buildDir() + "/bundles/Lumora.saver";
        std::vector<pid_t> fullScreen;
        waitUntil([&] { return !(fullScreen = childrenWithArgument(run.pid(), saver)).empty() || !run.running(); },
                  60000);
        for (const pid_t engine : fullScreen) ::kill(engine, SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return !run.running(); }, 60000)) << run.output();
        EXPECT_EQ(run.exitCode(), 4) << run.output();
        EXPECT_THAT(run.output(), HasSubstr(reason));
        EXPECT_THAT(run.output(), HasSubstr(noDaemon));
        EXPECT_THAT(run.output(), Not(HasSubstr(claim)));
    }
    {
        SCOPED_TRACE("with Lumora.app");
        ScriptRun run(session, {QStringLiteral("--no-build")});
        ASSERT_TRUE(run.started());
        EXPECT_TRUE(waitUntil([&] { return run.printed("Lumora runs in the menu bar") || !run.running(); }, 60000));
        EXPECT_THAT(run.output(), HasSubstr(reason));
        EXPECT_THAT(run.output(), HasSubstr(noDaemon));
        EXPECT_THAT(run.output(), Not(HasSubstr(claimBesideLumora)));
        EXPECT_TRUE(childrenWithArgument(run.pid(), "--daemon").empty()) << run.output();
        EXPECT_TRUE(waitUntil([&] { return !processesRunning(builtApp(), xvfb_.name()).empty(); }, 30000))
            << "Lumora.app did not start:\n" << run.output();
        ::kill(run.pid(), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return !run.running(); }, 20000)) << "SIGTERM did not end run.sh";
        EXPECT_EQ(run.exitCode(), 143) << run.output();
    }
}

}  // namespace runscript
