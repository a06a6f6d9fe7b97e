// The built Lumora.app started by a link (its URL as the argument) in a session without
// $XDG_RUNTIME_DIR, while a process of another user already listens at the name its socket would
// have had in the shared temporary folder: the launch hands that process nothing, becomes the
// running copy with its socket in a folder of the user's own, and acts on its URL itself. When
// another user took the name of that folder first (a folder of theirs, or a link), the running copy
// listens in a folder of the user's own under the home's cache instead, and a later launch hands it
// its URL and ends. A launch without the variable also meets a copy started with it naming the
// user's session folder.
#include "app/foundation/NorvaSettingsFile.h"
#include "app/system/AppInstance.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/e2e_app/AppTestMachine.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OtherUserListener.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ScratchMachine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace {

// A session of its own for the app: a scratch machine, a bus, and a temporary folder every user may
// write in, as /tmp is.
struct Session {
    testsupport::ScratchEnvironment scratch;
    testsupport::SessionBusServer bus;
    QTemporaryDir shared;

    std::string temporary() const { return shared.path().toStdString(); }
    std::string log() const { return e2eapp::appLogOf(scratch); }

    // Lumora.app's environment: the scratch folders, no runtime folder, the shared folder as the
    // temporary folder and the cache under the scratch home.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment =
            testsupport::appEnvironment({.home = scratch.home(),
                                         .systemRoot = scratch.systemRoot(),
                                         .configHome = platform::Paths::join(scratch.root(), "config"),
                                         .dataHome = platform::Paths::join(scratch.root(), "data"),
                                         .busAddress = bus.busAddress()});
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        environment.insert(QStringLiteral("TMPDIR"), shared.path());
        return environment;
    }
};

// The session's bus runs and its temporary folder is open to every user.
void prepare(Session& session) {
    ASSERT_TRUE(session.bus.isRunning()) << session.bus.failure();
    ASSERT_EQ(::chmod(QFile::encodeName(session.shared.path()).constData(), 01777), 0);
}

// Starts the built app with the one argument, its output dropped; whether it started.
bool launch(QProcess& app, const QProcessEnvironment& environment, const QString& argument) {
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {argument});
    return app.waitForStarted(10000);
}

TEST(LaunchWithoutRuntimeFolder, ALinkBecomesTheRunningCopyAndHandsAStrangerNothing) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    Session session;
    ASSERT_NO_FATAL_FAILURE(prepare(session));
    const std::string temporary = session.temporary();
    const std::string socketName = AppInstance::kName + ("-" + std::to_string(::getuid()));
    testsupport::OtherUserListener stranger(temporary + "/" + socketName);
    ASSERT_EQ(stranger.failure(), "");

    QProcess app;
    ASSERT_TRUE(launch(app, session.environment(), QStringLiteral("norvasavers://set?dim=40")));

    const std::string ownSocket = temporary + "/norva-" + std::to_string(::getuid()) + "/" + socketName;
    const bool settled = testsupport::waitUntil(
        [&] {
            return app.state() == QProcess::NotRunning ||
                   (platform::Files::exists(ownSocket) && session.log().find("helper set dim=") != std::string::npos);
        },
        30000);
    EXPECT_EQ(stranger.stopAndTakeReceived(), "");
    EXPECT_EQ(app.state(), QProcess::Running) << "the launch ended, exit status " << app.exitCode();
    EXPECT_TRUE(settled) << session.log();
    EXPECT_TRUE(platform::Files::exists(ownSocket)) << ownSocket;
    const platform::Dictionary values = NorvaSettingsFile::read();
    ASSERT_TRUE(values.count("dim"));
    EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));

    e2eapp::endProcess(app);
}

