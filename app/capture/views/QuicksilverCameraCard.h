#pragma once
// The card "Camera snapshot" of the quicksilver effect's page: the camera picture's thumbnail,
// the camera permission, the picture's date, Take / Open Camera Settings… / Delete, the last
// take's failure, the automatic re-take interval and a footnote. It re-reads the permission and the
// picture each time it is shown; it does not watch the re-take scheduler. Main thread.
#include "platform/camera/Camera.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CameraStatusLine;
class CameraThumbnail;
class QComboBox;
class QLabel;
class QPushButton;
class SettingsModel;

class QuicksilverCameraCard : public QWidget {
    Q_OBJECT

public:
    explicit QuicksilverCameraCard(SettingsModel* model, QWidget* parent = nullptr);

    // What the card shows, for its owner's tests.
    platform::CameraAuthorization status() const { return status_; }
    bool isBusy() const { return busy_; }
    const CameraStatusLine* statusLine() const { return statusLine_; }
    QString dateText() const;
    QString messageText() const;  // empty when no message is shown
    QString footnoteText() const;
    const CameraThumbnail* thumbnail() const { return thumbnail_; }
    QPushButton* takeButton() const { return takeButton_; }
    QPushButton* settingsButton() const { return settingsButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QComboBox* retakePicker() const { return picker_; }

    // The picker's choices: titles and minutes.
    static const std::vector<std::pair<QString, int>>& retakeChoices();
    // "Current snapshot: " and the date in the locale's abbreviated date and short time.
    static QString dateLine(const std::optional<QDateTime>& date);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildRetakeRow();
    void refresh();
    void take();
    void finishTake(std::optional<std::string> message);
    void deleteSnapshot();
    void updateFromState();
    void updateFromModel();
    void chooseRetake(int index);

    QPointer<SettingsModel> model_;
    platform::CameraAuthorization status_;
    bool busy_ = false;
    std::optional<std::string> message_;
    QImage photo_;
    std::optional<QDateTime> photoDate_;

    CameraThumbnail* thumbnail_;
    CameraStatusLine* statusLine_;
    QLabel* date_;
    QPushButton* takeButton_;
    QPushButton* settingsButton_;
    QPushButton* deleteButton_;
    QLabel* messageLabel_;
    QComboBox* picker_;
    QLabel* footnote_;
};
