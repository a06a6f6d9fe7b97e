#include "app/capture/views/QuicksilverCameraCard.h"

#include "app/capture/CameraEnv.h"
#include "app/capture/CameraPictureFile.h"
#include "app/capture/views/CameraStatusLine.h"
#include "app/capture/views/CameraThumbnail.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"
#include "app/foundation/SettingsModel.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/IconLabel.h"
#include "platform/symbols/Symbols.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

const QString kTakeTitle = QStringLiteral("Take Snapshot");
const QString kTakingTitle = QStringLiteral("Taking…");
const QString kNoSnapshot = QStringLiteral("No snapshot yet: Quicksilver uses the built-in studio.");
const QString kFootnoteCamera = QStringLiteral(
    "The snapshot is the picture the quicksilver reflects. It stays on this Mac and is never uploaded. Without one "
    "(or without permission) Quicksilver uses the studio.");
const QString kFootnoteOther = QStringLiteral(
    "Used when Environment is set to Camera snapshot above. The snapshot stays on this Mac and is never uploaded.");

QString statusText(platform::CameraAuthorization status) {
    if (!CameraEnv::hasCamera()) return QStringLiteral("No camera found on this Mac.");
    switch (status) {
    case platform::CameraAuthorization::authorized:
        return QStringLiteral("Camera permission granted. The camera is only on for about a second per snapshot.");
    case platform::CameraAuthorization::denied:
        return QStringLiteral(
            "Camera permission denied. Turn it on for Lumora in System Settings → Privacy & Security → Camera.");
    case platform::CameraAuthorization::notDetermined:
        return QStringLiteral("Camera permission not asked yet. It is requested when you take a snapshot.");
    case platform::CameraAuthorization::restricted:
        break;
    }
    return QStringLiteral("Camera access is restricted on this Mac.");
}

QLabel* captionLabel(QWidget* parent, ui::ColorRole role) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    ui::setTextStyle(label, ui::TextStyle::caption);
    ui::setTextColor(label, role);
    return label;
}

// The stored interval as a whole number of minutes, truncated toward zero; nothing when it does
// not fit an int.
std::optional<int> storedMinutes(const SettingsModel& model) {
    const double minutes = std::trunc(model.doubleValue(std::string(SettingsKeys::mercuryCamRetake), 0));
    if (!std::isfinite(minutes) || std::abs(minutes) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(minutes);
}

}  // namespace

const std::vector<std::pair<QString, int>>& QuicksilverCameraCard::retakeChoices() {
    static const std::vector<std::pair<QString, int>> choices = {
        {QStringLiteral("Off"), 0},
        {QStringLiteral("Every 5 minutes"), 5},
        {QStringLiteral("Every 15 minutes"), 15},
        {QStringLiteral("Every hour"), 60},
    };
    return choices;
}

QString QuicksilverCameraCard::dateLine(const std::optional<QDateTime>& date) {
    if (!date) return kNoSnapshot;
    const QLocale locale;
    // The locale's long date without the weekday and with short month names.
    QString dateFormat = locale.dateFormat(QLocale::LongFormat);
    dateFormat.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    dateFormat.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // The locale's short time, to the minute.
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return QStringLiteral("Current snapshot: ") + locale.toString(date->date(), dateFormat.trimmed()) +
           QStringLiteral(" at ") + locale.toString(date->time(), timeFormat);
}