TEST(LaunchWithoutRuntimeFolder, ANameTakenInTheTemporaryFolderLeavesOneRunningCopyThatTakesTheNextLaunch) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    constexpr uid_t kOther = testsupport::OtherUserListener::kUser;
    const std::string ownFolderName = "norva-" + std::to_string(::getuid());
    const struct {
        const char* what;
        std::function<int(const std::string& shared, const char* name)> take;
    } cases[] = {
        {"another user's folder",
         [](const std::string&, const char* name) { return ::mkdir(name, 0700) || ::chown(name, kOther, kOther); }},
        {"a link", [](const std::string& shared, const char* name) {
             const std::string theirs = shared + "/theirs";
             return ::mkdir(theirs.c_str(), 0700) || ::chown(theirs.c_str(), kOther, kOther) ||
                    ::symlink(theirs.c_str(), name) || ::lchown(name, kOther, kOther);
         }},
    };
    for (const auto& taken : cases) {
        SCOPED_TRACE(taken.what);
        Session session;
        ASSERT_NO_FATAL_FAILURE(prepare(session));
        const std::string temporary = session.temporary();
        ASSERT_EQ(taken.take(temporary, (temporary + "/" + ownFolderName).c_str()), 0) << std::strerror(errno);
        const QProcessEnvironment environment = session.environment();

        QProcess first;
        ASSERT_TRUE(launch(first, environment, QStringLiteral("--background")));
        const std::string ownSocket = session.scratch.home() + "/.cache/" + ownFolderName + "/" + AppInstance::kName +
                                      "-" + std::to_string(::getuid());
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return first.state() == QProcess::NotRunning || platform::Files::exists(ownSocket); }, 30000));
        ASSERT_EQ(first.state(), QProcess::Running) << "the first launch ended, exit status " << first.exitCode();
        ASSERT_TRUE(platform::Files::exists(ownSocket)) << session.log();

        QProcess second;
        ASSERT_TRUE(launch(second, environment, QStringLiteral("norvasavers://set?dim=40")));
        const bool secondEnded =
            testsupport::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30000);
        EXPECT_TRUE(secondEnded) << "the second launch runs on as a copy of its own";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return session.log().find("helper set dim=") != std::string::npos; }, 30000))
            << session.log();
        EXPECT_EQ(first.state(), QProcess::Running);
        const platform::Dictionary values = NorvaSettingsFile::read();
        ASSERT_TRUE(values.count("dim"));
        EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));
        EXPECT_EQ(session.log().find("runs without listening"), std::string::npos) << session.log();
        e2eapp::endProcess(second);
        e2eapp::endProcess(first);
    }
}

// The first copy comes from the desktop session, its $XDG_RUNTIME_DIR naming the user's session
// folder; a link opened from a shell without the variable (su, ssh, cron) hands the first its URL
// through the socket there and ends.
TEST(LaunchWithoutRuntimeFolder, ALinkOpenedWithoutTheVariableReachesTheCopyOfTheSession) {
    Session session;
    ASSERT_NO_FATAL_FAILURE(prepare(session));
    const std::string sessionFolder = testsupport::makeSessionFolder();
    ASSERT_FALSE(sessionFolder.empty());
    QProcessEnvironment fromSession = session.environment();
    fromSession.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(sessionFolder));

    QProcess first;
    ASSERT_TRUE(launch(first, fromSession, QStringLiteral("--background")));
    const std::string socket = sessionFolder + "/" + AppInstance::kName + "-" + std::to_string(::getuid());
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return first.state() == QProcess::NotRunning || platform::Files::exists(socket); }, 30000));
    ASSERT_EQ(first.state(), QProcess::Running) << "the first launch ended, exit status " << first.exitCode();

    QProcess second;
    ASSERT_TRUE(launch(second, session.environment(), QStringLiteral("norvasavers://set?dim=40")));
    EXPECT_TRUE(testsupport::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30000))
        << "the second launch runs on as a copy of its own";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return session.log().find("helper set dim=") != std::string::npos; }, 30000))
        << session.log();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(platform::Files::exists(session.temporary() + "/norva-" + std::to_string(::getuid())))
        << "the second launch made a runtime folder of its own";
    e2eapp::endProcess(second);
    e2eapp::endProcess(first);
}

}  // namespace
