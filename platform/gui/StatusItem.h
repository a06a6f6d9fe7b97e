#pragma once
// The app's item in the desktop's menu bar: a tray icon with a tooltip and a menu it owns. Shown
// from creation until destroyed or hidden. Without a tray host (Xvfb, offscreen) the item still
// counts as visible but has no geometry and is not on screen. Main thread only.
#include <QObject>
#include <QRect>

#include <memory>

class QIcon;
class QMenu;
class QString;
class QSystemTrayIcon;

namespace platform {

class StatusItem : public QObject {
    Q_OBJECT

public:
    // Creates the item with the icon, the tooltip and a new empty menu, and shows it.
    StatusItem(const QIcon& icon, const QString& toolTip);
    ~StatusItem() override;

    QIcon icon() const;
    QString toolTip() const;
    QMenu& menu() const;

    // Takes the item out of the menu bar; it stays hidden.
    void hide();
    // The item's own visibility flag (true from creation until hide()).
    bool isVisible() const;
    // The item's frame on the desktop; empty while no tray host shows it.
    QRect geometry() const;
    // Whether a tray host shows the item on one of the screens.
    bool isOnScreen() const;

private:
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace platform
