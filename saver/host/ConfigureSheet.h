#pragma once
// The small window the screen-saver engine shows for the saver's options: one sentence pointing at
// the Lumora settings window, a button that opens it and a "Close" button (also on Escape).
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace ConfigureSheet {

inline const QString message =
    QStringLiteral("Choose your screen saver and its options in the Lumora settings window.");
inline const QString openSettingsTitle = QStringLiteral("Open Lumora Settings\u2026");
inline const QString closeTitle = QStringLiteral("Close");

// Each action receives the button that was pressed.
struct Actions {
    std::function<void(QWidget* sender)> openSettings;
    std::function<void(QWidget* sender)> closeSheet;
};

// The window, 340 x 130 points, titled and not shown. The actions run in the context of `target`
// and stop when it is destroyed.
std::unique_ptr<QWidget> make(QObject* target, Actions actions);

}  // namespace ConfigureSheet
