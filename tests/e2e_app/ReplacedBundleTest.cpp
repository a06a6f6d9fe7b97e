// A running Lumora.app whose bundle is replaced at its path, as a move into Applications from
// another home that shares the system root replaces it: a fresh copy swapped in with one atomic
// rename and the old folder removed, so the running executable lies in a folder that is gone. The
// app took its bundle's path at start, so the copy now at that path is its own: the diagnostics
// report names its version and place, the login item switched off and on again is written with
// the bundle's executable, Help finds its pages, About shows the version, logo and copyright, and
// the media module it loads after the replacement (for the report's camera line) is the copy's.
#include "app/system/InstallerFileOperations.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/saver/Bundle.h"
#include "platform/system/ProcessInfo.h"
#include "tests/e2e/XDisplayTools.h"
#include "tests/e2e_app/AppTestMachine.h"
#include "tests/e2e_app/ClipboardText.h"
#include "tests/e2e_app/ScreenScan.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/DesktopEntryCommand.h"
#include "tests/support/EventLoopWait.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace replacedbundle {

using e2eapp::repeatUntil;
using platform::Files::exists;

constexpr const char* kAppDomain = "com.norvaworks.savers.helper";
constexpr const char* kSettingsTitle = "Lumora Settings";
constexpr const char* kHelpTitle = "Lumora Help";
constexpr const char* kAboutTitle = "About Lumora";
constexpr const char* kAlertTitle = "Lumora";  // alerts carry the app's name
constexpr std::uint32_t kDestructiveRed = 0xe0352b;  // the colour of the title "Uninstall…"
constexpr std::uint32_t kSwitchOn = 0x308cc6;        // the track of a switch that is on (the style's accent)
constexpr int kDisplayWidth = 1280;
constexpr int kDisplayHeight = 4000;
// The settings window fills the screen's height, so the General page needs no scrolling.
constexpr const char* kSettingsFrameKey = "NSWindow Frame LumoraSettings";
constexpr const char* kSettingsFrame = "0 0 1100 4000 0 0 1280 4000 ";
// The App box's switch rows lie within this height above its row of buttons.
constexpr int kSwitchRowsHeight = 100;
// The first menu's title in a window's menu bar, from the window's top left corner, and the middle
// of a menu's first item from the menu's top.
constexpr std::pair<int, int> kAppMenuTitle{30, 8};
constexpr int kFirstMenuItemMiddle = 12;
// About in the running app and in its picture mode differ only in the palette's greys, by less than this.
constexpr int kPaletteTolerance = 48;
// Keycodes of the server's US layout.
constexpr unsigned kKeycodeReturn = 36;
constexpr unsigned kKeycodeControl = 37;
constexpr unsigned kKeycodeA = 38;
constexpr unsigned kKeycodeShift = 50;
constexpr unsigned kKeycodeC = 54;
constexpr unsigned kKeycodeSlash = 61;

std::string builtApp() {
    return platform::Paths::parent(platform::Paths::parent(platform::Paths::parent(NORVA_LUMORA_APP_EXECUTABLE)));
}

// Whether the pictures have one size and each pixel's channels differ by at most the tolerance.
bool alike(const QImage& one, const QImage& other, int tolerance) {
    if (one.size() != other.size() || one.isNull()) return false;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance)
                return false;
        }
    }
    return true;
}

// The line of the text that starts with the prefix; empty when none does.
std::string lineStarting(const std::string& text, const std::string& prefix) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, prefix.size(), prefix) == 0) return text.substr(at, end - at);
        at = end + 1;
    }
    return {};
}

// The files mapped into the process whose name is `fileName`, as /proc/<pid>/maps names them.
std::set<std::string> mappedFilesNamed(qint64 pid, const std::string& fileName) {
    std::set<std::string> files;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find("/" + fileName, path) != std::string::npos)
            files.insert(line.substr(path));
    }
    return files;
}

