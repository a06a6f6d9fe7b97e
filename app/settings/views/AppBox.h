#pragma once
// The General page's box "App": the version line, the login and switch-prompt switches (stored in
// the installer's defaults), and "Run Setup Again…", "Copy Diagnostics" and "Uninstall…". Main
// thread only.
#include "app/settings/views/SystemReads.h"
#include "app/ui/IconGroupBox.h"
#include "platform/core/Plist.h"

#include <functional>

class QLabel;
class QPushButton;
class SettingsModel;

namespace ui {
class Switch;
}

class AppBox : public ui::IconGroupBox {
    Q_OBJECT
public:
    // `showSetup` runs for "Run Setup Again…"; when empty, the button opens "norvasavers://setup"
    // instead, which the app's URL handler turns into the setup window. The switches show what
    // `reads` gives.
    AppBox(SettingsModel& model, std::function<void()> showSetup, SystemReads reads, QWidget* parent = nullptr);

    // Sets the switches from the installer's defaults, writing nothing.
    void refresh();

    // "{productName} {version} (build {build})" from an Info.plist dictionary: a version that is
    // not a text is empty, a build that is not a text is "?".
    static QString versionLine(const platform::PlistDict& info);

    QLabel* versionLabel() const { return version_; }
    ui::Switch* loginSwitch() const { return loginSwitch_; }
    ui::Switch* promptSwitch() const { return promptSwitch_; }
    QPushButton* setupButton() const { return setupButton_; }
    QPushButton* diagnosticsButton() const { return diagnosticsButton_; }
    QPushButton* uninstallButton() const { return uninstallButton_; }

private:
    QLayout* buttons();

    SettingsModel& model_;
    std::function<void()> showSetup_;
    SystemReads reads_;
    QLabel* version_ = nullptr;
    ui::Switch* loginSwitch_ = nullptr;
    ui::Switch* promptSwitch_ = nullptr;
    QPushButton* setupButton_ = nullptr;
    QPushButton* diagnosticsButton_ = nullptr;
    QPushButton* uninstallButton_ = nullptr;
};
