#include "saver/host/ConfigureSheet.h"

#include "platform/gui/Sheets.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace ConfigureSheet {

namespace {

constexpr int kContentWidth = 340;
constexpr int kContentHeight = 130;

// Places a child by a frame given with the origin at the bottom left of the content area.
void place(QWidget* child, int x, int y, int width, int height) {
    child->setGeometry(x, kContentHeight - y - height, width, height);
}

QPushButton* addButton(QWidget* window, const QString& title, QObject* target,
                       const std::function<void(QWidget*)>& action) {
    auto* button = new QPushButton(title, window);
    QObject::connect(button, &QPushButton::clicked, target, [button, action] {
        if (action) action(button);
    });
    return button;
}

}  // namespace

std::unique_ptr<QWidget> make(QObject* target, Actions actions) {
    std::unique_ptr<QWidget> window =
        platform::Windows::makeTitledWindow(QStringLiteral("Lumora"), QSize(kContentWidth, kContentHeight));

    auto* label = new QLabel(message, window.get());
    label->setWordWrap(true);
    place(label, 20, 62, 300, 48);

    QPushButton* open = addButton(window.get(), openSettingsTitle, target, actions.openSettings);
    place(open, 20, 14, 210, 30);

    QPushButton* close = addButton(window.get(), closeTitle, target, actions.closeSheet);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    place(close, 240, 14, 80, 30);
    return window;
}

}  // namespace ConfigureSheet
