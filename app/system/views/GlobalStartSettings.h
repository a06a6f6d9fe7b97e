#pragma once
// The start settings: a box "When it starts" with the idle-time picker, its notes, the
// display-sleep warning and "Restore previous", and a box "Hot corners" with a drawing of the
// screen, an action picker at each corner, "Applying…" while corner changes are written, and the
// corners' "Restore previous". The view owns its own model and refreshes it each time it is shown;
// it updates in place on the model's signals, and only a user's pick writes.
#include "app/system/GlobalStartModel.h"
#include "app/system/views/StartSettingsEntries.h"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class CornerPicker;
namespace ui {
class IconLabel;
}

class GlobalStartSettings : public QWidget {
    Q_OBJECT
public:
    explicit GlobalStartSettings(QWidget* parent = nullptr);
    // The same on other background services (tests).
    explicit GlobalStartSettings(GlobalStartServices services, QWidget* parent = nullptr);

    GlobalStartModel* model() const { return m_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* idleGroup();
    QWidget* cornersGroup();
    void showModel();
    void showIdle();
    void pickedIdle(int index);

    GlobalStartModel* m_;
    // When it starts
    QComboBox* idlePicker_ = nullptr;
    std::vector<StartSettingsEntries::IdleEntry> idleEntries_;  // the picker's entries, in order
    ui::IconLabel* managedNote_ = nullptr;
    QLabel* systemNote_ = nullptr;
    ui::IconLabel* warning_ = nullptr;
    QWidget* idleRestoreRow_ = nullptr;
    // Hot corners
    std::array<CornerPicker*, 4> cornerPickers_{};
    QWidget* applyingRow_ = nullptr;
    QWidget* cornersRestoreRow_ = nullptr;
    QPushButton* cornersRestore_ = nullptr;
    QLabel* cornersRestoreItems_ = nullptr;
};
