#include "app/ui/EditCommands.h"

#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QWidget>

namespace ui {

void sendToFocusWidget(const char* command) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    const QByteArray signature = QByteArray(command) + "()";
    if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0) QMetaObject::invokeMethod(focus, command);
}

}  // namespace ui
