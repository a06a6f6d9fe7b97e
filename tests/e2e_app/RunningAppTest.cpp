#include "app/foundation/NorvaSettingsFile.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/SingleInstance.h"
#include "tests/e2e/XDisplayTools.h"
#include "tests/e2e_app/AppTestMachine.h"
#include "tests/e2e_app/WindowNames.h"
#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr const char* kInstanceName = "com.norvaworks.savers.helper";
constexpr const char* kSettingsWindowName = "Lumora Settings";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// Keeps the event loop turning (child processes report through it) until `done` holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMilliseconds = 15000) {
    return testsupport::waitUntil(done, timeoutMilliseconds);
}

int linesContaining(const std::string& text, const std::string& needle) {
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

// Lumora.app running on a display, bus, home, system root and XDG folders of the test's own, in the
// background (no first window), so each window that appears comes from what the test did.
class RunningApp : public e2eapp::AppTestMachine {
protected:
    RunningApp() : AppTestMachine(kScreenWidth, kScreenHeight) {}

    void SetUp() override {
        if (QStandardPaths::findExecutable("xdg-open").isEmpty()) GTEST_SKIP() << "xdg-open is not installed";
        ASSERT_NO_FATAL_FAILURE(AppTestMachine::SetUp());

        app_.setProcessEnvironment(environment());
        app_.setProcessChannelMode(QProcess::ForwardedChannels);
        app_.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {QStringLiteral("--background")});
        ASSERT_TRUE(app_.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([this] {
            return platform::Files::exists(socketPath()) &&
                   platform::Files::exists(folder("data") + "/applications/com.norvaworks.savers.helper.desktop");
        })) << "the app did not start listening and register its URL scheme";
        windowsAtStart_ = x_->mappedTopLevelWindows();
    }

    std::string socketPath() const { return folder("runtime") + "/" + kInstanceName + "-" + std::to_string(::getuid()); }

    // Runs a program to its end in the test's environment; its exit status, -1 when it did not end.
    int run(const QString& program, const QStringList& arguments, int timeoutMilliseconds = 20000) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(10000)) return -1;
        waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMilliseconds);
        if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit) return -1;
        return process.exitCode();
    }

    int xdgOpen(const QString& url) { return run(QStringLiteral("xdg-open"), {url}); }

    bool waitForLogLine(const std::string& needle) {
        return waitUntil([&] { return appLog().find(needle) != std::string::npos; });
    }

    int windowsShownSinceStart() { return x_->mappedTopLevelWindows() - windowsAtStart_; }
    std::vector<std::string> windowNames() { return e2eapp::mappedWindowNames(xvfb_.name()); }
    bool settingsWindowShown() {
        const auto names = windowNames();
        return std::find(names.begin(), names.end(), kSettingsWindowName) != names.end();
    }

    int windowsAtStart_ = 0;
};

TEST_F(RunningApp, SetUrlThroughXdgOpenWritesTheValueAsTextOnce) {
    ASSERT_EQ(xdgOpen("norvasavers://set?dim=40"), 0);
    // URLs are handled one after the other: once the next one is written, a second write of the
    // first would already be in the log.
    ASSERT_EQ(xdgOpen("norvasavers://set?marker=1"), 0);
    ASSERT_TRUE(waitForLogLine("helper set marker=")) << appLog();

    const platform::Dictionary values = NorvaSettingsFile::read();
    ASSERT_TRUE(values.count("dim"));
    EXPECT_EQ(values.at("dim").stringValue(), std::optional<std::string>("40"));
    EXPECT_EQ(values.at("marker").boolValue(), std::optional<bool>(true));
    EXPECT_EQ(linesContaining(appLog(), "helper set dim="), 1) << appLog();
    EXPECT_EQ(app_.state(), QProcess::Running);
}

TEST_F(RunningApp, SettingsUrlOpensTheSettingsWindow) {
    ASSERT_EQ(windowsShownSinceStart(), 0);
    ASSERT_EQ(xdgOpen("norvasavers://settings?show=general"), 0);
    EXPECT_TRUE(waitUntil([this] { return settingsWindowShown(); }));
    EXPECT_EQ(windowsShownSinceStart(), 1);
}

TEST_F(RunningApp, SecondLaunchHandsOverAReopenAndEnds) {
    ASSERT_EQ(windowsShownSinceStart(), 0);
    EXPECT_EQ(run(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), {}), 0);
    EXPECT_TRUE(waitUntil([this] { return settingsWindowShown(); })) << "the running copy did not reopen";
    EXPECT_EQ(app_.state(), QProcess::Running);
}

TEST_F(RunningApp, ConfigureSheetButtonReachesTheRunningApp) {
    if (!platform::Files::isFolder(NORVA_LUMORA_SAVER)) GTEST_SKIP() << "Lumora.saver is not built";
    QProcess engine;
    engine.setProcessEnvironment(environment());
    engine.setProcessChannelMode(QProcess::ForwardedChannels);
    engine.start(QStringLiteral(NORVA_ENGINE_EXECUTABLE), {QStringLiteral(NORVA_LUMORA_SAVER), QStringLiteral("--configure")});
    ASSERT_TRUE(waitUntil([this] { return windowsShownSinceStart() == 1; })) << "the configure sheet did not show";
    EXPECT_FALSE(settingsWindowShown());

    // The 340 x 130 sheet sits in the middle of the screen; "Open Lumora Settings…" is 210 x 30 at
    // (20, 14) from its bottom left corner.
    const int left = (kScreenWidth - 340) / 2, top = (kScreenHeight - 130) / 2;
    x_->movePointer(left + 20 + 105, top + 130 - 14 - 15);
    x_->click();
    ASSERT_TRUE(waitUntil([&] { return engine.state() == QProcess::NotRunning; }));
    EXPECT_EQ(engine.exitCode(), 0);
    EXPECT_TRUE(waitUntil([this] { return settingsWindowShown(); }));
    EXPECT_EQ(app_.state(), QProcess::Running);
}

}  // namespace
