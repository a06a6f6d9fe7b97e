#pragma once
// The first-run setup window's content: a welcome header, the steps (move to Applications when the
// app runs from elsewhere, the screen saver, screen recording, open at login, the system's screen
// saver with the choice view), a note about the camera and "Done". Every step updates in place when
// the model announces a change; only the user's actions change anything.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;
class QCheckBox;
class SetupModel;

namespace ui {
class StatusStepRow;
}

class SetupView : public QWidget {
    Q_OBJECT

public:
    // The view's width, in pixels.
    static constexpr int width = 560;

    // `done` is the action of "Done". The model must outlive the view.
    SetupView(SetupModel& model, std::function<void()> done, QWidget* parent = nullptr);

    // Where the move step says the app runs from: "the disk image" for a bundle path holding
    // "/Volumes/" or "AppTranslocation", else the folder that holds the bundle.
    static std::string placeOf(const std::string& bundlePath);

    // The message of the failed move to Applications; none until one fails.
    const std::optional<std::string>& moveError() const { return moveError_; }

    // The steps, in order; the move step is null when absent.
    ui::StatusStepRow* moveStep() const { return moveStep_; }
    ui::StatusStepRow* saverStep() const { return saverStep_; }
    ui::StatusStepRow* screenRecordingStep() const { return screenRecordingStep_; }
    ui::StatusStepRow* loginStep() const { return loginStep_; }
    ui::StatusStepRow* choiceStep() const { return choiceStep_; }

protected:
    // Return and Enter press "Done" (the window's default button) unless a control took them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    void addMoveStep(QWidget* column);
    void addSaverStep(QWidget* column);
    void addScreenRecordingStep(QWidget* column);
    void addLoginStep(QWidget* column);
    void addChoiceStep(QWidget* column);
    void moveToApplications();

    void showSaver();
    void showScreenRecording();
    void showLogin();
    void showChoice();

    SetupModel& model_;
    std::function<void()> done_;
    std::optional<std::string> moveError_;

    ui::StatusStepRow* moveStep_ = nullptr;
    QLabel* moveErrorLabel_ = nullptr;
    ui::StatusStepRow* saverStep_ = nullptr;
    QPushButton* tryAgain_ = nullptr;
    ui::StatusStepRow* screenRecordingStep_ = nullptr;
    QWidget* screenRecordingControls_ = nullptr;
    ui::StatusStepRow* loginStep_ = nullptr;
    QCheckBox* loginSwitch_ = nullptr;
    ui::StatusStepRow* choiceStep_ = nullptr;
    QPushButton* doneButton_ = nullptr;
};
