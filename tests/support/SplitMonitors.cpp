#include "tests/support/SplitMonitors.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSize>

#include <cmath>
#include <iostream>

namespace testsupport {

namespace {

// xrandr's "<width>/<mm>x<height>/<mm>+<x>+<y>", at 96 pixels per inch.
QString monitorGeometry(const QRect& rect) {
    const auto millimetres = [](int pixels) { return QString::number(std::lround(pixels * 25.4 / 96.0)); };
    return QString("%1/%2x%3/%4+%5+%6")
        .arg(rect.width())
        .arg(millimetres(rect.width()))
        .arg(rect.height())
        .arg(millimetres(rect.height()))
        .arg(rect.x())
        .arg(rect.y());
}

// What xrandr printed; nothing when it failed.
std::optional<QString> runXrandr(const QString& display, const QStringList& arguments) {
    QStringList all;
    if (!display.isEmpty()) all << "--display" << display;
    QProcess xrandr;
    xrandr.setProcessChannelMode(QProcess::MergedChannels);
    xrandr.start("xrandr", all + arguments);
    const bool ok =
        xrandr.waitForFinished(30000) && xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
    const QString printed = QString::fromLocal8Bit(xrandr.readAll());
    if (ok) return printed;
    std::cerr << "xrandr " << arguments.join(' ').toStdString() << " failed: " << xrandr.errorString().toStdString()
              << " " << printed.toStdString() << "\n";
    return std::nullopt;
}

// The root window's size from "Screen 0: minimum 1 x 1, current 1280 x 800, maximum ...".
std::optional<QSize> rootSize(const QString& display) {
    const auto printed = runXrandr(display, {"--current"});
    const auto match = QRegularExpression(R"(current (\d+) x (\d+))").match(printed.value_or(QString()));
    if (!match.hasMatch()) return std::nullopt;
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace

std::optional<SplitScreen> splitIntoTwoMonitors(const QString& display) {
    const auto screenSize = rootSize(display);
    if (!screenSize) return std::nullopt;
    const int half = screenSize->width() / 2;
    const SplitScreen split{QRect(0, 0, half, screenSize->height()),
                            QRect(half, 0, screenSize->width() - half, screenSize->height())};
    if (!runXrandr(display, {"--setmonitor", SplitScreen::kLeftName, monitorGeometry(split.left), "screen"}) ||
        !runXrandr(display, {"--setmonitor", SplitScreen::kRightName, monitorGeometry(split.right), "none"}))
        return std::nullopt;
    return split;
}

}  // namespace testsupport
