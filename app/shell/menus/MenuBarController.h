#pragma once
// The menu-bar item (a tray icon) and the menus built from the settings model: the menu-bar menu
// and the Dock menu. Each opening of the menu-bar menu rebuilds it from a fresh reload of the
// model, so it always shows the installed effects and the current choice. Main thread only.
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class SettingsModel;

namespace platform {
class StatusItem;
}

class MenuBarController : public QObject {
    Q_OBJECT

public:
    using OpenSettings = std::function<void()>;
    using PreviewEffect = std::function<void(std::optional<std::string> effectID)>;

    MenuBarController(SettingsModel& model, OpenSettings openSettings, PreviewEffect previewEffect,
                      QObject* parent = nullptr);
    ~MenuBarController() override;

    // Shows the menu-bar item when the model's menu-bar icon setting is on and it is not shown,
    // removes it when the setting is off; otherwise changes nothing.
    void sync();
    // Whether the menu-bar item exists now.
    bool hasStatusItem() const;
    // The menu-bar item's menu; null while there is no item.
    QMenu* statusMenu() const;
    // The menu-bar item; null while there is none.
    const platform::StatusItem* statusItem() const;

    // Replaces the menu's items with the current ones (forDock: the Dock menu's subset) and logs
    // them.
    void fill(QMenu& menu, bool forDock);
    // A new Dock menu; the caller owns it.
    std::unique_ptr<QMenu> dockMenu();

    // Builds the menu-bar menu, performs the first top-level item titled exactly `title`, and
    // builds the menu again. False when no top-level item has that title (nothing performed).
    bool selfTest(const std::string& title);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};
