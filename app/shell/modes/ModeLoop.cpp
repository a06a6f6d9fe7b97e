#include "app/shell/modes/ModeRunners.h"

#include "platform/core/AppExit.h"

#include <QApplication>

#include <algorithm>

namespace ModeRunners {

int finishedWith(int status) {
    platform::AppExit::exit(status);
    return status;
}

int runEventLoop() {
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

double delay(double seconds) { return std::max(0.0, seconds); }

}  // namespace ModeRunners
