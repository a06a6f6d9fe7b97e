#include "tests/app_system/InstallerTestFixture.h"

#include "app/system/InstallerInstall.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerTools.h"

#include <functional>

using installertests::InstallerTest;
using installertests::StandInAgent;
using Installer::SaverState;

namespace {

constexpr const char* kNoSaverInside = "This copy of Lumora has no screen saver inside it.";
constexpr const char* kSaverDamaged =
    "The screen saver inside Lumora is damaged (its signature does not check out). Download Lumora again.";

std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Installer::Failure& failure) {
        EXPECT_EQ(failure.errorDescription(), std::string(failure.what()));
        EXPECT_EQ(failure.localizedDescription(), failure.what());
        return failure.what();
    }
    return "<no failure>";
}

}  // namespace

TEST_F(InstallerTest, InstallCopiesTheSaverIntoTheTestHomeAndClearsWhatWasLeft) {
    useApp({.saverBuild = "12"});
    installSaverByHand("3", "Norva Savers.saver");
    const std::string temporary = Installer::saversDir() + "/.Lumora-installing.saver";
    testsupport::writeFile(temporary + "/Contents/leftover", "from an interrupted install");
    // The quarantine tool's stand-in records how it was run and where its output goes.
    const std::string xattrArguments = scratch.root() + "/xattr-arguments";
    testsupport::writeFile(platform::Paths::system("/usr/bin/xattr"),
                           "#!/bin/sh\necho \"$@\" > '" + xattrArguments + "'\n"
                           "echo \"$(readlink /proc/$$/fd/1) $(readlink /proc/$$/fd/2)\" >> '" + xattrArguments + "'\n");
    ::chmod(platform::Paths::system("/usr/bin/xattr").c_str(), 0755);
    StandInAgent saverHost("legacyScreenSaver");
    ASSERT_TRUE(saverHost.registered());

    Installer::installSaver();

    const std::string installed = Installer::installedURL();
    EXPECT_EQ(platform::Files::listFolder(Installer::saversDir()), std::vector<std::string>{"Lumora.saver"});
    EXPECT_TRUE(Installer::signatureValid(installed));  // an exact copy, seal included
    EXPECT_EQ(testsupport::readFile(installed + "/Contents/Resources/note.txt"), "saver resource\n");
    EXPECT_EQ(testsupport::readFile(xattrArguments),
              "-dr com.apple.quarantine " + temporary + "\n/dev/null /dev/null\n");
    EXPECT_TRUE(log.contains("installer installed saver build 12"));
    EXPECT_EQ(Installer::saverState(), SaverState::current);
    EXPECT_FALSE(saverHost.ends(200));  // test mode restarts nothing
}

TEST_F(InstallerTest, UpdateReplacesAnOlderSaverWhole) {
    useApp({.saverBuild = "12"});
    installSaverByHand("9");
    testsupport::writeFile(Installer::installedURL() + "/Contents/Resources/old-only.txt", "gone after the update");
    ASSERT_EQ(Installer::saverState(), SaverState::older);

    Installer::installSaver();

    EXPECT_EQ(Installer::saverState(), SaverState::current);
    EXPECT_FALSE(platform::Files::exists(Installer::installedURL() + "/Contents/Resources/old-only.txt"));
    EXPECT_TRUE(Installer::signatureValid(Installer::installedURL()));
    EXPECT_EQ(platform::Files::listFolder(Installer::saversDir()), std::vector<std::string>{"Lumora.saver"});
}

TEST_F(InstallerTest, AReplaceThatFailsLeavesTheInstalledSaverAsItWas) {
    useApp({.saverBuild = "12"});
    installSaverByHand("9");
    const std::string installed = Installer::installedURL();
    {
        installertests::ImmutableFolder pinned(installed);
        if (!pinned.applied()) GTEST_SKIP() << "folders cannot be made immutable here";
        EXPECT_THROW(Installer::installSaver(), std::filesystem::filesystem_error);
    }
    EXPECT_EQ(Installer::buildNumber(installed), 9);
    EXPECT_EQ(testsupport::readFile(installed + "/Contents/Resources/note.txt"), "installed earlier\n");
    EXPECT_FALSE(log.contains("installer installed saver build 12"));

    Installer::installSaver();  // the next attempt clears the leftover copy and succeeds
    EXPECT_EQ(Installer::saverState(), SaverState::current);
    EXPECT_EQ(platform::Files::listFolder(Installer::saversDir()), std::vector<std::string>{"Lumora.saver"});
}

TEST_F(InstallerTest, FileSystemErrorsArePassedOnUnchanged) {
    useApp({.saverBuild = "12"});
    testsupport::writeFile(Installer::saversDir(), "a file where the folder should be");
    EXPECT_THROW(Installer::installSaver(), std::filesystem::filesystem_error);
    EXPECT_EQ(testsupport::readFile(Installer::saversDir()), "a file where the folder should be");
}

TEST_F(InstallerTest, AMissingOrDamagedSaverIsRefusedBeforeAnythingIsCreated) {
    useApp({.carriesSaver = false});
    EXPECT_EQ(failureOf(Installer::installSaver), kNoSaverInside);
    EXPECT_FALSE(platform::Files::exists(testHomeFolder + "/Library"));

    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> damages = {
        {"one byte changed",
         [](const std::string& saver) {
             testsupport::writeFile(saver + "/Contents/Resources/note.txt", "saver resourcE\n");
         }},
        {"one file added",
         [](const std::string& saver) { testsupport::writeFile(saver + "/Contents/Resources/extra.txt", ""); }},
        {"seal removed",
         [](const std::string& saver) { platform::Files::removeAll(saver + "/Contents/_CodeSignature"); }},
    };
    for (const auto& [what, damage] : damages) {
        useApp({.saverBuild = "12"});
        damage(bundledSaver());
        EXPECT_FALSE(Installer::signatureValid(bundledSaver())) << what;
        EXPECT_EQ(failureOf(Installer::installSaver), kSaverDamaged) << what;
        EXPECT_FALSE(platform::Files::exists(testHomeFolder + "/Library")) << what;
    }
}

TEST_F(InstallerTest, ReloadingTheSaverHostRestartsOnlyTheRegisteredStandIn) {
    StandInAgent saverHost("legacyScreenSaver");
    ASSERT_TRUE(saverHost.registered());
    QProcess unrelated;  // the same program, not registered: never touched
    unrelated.start("/bin/sleep", {"30"});
    ASSERT_TRUE(unrelated.waitForStarted(5000));

    Installer::reloadSaverHost();  // test mode
    EXPECT_FALSE(saverHost.ends(200));

    leaveTestMode();
    Installer::reloadSaverHost();
    EXPECT_TRUE(saverHost.ends(5000));
    EXPECT_FALSE(unrelated.waitForFinished(200));
    unrelated.kill();
    unrelated.waitForFinished(5000);
}

TEST(InstallerRun, GivesTheToolsTerminationStatus) {
    EXPECT_EQ(Installer::run("/bin/sh", {"-c", "echo noise; echo trouble >&2; exit 1"}), 1);
    EXPECT_EQ(Installer::run("/bin/true", {}), 0);
    EXPECT_EQ(Installer::run("/bin/sh", {"-c", "kill -TERM $$"}), 15);  // the signal's number
    EXPECT_EQ(Installer::run("/nonexistent/tool", {}), -1);
    EXPECT_EQ(Installer::run("true", {}), -1);  // not an absolute path
}
