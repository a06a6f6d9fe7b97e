#include "platform/gui/Screens.h"

#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QWindow>

using platform::Screens::backingScale;
using platform::Screens::displayID;
using platform::Screens::screenOf;

namespace {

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

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
