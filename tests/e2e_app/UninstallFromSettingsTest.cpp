// The uninstall a user starts from the General page, end to end: a copy of the built Lumora.app in
// the scratch machine's Applications folder runs in the background with its URL handler registered;
// its settings window opens through a link, "Uninstall…" is clicked and the confirmation is taken
// with both boxes on. Once the app has moved itself to the Trash and ended, nothing of its URL
// handler is left, and neither is its preference domain with its lock file, although the settings
// window saves its frame there as it closes.
#include "platform/core/FileLock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "tests/e2e/XDisplayTools.h"
#include "tests/e2e_app/AppTestMachine.h"
#include "tests/e2e_app/ScreenScan.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using e2eapp::repeatUntil;
using platform::Files::exists;

constexpr const char* kAppDomain = "com.norvaworks.savers.helper";
constexpr const char* kEntryName = "com.norvaworks.savers.helper.desktop";
constexpr const char* kSchemeLine = "x-scheme-handler/norvasavers=com.norvaworks.savers.helper.desktop";
constexpr std::uint32_t kDestructiveRed = 0xe0352b;  // the colour of the title "Uninstall…"
constexpr const char* kSettingsTitle = "Lumora Settings";
constexpr const char* kAlertTitle = "Lumora";  // alerts carry the app's name
constexpr unsigned kKeycodeReturn = 36;
constexpr int kDisplayWidth = 1280;
constexpr int kDisplayHeight = 4000;
// Where the settings window opens: as tall as the screen, so the General page needs no scrolling.
constexpr const char* kSettingsFrameKey = "NSWindow Frame LumoraSettings";
constexpr const char* kSettingsFrame = "0 0 1100 4000 0 0 1280 4000 ";
const std::string kOtherDefaults = "[Default Applications]\ntext/html=browser.desktop\n";

class UninstallFromSettings : public e2eapp::AppTestMachine {
protected:
    UninstallFromSettings() : AppTestMachine(kDisplayWidth, kDisplayHeight) {}

    void SetUp() override {
        if (QStandardPaths::findExecutable("xdg-open").isEmpty()) GTEST_SKIP() << "xdg-open is not installed";
        ASSERT_NO_FATAL_FAILURE(AppTestMachine::SetUp());

        // A copy of its own, since the uninstall moves the app to the Trash.
        const auto built = std::filesystem::path(NORVA_LUMORA_APP_EXECUTABLE).parent_path().parent_path().parent_path();
        std::filesystem::create_directories(platform::Paths::parent(app()));
        std::filesystem::copy(built, app(), std::filesystem::copy_options::recursive);
        testsupport::writeFile(mimeappsList(), kOtherDefaults);
        ASSERT_TRUE(platform::Preferences::setValue(kSettingsFrameKey, platform::PlistNode(kSettingsFrame), kAppDomain,
                                                    platform::Preferences::Host::Any));
    }

    std::string app() const { return platform::Paths::join(scratch_.systemRoot(), "Applications/Lumora.app"); }
    std::string entry() const { return folder("data") + "/applications/" + kEntryName; }
    std::string mimeappsList() const { return folder("config") + "/mimeapps.list"; }
    std::string domainFile() const {
        return platform::Preferences::domainPath(kAppDomain, platform::Preferences::Host::Any);  // the scratch HOME
    }
    bool registered() const {
        return exists(entry()) &&
               platform::Files::readBounded(mimeappsList()).value_or("").find(kSchemeLine) != std::string::npos;
    }

    bool windowShown(const std::string& name) const {
        const auto names = e2eapp::mappedWindowNames(xvfb_.name());
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    int xdgOpen(const QString& url) {
        QProcess opener;
        opener.setProcessEnvironment(environment());
        opener.setProcessChannelMode(QProcess::ForwardedChannels);
        opener.start(QStringLiteral("xdg-open"), {url});
        if (!opener.waitForStarted(10000)) return -1;
        testsupport::waitUntil([&] { return opener.state() == QProcess::NotRunning; }, 20000);
        return opener.state() == QProcess::NotRunning ? opener.exitCode() : -1;
    }
};

TEST_F(UninstallFromSettings, LeavesNoUrlHandlerAndNoPreferencesOnceTheAppHasEnded) {
    app_.setProcessEnvironment(environment());
    app_.setProcessChannelMode(QProcess::ForwardedChannels);
    app_.start(QString::fromStdString(app() + "/Contents/MacOS/Lumora"), {QStringLiteral("--background")});
    ASSERT_TRUE(app_.waitForStarted(10000));
    ASSERT_TRUE(testsupport::waitUntil([this] { return registered(); }, 20000))
        << "the app did not register its URL handler\n" << appLog();

    ASSERT_EQ(xdgOpen(QStringLiteral("norvasavers://settings?show=general")), 0);
    ASSERT_TRUE(testsupport::waitUntil([this] { return windowShown(kSettingsTitle); }, 20000)) << appLog();

    // "Uninstall…" is the General page's one control in the destructive red; the window is tall enough
    // to show the whole page.
    std::optional<e2eapp::ScreenBox> button;
    const auto buttonShown = [&] {
        button = e2eapp::boundsOfColour(xvfb_.name(), kDestructiveRed, 24);
        return button.has_value();
    };
    ASSERT_TRUE(testsupport::waitUntil(buttonShown, 10000)) << "no \"Uninstall…\" on the screen";
    const auto click = [&] {
        x_->movePointer((button->left + button->right) / 2, (button->top + button->bottom) / 2);
        x_->click();
    };
    ASSERT_TRUE(repeatUntil(click, [this] { return windowShown(kAlertTitle); })) << "no confirmation";
    // The confirmation sits in the middle of the screen, above the settings window; Return takes its
    // default button, "Uninstall", with both boxes on as it opens.
    const auto pressReturn = [&] {
        x_->movePointer(kDisplayWidth / 2, kDisplayHeight / 2);
        x_->pressKey(kKeycodeReturn);
    };
    ASSERT_TRUE(repeatUntil(pressReturn, [this] { return !windowShown(kAlertTitle); })) << "the confirmation stayed";

    ASSERT_TRUE(testsupport::waitUntil([this] { return app_.state() == QProcess::NotRunning; }, 30000))
        << "the app did not end after the uninstall\n" << appLog();
    EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.exitCode(), 0);
    ASSERT_NE(appLog().find("app preferences removed"), std::string::npos) << appLog();
    EXPECT_FALSE(exists(app())) << "the app did not move to the Trash";

    EXPECT_FALSE(exists(entry()));
    EXPECT_EQ(platform::Files::readBounded(mimeappsList()), kOtherDefaults);
    EXPECT_FALSE(exists(domainFile()));
    EXPECT_FALSE(exists(platform::FileLock::besideFile(domainFile())));
}

}  // namespace
