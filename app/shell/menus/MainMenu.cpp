#include "app/shell/menus/MainMenu.h"

#include "app/foundation/Catalog.h"
#include "app/shell/windows/HelpBook.h"
#include "app/ui/EditCommands.h"
#include "platform/gui/Termination.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace MainMenu {

namespace {

const QString kProductName = QString::fromStdString(Catalog::productName);

QAction* addItem(QMenu& menu, const QString& title, std::function<void()> action, QKeySequence keys = {}) {
    QAction* item = menu.addAction(title);
    item->setShortcut(keys);
    QObject::connect(item, &QAction::triggered, &menu, [action = std::move(action)] {
        if (action) action();
    });
    return item;
}

// The window the user works in: the active one, else the menu bar's own window.
QWidget* keyWindow(const QPointer<QMenuBar>& bar) {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return bar ? bar->window() : nullptr;
}

std::function<void()> toFocusWidget(const char* command) {
    return [command] { ui::sendToFocusWidget(command); };
}

// Hides the app: its visible windows are minimised.
void hideApp() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) window->showMinimized();
    }
}

}  // namespace

void fill(QMenuBar& bar, const Actions& actions) {
    QMenu* app = bar.addMenu(kProductName);
    addItem(*app, "About " + kProductName, actions.showAbout);
    app->addSeparator();
    addItem(*app, QStringLiteral("Settings…"), actions.showSettings, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    app->addSeparator();
    addItem(*app, "Hide " + kProductName, hideApp, QKeySequence(Qt::CTRL | Qt::Key_H));
    app->addSeparator();
    addItem(*app, "Close " + kProductName + " Window",
            [] { platform::Termination::terminate(platform::Termination::Request::ordinary); },
            QKeySequence(Qt::CTRL | Qt::Key_Q));
    addItem(*app, "Quit " + kProductName + " Completely", actions.quitCompletely);

    QMenu* file = bar.addMenu(QStringLiteral("File"));
    addItem(*file, QStringLiteral("Close"), [menuBar = QPointer<QMenuBar>(&bar)] {
        if (QWidget* window = keyWindow(menuBar)) window->close();
    }, QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    addItem(*edit, QStringLiteral("Undo"), toFocusWidget("undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addSeparator();
    addItem(*edit, QStringLiteral("Cut"), toFocusWidget("cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(*edit, QStringLiteral("Copy"), toFocusWidget("copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(*edit, QStringLiteral("Paste"), toFocusWidget("paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    addItem(*edit, QStringLiteral("Select All"), toFocusWidget("selectAll"), QKeySequence(Qt::CTRL | Qt::Key_A));

    HelpBook::addHelpMenu(bar, HelpMenuTarget::shared());
}

}  // namespace MainMenu
