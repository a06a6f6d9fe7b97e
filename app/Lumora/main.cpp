// Lumora.app's program entry: a command-line mode when the arguments ask for one, else the one
// running copy of the menu-bar app (a later launch hands its URLs or a reopen to it and ends).
#include "app/shell/modes/CommandLineModes.h"
#include "app/shell/modes/ModeArguments.h"
#include "app/shell/program/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    Program::prepareProcess();
    QApplication application(argc, argv);
    Program::prepareApplication(application);

    const QStringList arguments = QApplication::arguments();
    if (ModeArguments::findMode(arguments)) Program::applyAppIcon();
    if (auto status = CommandLineModes::run(arguments)) return *status;
    return Program::runMenuBarApp(application, arguments);
}
