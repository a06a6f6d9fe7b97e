// The engine as the session's screen-saver daemon on a display and bus of the test's own: it owns
// no bus name while it waits, starts the saver after the idle time written through SystemIdle and
// when the pointer enters a corner set to "Start screen saver" through HotCorners, never on idle
// while the pointer rests in a "Disable screen saver" corner, keeps waiting after a run, and is
// one per display. With the wallpaper store's default choice, and in place of a chosen saver that
// is gone or cannot be loaded, it blanks every display with the system's plain black saver. Without
// a runtime folder, a lock that another user holds in the shared temporary folder never stands for it;
// a runtime folder named that is not the user's own is passed over; and one started without the
// variable meets the one started with it in the user's session folder.
#include "tests/e2e/EngineRunTest.h"

#include "app/system/HotCorners.h"
#include "app/system/SystemIdle.h"
#include "engine/DaemonLock.h"
#include "platform/capture/ScreenSaverEngineStatus.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/wallpaper/WallpaperStore.h"
#include "tests/support/OtherUserFileLock.h"
#include "tests/support/ScratchMachine.h"
#include "tests/support/SplitMonitors.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

using namespace e2e;

class EngineDaemon : public e2e::EngineRunTest {
protected:
    QStringList daemonArguments() const {
        return {e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect")), QStringLiteral("--daemon")};
    }

    // Waits until the daemon holds its lock, watches the pointer and has read its settings, which
    // it logs last.
    bool waitUntilWaiting(const e2e::EngineProcess& daemon) { return waitForLogLine(daemon, "daemon settings: "); }

    // Waits until a line of the daemon's own in the unified log contains `text`.
    bool waitForLogLine(const e2e::EngineProcess& daemon, const std::string& text) {
        const std::string ownLine = " " + std::to_string(daemon.processId()) + " ";
        return waitUntil([&] { return countLogLines(text, ownLine) > 0; }, kChildDeadlineMilliseconds);
    }

    // The lines of the unified log that contain both texts.
    static std::ptrdiff_t countLogLines(const std::string& text, const std::string& alsoText = "") {
        std::istringstream log(unifiedLog());
        std::ptrdiff_t count = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find(text) != std::string::npos && line.find(alsoText) != std::string::npos) ++count;
        return count;
    }

    void endWithKeyAndExpectDaemonWaits(e2e::EngineProcess& daemon) {
        pause(700);  // past the grace time after showing
        x_->pressKey(kKeycodeA);
        ASSERT_TRUE(waitForNotifications(kDidStop, received(kDidStart).size()));
        EXPECT_TRUE(e2e::waitUntil([&] { return !bus_->nameHasOwner(kEngineBusName); }, kChildDeadlineMilliseconds));
        EXPECT_TRUE(e2e::waitUntil([&] { return x_->mappedTopLevelWindows() == 0; }, kChildDeadlineMilliseconds));
        EXPECT_TRUE(daemon.isRunning()) << daemon.errorOutput().toStdString();
    }

    // What `--daemon-lock` prints in `environment`, or its error output and exit status.
    static std::string daemonLockIn(const e2e::EngineEnvironment& environment) {
        QProcess query;
        query.setProcessEnvironment(e2e::processEnvironment(environment));
        query.start(e2e::EngineProcess::executable(), {QStringLiteral("--daemon-lock")});
        if (!query.waitForFinished(kChildDeadlineMilliseconds)) return "[still running]";
        if (query.exitCode() != 0)
            return "[exit status " + std::to_string(query.exitCode()) + "] " + query.readAllStandardError().toStdString();
        return query.readAllStandardOutput().toStdString();
    }

