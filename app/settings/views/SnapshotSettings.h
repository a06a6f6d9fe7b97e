#pragma once
// The "Snapshot" box of the General page: the left-Shift picture snapshot and the pottery vessel's
// STL export, each a switch with a title and a detail text, and, while either is on, whether the
// app may watch the keyboard ("Input Monitoring") with a way to the settings that grant it.
// Switching an option on asks for the access when it is missing; switching off never asks. The
// access is read again after each flip and each time the app becomes active, never polled.
// Main thread only.
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class SettingsModel;

namespace ui {
class IconLabel;
class Switch;
}  // namespace ui

class SnapshotSettings : public QWidget {
    Q_OBJECT
public:
    // The keyboard-watching access; SaverSnapshot's functions unless a test gives its own.
    struct InputMonitoring {
        std::function<bool()> has;
        std::function<bool()> request;
        std::function<bool()> openSettings;
        static InputMonitoring system();
    };

    explicit SnapshotSettings(SettingsModel& model, InputMonitoring access = InputMonitoring::system(),
                              QWidget* parent = nullptr);

    // Sets the switches and the permission row from the model's values without writing anything.
    void refresh();

    bool permitted() const { return permitted_; }
    ui::Switch* pictureSwitch() const { return picture_; }
    ui::Switch* stlSwitch() const { return stl_; }
    QWidget* permissionRow() const { return permissionRow_; }
    QLabel* permissionSymbol() const { return permissionSymbol_; }
    QLabel* permissionText() const { return permissionText_; }
    QPushButton* openSettingsButton() const { return openSettings_; }

private:
    ui::Switch* addSwitch(const char* key, const QString& title, const QString& detail);
    void flip(const char* key, bool on);

    SettingsModel& model_;
    InputMonitoring access_;
    bool permitted_;
    class QVBoxLayout* rows_ = nullptr;
    ui::Switch* picture_;
    ui::Switch* stl_;
    QWidget* permissionRow_;
    QLabel* permissionSymbol_;
    QLabel* permissionText_;
    QPushButton* openSettings_;
};
