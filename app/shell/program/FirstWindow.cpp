#include "app/shell/program/FirstWindow.h"

namespace FirstWindow {

QStringList urls(const QStringList& arguments) {
    QStringList found;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QStringLiteral("norvasavers:"), Qt::CaseInsensitive)) found << arguments[i];
    }
    return found;
}

LaunchKind launchKind(const QStringList& arguments) {
    if (!urls(arguments).isEmpty()) return LaunchKind::url;
    if (arguments.mid(1).contains(QStringLiteral("--background"))) return LaunchKind::background;
    return LaunchKind::openApplication;
}

Window choose(LaunchKind kind, bool needsSetup) {
    if (kind != LaunchKind::openApplication) return Window::none;
    return needsSetup ? Window::setup : Window::settings;
}

}  // namespace FirstWindow
