#include "tests/app_system/InstallerTestFixture.h"

#include "platform/core/Clock.h"

#include <QProcess>

#include <signal.h>

using installertests::InstallerTest;

namespace {

constexpr const char* kCopyFailed = "Could not copy Lumora into Applications. Drag it there in Finder instead.";

// Another running copy of the app: the app's executable (a copy of sleep), ignoring SIGTERM when
// asked to.
class RunningCopy {
public:
    RunningCopy(const std::string& executable, bool ignoresTerm) {
        if (ignoresTerm) process_.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        process_.start(QString::fromStdString(executable), {"30"});
        process_.waitForStarted(5000);
    }
    ~RunningCopy() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool ends(int milliseconds) { return process_.waitForFinished(milliseconds); }

private:
    QProcess process_;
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
    platform::FakeClock clock;  // holds the final exit
    useApp({.executable = "Lumora"});
    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    testsupport::writeFile(destination + "/Contents/Resources/old-only.txt", "an older copy");

    Installer::moveToApplicationsAndRelaunch();

    EXPECT_TRUE(platform::Files::exists(destination + "/Contents/Resources/Lumora.saver/Contents/Info.plist"));
    EXPECT_FALSE(platform::Files::exists(destination + "/Contents/Resources/old-only.txt"));
    EXPECT_EQ(platform::Files::listFolder(platform::Paths::system("/Applications")),
              std::vector<std::string>{"Lumora.app"});
    EXPECT_TRUE(platform::Files::exists(appPath));  // the copy it ran from stays
    EXPECT_EQ(clock.pendingCount(), 1u);            // the exit, on the main queue
    EXPECT_FALSE(log.contains("installer relaunch failed"));
}

TEST_F(InstallerTest, ARelaunchThatFailsIsLoggedBeforeTheAppQuits) {
    platform::FakeClock clock;
    useApp({.executable = std::nullopt});  // the new copy has nothing to start
    platform::Files::createFolders(platform::Paths::system("/Applications"));

    Installer::moveToApplicationsAndRelaunch();

    const std::string destination = platform::Paths::system("/Applications/Lumora.app");
    EXPECT_TRUE(log.contains("installer relaunch failed: cannot open " + destination + "; quitting anyway"));
    EXPECT_EQ(clock.pendingCount(), 1u);
}

TEST_F(InstallerTest, ACopyThatFailsGivesTheSentenceAndQuitsNothing) {
    platform::FakeClock clock;
    useApp();  // no Applications folder to copy into
    try {
        Installer::moveToApplicationsAndRelaunch();
        ADD_FAILURE() << "no failure";
    } catch (const Installer::Failure& failure) {
        EXPECT_STREQ(failure.what(), kCopyFailed);
    }
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(InstallerTest, OtherInstancesAreAskedToQuitAndEndedWhenTheyDoNot) {
    platform::FakeClock clock;
    useApp({.executable = "Lumora"}, "/bin/sleep");
    platform::Files::createFolders(platform::Paths::system("/Applications"));
    const std::string executable = appPath + "/Contents/MacOS/Lumora";
    RunningCopy polite(executable, false);
    RunningCopy stubborn(executable, true);

    Installer::moveToApplicationsAndRelaunch();

    EXPECT_TRUE(polite.ends(5000));
    EXPECT_TRUE(stubborn.ends(5000));
}

TEST_F(InstallerTest, AnAppWithoutABundleIdentifierQuitsNoOtherProcess) {
    platform::FakeClock clock;
    useApp({.identifier = std::nullopt, .executable = "Lumora"}, "/bin/sleep");
    platform::Files::createFolders(platform::Paths::system("/Applications"));
    RunningCopy other(appPath + "/Contents/MacOS/Lumora", false);

    Installer::moveToApplicationsAndRelaunch();

    EXPECT_FALSE(other.ends(300));
}
