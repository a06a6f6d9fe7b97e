#pragma once
// System Settings panes ("x-apple.systempreferences:..." URLs) do not exist on this system. Every
// opener of URLs asks here first and reports false for a pane.
#include <QUrl>

namespace platform::SystemSettingsPane {

bool isPaneURL(const QUrl& url);

// For a pane URL: logs "open <url> -> no System Settings pane here" (category "workspace") and
// gives true, so the caller reports that nothing was opened. False for every other URL.
bool refuse(const QUrl& url);

}  // namespace platform::SystemSettingsPane
