#include "platform/gui/StatusItem.h"

#include "platform/gui/PanelLook.h"
#include "platform/gui/TemplateIcon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace platform {

StatusItem::StatusItem(const QIcon& templateIcon, const QString& toolTip)
    : template_(templateIcon),
      look_(std::make_unique<PanelLook>()),
      menu_(std::make_unique<QMenu>()),
      icon_(std::make_unique<QSystemTrayIcon>(this)) {
    drawIcon();
    connect(look_.get(), &PanelLook::changed, this, &StatusItem::drawIcon);
    icon_->setToolTip(toolTip);
    // The tray host or Qt opens the menu on a right click; a left click comes as a Trigger. Its
    // point is where the click was: the tray tells no other.
    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_->popup(QCursor::pos());
    });
    icon_->show();
}

// The tray icon goes first: it refers to the menu.
StatusItem::~StatusItem() { icon_.reset(); }

void StatusItem::drawIcon() { icon_->setIcon(tintedTemplate(template_, look_->templateColour())); }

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
