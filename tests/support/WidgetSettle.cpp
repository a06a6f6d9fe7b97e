#include "tests/support/WidgetSettle.h"

#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <QWindow>

namespace testsupport {

namespace {

constexpr int kSettleMilliseconds = 300;
constexpr int kSettleRounds = 5;

}  // namespace

bool showAndSettle(QWidget& window) {
    if (!window.isVisible()) window.show();
    const bool exposed =
        waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    // Rounds however busy the machine, then time for what the X server sends back.
    for (int round = 0; round < kSettleRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    waitUntil([] { return false; }, kSettleMilliseconds);
    QCoreApplication::sendPostedEvents();
    return exposed;
}

bool showsWholeText(const QLabel& label) {
    if (label.wordWrap()) return label.height() >= label.heightForWidth(label.width());
    return label.contentsRect().width() >= label.fontMetrics().horizontalAdvance(label.text());
}

}  // namespace testsupport
