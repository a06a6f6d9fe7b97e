#pragma once
// The General page's box "Menu bar": the switch that shows or removes the menu-bar item, stored
// through the settings model's showsMenuBarIcon. Main thread only.
#include "app/settings/views/SystemReads.h"
#include "app/ui/IconGroupBox.h"

class SettingsModel;

namespace ui {
class Switch;
}

class MenuBarBox : public ui::IconGroupBox {
    Q_OBJECT
public:
    // The switch shows what `reads` gives.
    MenuBarBox(SettingsModel& model, SystemReads reads, QWidget* parent = nullptr);

    // Sets the switch from the stored preference, writing nothing.
    void refresh();

    ui::Switch* menuBarSwitch() const { return switch_; }

private:
    SettingsModel& model_;
    SystemReads reads_;
    ui::Switch* switch_ = nullptr;
};
