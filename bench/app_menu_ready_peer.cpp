// The bare Qt program that app_menu_ready_bench measures Lumora.app's launch against: one tray icon
// and a menu of the menu-bar item's entries (the product name, the effects' choice items with a
// tick, the generic-desktop item, "Start Screen Saver", the Preview submenu, "Settings…", "Copy
// Diagnostics", the quit item, with the same separators), built with the effect names it is given.
// Prints "ready" with the number of top-level entries once the menu is built and the item shown,
// then waits for SIGTERM.
//   app_menu_ready_peer <effect name>...
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList effects = QApplication::arguments().mid(1);
    std::signal(SIGTERM, [](int) { std::_Exit(0); });

    QPixmap picture(22, 22);
    picture.fill(Qt::darkCyan);
    QSystemTrayIcon item{QIcon(picture)};
    item.setToolTip(QStringLiteral("Lumora"));

    QMenu menu;
    menu.setToolTipsVisible(true);
    menu.addAction(QStringLiteral("Lumora"))->setEnabled(false);
    menu.addSeparator();
    for (const QString& title : QStringList{QStringLiteral("Shuffle All")} + effects) {
        QAction* choice = menu.addAction(title);
        choice->setCheckable(true);
        choice->setChecked(title == QStringLiteral("Shuffle All"));
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Use Generic Desktop"))->setCheckable(true);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Start Screen Saver"));
    auto* previews = new QMenu(QStringLiteral("Preview"), &menu);
    menu.addMenu(previews);
    for (const QString& title : QStringList{QStringLiteral("Random")} + effects) previews->addAction(title);
    menu.addAction(QStringLiteral("Settings…"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    menu.addAction(QStringLiteral("Copy Diagnostics"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Quit Lumora"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    item.setContextMenu(&menu);
    item.show();

    std::printf("ready %d entries\n", static_cast<int>(menu.actions().size()));
    std::fflush(stdout);
    return QApplication::exec();
}
