// The built Lumora.app started by a link (its URL as the argument) in a session without
// $XDG_RUNTIME_DIR, while a process of another user already listens at the name its socket would
// have had in the shared temporary folder: the launch hands that process nothing, becomes the
// running copy with its socket in a folder of the user's own, and acts on its URL itself.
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

#include <string>

namespace {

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

    QProcessEnvironment environment =
        testsupport::appEnvironment({.home = scratch.home(),
                                     .systemRoot = scratch.systemRoot(),
                                     .configHome = platform::Paths::join(scratch.root(), "config"),
                                     .dataHome = platform::Paths::join(scratch.root(), "data"),
                                     .busAddress = bus.busAddress()});
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), shared.path());
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {QStringLiteral("norvasavers://set?dim=40")});
    ASSERT_TRUE(app.waitForStarted(10000));

    const std::string ownSocket = temporary + "/norva-" + std::to_string(::getuid()) + "/" + socketName;
    const std::string appLog = scratch.home() + "/Library/Logs/NorvaSavers/unified.log";
    const bool settled = testsupport::waitUntil(
        [&] {
            return app.state() == QProcess::NotRunning ||
                   (platform::Files::exists(ownSocket) &&
                    platform::Files::readBounded(appLog).value_or("").find("helper set dim=") != std::string::npos);
        },
        30000);
    EXPECT_EQ(stranger.stopAndTakeReceived(), "");
    EXPECT_EQ(app.state(), QProcess::Running) << "the launch ended, exit status " << app.exitCode();
    EXPECT_TRUE(settled) << platform::Files::readBounded(appLog).value_or("");
    EXPECT_TRUE(platform::Files::exists(ownSocket)) << ownSocket;
    const platform::Dictionary values = NorvaSettingsFile::read();
    ASSERT_TRUE(values.count("dim"));
    EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));

    app.terminate();
    if (!app.waitForFinished(10000)) app.kill();
}

}  // namespace