class ReplacedBundle : public e2eapp::AppTestMachine {
protected:
    ReplacedBundle() : AppTestMachine(kDisplayWidth, kDisplayHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppTestMachine::SetUp());
        std::filesystem::create_directories(platform::Paths::parent(app()));
        Installer::FileOperations::copyBundle(builtApp(), app());
        const auto set = [](const char* key, platform::PlistNode value) {
            return platform::Preferences::setValue(key, std::move(value), kAppDomain, platform::Preferences::Host::Any);
        };
        ASSERT_TRUE(set(kSettingsFrameKey, platform::PlistNode(kSettingsFrame)));
        // The prompt's switch off: the login item's is then the App box's one switch that is on.
        ASSERT_TRUE(set("askToSwitchSaver", platform::PlistNode(false)));
    }

    std::string app() const { return platform::Paths::join(scratch_.systemRoot(), "Applications/Lumora.app"); }
    std::string executable() const { return app() + "/Contents/MacOS/Lumora"; }
    std::string loginEntry() const { return folder("config") + "/autostart/com.norvaworks.savers.helper.desktop"; }
    bool logged(const std::string& text) const { return appLog().find(text) != std::string::npos; }

    // The app in the background, from its copy in Applications, once it has finished its start.
    void startApp() {
        app_.setProcessEnvironment(environment());
        app_.setProcessChannelMode(QProcess::ForwardedChannels);
        app_.start(QString::fromStdString(executable()), {QStringLiteral("--background")});
        ASSERT_TRUE(app_.waitForStarted(10000));
        ASSERT_TRUE(testsupport::waitUntil(
            [this] { return exists(folder("data") + "/applications/com.norvaworks.savers.helper.desktop"); }, 30000))
            << "the app did not finish its start\n" << appLog();
    }

    // The bundle at the app's path replaced as the move into Applications replaces it.
    void replaceTheBundle() {
        const std::string prepared =
            platform::Paths::join(scratch_.systemRoot(), "Applications/.Lumora-installing.app");
        Installer::FileOperations::copyBundle(builtApp(), prepared);
        Installer::FileOperations::putInPlace(prepared, app());
    }

    // Runs the app at its path to its end (a later launch, or a command-line mode); its exit status,
    // -1 when it did not end.
    int runApp(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QString::fromStdString(executable()), arguments);
        if (!process.waitForStarted(10000)) return -1;
        testsupport::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000);
        if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit) return -1;
        return process.exitCode();
    }

    std::optional<e2eapp::MappedWindow> window(const std::string& name) const {
        for (auto& shown : e2eapp::mappedWindows(xvfb_.name()))
            if (shown.name == name) return shown;
        return std::nullopt;
    }
    bool windowShown(const std::string& name) const { return window(name).has_value(); }

    // The pointer over the window (with no window manager, the keyboard follows it).
    void pointAt(const e2eapp::MappedWindow& shown) {
        x_->movePointer(shown.x + shown.width / 2, shown.y + std::min(shown.height / 2, 300));
    }

    // The window as the screen shows it; null when the screen cannot be read.
    QImage pictureOf(const e2eapp::MappedWindow& shown) {
        const std::vector<std::uint32_t> pixels = x_->rgbOf(shown.x, shown.y, shown.width, shown.height);
        if (pixels.size() != std::size_t(shown.width) * std::size_t(shown.height)) return {};
        QImage picture(shown.width, shown.height, QImage::Format_RGB32);
        auto pixel = pixels.begin();
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) picture.setPixel(x, y, 0xff000000u | *pixel++);
        return picture;
    }

    // The report that "Copy Diagnostics" puts on the clipboard, asked for through a link that a later
    // launch hands to the running app; its alert taken away.
    std::string copiedDiagnostics() {
        EXPECT_EQ(runApp({QStringLiteral("norvasavers://diagnostics")}), 0);
        EXPECT_TRUE(testsupport::waitUntil([this] { return logged("diagnostics copied"); }, 30000)) << appLog();
        const std::string report = e2eapp::clipboardText(xvfb_.name(), 10000).value_or("");
        const auto pressReturn = [&] {
            x_->movePointer(kDisplayWidth / 2, kDisplayHeight / 2);
            x_->pressKey(kKeycodeReturn);
        };
        EXPECT_TRUE(repeatUntil(pressReturn, [this] { return !windowShown(kAlertTitle); })) << "the alert stayed";
        return report;
    }
};

