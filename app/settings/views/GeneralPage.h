#pragma once
// The General page of the settings window: the desktop picture the effects draw on, the dim and
// tint laid over every screen saver, the corner logo, the menu-bar item, the system's screen-saver
// choice with an immediate start, the snapshot options, the start settings (idle time and hot
// corners), the app's own switches and maintenance actions, and the footnote.
//
// Every control shows the stored value and is set again in place whenever the model publishes a
// change; only a user's action writes: look settings through the model's setters, the menu-bar
// switch through showsMenuBarIcon, the login and switch-prompt switches through the installer's
// defaults. Main thread only.
#include "platform/core/Plist.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class DesktopCard;
class GlobalStartSettings;
class GradeSample;
class LogoCard;
class QLabel;
class QPushButton;
class SaverChoiceView;
class SettingsModel;
class SnapshotSettings;

namespace ui {
class IconLabel;
class Switch;
class TenthsSlider;
class ValuePill;
}  // namespace ui

class GeneralPage : public QWidget {
    Q_OBJECT
public:
    // `startSaver` runs for "Start Screen Saver" (the window's start, startScreenSaver() in the
    // app). `showSetup` runs for "Run Setup Again…"; when empty, the button opens
    // "norvasavers://setup" instead, which the app's URL handler turns into the setup window.
    GeneralPage(SettingsModel& model, std::function<void()> startSaver, std::function<void()> showSetup = {},
                QWidget* parent = nullptr);

    // Sets every control from the stored values and the screen-recording check, writing nothing.
    void refresh();

    // Stores a colour the user picked in the colour well as "#RRGGBB".
    void pickTintColour(const QColor& colour);
    // "Reset to Neutral": removes "dim", "tintEnabled", "tintColor" and "tintStrength" in one write
    // and re-reads the values.
    void resetToNeutral();

    // "{productName} {version} (build {build})" from an Info.plist dictionary: a version that is
    // not a text is empty, a build that is not a text is "?".
    static QString versionLine(const platform::PlistDict& info);
    // A percentage pill: the value rounded half away from zero, then "%".
    static QString percentText(double value);

    // The controls, for tests and pictures.
    DesktopCard* realDesktopCard() const { return realCard_; }
    DesktopCard* genericDesktopCard() const { return genericCard_; }
    GradeSample* gradeSample() const { return sample_; }
    ui::TenthsSlider* dimSlider() const { return dimSlider_; }
    ui::ValuePill* dimPill() const { return dimPill_; }
    ui::Switch* tintSwitch() const { return tintSwitch_; }
    QWidget* tintColourRow() const { return colourRow_; }
    QPushButton* tintColourWell() const { return colourWell_; }
    QColor shownTintColour() const { return shownTint_; }
    ui::ValuePill* tintStrengthPill() const { return strengthPill_; }
    QWidget* tintStrengthRow() const { return strengthRow_; }
    ui::TenthsSlider* tintStrengthSlider() const { return strengthSlider_; }
    QPushButton* resetButton() const { return resetButton_; }
    LogoCard* logoCard() const { return logoCard_; }
    ui::Switch* menuBarSwitch() const { return menuBarSwitch_; }
    QLabel* effectName() const { return effectName_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* openSettingsButton() const { return openSettingsButton_; }
    SaverChoiceView* saverChoice() const { return saverChoice_; }
    ui::IconLabel* recordingStatus() const { return recordingStatus_; }
    SnapshotSettings* snapshotSettings() const { return snapshots_; }
    GlobalStartSettings* startSettings() const { return startSettings_; }
    QLabel* versionLabel() const { return version_; }
    ui::Switch* loginSwitch() const { return loginSwitch_; }
    ui::Switch* promptSwitch() const { return promptSwitch_; }
    QPushButton* setupButton() const { return setupButton_; }
    QPushButton* diagnosticsButton() const { return diagnosticsButton_; }
    QPushButton* uninstallButton() const { return uninstallButton_; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class PictureFill;
    QWidget* desktopBox();
    QWidget* screenLookBox();
    QWidget* menuBarBox();
    QWidget* screenSaverBox();
    QWidget* appBox();
    void setGeneric(std::optional<QImage> picture);

    SettingsModel& model_;
    std::function<void()> startSaver_;
    std::function<void()> showSetup_;
    std::optional<QImage> generic_;
    QColor shownTint_;

    DesktopCard* realCard_ = nullptr;
    DesktopCard* genericCard_ = nullptr;
    PictureFill* genericPicture_ = nullptr;
    GradeSample* sample_ = nullptr;
    ui::TenthsSlider* dimSlider_ = nullptr;
    ui::ValuePill* dimPill_ = nullptr;
    ui::Switch* tintSwitch_ = nullptr;
    QWidget* colourRow_ = nullptr;
    QPushButton* colourWell_ = nullptr;
    ui::ValuePill* strengthPill_ = nullptr;
    QWidget* strengthRow_ = nullptr;
    ui::TenthsSlider* strengthSlider_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    LogoCard* logoCard_ = nullptr;
    ui::Switch* menuBarSwitch_ = nullptr;
    QLabel* effectName_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* openSettingsButton_ = nullptr;
    SaverChoiceView* saverChoice_ = nullptr;
    ui::IconLabel* recordingStatus_ = nullptr;
    SnapshotSettings* snapshots_ = nullptr;
    GlobalStartSettings* startSettings_ = nullptr;
    QLabel* version_ = nullptr;
    ui::Switch* loginSwitch_ = nullptr;
    ui::Switch* promptSwitch_ = nullptr;
    QPushButton* setupButton_ = nullptr;
    QPushButton* diagnosticsButton_ = nullptr;
    QPushButton* uninstallButton_ = nullptr;
};
