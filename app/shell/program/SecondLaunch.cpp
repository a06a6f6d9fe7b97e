#include "app/shell/program/SecondLaunch.h"

#include "app/foundation/HelperLog.h"
#include "app/shell/program/AppDelegate.h"
#include "app/shell/program/FirstWindow.h"

namespace SecondLaunch {

std::vector<std::string> messages(const QStringList& arguments) {
    switch (FirstWindow::launchKind(arguments)) {
    case FirstWindow::LaunchKind::url: {
        std::vector<std::string> urls;
        for (const QString& url : FirstWindow::urls(arguments)) urls.push_back(url.toStdString());
        return urls;
    }
    case FirstWindow::LaunchKind::background:
        return {};
    case FirstWindow::LaunchKind::openApplication:
        break;
    }
    return {kReopen};
}

void deliver(const QByteArray& message, AppDelegate& delegate) {
    const QString text = QString::fromUtf8(message);
    if (text == QLatin1String(kReopen)) {
        delegate.reopen();
    } else if (text == QLatin1String(AppInstance::kQuit)) {
        helperLog().log("second launch: asked to quit by a copy that moves the app");
        delegate.quitCompletely();
    } else if (!FirstWindow::urls({QString(), text}).isEmpty()) {
        delegate.openURLs({text});
    } else {
        helperLog().log("second launch: message of %{public}d bytes ignored", static_cast<int>(message.size()));
    }
}

}  // namespace SecondLaunch
