// A day of a new user, end to end, on a display and a bus of the test's own, in a scratch home with
// no system root named anywhere (every program and this test fall back to the same default root):
// the desktop stand-ins are laid out as a fresh machine has them; the first run of Lumora.app, from
// the build folder as the run script starts it, shows its setup window, which installs and selects
// Lumora.saver; its first step moves the app into Applications, where the moved copy carries on with
// the setup and becomes the login item and the URL handler; after a log-out and a log-in (every
// autostart entry started as a session does) the app waits in the background and the engine's
// daemon waits; the saver starts on idle and ends on a key; a link hands the running app a
// setting; a hot corner picked in the start settings starts the saver (the daemon takes the corner
// without ending); after another log-out and log-in the reopened settings show the same values.
#include "tests/e2e/EngineRunTest.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/e2e_day/AutostartEntries.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/DesktopEntryCommand.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "app/system/AppInstance.h"
#include "app/system/HotCorners.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/SystemIdle.h"
#include "app/system/views/CornerPicker.h"
#include "app/system/views/GlobalStartSettings.h"
#include "app/system/views/SetupText.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/XdgFolders.h"
#include "platform/system/ApplicationWorkspace.h"
#include "platform/system/LoginItem.h"
#include "platform/system/SessionInstance.h"
#include "platform/system/UrlSchemeRegistration.h"

#include <QComboBox>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace e2e;

constexpr unsigned kKeycodeReturn = 36;
constexpr unsigned kKeycodeSpace = 65;
constexpr const char* kAppIdentifier = "com.norvaworks.savers.helper";
constexpr const char* kEngineEntry = "com.norvaworks.savers.platform.ScreenSaverEngine.desktop";
constexpr const char* kSettingsWindowTitle = "Lumora Settings";
constexpr HotCorner kCorner = HotCorner::tl;
constexpr std::int64_t kLongIdleSeconds = 1200;

int occurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

// One program of the desktop session, ended when the session logs out.
struct SessionProgram {
    std::string entry;  // the autostart entry that started it; empty for a program started by hand
    std::unique_ptr<QProcess> process;
};

class DayInTheLife : public EngineRunTest {
protected:
    void SetUp() override {
        EngineRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ::mkdir(runtimeFolder().c_str(), 0700);
        runtimeOverride_ = std::make_unique<platform::Env::ScopedOverride>("XDG_RUNTIME_DIR", runtimeFolder());
        // The installer in this process reads the home as the app does, outside test mode.
        Installer::rereadTestHome();
    }

    void TearDown() override {
        logOut();
        Installer::rereadTestHome();
    }

    std::string runtimeFolder() const { return scratch_.home() + "/.runtime"; }