    // Whether another process holds the lock file at `path`; otherwise why not.
    static std::string lockHolderOf(const std::string& path) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (file < 0) return std::string("cannot open it: ") + std::strerror(errno);
        const int lockError = ::flock(file, LOCK_EX | LOCK_NB) != 0 ? errno : 0;
        ::close(file);
        return lockError == EWOULDBLOCK ? "held" : "not held";
    }

    void expectCleanEnd(e2e::EngineProcess& daemon) {
        daemon.terminate();
        EXPECT_EQ(daemon.waitForExit(), 0) << daemon.errorOutput().toStdString();
    }

    std::ptrdiff_t blackPixels() const {
        const std::vector<std::uint32_t> screen = x_->rgbOf(0, 0, kScreenWidth, kScreenHeight);
        return std::count(screen.begin(), screen.end(), 0u);
    }

    // The screen as it shows now, into build/test-pictures for a reader to look at.
    void saveScreenPicture(const std::string& name) const {
        const std::vector<std::uint32_t> screen = x_->rgbOf(0, 0, kScreenWidth, kScreenHeight);
        if (screen.empty()) return;
        const QImage picture(reinterpret_cast<const uchar*>(screen.data()), kScreenWidth, kScreenHeight,
                             QImage::Format_RGB32);
        const std::string folder = testsupport::buildDir() + "/test-pictures";
        platform::Files::createFolders(folder);
        picture.save(QString::fromStdString(folder + "/" + name));
    }
};

TEST_F(EngineDaemon, StartsTheSaverAfterTheIdleTimeAndWaitsAgainAfterTheKey) {
    ASSERT_TRUE(SystemIdle::set(2));
    e2e::EngineProcess daemon(engineEnvironment());
    daemon.start(daemonArguments());
    x_->movePointer(kScreenWidth / 2 + 30, kScreenHeight / 2);  // input: the idle time counts from here
    QElapsedTimer sinceInput;
    sinceInput.start();
    pause(1000);
    EXPECT_FALSE(bus_->nameHasOwner(kEngineBusName)) << "the name is owned while waiting";

    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << daemon.errorOutput().toStdString();
    EXPECT_GE(sinceInput.elapsed(), 1900);
    EXPECT_TRUE(bus_->nameHasOwner(kEngineBusName));
    endWithKeyAndExpectDaemonWaits(daemon);

    // Two more seconds without input: the next run.
    ASSERT_TRUE(waitForNotifications(kDidStart, 2)) << daemon.errorOutput().toStdString();
    expectCleanEnd(daemon);
    EXPECT_TRUE(waitForNotifications(kDidStop, 2));
    EXPECT_FALSE(bus_->nameHasOwner(kEngineBusName));
}