QuicksilverCameraCard::QuicksilverCameraCard(SettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model), status_(CameraEnv::status()) {
    auto* box = new ui::IconGroupBox("camera", QStringLiteral("Camera snapshot"), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    QVBoxLayout* column = box->contentLayout();
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    thumbnail_ = new CameraThumbnail(this);
    top->addWidget(thumbnail_, 0, Qt::AlignTop);
    auto* details = new QVBoxLayout;
    details->setSpacing(6);
    statusLine_ = new CameraStatusLine(this);
    date_ = captionLabel(this, ui::ColorRole::secondary);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    takeButton_ = new QPushButton(platform::Symbols::icon("camera.fill"), kTakeTitle, this);
    settingsButton_ = new QPushButton(QStringLiteral("Open Camera Settings…"), this);
    deleteButton_ = new QPushButton(QStringLiteral("Delete Snapshot"), this);
    buttons->addWidget(takeButton_);
    buttons->addWidget(settingsButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch(1);
    messageLabel_ = captionLabel(this, ui::ColorRole::orange);
    details->addWidget(statusLine_);
    details->addWidget(date_);
    details->addLayout(buttons);
    details->addWidget(messageLabel_);
    top->addLayout(details, 1);
    column->addLayout(top);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    ui::setTextColor(divider, ui::ColorRole::secondary, 0.4);
    column->addWidget(divider);
    column->addWidget(buildRetakeRow());
    footnote_ = captionLabel(this, ui::ColorRole::secondary);
    column->addWidget(footnote_);

    connect(takeButton_, &QPushButton::clicked, this, [this] { take(); });
    connect(settingsButton_, &QPushButton::clicked, this, [] { CameraEnv::openCameraPrivacySettings(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteSnapshot(); });
    if (model_) connect(model_, &SettingsModel::valuesChanged, this, [this] { updateFromModel(); });

    updateFromState();
    updateFromModel();
}

QWidget* QuicksilverCameraCard::buildRetakeRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new ui::IconLabel("clock.arrow.circlepath", QStringLiteral("Re-take automatically"), row);
    picker_ = new QComboBox(row);
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto& [title, minutes] : retakeChoices()) picker_->addItem(title, minutes);
    layout->addWidget(label, 1);  // the label's free width is the flexible space before the picker
    layout->addWidget(picker_);
    connect(picker_, &QComboBox::activated, this, [this](int index) { chooseRetake(index); });
    return row;
}

QString QuicksilverCameraCard::dateText() const { return date_->text(); }
QString QuicksilverCameraCard::messageText() const { return messageLabel_->isHidden() ? QString() : messageLabel_->text(); }
QString QuicksilverCameraCard::footnoteText() const { return footnote_->text(); }

void QuicksilverCameraCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void QuicksilverCameraCard::refresh() {
    status_ = CameraEnv::status();
    photoDate_ = CameraEnv::photoDate();
    photo_ = photoDate_ ? QImageReader(QString::fromStdString(CameraEnv::file())).read() : QImage();
    updateFromState();
}

void QuicksilverCameraCard::take() {
    busy_ = true;
    message_.reset();
    updateFromState();
    QPointer<QuicksilverCameraCard> card(this);
    CameraEnv::takeSnapshot([card](std::optional<std::string> message) {
        if (card) card->finishTake(std::move(message));
    });
}

void QuicksilverCameraCard::finishTake(std::optional<std::string> message) {
    busy_ = false;
    message_ = std::move(message);
    refresh();
    if (message_) return;
    NorvaSettingsFile::set(SettingsKeys::mercuryEnv, platform::Value(CameraEnv::cameraEnvironment));
    if (model_) model_->refreshValues();
}

void QuicksilverCameraCard::deleteSnapshot() {
    CameraPictureFile::remove();  // a missing file or folder is no concern here
    refresh();
}

void QuicksilverCameraCard::updateFromState() {
    const bool authorized = status_ == platform::CameraAuthorization::authorized;
    statusLine_->show(authorized ? "checkmark.seal.fill" : "exclamationmark.triangle.fill",
                      authorized ? ui::ColorRole::green : ui::ColorRole::orange, statusText(status_));
    date_->setText(dateLine(photoDate_));
    thumbnail_->setPhoto(photo_);
    takeButton_->setText(busy_ ? kTakingTitle : kTakeTitle);
    takeButton_->setEnabled(!busy_ && CameraEnv::hasCamera());
    settingsButton_->setVisible(status_ == platform::CameraAuthorization::denied);
    deleteButton_->setVisible(!photo_.isNull());
    deleteButton_->setEnabled(!busy_);
    messageLabel_->setText(message_ ? QString::fromStdString(*message_) : QString());
    messageLabel_->setVisible(message_.has_value());
}

void QuicksilverCameraCard::updateFromModel() {
    const QSignalBlocker blocker(picker_);
    const std::optional<int> minutes = model_ ? storedMinutes(*model_) : std::optional<int>(0);
    picker_->setCurrentIndex(minutes ? picker_->findData(*minutes) : -1);
    const bool mirrorsCamera = model_ && model_->text(std::string(SettingsKeys::mercuryEnv)) == CameraEnv::cameraEnvironment;
    footnote_->setText(mirrorsCamera ? kFootnoteCamera : kFootnoteOther);
}

void QuicksilverCameraCard::chooseRetake(int index) {
    if (!model_ || index < 0) return;
    model_->setDouble(std::string(SettingsKeys::mercuryCamRetake), picker_->itemData(index).toInt());
}
