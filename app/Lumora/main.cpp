// Lumora.app's program entry.
#include "app/shell/modes/CommandLineModes.h"
#include "platform/core/QtPlatformChoice.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    if (auto status = CommandLineModes::run(QApplication::arguments())) return *status;
    return 0;
}
