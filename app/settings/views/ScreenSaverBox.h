#pragma once
// The General page's box "Screen saver": the chosen effect's name, "Start Screen Saver", "Open
// Screen Saver Settings…", the system's screen-saver choice, and whether effects may capture the
// screen (checked again at every refresh). Writes nothing itself. Main thread only.
#include "app/settings/views/SystemReads.h"
#include "app/ui/IconGroupBox.h"

#include <functional>

class QLabel;
class QPushButton;
class SaverChoiceView;
class SettingsModel;

namespace ui {
class IconLabel;
}

class ScreenSaverBox : public ui::IconGroupBox {
    Q_OBJECT
public:
    // `startSaver` runs for "Start Screen Saver"; the screen-recording check asks `reads`.
    ScreenSaverBox(SettingsModel& model, std::function<void()> startSaver, SystemReads reads, QWidget* parent = nullptr);

    // Shows the chosen effect's name and the screen-recording check's answer now.
    void refresh();

    QLabel* effectName() const { return effectName_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* openSettingsButton() const { return openSettingsButton_; }
    SaverChoiceView* saverChoice() const { return saverChoice_; }
    ui::IconLabel* recordingStatus() const { return recordingStatus_; }

private:
    SettingsModel& model_;
    std::function<void()> startSaver_;
    SystemReads reads_;
    QLabel* effectName_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* openSettingsButton_ = nullptr;
    SaverChoiceView* saverChoice_ = nullptr;
    ui::IconLabel* recordingStatus_ = nullptr;
};
