// scripts/run.sh as a user starts it from a terminal, on a display, bus and runtime folder of the
// test's own where Lumora.app and the screen-saver daemon of another home folder already run:
// with --scratch-home it shows the setup window of its new home (the other Lumora.app gets no
// reopen), leaves the display to the daemon that serves it, and ends with the status its traps name
// once Ctrl-C's SIGINT or a SIGTERM has ended its Lumora.app.
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

#include "app/system/views/SetupText.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <QProcess>

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

// Named: the folder's files are built as one unit.
namespace runscript {

using ::testing::HasSubstr;
using testsupport::waitUntil;

void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
}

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
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QString::fromStdString(program), arguments);
        ASSERT_TRUE(process.waitForStarted(10000)) << program;
    }

    bool windowShown(const std::string& title) const {
        const std::vector<std::string> names = e2eapp::mappedWindowNames(xvfb_.name());
        return std::find(names.begin(), names.end(), title) != names.end();
    }

    std::string homeLog() const { return platform::Files::readBounded(platform::LogFile::path()).value_or(""); }

    testsupport::ScratchEnvironment scratch_;
    testsupport::XvfbServer xvfb_;
    testsupport::SessionBusServer bus_;
    QProcess otherApp_;
    QProcess otherDaemon_;
};

TEST_F(RunScript, AScratchHomeIsAFirstRunBesideAnotherHomesLumoraAndASignalEndsItWithItsStatus) {
    start(otherApp_, NORVA_LUMORA_APP_EXECUTABLE, {QStringLiteral("--background")});
    const std::string otherSocket = runtime() + "/com.norvaworks.savers.helper-" + std::to_string(::getuid());
    ASSERT_TRUE(waitUntil([&] { return platform::Files::exists(otherSocket); }, 20000))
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

}  // namespace runscript
