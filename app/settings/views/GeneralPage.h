#pragma once
// The General page of the settings window: the page title, then its boxes in order (the desktop
// picture the effects draw on, the dim and tint laid over every screen saver, the corner logo, the
// menu-bar item, the system's screen-saver choice with an immediate start, the snapshot options,
// the start settings (idle time and hot corners), the app's own switches and maintenance actions),
// and the footnote. Each box is a widget of its own; the page lays them out and refreshes them.
//
// Every control shows the stored value; only a user's action writes. Each box is set again in
// place when what it shows changes: the settings-file keys it shows, the installed effects (the
// chosen effect's name) or the menu-bar preference; a change of other keys leaves it alone. The
// system state a box shows (login item, switch offer, menu-bar preference, screen capture) is read
// again when the page comes on screen and when that box refreshes, so a slider's movement reads
// none of it. The generic desktop picture is loaded when the page first comes on screen (again at
// later shows until one is found). Main thread only.
#include "app/settings/views/SystemReads.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppBox;
class DesktopPictureBox;
class GlobalStartSettings;
class LogoCard;
class MenuBarBox;
class ScreenLookBox;
class ScreenSaverBox;
class SettingsModel;
class SnapshotSettings;

class GeneralPage : public QWidget {
    Q_OBJECT
public:
    // `startSaver` runs for "Start Screen Saver" (the window's start, startScreenSaver() in the
    // app). `showSetup` runs for "Run Setup Again…"; when empty, the button opens
    // "norvasavers://setup" instead, which the app's URL handler turns into the setup window.
    // `reads` is where the boxes read the system state they show.
    GeneralPage(SettingsModel& model, std::function<void()> startSaver, std::function<void()> showSetup = {},
                std::optional<SystemReads> reads = std::nullopt, QWidget* parent = nullptr);

    // Sets every control from the stored values and the system state, writing nothing.
    void refresh();

    // The boxes, in the page's order.
    DesktopPictureBox* desktopPicture() const { return desktop_; }
    ScreenLookBox* screenLook() const { return look_; }
    LogoCard* logoCard() const { return logoCard_; }
    MenuBarBox* menuBar() const { return menuBar_; }
    ScreenSaverBox* screenSaver() const { return screenSaver_; }
    SnapshotSettings* snapshotSettings() const { return snapshots_; }
    GlobalStartSettings* startSettings() const { return startSettings_; }
    AppBox* app() const { return app_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SettingsModel& model_;
    const SystemReads reads_;
    bool shownBefore_ = false;
    bool hasGenericPicture_ = false;
    DesktopPictureBox* desktop_;
    ScreenLookBox* look_;
    LogoCard* logoCard_;
    MenuBarBox* menuBar_;
    ScreenSaverBox* screenSaver_;
    SnapshotSettings* snapshots_;
    GlobalStartSettings* startSettings_;
    AppBox* app_;
};
