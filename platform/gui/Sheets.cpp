#include "platform/gui/Sheets.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace Windows {

std::unique_ptr<QWidget> makeTitledWindow(const QString& title, QSize contentSize) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowTitle(title);
    window->setFixedSize(contentSize);
    return window;
}

}  // namespace Windows

namespace Sheets {

void begin(QWidget* sheet, QWidget* parent) {
    if (!sheet) return;
    QWidget* parentWindow = parent ? parent->window() : nullptr;
    if (!parentWindow || !parentWindow->windowHandle()) {
        sheet->show();
        return;
    }
    sheet->setWindowModality(Qt::WindowModal);
    sheet->winId();  // the native window exists from here on
    sheet->windowHandle()->setTransientParent(parentWindow->windowHandle());
    const QRect over = parentWindow->geometry();
    sheet->move(over.center().x() - sheet->width() / 2, over.top());
    sheet->show();
    sheet->activateWindow();
}

QWidget* parentOf(const QWidget* sheet) {
    if (!sheet || !sheet->isVisible() || !sheet->windowHandle()) return nullptr;
    const QWindow* parentHandle = sheet->windowHandle()->transientParent();
    if (!parentHandle) return nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->windowHandle() == parentHandle) return candidate;
    }
    return nullptr;
}

void end(QWidget* sheet) {
    if (!sheet) return;
    if (!parentOf(sheet)) {
        sheet->close();
        return;
    }
    sheet->hide();
    sheet->windowHandle()->setTransientParent(nullptr);
    sheet->setWindowModality(Qt::NonModal);
}

}  // namespace Sheets

}  // namespace platform
