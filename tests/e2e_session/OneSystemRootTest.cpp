// A user's desktop sessions with nothing but the programs' defaults: no $NORVA_SYSTEM_ROOT and no
// XDG folders set, on a display and a bus of the test's own. The stand-ins script lays the engine
// and the daemon's autostart entry out; Lumora.app's first run installs and selects Lumora.saver;
// the setting a second launch hands it lands in the shared folder under
// "~/.local/share/lumora/system"; the daemon, started as the session starts it, names that same
// root and its run of Lumora.saver reads that setting. The user quits before the setup's last
// step: the next start finds the installation (the saver, and the shared settings file under the
// same root), counts the setup as done and registers the login item; run as the session runs it at
// the next login, the login item finds the setup done and the saver still chosen.
#include "tests/e2e/EngineRunTest.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/DesktopEntryCommand.h"
#include "tests/support/AppEnvironment.h"

#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/SystemIdle.h"
#include "app/system/views/SetupText.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <QProcess>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr const char* kEffectMarker = "one-root-marker";

int linesContaining(const std::string& text, const std::string& needle) {
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
}

class OneSystemRoot : public EngineRunTest {
protected:
    void SetUp() override {
        EngineRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* name : {"NORVA_SYSTEM_ROOT", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            unset_.push_back(std::make_unique<platform::Env::ScopedOverride>(name, std::nullopt));
        Installer::rereadTestHome();
    }

    void TearDown() override {
        for (QProcess* process : {&app_, &daemon_, &loginStart_}) endProcess(*process);
        Installer::rereadTestHome();
    }

    std::string home() const { return scratch_.home(); }
    std::string defaultRoot() const { return home() + "/.local/share/lumora/system"; }

    // The session's environment: display, bus and runtime folder; the system root and the XDG
    // folders left to the programs' defaults.
    QProcessEnvironment sessionEnvironment() const {
        const EngineEnvironment engine = engineEnvironment();
        QProcessEnvironment environment = testsupport::appEnvironment({.home = home(),
                                                                       .runtimeDir = home() + "/.runtime",
                                                                       .display = engine.display.toStdString(),
                                                                       .busAddress = engine.busAddress.toStdString()});
        for (const char* name : {"NORVA_SYSTEM_ROOT", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            environment.remove(QString::fromLatin1(name));
        return environment;
    }

    int runToEnd(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(sessionEnvironment());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(10000)) return -1;
        waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000);
        if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit) return -1;
        return process.exitCode();
    }

    void startApp(QProcess& app, const QStringList& arguments) {
        app.setProcessEnvironment(sessionEnvironment());
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), arguments);
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    bool setupWindowShown() const {
        const auto names = e2eapp::mappedWindowNames(display_->name());
        return std::find(names.begin(), names.end(), SetupText::windowTitle()) != names.end();
    }

    std::string unifiedLog() const { return platform::Files::readBounded(platform::LogFile::path()).value_or(""); }
    bool waitForLogLine(const std::string& needle, int timeoutMilliseconds = 10000) const {
        return waitUntil([&] { return unifiedLog().find(needle) != std::string::npos; }, timeoutMilliseconds);
    }

    std::vector<std::unique_ptr<platform::Env::ScopedOverride>> unset_;
    QProcess app_;
    QProcess daemon_;
    QProcess loginStart_;
};

TEST_F(OneSystemRoot, TheAppTheDaemonAndTheLoginItemShareTheDefaultRoot) {
    ASSERT_EQ(platform::Paths::systemRoot(), defaultRoot());
    ASSERT_EQ(runToEnd(QStringLiteral("bash"),
                       {QStringLiteral("-c"), QStringLiteral("set -euo pipefail; . \"$0\"; prepare_desktop_stand_ins \"$1\""),
                        QString::fromStdString(testsupport::sourceDir() + "/scripts/desktop-stand-ins.sh"),
                        QString::fromStdString(testsupport::buildDir())}),
              0);

    // First run: setup installs and selects Lumora.saver.
    startApp(app_, {});
    ASSERT_TRUE(waitUntil([this] { return setupWindowShown(); }, 20000)) << "no setup window";
    ASSERT_TRUE(waitUntil([] { return Installer::currentSelection() == Installer::Selection::ours(); }, 30000))
        << "the wallpaper store reads " << Installer::currentSelection().text();

    // A second launch hands its URL to the running app, which writes the shared settings file.
    ASSERT_EQ(runToEnd(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE),
                       {QStringLiteral("norvasavers://set?choice=%1").arg(QLatin1String(kEffectMarker))}),
              0);
    const std::string settings = defaultRoot() + "/Users/Shared/NorvaSavers/settings.json";
    ASSERT_TRUE(waitUntil([&] { return platform::Files::readBounded(settings).value_or("").find(kEffectMarker) != std::string::npos; }))
        << settings;

    // The daemon as the session starts it; its run of the chosen saver reads that file.
    ASSERT_TRUE(SystemIdle::set(1));
    ASSERT_TRUE(testsupport::startEntry(
        daemon_, home() + "/.config/autostart/com.norvaworks.savers.platform.ScreenSaverEngine.desktop", sessionEnvironment()));
    EXPECT_TRUE(waitForLogLine("daemon waiting; system root " + defaultRoot() + "\n")) << unifiedLog();
    x_->movePointer(kScreenWidth / 2 + 20, kScreenHeight / 2);
    ASSERT_TRUE(waitForNotifications(kDidStart, 1, 15000)) << unifiedLog();
    EXPECT_TRUE(waitForLogLine("running " + Installer::installedURL() + " on")) << unifiedLog();
    EXPECT_TRUE(waitForLogLine("get effect -> " + std::string(kEffectMarker))) << unifiedLog();
    pause(700);  // past the grace time after showing
    x_->pressKey(kKeycodeA);
    ASSERT_TRUE(waitForNotifications(kDidStop, 1));
    endProcess(daemon_);
    endProcess(app_);
    EXPECT_FALSE(platform::Files::exists(scratch_.systemRoot() + "/Users")) << "nothing reaches another root";

    // The user opens Lumora again: the setup counts as done, and the login item is registered.
    startApp(app_, {});
    ASSERT_TRUE(waitForLogLine("setupDone=true")) << unifiedLog();
    const std::string loginItem = home() + "/.config/autostart/com.norvaworks.savers.helper.desktop";
    ASSERT_TRUE(waitUntil([&] { return platform::Files::isRegularFile(loginItem); }, 10000));
    endProcess(app_);

    // The next login: the login item starts the app, which finds its setup done.
    ASSERT_TRUE(testsupport::startEntry(loginStart_, loginItem, sessionEnvironment()));
    ASSERT_TRUE(waitUntil([this] { return linesContaining(unifiedLog(), "setupDone=true") == 2; })) << unifiedLog();
    pause(1500);
    EXPECT_FALSE(setupWindowShown());
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::ours()) << Installer::currentSelection().text();
    EXPECT_EQ(loginStart_.state(), QProcess::Running);
}

}  // namespace