    // The session's environment: the scratch home, runtime folder, display and bus; no system root
    // and no XDG base folders, so each program takes the defaults under the home.
    QProcessEnvironment sessionEnvironment() const {
        QProcessEnvironment environment = testsupport::appEnvironment({.home = scratch_.home(),
                                                                       .systemRoot = {},
                                                                       .runtimeDir = runtimeFolder(),
                                                                       .configHome = {},
                                                                       .dataHome = {},
                                                                       .display = display_->name(),
                                                                       .busAddress = bus_->address().toStdString()});
        for (const char* name : {"NORVA_SYSTEM_ROOT", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            environment.remove(QString::fromLatin1(name));
        return environment;
    }

    QProcess& start(const std::string& entry, const std::vector<std::string>& command) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(sessionEnvironment());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        QStringList arguments;
        for (auto each = command.begin() + 1; each != command.end(); ++each) arguments << QString::fromStdString(*each);
        process->start(QString::fromStdString(command.front()), arguments);
        session_.push_back({entry, std::move(process)});
        return *session_.back().process;
    }

    QProcess* startedBy(const std::string& entry) {
        const auto found = std::find_if(session_.begin(), session_.end(), [&](const auto& each) { return each.entry == entry; });
        return found != session_.end() ? found->process.get() : nullptr;
    }

    // Ends every program of the session (SIGTERM, as a session's end sends); each must end cleanly.
    void logOut() {
        if (movedCopy_) {
            platform::ApplicationWorkspace::terminate(*movedCopy_);
            const bool ended =
                waitUntil([this] { return platform::ApplicationWorkspace::isTerminated(*movedCopy_); }, 10000);
            EXPECT_TRUE(ended) << "the moved copy did not end at log-out";
            if (!ended) platform::ApplicationWorkspace::forceTerminate(*movedCopy_);
            movedCopy_.reset();
        }
        for (auto& each : session_) each.process->terminate();
        for (auto& each : session_) {
            QProcess& process = *each.process;
            const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; }, 10000);
            EXPECT_TRUE(ended) << each.entry << " did not end at log-out";
            if (!ended) process.kill();
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << each.entry;
            EXPECT_EQ(process.exitCode(), 0) << each.entry;
        }
        session_.clear();
    }

    // Starts every autostart entry; the app is listening and the daemon waiting afterwards.
    void logIn() {
        const int waitingBefore = occurrences(unifiedLog(), "daemon waiting");
        const std::vector<autostart::Entry> entries = autostart::sessionEntries();
        std::vector<std::string> names;
        for (const auto& entry : entries) names.push_back(entry.fileName);
        ASSERT_EQ(names, (std::vector<std::string>{platform::XdgFolders::kAppEntryName, kEngineEntry}))
            << "the autostart folder " << autostart::folder();
        for (const auto& entry : entries) start(entry.fileName, entry.command);
        ASSERT_TRUE(waitUntil([&] {
            return platform::Files::exists(appSocket()) && occurrences(unifiedLog(), "daemon waiting") > waitingBefore;
        }, 20000)) << "the app did not listen or the daemon did not wait:\n" << unifiedLog();
        EXPECT_FALSE(bus_->nameHasOwner(kEngineBusName)) << "the engine's name is owned while the daemon waits";
        pause(1000);  // room for a window that should not come
        EXPECT_EQ(x_->mappedTopLevelWindows(), 0) << "a window showed at log-in";
        for (const auto& each : session_) EXPECT_EQ(each.process->state(), QProcess::Running) << each.entry;
    }

    // The running Lumora.app that listens on the session's socket; nothing while none does.
    std::optional<platform::ApplicationWorkspace::RunningApplication> sessionInstance() const {
        if (!platform::Files::exists(appSocket())) return std::nullopt;
        const auto listener = platform::SessionInstance::connect(AppInstance::kName);
        return listener ? platform::ApplicationWorkspace::runningApplication(listener->pid(), kAppIdentifier)
                        : std::nullopt;
    }

    std::string appSocket() const {
        return runtimeFolder() + "/com.norvaworks.savers.helper-" + std::to_string(::getuid());
    }

    std::string unifiedLog() const { return platform::Files::readBounded(platform::LogFile::path()).value_or(""); }

    bool windowShown(const std::string& title) const {
        const auto names = e2eapp::mappedWindowNames(display_->name());
        return std::find(names.begin(), names.end(), title) != names.end();
    }

    // Waits for the run that makes `count` runs so far, until its saver window shows.
    void expectRun(std::size_t count, int timeoutMilliseconds) {
        ASSERT_TRUE(waitForNotifications(kDidStart, count, timeoutMilliseconds)) << unifiedLog();
        EXPECT_TRUE(bus_->nameHasOwner(kEngineBusName));
        EXPECT_TRUE(waitUntil([&] { return x_->mappedTopLevelWindows() > 0; }, 10000)) << "no saver window";
    }

    // Whether the daemon took a restart signal and read its settings again since.
    bool daemonReadItsSettingsAfterARestart() const {
        const std::string log = unifiedLog();
        const auto restarted = log.find("daemon restarted");
        return restarted != std::string::npos && log.find("daemon settings:", restarted) != std::string::npos;
    }

    // Presses a key until the run ends (the engine ignores input for a moment after showing).
    void endRunWithKey() {
        const std::size_t stops = received(kDidStop).size() + 1;
        const bool ended = waitUntil([&] {
            x_->pressKey(kKeycodeA);
            return waitForNotifications(kDidStop, stops, 300);
        }, 10000);
        ASSERT_TRUE(ended) << "a key did not end the run";
        EXPECT_TRUE(waitUntil([&] { return x_->mappedTopLevelWindows() == 0; }, 5000));
    }

    // The start settings as the General page hosts them, shown on this process's own screen.
    std::unique_ptr<GlobalStartSettings> showStartSettings() {
        auto settings = std::make_unique<GlobalStartSettings>();
        settings->show();
        return settings;
    }

    static QComboBox* cornerPicker(GlobalStartSettings& settings) {
        auto* corner = settings.findChild<CornerPicker*>(QString::fromStdString("corner-" + HotCornerInfo::id(kCorner)));
        return corner ? corner->picker() : nullptr;
    }

    std::string installedSaver() const { return platform::Paths::join(scratch_.home(), "Library/Screen Savers/Lumora.saver"); }

    std::unique_ptr<platform::Env::ScopedOverride> runtimeOverride_;
    // This process takes the same defaults as the session's programs.
    platform::Env::ScopedOverride noSystemRoot_{"NORVA_SYSTEM_ROOT", std::nullopt};
    platform::Env::ScopedOverride noConfigHome_{"XDG_CONFIG_HOME", std::nullopt};
    platform::Env::ScopedOverride noDataHome_{"XDG_DATA_HOME", std::nullopt};
    std::vector<SessionProgram> session_;
    // The copy that the move to Applications started (the first run started it, not this test).
    std::optional<platform::ApplicationWorkspace::RunningApplication> movedCopy_;
};