// The store's default choice, a chosen saver that an uninstall left the store naming, and one whose
// code does not load: each idle start shows the plain black saver on every display, with one log
// line on why a chosen saver did not run, and ends with status 0 at a key.
TEST_F(EngineDaemon, TheBlackSaverBlanksEveryDisplayOnIdleUntilAKey) {
    using testsupport::plist::dict;
    const std::string gone = scratch_.root() + "/Gone.saver";
    const std::string corrupt = e2e::EngineProcess::fixtureBundle(QStringLiteral("Corrupt.effect")).toStdString();
    struct Case {
        const char* name;
        std::string bundle;  // empty: the default choice
        std::string reason;  // as the log line on the chosen saver gives it
    };
    const std::vector<Case> cases = {
        {"the default choice", "", ""},
        {"a chosen saver that is gone", gone, "no saver bundle at " + gone},
        {"a chosen saver that cannot be loaded", corrupt, "cannot load the code of " + corrupt + ": "},
    };
    const std::string fallbackLine = "as the saver chosen in the wallpaper store cannot run: ";
    ASSERT_TRUE(testsupport::splitIntoTwoMonitors(QString::fromStdString(display_->name())).has_value());
    ASSERT_TRUE(SystemIdle::set(1));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's daemon may have started another run after the key: every run it started
        // has stopped once its notifications are all in.
        ASSERT_TRUE(waitUntil([&] { return received(kDidStop).size() == received(kDidStart).size(); },
                              kChildDeadlineMilliseconds));
        const platform::PlistNode choice = c.bundle.empty()
                                               ? dict({{"Provider", "default"}, {"Files", platform::PlistArray{}}})
                                               : testsupport::saverChoice("file://" + c.bundle);
        const platform::PlistNode slot = dict({{"Content", dict({{"Choices", platform::PlistArray{choice}}})}});
        testsupport::writeFile(platform::Paths::join(scratch_.home(), platform::WallpaperStore::kLocationInHome),
                               testsupport::plist::binary(dict({{"AllSpacesAndDisplays", dict({{"Idle", slot}})}})));
        x_->paintRoot(0xffffff);
        ASSERT_EQ(blackPixels(), 0);
        const std::size_t runs = received(kDidStart).size() + 1;

        e2e::EngineProcess daemon(engineEnvironment());
        daemon.start({QStringLiteral("--daemon")});
        ASSERT_TRUE(waitForNotifications(kDidStart, runs)) << daemon.errorOutput().toStdString() << unifiedLog();
        EXPECT_TRUE(waitUntil([&] { return x_->mappedTopLevelWindows() == 2; }, kChildDeadlineMilliseconds));
        EXPECT_TRUE(waitUntil([&] { return blackPixels() == kScreenWidth * kScreenHeight; }, kChildDeadlineMilliseconds))
            << blackPixels();
        if (c.bundle.empty()) {
            saveScreenPicture("engine-default-saver.png");
            EXPECT_EQ(countLogLines(fallbackLine), 0) << unifiedLog();
        } else {
            EXPECT_EQ(countLogLines(c.bundle), 1) << unifiedLog();
            EXPECT_EQ(countLogLines(fallbackLine, c.reason), 1) << unifiedLog();
        }
        pause(2500);  // longer than the supervisor waits for a frame: the black saver draws them too
        EXPECT_EQ(received(kDidStop).size(), runs - 1) << daemon.errorOutput().toStdString();

        endWithKeyAndExpectDaemonWaits(daemon);
        EXPECT_TRUE(waitForLogLine(daemon, "daemon's run ended with status 0")) << unifiedLog();
        expectCleanEnd(daemon);
    }
}

TEST_F(EngineDaemon, AStartCornerStartsTheSaverAtOnce) {
    ASSERT_TRUE(SystemIdle::set(0));
    HotCorners::apply({{HotCorner::tl, 5}}, false);
    e2e::EngineProcess daemon(engineEnvironment());
    daemon.start(daemonArguments());
    // Entering the corner before the daemon watches is resting in it when it starts watching.
    ASSERT_TRUE(waitUntilWaiting(daemon)) << daemon.errorOutput().toStdString() << unifiedLog();
    pause(1500);
    EXPECT_TRUE(received(kDidStart).empty());

    x_->movePointer(0, 0);
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << daemon.errorOutput().toStdString();
    endWithKeyAndExpectDaemonWaits(daemon);
    // Resting in the corner starts nothing more; only entering it again does.
    pause(1000);
    EXPECT_EQ(received(kDidStart).size(), 1u);
    expectCleanEnd(daemon);
}

TEST_F(EngineDaemon, ADisablingCornerHoldsTheIdleStartBack) {
    ASSERT_TRUE(SystemIdle::set(1));
    HotCorners::apply({{HotCorner::br, 6}}, false);
    x_->movePointer(kScreenWidth - 1, kScreenHeight - 1);
    e2e::EngineProcess daemon(engineEnvironment());
    daemon.start(daemonArguments());
    ASSERT_TRUE(waitUntilWaiting(daemon)) << daemon.errorOutput().toStdString() << unifiedLog();
    pause(3000);
    EXPECT_TRUE(received(kDidStart).empty()) << daemon.errorOutput().toStdString();

    x_->movePointer(kScreenWidth / 2, kScreenHeight / 2);
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << daemon.errorOutput().toStdString();
    expectCleanEnd(daemon);
}

TEST_F(EngineDaemon, AChangedIdleTimeIsFollowedWithoutARestart) {
    ASSERT_TRUE(SystemIdle::set(0));
    e2e::EngineProcess daemon(engineEnvironment());
    daemon.start(daemonArguments());
    ASSERT_TRUE(waitUntilWaiting(daemon)) << daemon.errorOutput().toStdString() << unifiedLog();
    pause(2000);
    EXPECT_TRUE(received(kDidStart).empty()) << "0 is never";

    ASSERT_TRUE(SystemIdle::set(1));
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << daemon.errorOutput().toStdString();
    expectCleanEnd(daemon);
}

