#include "platform/gui/Screens.h"

#include "platform/capture/x11/RandrMonitors.h"
#include "platform/gui/ScreenDisplayList.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/SplitMonitors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <map>

using platform::Screens::backingScale;
using platform::Screens::displayID;
using platform::Screens::screenOf;

namespace {

constexpr int kLayoutChangeMilliseconds = 30000;

using IdsByName = std::map<QString, std::uint32_t>;

IdsByName idsOfScreens() {
    IdsByName ids;
    for (QScreen* screen : platform::Screens::all()) ids[screen->name()] = displayID(screen);
    return ids;
}

// The ids of the list as the server has it now, asked on the GUI's connection past any kept list.
IdsByName idsOfTheServersList() {
    IdsByName ids;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    for (const platform::ListedDisplay& display : platform::x11::listedDisplays(x11->display()))
        ids[QString::fromStdString(display.name)] = display.id;
    return ids;
}

std::map<QString, QRect> screenPlaces() {
    std::map<QString, QRect> places;
    for (QScreen* screen : platform::Screens::all()) places[screen->name()] = screen->geometry();
    return places;
}

}  // namespace

TEST(Screens, OffscreenDisplayIdsAreOnePlusTheScreenIndexAndZeroForNoScreen) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "offscreen only";
    const auto screens = platform::Screens::all();
    ASSERT_FALSE(screens.isEmpty());
    for (qsizetype i = 0; i < screens.size(); ++i) EXPECT_EQ(displayID(screens[i]), std::uint32_t(i + 1));
    EXPECT_EQ(displayID(nullptr), 0u);
    EXPECT_EQ(backingScale(nullptr), 0.0);
    EXPECT_EQ(backingScale(screens[0]), screens[0]->devicePixelRatio());
}

TEST(Screens, TheScreenOfAViewIsItsWindowsScreen) {
    QWidget window;
    QWidget* child = new QWidget(&window);
    EXPECT_EQ(screenOf(&window), nullptr);  // no window made yet
    EXPECT_EQ(screenOf(nullptr), nullptr);
    window.resize(200, 100);
    window.show();
    ASSERT_NE(screenOf(&window), nullptr);
    EXPECT_EQ(screenOf(child), window.windowHandle()->screen());
    EXPECT_NE(displayID(screenOf(child)), 0u);
}

TEST(Screens, SeveralOffscreenScreensEachGetTheirOwnIdAndScale) {
    testsupport::ScratchEnvironment scratch;
    const QString platform = testsupport::offscreenScreens(scratch.root(), R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 640, "height": 400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("ScreensChild.DISABLED_TwoOffscreenScreens",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", platform), &output))
        << output.toStdString();
}

TEST(ScreensChild, DISABLED_TwoOffscreenScreens) {
    const auto screens = platform::Screens::all();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(displayID(screens[0]), 1u);
    EXPECT_EQ(displayID(screens[1]), 2u);
    EXPECT_EQ(backingScale(screens[0]), 1.0);
    EXPECT_EQ(backingScale(screens[1]), 2.0);
}

TEST(Screens, UnderX11TheDisplayIdIsTheRandrOutputId) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display";
    QProcess xrandr;
    xrandr.start("/usr/bin/xrandr", {"--verbose"});
    if (!xrandr.waitForFinished(10000) || xrandr.exitCode() != 0) GTEST_SKIP() << "xrandr cannot read the display";
    // "<name> connected ..." followed by "\tIdentifier: 0x<id>": the output the server reports first.
    const QString report = QString::fromLocal8Bit(xrandr.readAllStandardOutput());
    const auto match = QRegularExpression(R"(^(\S+) connected.*\n\s+Identifier: (0x[0-9a-f]+))",
                                          QRegularExpression::MultilineOption)
                           .match(report);
    ASSERT_TRUE(match.hasMatch()) << report.toStdString();
    bool ok = false;
    const uint expected = match.captured(2).toUInt(&ok, 16);
    ASSERT_TRUE(ok);

    QProcessEnvironment environment = testsupport::environmentSeenHere();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("NORVA_EXPECTED_OUTPUT", match.captured(1));
    environment.insert("NORVA_EXPECTED_DISPLAY_ID", QString::number(expected));
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("ScreensChild.DISABLED_X11OutputId", environment, &output)) << output.toStdString();
}

TEST(ScreensChild, DISABLED_X11OutputId) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QScreen* screen = nullptr;
    for (QScreen* candidate : platform::Screens::all())
        if (candidate->name() == qEnvironmentVariable("NORVA_EXPECTED_OUTPUT")) screen = candidate;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(displayID(screen), qEnvironmentVariable("NORVA_EXPECTED_DISPLAY_ID").toUInt());
    EXPECT_EQ(displayID(screen), displayID(screen));  // asked again, the same answer
}

// A lookup asks the server nothing while the screens stay as they are (a round trip per lookup woke
// the app's threads at every desktop snapshot): the list is read once and kept until Qt reports that
// its screens changed, and after a change of monitors the new ids are given. On an X server of the
// test's own, since the monitors change for every client.
TEST(Screens, UnderX11TheListIsReadOnceAndAgainAfterAChangeOfMonitors) {
    if (!testsupport::useOwnDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("ScreensChild.DISABLED_X11ListKeptUntilMonitorsChange",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", "xcb"), &output))
        << output.toStdString();
}

TEST(ScreensChild, DISABLED_X11ListKeptUntilMonitorsChange) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    int reads = 0;
    const platform::ScreenDisplayList::ScopedReader counting([&reads](Display* display) {
        ++reads;
        return platform::x11::listedDisplays(display);
    });
    // Three rounds of lookups of every screen, with no event handled in between.
    const auto lookUpThrice = [] {
        const IdsByName ids = idsOfScreens();
        EXPECT_EQ(idsOfScreens(), ids);
        EXPECT_EQ(idsOfScreens(), ids);
        return ids;
    };

    EXPECT_EQ(lookUpThrice(), idsOfTheServersList());
    EXPECT_EQ(reads, 1) << "the list is asked of the server again while the screens stay as they are";

    const auto split = testsupport::splitIntoTwoMonitors();
    ASSERT_TRUE(split);
    const std::map<QString, QRect> splitPlaces{{testsupport::SplitScreen::kLeftName, split->left},
                                               {testsupport::SplitScreen::kRightName, split->right}};
    ASSERT_TRUE(testsupport::waitUntil([&] { return screenPlaces() == splitPlaces; }, kLayoutChangeMilliseconds))
        << "Qt's screens did not follow the new monitors";
    const IdsByName afterSplit = lookUpThrice();
    EXPECT_EQ(afterSplit, idsOfTheServersList()) << "not the ids of the monitors after the change";
    EXPECT_EQ(afterSplit.size(), 2u);
    EXPECT_EQ(reads, 2) << "the list is read once after the change, not at each lookup";
}
