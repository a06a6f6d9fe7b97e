// "--setup-selftest" and "--select-screensaver" against the built app, in a scratch test home with
// wallpaper stores written as the system keeps them.
#include "tests/e2e_modes/AppRun.h"
#include "tests/support/WallpaperStoreFixture.h"

#include "platform/core/Files.h"
#include "platform/system/FileURL.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <filesystem>

using e2emodes::AppMachine;
using e2emodes::AppResult;
using platform::PlistArray;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

class InstallerModes : public ::testing::Test {
protected:
    InstallerModes() { machine_.variables[QStringLiteral("LUMORA_TEST_HOME")] = QString::fromStdString(testHome_); }

    std::string saversDir() const { return testHome_ + "/Library/Screen Savers"; }
    std::string installed() const { return saversDir() + "/Lumora.saver"; }

    void installBundledSaver() const {
        ASSERT_TRUE(platform::Files::createFolders(saversDir()));
        std::filesystem::copy(AppMachine::bundledSaver(), installed(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    }
    // A store whose one screen-saver slot holds the choice.
    void chooseInStore(const PlistNode& choice) const {
        const PlistNode slot = dict({{"Content", dict({{"Choices", PlistArray{choice}}})}});
        testsupport::writeFile(testHome_ + "/Library/Application Support/com.apple.wallpaper/Store/Index.plist",
                               binary(dict({{"Idle", slot}})));
    }
    PlistNode saverAt(const std::string& bundle) const {
        EXPECT_TRUE(platform::Files::createFolders(bundle));
        return testsupport::saverChoice(platform::FileURL::fromPath(bundle));
    }
    static PlistNode systemDefault() { return dict({{"Provider", "default"}}); }

    AppMachine machine_;
    std::string testHome_ = machine_.scratch().root() + "/testhome";
};

TEST_F(InstallerModes, WithoutATestHomeTheSelfTestSaysSoInOneLine) {
    machine_.variables.clear();
    const AppResult run = machine_.run({"--setup-selftest", "--force"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "FAIL: set LUMORA_TEST_HOME to a scratch folder\n");
    EXPECT_FALSE(platform::Files::exists(machine_.scratch().home() + "/Library/Screen Savers"));
}

TEST_F(InstallerModes, TheSelfTestInstallsSelectsReplacesAndUninstallsInOrder) {
    chooseInStore(systemDefault());
    const AppResult run = machine_.run({"--force", "--setup-selftest", "--uninstall"});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList lines = run.lines();
    ASSERT_EQ(lines.size(), 6) << run.output.toStdString();
    const QRegularExpression bundled("^bundled saver: " + QRegularExpression::escape(QString::fromStdString(
                                                              AppMachine::bundledSaver())) + " build ([1-9][0-9]*)$");
    const auto build = bundled.match(lines[0]);
    ASSERT_TRUE(build.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "before: saver missing, selection appleDefault, launchCheck says setup=true");
    EXPECT_EQ(lines[2], "installed: saver current build " + build.captured(1) + " signature ok true");
    EXPECT_EQ(lines[3], "select (only Apple default): true -> ours");
    EXPECT_EQ(lines[4], "select (replace other): true -> ours");
    EXPECT_TRUE(lines[5].startsWith("uninstall: [\"")) << lines[5].toStdString();
    EXPECT_TRUE(lines[5].contains("\"removed Lumora.saver\"")) << lines[5].toStdString();
    EXPECT_TRUE(lines[5].endsWith("]; saver missing")) << lines[5].toStdString();
    EXPECT_FALSE(platform::Files::exists(installed()));
}

TEST_F(InstallerModes, WithoutInstallingTheSelfTestSelectsAndUninstallsOnly) {
    chooseInStore(saverAt(saversDir() + "/Other.saver"));
    const AppResult run = machine_.run({"--setup-selftest", "--no-install", "--uninstall"});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList lines = run.lines();
    ASSERT_EQ(lines.size(), 4) << run.output.toStdString();
    EXPECT_TRUE(lines[0].startsWith("bundled saver: "));
    EXPECT_TRUE(lines[1].startsWith("before: saver missing, selection other(\"")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("select (only Apple default): false -> other(\"")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("uninstall: [")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("; saver missing")) << lines[3].toStdString();
    EXPECT_FALSE(platform::Files::exists(installed()));
}

TEST_F(InstallerModes, SelectingTheSaverPrintsBeforeAndAfterAndExitsByTheResult) {
    installBundledSaver();
    struct Case {
        const char* what;
        std::function<void()> store;
        QStringList arguments;
        QString before;
        QString result;
        int status;
    };
    const Case cases[]{
        {"the system default is replaced", [&] { chooseInStore(systemDefault()); }, {"--select-screensaver"},
         "before: appleDefault", "result: true -> ours", 0},
        {"another maker's saver stays", [&] { chooseInStore(saverAt(saversDir() + "/Other.saver")); },
         {"--select-screensaver"}, "before: other(", "result: false -> other(", 1},
        {"--force before the flag replaces it", [&] { chooseInStore(saverAt(saversDir() + "/Other.saver")); },
         {"--force", "--select-screensaver"}, "before: other(", "result: true -> ours", 0},
        {"an unreadable store", [&] { testsupport::writeFile(testHome_ + "/Library/Application Support/com.apple.wallpaper/Store/Index.plist", "bplist00"); },
         {"--select-screensaver"}, "before: unknown", "result: false -> unknown", 1},
    };
    for (const Case& c : cases) {
        c.store();
        const AppResult run = machine_.run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what;
        const QStringList lines = run.lines();
        ASSERT_EQ(lines.size(), 2) << c.what << ": " << run.output.toStdString();
        EXPECT_TRUE(lines[0].startsWith(c.before)) << c.what << ": " << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(c.result)) << c.what << ": " << lines[1].toStdString();
    }
}

}  // namespace