TEST_F(EngineDaemon, OneDaemonPerDisplayAndNoRunWhileADirectOneGoes) {
    ASSERT_TRUE(SystemIdle::set(1));
    e2e::EngineProcess direct(engineEnvironment());
    direct.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"))});
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << direct.errorOutput().toStdString();

    e2e::EngineProcess daemon(engineEnvironment());
    daemon.start(daemonArguments());
    ASSERT_TRUE(waitUntilWaiting(daemon)) << daemon.errorOutput().toStdString() << unifiedLog();
    e2e::EngineProcess second(engineEnvironment());
    EXPECT_EQ(second.run(daemonArguments()), 0) << second.errorOutput().toStdString();
    EXPECT_TRUE(second.errorOutput().contains("a daemon already runs")) << second.errorOutput().toStdString();

    pause(2000);  // past the idle time with no input: the direct run holds the daemon back
    EXPECT_EQ(received(kDidStart).size(), 1u);
    direct.terminate();
    EXPECT_EQ(direct.waitForExit(), 0) << direct.errorOutput().toStdString();
    expectCleanEnd(daemon);
}

// No runtime folder, and another user (uid 65534) holding a lock in the shared temporary folder
// where the daemon's lock could be looked for: at the lock's own name there, or inside a folder of
// theirs made at the name of the user's own folder. The daemon locks in a folder of the user's own
// (in the temporary folder, or else under the home's cache), where `--daemon-lock` finds it, and
// starts the saver on idle.
TEST_F(EngineDaemon, AnotherUsersLockInTheTemporaryFolderNeverStandsForTheDaemon) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    constexpr uid_t kOther = testsupport::OtherUserFileLock::kUser;
    const std::string lockName = engine::DaemonLock::fileNameFor(display_->name());
    const std::string ownFolderName = "norva-" + std::to_string(::getuid());
    struct Case {
        const char* what;
        std::string strangersFolder;  // in the temporary folder; empty: the temporary folder itself
        bool ownFolderUnderCache;     // where the daemon locks: under the home's cache, else in the temporary folder
    };
    const Case cases[] = {
        {"at the lock's name in the temporary folder", "", false},
        {"in their folder at the name of the user's own", ownFolderName, true},
    };
    ASSERT_TRUE(SystemIdle::set(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntil([&] { return received(kDidStop).size() == received(kDidStart).size(); },
                              kChildDeadlineMilliseconds));
        QTemporaryDir shared;  // a temporary folder every user may write in, as /tmp is
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const std::string temporary = shared.path().toStdString();
        std::string strangersFolder = temporary;
        if (!c.strangersFolder.empty()) {
            strangersFolder += "/" + c.strangersFolder;
            ASSERT_EQ(::mkdir(strangersFolder.c_str(), 0700), 0);
            ASSERT_EQ(::chown(strangersFolder.c_str(), kOther, kOther), 0);
        }
        const testsupport::OtherUserFileLock stranger(strangersFolder + "/" + lockName);
        ASSERT_EQ(stranger.failure(), "");
        e2e::EngineEnvironment environment = engineEnvironment();
        environment.runtimeFolder = false;
        environment.temporaryFolder = shared.path();
        const std::size_t runs = received(kDidStart).size() + 1;

        e2e::EngineProcess daemon(environment);
        daemon.start(daemonArguments());
        ASSERT_TRUE(waitUntilWaiting(daemon)) << daemon.errorOutput().toStdString() << unifiedLog();
        const std::string ownFolder =
            (c.ownFolderUnderCache ? scratch_.home() + "/.cache" : temporary) + "/" + ownFolderName;
        const std::string lock = ownFolder + "/" + lockName;
        EXPECT_EQ(daemonLockIn(environment), lock + "\n");
        EXPECT_EQ(lockHolderOf(lock), "held") << lock;

        ASSERT_TRUE(waitForNotifications(kDidStart, runs)) << daemon.errorOutput().toStdString() << unifiedLog();
        expectCleanEnd(daemon);
    }
}

