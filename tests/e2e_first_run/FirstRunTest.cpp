// A new user's first run, on a display and a bus of the test's own: the built Lumora.app, launched
// plainly in a fresh home whose wallpaper store holds only the system's default, shows its setup
// window, which installs Lumora.saver into the home's "Library/Screen Savers" and makes it the
// screen saver; the built engine, started as the session's daemon with a short idle time, then
// runs that saver once the display has been idle.
#include "tests/e2e/EngineRunTest.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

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
#include <string>

namespace {

using namespace e2e;
using platform::PlistArray;
using platform::PlistNode;
using testsupport::plist::dict;

// The store of a new user: the system's default choice for the desktop and the screen saver.
std::string defaultStore() {
    const PlistNode choice = dict({{"Provider", "default"}, {"Files", PlistArray{}}});
    const PlistNode slot =
        dict({{"Content", dict({{"Choices", PlistArray{choice}}, {"Shuffle", false}})}, {"Type", "individual"}});
    return testsupport::plist::binary(dict({{"AllSpacesAndDisplays", dict({{"Desktop", slot}, {"Idle", slot}})},
                                            {"SystemDefault", dict({{"Desktop", slot}, {"Idle", slot}})}}));
}

class FirstRun : public EngineRunTest {
protected:
    void SetUp() override {
        EngineRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The app's installer reads this process's HOME, outside test mode, as the app does.
        Installer::rereadTestHome();
        testsupport::writeFile(Installer::wallpaperStore(), defaultStore());
    }

    void TearDown() override {
        if (app_.state() != QProcess::NotRunning) {
            app_.terminate();
            if (!app_.waitForFinished(10000)) app_.kill();
        }
        Installer::rereadTestHome();
    }

    // The app's environment: the engine's (home, system root, runtime folder, display, bus), the
    // XDG folders in the home, nothing of test mode.
    QProcessEnvironment appEnvironment() const {
        const EngineEnvironment engine = engineEnvironment();
        return testsupport::appEnvironment({.home = engine.home,
                                            .systemRoot = engine.systemRoot,
                                            .runtimeDir = engine.home + "/.runtime",
                                            .configHome = engine.home + "/.config",
                                            .dataHome = engine.home + "/.local/share",
                                            .display = engine.display.toStdString(),
                                            .busAddress = engine.busAddress.toStdString()});
    }

    bool setupWindowShown() const {
        const auto names = e2eapp::mappedWindowNames(display_->name());
        return std::find(names.begin(), names.end(), SetupText::windowTitle()) != names.end();
    }

    std::string installedSaver() const { return platform::Paths::join(scratch_.home(), "Library/Screen Savers/Lumora.saver"); }

    std::string unifiedLog() const {
        return platform::Files::isRegularFile(platform::LogFile::path()) ? testsupport::readFile(platform::LogFile::path())
                                                                          : std::string();
    }

    QProcess app_;
};

TEST_F(FirstRun, TheSetupWindowInstallsAndSelectsLumoraAndTheDaemonRunsItOnIdle) {
    // The engine's runtime folder is made with its environment; the app shares it.
    EngineProcess daemon(engineEnvironment());
    app_.setProcessEnvironment(appEnvironment());
    app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app_.setStandardOutputFile(QProcess::nullDevice());
    app_.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {});
    ASSERT_TRUE(app_.waitForStarted(10000));

    ASSERT_TRUE(waitUntil([this] { return setupWindowShown(); }, 20000)) << "no setup window";
    ASSERT_TRUE(waitUntil([this] { return platform::Files::isFolder(installedSaver()); }, 20000))
        << "Lumora.saver was not installed in " << installedSaver();
    EXPECT_EQ(Installer::installedURL(), installedSaver());
    // The selection restarts the wallpaper agent and checks that the choice holds: seconds.
    ASSERT_TRUE(waitUntil([] { return Installer::currentSelection() == Installer::Selection::ours(); }, 30000))
        << "the wallpaper store reads " << Installer::currentSelection().text();
    EXPECT_EQ(app_.state(), QProcess::Running);

    ASSERT_TRUE(SystemIdle::set(2));
    daemon.start({QStringLiteral("--daemon")});
    x_->movePointer(kScreenWidth / 2 + 20, kScreenHeight / 2);  // the idle time counts from here
    ASSERT_TRUE(waitForNotifications(kDidStart, 1, 15000)) << daemon.errorOutput().toStdString();
    const std::string running = "running " + installedSaver() + " on ";
    EXPECT_TRUE(waitUntil([&] { return unifiedLog().find(running) != std::string::npos; }, 5000))
        << "no line \"" << running << "\" in the unified log:\n" << unifiedLog();

    daemon.terminate();
    EXPECT_EQ(daemon.waitForExit(10000), 0) << daemon.errorOutput().toStdString();
    EXPECT_TRUE(waitForNotifications(kDidStop, 1));
    app_.terminate();
    ASSERT_TRUE(app_.waitForFinished(10000));
    EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.exitCode(), 0);
}

}  // namespace
