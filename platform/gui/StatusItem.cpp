#include "platform/gui/StatusItem.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace platform {

StatusItem::StatusItem(const QIcon& icon, const QString& toolTip)
    : menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>(icon)) {
    icon_->setToolTip(toolTip);
    icon_->setContextMenu(menu_.get());
    icon_->show();
}

// The tray icon goes first: it refers to the menu.
StatusItem::~StatusItem() { icon_.reset(); }

QIcon StatusItem::icon() const { return icon_->icon(); }

QString StatusItem::toolTip() const { return icon_->toolTip(); }

QMenu& StatusItem::menu() const { return *menu_; }

void StatusItem::hide() { icon_->hide(); }

bool StatusItem::isVisible() const { return icon_->isVisible(); }

QRect StatusItem::geometry() const {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return {};
    return icon_->geometry();
}

bool StatusItem::isOnScreen() const {
    const QRect frame = geometry();
    if (!isVisible() || frame.isEmpty()) return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame)) return true;
    return false;
}

}  // namespace platform
