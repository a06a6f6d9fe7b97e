// Copying the report: display facts read on the GUI thread, the report built off it, then the
// clipboard, the log line and the alert back on the GUI thread. The end-to-end case runs on a real
// X server of its own (whole, or split into two monitors) and reads the displays and the clipboard
// back.
#include "app/diagnostics/Diagnostics.h"

#include "platform/core/Log.h"
#include "platform/gui/Screens.h"
#include "platform/system/ScriptedDialogs.h"
#include "tests/support/ChildTest.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/SplitMonitors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QThreadPool>

#include <cstdlib>
#include <regex>

namespace {

using ::testing::HasSubstr;

class JournalDisplaySource : public Diagnostics::DisplaySource {
public:
    Diagnostics::DisplayFacts read() override {
        readsOnGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        Diagnostics::DisplayFact display;
        display.id = 5;
        display.screenName = "Fake-1";
        display.scale = 1.0;
        return {1, 1, 1, {display}};
    }
    std::vector<bool> readsOnGuiThread;
};

void finishPendingCopies() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

std::string clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

class DiagnosticsCopy : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride dialogsOverride{dialogs};
    platform::LogCapture log;
};

TEST_F(DiagnosticsCopy, ReadsDisplaysOnTheGuiThreadAndFinishesThereWithClipboardLogLineAndAlert) {
    JournalDisplaySource displays;
    Diagnostics::ScopedDisplaySource source(displays);
    QGuiApplication::clipboard()->setText("before");

    Diagnostics::copyToClipboard();
    EXPECT_EQ(displays.readsOnGuiThread, std::vector<bool>{true});
    EXPECT_TRUE(dialogs.alertsShown().empty());  // the rest comes back through the event loop

    finishPendingCopies();
    const std::string text = clipboardText();
    EXPECT_TRUE(text.starts_with("Lumora diagnostics — ")) << text;
    EXPECT_THAT(text, HasSubstr("\n  [5] Fake-1 — 0×0 pt at (0,0), 0×0 px, scale 1.0, secondary\n"));
    EXPECT_FALSE(text.ends_with("\n"));
    EXPECT_TRUE(log.contains("diagnostics copied (" + std::to_string(QString::fromStdString(text).size()) + " chars)"))
        << "the report is ASCII apart from single-unit characters, so its UTF-16 length is its character count";
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    const auto& alert = dialogs.alertsShown().front();
    EXPECT_EQ(alert.messageText, "Diagnostics copied");
    EXPECT_EQ(alert.informativeText,
              "A plain-text report (displays, desktop snapshots, permissions, versions and recent Lumora log lines; "
              "no pictures or personal files) is on the clipboard. Paste it into an email or message.");
    EXPECT_TRUE(alert.buttons.empty());
}

TEST_F(DiagnosticsCopy, TwoCopiesGiveTwoReportsAndTwoAlerts) {
    JournalDisplaySource displays;
    Diagnostics::ScopedDisplaySource source(displays);
    Diagnostics::copyToClipboard();
    Diagnostics::copyToClipboard();
    finishPendingCopies();
    EXPECT_EQ(displays.readsOnGuiThread, (std::vector<bool>{true, true}));
    EXPECT_EQ(dialogs.alertsShown().size(), 2u);
    EXPECT_TRUE(clipboardText().starts_with("Lumora diagnostics — "));
}

// The real display source on an X server of this process's own: RandR's output of the Xvfb screen
// with its Qt screen, and the report read back from the X clipboard.
void copyOnThisDisplay() {
    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride dialogsOverride(dialogs);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const std::string id = std::to_string(platform::Screens::displayID(screen));

    Diagnostics::copyToClipboard();
    finishPendingCopies();
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    const std::string text = clipboardText();
    EXPECT_THAT(text, HasSubstr("\nDisplays: 1 active, 1 online, 1 NSScreens\n"));
    const std::regex displayLine("\n  \\[" + id + "\\] " + screen->name().toStdString() +
                                 " — 1280×800 pt at \\(0,0\\), 1280×800 px, scale 1\\.0, main\n");
    EXPECT_TRUE(std::regex_search(text, displayLine)) << text;
    EXPECT_THAT(text, HasSubstr("\n  (missing for display " + id + ")\n"));
}

// The same on a screen split into two monitors (by the parent, before this process connected):
// one display per Qt screen, each with that screen's name and id, each "missing" its own snapshot.
void copyOnThisSplitDisplay() {
    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride dialogsOverride(dialogs);
    const auto screens = platform::Screens::all();
    ASSERT_EQ(screens.size(), 2);

    Diagnostics::copyToClipboard();
    finishPendingCopies();
    const std::string text = clipboardText();
    EXPECT_THAT(text, HasSubstr("\nDisplays: 2 active, 2 online, 2 NSScreens\n"));
    for (QScreen* screen : screens) {
        const std::string id = std::to_string(platform::Screens::displayID(screen));
        const QRect bounds = screen->geometry();
        const std::string size = std::to_string(bounds.width()) + "×" + std::to_string(bounds.height());
        EXPECT_THAT(text, HasSubstr("\n  [" + id + "] " + screen->name().toStdString() + " — " + size + " pt at (" +
                                    std::to_string(bounds.x()) + ",0), " + size + " px, scale 1.0, " +
                                    (screen == QGuiApplication::primaryScreen() ? "main" : "secondary") + "\n"));
        EXPECT_THAT(text, HasSubstr("\n  (missing for display " + id + ")\n"));
    }
}

// Runs the test that is running now again in a child process on the xcb platform.
void runThisTestOnXcb() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild(QString("%1.%2").arg(test->test_suite_name(), test->name()),
                                            testsupport::environmentWith("QT_QPA_PLATFORM", "xcb"), &output))
        << output.toStdString();
}

}  // namespace

TEST(DiagnosticsCopyOnX, ListsEachMonitorOfASplitScreen) {
    if (!testsupport::useOwnDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        copyOnThisSplitDisplay();
        return;
    }
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    ASSERT_TRUE(testsupport::splitIntoTwoMonitors());
    runThisTestOnXcb();
}

TEST(DiagnosticsCopyOnX, ReadsRandrAndTheClipboardBack) {
    if (!testsupport::useOwnDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        copyOnThisDisplay();
        return;
    }
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("DiagnosticsCopyOnX.ReadsRandrAndTheClipboardBack",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", "xcb"), &output))
        << output.toStdString();
}
