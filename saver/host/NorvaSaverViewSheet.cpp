// The host's configure sheet: its button opens the Lumora settings window through the app's URL
// scheme.
#include "saver/host/NorvaSaverView.h"

#include "saver/host/ConfigureSheet.h"
#include "shared/NorvaPrefs.h"

#include "platform/gui/Sheets.h"
#include "platform/gui/Workspace.h"

#include <QUrl>
#include <QWidget>

QWidget* NorvaSaverView::configureSheet() {
    if (!sheet_) {
        sheet_ = ConfigureSheet::make(this, {[this](QWidget* sender) { openSettings(sender); },
                                             [this](QWidget* sender) { closeSheet(sender); }});
    }
    return sheet_.get();
}

void NorvaSaverView::openSettings(QWidget* sender) {
    const bool opened = platform::Workspace::openURL(QUrl(QStringLiteral("norvasavers://settings")));
    NorvaPrefs::note(std::string("open settings window -> ") + (opened ? "true" : "false"));
    closeSheet(sender);
}

void NorvaSaverView::closeSheet(QWidget* sender) {
    QWidget* window = sender ? sender->window() : nullptr;
    if (!window) return;
    platform::Sheets::end(window);
}
