#pragma once
// The warning above a page header while the system's screen saver is not Lumora.saver: an orange
// triangle, the message and a button that switches the system's choice to Lumora.saver at once,
// replacing any other saver. Hidden while the choice is ours or cannot be read, so it takes no room.
// Updates in place on the model's notices; the model's owner starts and stops it. Made only as a
// child of the page header.
#include "app/system/SaverChoiceModel.h"
#include "app/ui/RoundedPanel.h"

class QLabel;
class QPushButton;

class SystemSaverBanner : public ui::RoundedPanel {
    Q_OBJECT
public:
    SystemSaverBanner(SaverChoiceModel& m, QWidget* parent);

    // The banner's message for a choice; empty when the banner shows nothing.
    static QString message(const Installer::Selection& selection);

    QPushButton* button() const { return button_; }
    QString messageText() const;

private:
    void apply();

    SaverChoiceModel& m_;
    QLabel* message_;
    QPushButton* button_;
};
