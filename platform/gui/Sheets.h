#pragma once
// Small windows and sheets. A sheet is a window shown over a parent window and modal to it alone
// (on X11: a window-modal transient of the parent); ending it hides it and detaches it.
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

namespace Windows {
// A top-level window with a title bar and nothing else (no close, minimise or zoom button) and a
// fixed content area of `contentSize` points. Not shown.
std::unique_ptr<QWidget> makeTitledWindow(const QString& title, QSize contentSize);
}  // namespace Windows

namespace Sheets {
// Shows `sheet` attached to the window of `parent`, centred horizontally along its top edge.
void begin(QWidget* sheet, QWidget* parent);
// The window the sheet is attached to; null when it is not shown as a sheet.
QWidget* parentOf(const QWidget* sheet);
// Ends the sheet when it is attached to a parent; otherwise closes the window.
void end(QWidget* sheet);
}  // namespace Sheets

}  // namespace platform
