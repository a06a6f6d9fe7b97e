// The built Lumora.app started by a link (its URL as the argument) in a session without
// $XDG_RUNTIME_DIR, while a process of another user already listens at the name its socket would
// have had in the shared temporary folder: the launch hands that process nothing, becomes the
// running copy with its socket in a folder of the user's own, and acts on its URL itself. When
// another user took the name of that folder first (a folder of theirs, or a link), the running copy
// listens in a folder of the user's own under the home's cache instead, and a later launch hands it
// its URL and ends.
#include "app/foundation/NorvaSettingsFile.h"
#include "app/system/AppInstance.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OtherUserListener.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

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

// Lumora.app's environment: the scratch folders, no runtime folder, `temporary` as the temporary
// folder and the cache under the scratch home.
QProcessEnvironment withoutRuntimeFolder(const testsupport::ScratchEnvironment& scratch,
                                         const testsupport::SessionBusServer& bus, const QString& temporary) {
    QProcessEnvironment environment =
        testsupport::appEnvironment({.home = scratch.home(),
                                     .systemRoot = scratch.systemRoot(),
                                     .configHome = platform::Paths::join(scratch.root(), "config"),
                                     .dataHome = platform::Paths::join(scratch.root(), "data"),
                                     .busAddress = bus.busAddress()});
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    return environment;
}

std::string logOf(const testsupport::ScratchEnvironment& scratch) {
    return platform::Files::readBounded(scratch.home() + "/Library/Logs/NorvaSavers/unified.log").value_or("");
}

void end(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
}

TEST(LaunchWithoutRuntimeFolder, ALinkBecomesTheRunningCopyAndHandsAStrangerNothing) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    testsupport::ScratchEnvironment scratch;
    testsupport::SessionBusServer bus;
    ASSERT_TRUE(bus.isRunning()) << bus.failure();
    QTemporaryDir shared;  // a temporary folder every user may write in, as /tmp is
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const std::string temporary = shared.path().toStdString();
    const std::string socketName = AppInstance::kName + ("-" + std::to_string(::getuid()));
    testsupport::OtherUserListener stranger(temporary + "/" + socketName);
    ASSERT_EQ(stranger.failure(), "");

    QProcess app;
    app.setProcessEnvironment(withoutRuntimeFolder(scratch, bus, shared.path()));
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {QStringLiteral("norvasavers://set?dim=40")});
    ASSERT_TRUE(app.waitForStarted(10000));

    const std::string ownSocket = temporary + "/norva-" + std::to_string(::getuid()) + "/" + socketName;
    const bool settled = testsupport::waitUntil(
        [&] {
            return app.state() == QProcess::NotRunning ||
                   (platform::Files::exists(ownSocket) && logOf(scratch).find("helper set dim=") != std::string::npos);
        },
        30000);
    EXPECT_EQ(stranger.stopAndTakeReceived(), "");
    EXPECT_EQ(app.state(), QProcess::Running) << "the launch ended, exit status " << app.exitCode();
    EXPECT_TRUE(settled) << logOf(scratch);
    EXPECT_TRUE(platform::Files::exists(ownSocket)) << ownSocket;
    const platform::Dictionary values = NorvaSettingsFile::read();
    ASSERT_TRUE(values.count("dim"));
    EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));

    end(app);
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
        testsupport::ScratchEnvironment scratch;
        testsupport::SessionBusServer bus;
        ASSERT_TRUE(bus.isRunning()) << bus.failure();
        QTemporaryDir shared;  // a temporary folder every user may write in, as /tmp is
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const std::string temporary = shared.path().toStdString();
        ASSERT_EQ(taken.take(temporary, (temporary + "/" + ownFolderName).c_str()), 0) << std::strerror(errno);
        const QProcessEnvironment environment = withoutRuntimeFolder(scratch, bus, shared.path());

        QProcess first;
        first.setProcessEnvironment(environment);
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.setStandardOutputFile(QProcess::nullDevice());
        first.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {QStringLiteral("--background")});
        ASSERT_TRUE(first.waitForStarted(10000));
        const std::string ownSocket = scratch.home() + "/.cache/" + ownFolderName + "/" + AppInstance::kName + "-" +
                                      std::to_string(::getuid());
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return first.state() == QProcess::NotRunning || platform::Files::exists(ownSocket); }, 30000));
        ASSERT_EQ(first.state(), QProcess::Running) << "the first launch ended, exit status " << first.exitCode();
        ASSERT_TRUE(platform::Files::exists(ownSocket)) << logOf(scratch);

        QProcess second;
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.setStandardOutputFile(QProcess::nullDevice());
        second.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {QStringLiteral("norvasavers://set?dim=40")});
        ASSERT_TRUE(second.waitForStarted(10000));
        const bool secondEnded =
            testsupport::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30000);
        EXPECT_TRUE(secondEnded) << "the second launch runs on as a copy of its own";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return logOf(scratch).find("helper set dim=") != std::string::npos; }, 30000))
            << logOf(scratch);
        EXPECT_EQ(first.state(), QProcess::Running);
        const platform::Dictionary values = NorvaSettingsFile::read();
        ASSERT_TRUE(values.count("dim"));
        EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));
        EXPECT_EQ(logOf(scratch).find("runs without listening"), std::string::npos) << logOf(scratch);
        end(second);
        end(first);
    }
}

}  // namespace
