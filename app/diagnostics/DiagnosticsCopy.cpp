// copyToClipboard(): the GUI facts now, the blocking reads on the pool, the clipboard and the alert
// back on the GUI thread.
#include "app/diagnostics/Diagnostics.h"

#include "app/foundation/HelperLog.h"
#include "app/diagnostics/DiagnosticsCharacters.h"
#include "platform/gui/AppState.h"
#include "platform/system/Dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThreadPool>

namespace Diagnostics {

namespace {

constexpr const char* kCopiedMessage = "Diagnostics copied";
constexpr const char* kCopiedInformation =
    "A plain-text report (displays, desktop snapshots, permissions, versions and recent Lumora log lines; "
    "no pictures or personal files) is on the clipboard. Paste it into an email or message.";

void finishCopy(const std::string& text) {
    const QString report = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(report);
    helperLog().log("diagnostics copied (%{public}ld chars)", static_cast<long>(characterCount(report)));
    platform::AlertRequest alert;
    alert.messageText = kCopiedMessage;
    alert.informativeText = kCopiedInformation;
    platform::AppState::shared().activate();
    platform::Dialogs::shared().runAlert(alert);
}

}  // namespace

void copyToClipboard() {
    MainThreadFacts facts = gatherMainThreadFacts();
    QThreadPool::globalInstance()->start([facts = std::move(facts)] {
        std::string text = report(facts);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [text = std::move(text)] { finishCopy(text); }, Qt::QueuedConnection);
    });
}

}  // namespace Diagnostics