TEST_F(ReplacedBundle, TheCopyNowAtTheAppsPathIsItsOwn) {
    const auto built = platform::Bundle::at(builtApp());
    ASSERT_TRUE(built);
    const auto info = [&](const char* key) {
        const platform::PlistNode* node = built->object(key);
        return node ? node->string().value_or("") : std::string();
    };
    ASSERT_FALSE(info("CFBundleShortVersionString").empty());

    startApp();
    if (HasFatalFailure()) return;
    replaceTheBundle();
    const auto running = platform::ProcessInfo::executablePath(static_cast<pid_t>(app_.processId()));
    ASSERT_TRUE(running && running->ends_with(" (deleted)")) << "the app does not run from a removed folder: "
                                                             << running.value_or("none");

    const std::string appLine = lineStarting(copiedDiagnostics(), "App: ");
    EXPECT_TRUE(appLine.starts_with("App: " + info("CFBundleShortVersionString") + " (build " +
                                    info("CFBundleVersion") + "), running from "))
        << appLine;
    EXPECT_TRUE(appLine.ends_with("/Applications/Lumora.app")) << appLine;
    EXPECT_EQ(mappedFilesNamed(app_.processId(), "NorvaMedia.so"),
              std::set<std::string>{std::filesystem::canonical(app() + "/Contents/Frameworks/NorvaMedia.so")})
        << appLog();

    // "Open Lumora at login" on the General page, switched off and on again.
    ASSERT_EQ(runApp({QStringLiteral("norvasavers://settings?show=general")}), 0);
    ASSERT_TRUE(testsupport::waitUntil([this] { return windowShown(kSettingsTitle); }, 20000)) << appLog();
    std::optional<e2eapp::ScreenBox> buttons;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        buttons = e2eapp::boundsOfColour(xvfb_.name(), kDestructiveRed, 24);
        return buttons.has_value();
    }, 10000)) << "no \"Uninstall…\" on the screen";
    const e2eapp::ScreenBox switchRows{buttons->left, buttons->top - kSwitchRowsHeight, kDisplayWidth - 1,
                                       buttons->top - 1};
    const auto loginSwitchOn = [&] { return e2eapp::boundsOfColour(xvfb_.name(), kSwitchOn, 8, switchRows); };
    const auto loginSwitch = loginSwitchOn();
    ASSERT_TRUE(loginSwitch) << "the login item's switch is not on";
    const auto click = [&] {
        x_->movePointer((loginSwitch->left + loginSwitch->right) / 2, (loginSwitch->top + loginSwitch->bottom) / 2);
        x_->click();
    };
    ASSERT_TRUE(repeatUntil(click, [&] { return !loginSwitchOn(); })) << "the switch did not go off";
    EXPECT_FALSE(exists(loginEntry()));
    ASSERT_TRUE(repeatUntil(click, [&] { return loginSwitchOn().has_value(); })) << "the switch did not go on";
    EXPECT_TRUE(testsupport::waitUntil([&] { return exists(loginEntry()) || logged("installer login item true"); }))
        << appLog();
    EXPECT_EQ(testsupport::execArguments(loginEntry()), (std::vector<std::string>{executable(), "--background"}))
        << appLog();

    // Help, through its key in the settings window's menu bar; its page copied as a reader copies it.
    const auto settings = window(kSettingsTitle);
    ASSERT_TRUE(settings);
    const auto openHelp = [&] {
        pointAt(*settings);
        x_->pressKeys({kKeycodeControl, kKeycodeShift, kKeycodeSlash});
    };
    ASSERT_TRUE(repeatUntil(openHelp, [this] { return windowShown(kHelpTitle); })) << "no help window";
    const auto help = window(kHelpTitle);
    std::string page;
    const auto copyPage = [&] {
        pointAt(*help);
        x_->pressKeys({kKeycodeControl, kKeycodeA});
        x_->pressKeys({kKeycodeControl, kKeycodeC});
    };
    ASSERT_TRUE(repeatUntil(copyPage, [&] {
        page = e2eapp::clipboardText(xvfb_.name(), 2000).value_or("");
        return page.starts_with("Lumora Help");
    })) << "the help page was not copied";
    EXPECT_NE(page.find("Lumora is a screen saver that lives in your menu bar."), std::string::npos) << page;

    // About, from the menu bar's first menu, looks as About of a copy started after the replacement
    // (its picture mode), version, logo and copyright included.
    const std::string pictures = testsupport::buildDir() + "/test-pictures";
    platform::Files::createFolders(pictures);
    const std::string expectedPicture = pictures + "/ReplacedBundle-about-expected.png";
    ASSERT_EQ(runApp({QStringLiteral("--about-shot"), QString::fromStdString(expectedPicture)}), 0);
    const QImage expected(QString::fromStdString(expectedPicture));
    ASSERT_FALSE(expected.isNull());
    const auto openAbout = [&] {
        const std::size_t before = e2eapp::mappedWindows(xvfb_.name()).size();
        x_->movePointer(settings->x + kAppMenuTitle.first, settings->y + kAppMenuTitle.second);
        x_->click();
        std::optional<e2eapp::MappedWindow> menu;
        const bool opened = testsupport::waitUntil([&] {
            const auto shown = e2eapp::mappedWindows(xvfb_.name());
            if (shown.size() > before) menu = shown.back();
            return menu.has_value();
        });
        if (!opened) return;
        // "About Lumora" is the menu's first item.
        x_->movePointer(menu->x + menu->width / 2, menu->y + kFirstMenuItemMiddle);
        x_->click();
    };
    ASSERT_TRUE(repeatUntil(openAbout, [this] { return windowShown(kAboutTitle); })) << "no About window";
    QImage shown;
    const bool looksAsExpected = testsupport::waitUntil([&] {
        const auto about = window(kAboutTitle);
        shown = about ? pictureOf(*about) : QImage();
        return alike(shown, expected, kPaletteTolerance);
    }, 10000);
    shown.save(QString::fromStdString(pictures + "/ReplacedBundle-about-shown.png"));
    EXPECT_TRUE(looksAsExpected) << "About differs from " << expectedPicture;
}

}  // namespace replacedbundle