TEST_F(DayInTheLife, SetupLoginIdleHotCornerAndTheSameSettingsAfterLoggingInAgain) {
    ASSERT_EQ(platform::Paths::systemRoot(), scratch_.home() + "/.local/share/lumora/system");

    // 1. A fresh machine's stand-ins.
    {
        QProcess prepare;
        prepare.setProcessEnvironment(sessionEnvironment());
        prepare.setProcessChannelMode(QProcess::ForwardedChannels);
        prepare.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(". \"$0\"; prepare_desktop_stand_ins \"$1\""),
                                               QStringLiteral(NORVA_SOURCE_DIR "/scripts/desktop-stand-ins.sh"),
                                               QStringLiteral(NORVA_BUILD_DIR)});
        ASSERT_TRUE(waitUntil([&] { return prepare.state() == QProcess::NotRunning; }, 20000));
        ASSERT_EQ(prepare.exitCode(), 0);
    }
    ASSERT_TRUE(platform::Files::isFolder(platform::Paths::system("/System/Library/CoreServices/ScreenSaverEngine.app")));

    // 2. The first run, from the build folder: the setup window installs and selects Lumora.saver.
    QProcess& firstRun = start({}, {NORVA_LUMORA_APP_EXECUTABLE});
    ASSERT_TRUE(waitUntil([this] { return windowShown(SetupText::windowTitle()); }, 20000)) << "no setup window";
    ASSERT_TRUE(waitUntil([this] { return platform::Files::isFolder(installedSaver()); }, 20000))
        << "Lumora.saver was not installed in " << installedSaver();
    ASSERT_TRUE(waitUntil([] { return Installer::currentSelection() == Installer::Selection::ours(); }, 30000))
        << "the wallpaper store " << Installer::wallpaperStore() << " reads " << Installer::currentSelection().text();
    EXPECT_EQ(Installer::installedURL(), installedSaver());

    // Its first step moves the app into Applications: Space presses "Move to Applications", the
    // first control of the window. The moved copy takes the session's place and carries on with
    // the setup; Return presses "Done".
    x_->movePointer(kScreenWidth / 2, kScreenHeight / 2);  // over the setup window, which takes the key
    x_->pressKey(kKeycodeSpace);
    ASSERT_TRUE(waitUntil([&] { return firstRun.state() == QProcess::NotRunning; }, 20000))
        << "the move did not end the first run";
    EXPECT_EQ(firstRun.exitCode(), 0);
    const std::string moved = platform::Paths::system("/Applications/Lumora.app/Contents/MacOS/Lumora");
    ASSERT_TRUE(waitUntil([&] {
        movedCopy_ = sessionInstance();
        return movedCopy_ && movedCopy_->executablePath == moved;
    }, 30000)) << "no copy of the app runs from " << moved << ":\n" << unifiedLog();
    ASSERT_TRUE(waitUntil([this] { return windowShown(SetupText::windowTitle()); }, 20000))
        << "the moved copy shows no setup:\n" << unifiedLog();
    x_->movePointer(kScreenWidth / 2 + 10, kScreenHeight / 2);
    x_->pressKey(kKeycodeReturn);
    ASSERT_TRUE(waitUntil([this] { return !windowShown(SetupText::windowTitle()); }, 10000)) << "Done did not close the window";
    EXPECT_TRUE(Installer::setupDone());
    EXPECT_EQ(platform::LoginItem::status(), platform::LoginItem::Status::Enabled);
    EXPECT_EQ(testsupport::execArguments(platform::LoginItem::entryPath()),
              (std::vector<std::string>{moved, "--background"}));
    const std::vector<std::string> urlHandler = testsupport::execArguments(platform::UrlSchemeRegistration::entryPath());
    EXPECT_EQ(urlHandler.empty() ? std::string() : urlHandler.front(), moved);
    EXPECT_FALSE(platform::ApplicationWorkspace::isTerminated(*movedCopy_)) << "closing the setup window ended the app";

    // 3 and 4. Log out, log in: the app in the background, the daemon waiting.
    logOut();
    ASSERT_NO_FATAL_FAILURE(logIn());
    QProcess* daemon = startedBy(kEngineEntry);
    ASSERT_NE(daemon, nullptr);
    const qint64 daemonPid = daemon->processId();

    // 5. Two seconds without input start the saver; a key ends it.
    ASSERT_TRUE(SystemIdle::set(2));
    x_->movePointer(kScreenWidth / 2 + 20, kScreenHeight / 2);
    ASSERT_NO_FATAL_FAILURE(expectRun(1, 15000));
    EXPECT_NE(unifiedLog().find("running " + installedSaver() + " on "), std::string::npos) << unifiedLog();
    ASSERT_TRUE(SystemIdle::set(kLongIdleSeconds));  // before the key, so no second idle run comes
    ASSERT_NO_FATAL_FAILURE(endRunWithKey());

    // A link the user follows hands a setting to the running app through a second launch.
    QProcess& link = start({}, {NORVA_LUMORA_APP_EXECUTABLE, "norvasavers://set?dim=40"});
    ASSERT_TRUE(waitUntil([&] { return link.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(link.exitCode(), 0);
    ASSERT_TRUE(waitUntil([&] { return unifiedLog().find("helper set dim=") != std::string::npos; }, 10000));

    // 6. A corner set to "Start screen saver" through its picker starts the saver in the same daemon.
    {
        const auto settings = showStartSettings();
        QComboBox* picker = cornerPicker(*settings);
        ASSERT_NE(picker, nullptr);
        const int startSaver = picker->findData(QVariant::fromValue<qlonglong>(HotCorners::startSaver));
        ASSERT_GE(startSaver, 0);
        picker->setCurrentIndex(startSaver);
        emit picker->activated(startSaver);  // as the combo box reports a user's pick
        GlobalStartModel& model = *settings->model();
        ASSERT_TRUE(waitUntil([&] { return model.applying(); }, 10000)) << "the pick was not written";
        ASSERT_TRUE(waitUntil([&] { return !model.applying(); }, 15000));
        EXPECT_EQ(HotCorners::current(kCorner), HotCorners::startSaver);
    }
    EXPECT_EQ(daemon->state(), QProcess::Running) << "the corner change ended the daemon";
    ASSERT_TRUE(waitUntil([this] { return daemonReadItsSettingsAfterARestart(); }, 10000)) << unifiedLog();
    x_->movePointer(0, 0);
    ASSERT_NO_FATAL_FAILURE(expectRun(2, 10000));
    ASSERT_NO_FATAL_FAILURE(endRunWithKey());
    EXPECT_EQ(daemon->state(), QProcess::Running);
    EXPECT_EQ(daemon->processId(), daemonPid);
    EXPECT_EQ(received(kDidStart).size(), 2u);

    // 7. Log out and in again; the reopened settings show what was there.
    x_->movePointer(kScreenWidth / 2, kScreenHeight / 2);
    const std::optional<std::string> settingsBefore = platform::Files::readBounded(NorvaSettingsFile::url());
    logOut();
    ASSERT_NO_FATAL_FAILURE(logIn());
    QProcess& reopen = start({}, {NORVA_LUMORA_APP_EXECUTABLE});
    ASSERT_TRUE(waitUntil([&] { return reopen.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(reopen.exitCode(), 0) << "the second launch did not hand over its reopen";
    EXPECT_TRUE(waitUntil([this] { return windowShown(kSettingsWindowTitle); }, 20000)) << "no settings window";
    ASSERT_TRUE(settingsBefore.has_value());
    EXPECT_NE(settingsBefore->find("\"dim\""), std::string::npos) << *settingsBefore;
    EXPECT_EQ(platform::Files::readBounded(NorvaSettingsFile::url()), settingsBefore);
    EXPECT_TRUE(Installer::setupDone());
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::ours());
    const auto settings = showStartSettings();
    QComboBox* picker = cornerPicker(*settings);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentData().toLongLong(), HotCorners::startSaver) << picker->currentText().toStdString();
    EXPECT_EQ(settings->model()->idle(), std::optional<std::int64_t>(kLongIdleSeconds));
}

}  // namespace