// $XDG_RUNTIME_DIR names a folder that is not the user's own (another user's, as after su; one open
// to everyone): the daemon passes it over, runs with its lock in a folder of the user's own in the
// temporary folder, where `--daemon-lock` finds it, and says why in its log.
TEST_F(EngineDaemon, ANamedRuntimeFolderThatIsNotTheUsersOwnIsPassedOver) {
    const std::string lockName = engine::DaemonLock::fileNameFor(display_->name());
    const std::string strangers = scratch_.root() + "/strangers";
    const std::string everyones = scratch_.root() + "/everyones";
    ASSERT_EQ(::mkdir(everyones.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(everyones.c_str(), 01777), 0);
    if (::getuid() == 0) {
        ASSERT_EQ(::mkdir(strangers.c_str(), 0700), 0);
        ASSERT_EQ(::chown(strangers.c_str(), testsupport::OtherUserFileLock::kUser, 0), 0);
    }
    struct Case {
        const char* what;
        std::string folder;
    };
    const Case cases[] = {
        {"another user's folder", ::getuid() == 0 ? strangers : "/"},  // root's, to anyone else
        {"a folder open to everyone", everyones},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir shared;  // the temporary folder, open to every user as /tmp is
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        e2e::EngineEnvironment environment = engineEnvironment();
        environment.runtimeDir = QString::fromStdString(c.folder);
        environment.temporaryFolder = shared.path();

        e2e::EngineProcess daemon(environment);
        daemon.start(daemonArguments());
        ASSERT_TRUE(waitUntilWaiting(daemon)) << daemon.errorOutput().toStdString() << unifiedLog();
        const std::string lock = shared.path().toStdString() + "/norva-" + std::to_string(::getuid()) + "/" + lockName;
        EXPECT_EQ(daemonLockIn(environment), lock + "\n");
        EXPECT_EQ(lockHolderOf(lock), "held") << lock;
        EXPECT_GT(countLogLines("runtime folder: passed over $XDG_RUNTIME_DIR: cannot use the folder " + c.folder + ":",
                                " " + std::to_string(daemon.processId()) + " "),
                  0)
            << unifiedLog();
        expectCleanEnd(daemon);
    }
}

// One daemon started from the desktop session, with $XDG_RUNTIME_DIR naming the user's session
// folder, and one started without the variable (su, cron, ssh) on the same display: the second
// finds the first's lock in the session folder, says that a daemon already runs and ends.
TEST_F(EngineDaemon, OneDaemonWhetherTheSessionFolderIsNamedOrNot) {
    const std::string sessionFolder = testsupport::makeSessionFolder();
    ASSERT_FALSE(sessionFolder.empty());
    QTemporaryDir shared;  // where the second would lock without the session folder
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    e2e::EngineEnvironment fromSession = engineEnvironment();
    fromSession.runtimeDir = QString::fromStdString(sessionFolder);
    e2e::EngineEnvironment withoutVariable = engineEnvironment();
    withoutVariable.runtimeFolder = false;
    withoutVariable.temporaryFolder = shared.path();

    e2e::EngineProcess first(fromSession);
    first.start(daemonArguments());
    ASSERT_TRUE(waitUntilWaiting(first)) << first.errorOutput().toStdString() << unifiedLog();
    const std::string lock = sessionFolder + "/" + engine::DaemonLock::fileNameFor(display_->name());
    EXPECT_EQ(daemonLockIn(withoutVariable), lock + "\n");

    e2e::EngineProcess second(withoutVariable);
    EXPECT_EQ(second.run(daemonArguments()), 0) << second.errorOutput().toStdString();
    EXPECT_TRUE(second.errorOutput().contains(QString::fromStdString("a daemon already runs for this display (lock " +
                                                                     lock + ")")))
        << second.errorOutput().toStdString();
    expectCleanEnd(first);
}

}  // namespace
