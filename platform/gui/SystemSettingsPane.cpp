#include "platform/gui/SystemSettingsPane.h"

#include "platform/core/Log.h"

namespace platform::SystemSettingsPane {

bool isPaneURL(const QUrl& url) { return url.scheme() == QLatin1String("x-apple.systempreferences"); }

bool refuse(const QUrl& url) {
    if (!isPaneURL(url)) return false;
    Logger("com.norvaworks.savers.platform", "workspace")
        .log("open %{public}s -> no System Settings pane here", url.toString().toStdString());
    return true;
}

}  // namespace platform::SystemSettingsPane
