#pragma once
// The app's item in the desktop's menu bar: a tray icon with a tooltip and a menu it owns. Shown
// from creation until destroyed or hidden. A left click opens the menu at the icon as a right click
// does. The icon is a template (one colour on a transparent ground) drawn in the colour that reads
// on the panel (PanelLook), and drawn again when that colour changes. Without a tray host (Xvfb,
// offscreen) the item still counts as visible but has no geometry and is not on screen. Main thread
// only.
#include <QIcon>
#include <QObject>
#include <QRect>

#include <memory>

class QMenu;
class QString;
class QSystemTrayIcon;

namespace platform {

class PanelLook;

class StatusItem : public QObject {
    Q_OBJECT

public:
    // Creates the item with the template icon, the tooltip and a new empty menu, and shows it.
    StatusItem(const QIcon& templateIcon, const QString& toolTip);
    ~StatusItem() override;

    // The icon as the panel shows it: the template in the panel's colour.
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
    void drawIcon();

    QIcon template_;
    std::unique_ptr<PanelLook> look_;
    std::unique_ptr<QMenu> menu_;
    // A child of the item: tests play the tray host's clicks through it.
    std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace platform
