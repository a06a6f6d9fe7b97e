#include "app/system/views/SetupView.h"

#include "app/system/InstallerRelocation.h"
#include "app/system/InstallerSettingsPanes.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/SetupModel.h"
#include "app/system/views/SaverChoiceView.h"
#include "app/system/views/SetupText.h"
#include "app/ui/LinkButton.h"
#include "app/ui/Palette.h"
#include "app/ui/ProminentButton.h"
#include "app/ui/StatusStepRow.h"
#include "app/ui/Typography.h"
#include "platform/core/Paths.h"
#include "platform/gui/Workspace.h"
#include "platform/system/MainBundle.h"
#include "platform/symbols/Symbols.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kSpacing = 16;
constexpr int kIconSize = 64;

QString qt(const std::string& text) { return QString::fromStdString(text); }

QLabel* textLabel(const std::string& text, ui::TextStyle style, ui::ColorRole role, QWidget* parent) {
    auto* label = new QLabel(qt(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    ui::setTextStyle(label, style);
    ui::setTextColor(label, role);
    return label;
}

constexpr double kProminentCornerRadius = 5;

// The application's icon, or the screen-saver symbol while the app has none.
QPixmap appIcon(qreal scale) {
    const QSize pixels(qRound(kIconSize * scale), qRound(kIconSize * scale));
    QPixmap pixmap;
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) pixmap = icon.pixmap(pixels);
    else pixmap = QPixmap::fromImage(platform::Symbols::image("sparkles.tv", pixels, ui::color(ui::ColorRole::accent)));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

}  // namespace

std::string SetupView::placeOf(const std::string& bundlePath) {
    if (bundlePath.find("/Volumes/") != std::string::npos || bundlePath.find("AppTranslocation") != std::string::npos)
        return SetupText::diskImage;
    return platform::Paths::parent(bundlePath);
}

SetupView::SetupView(SetupModel& model, std::function<void()> done, QWidget* parent)
    : QWidget(parent), model_(model), done_(std::move(done)) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kSpacing);

    column->addWidget(makeHeader());
    if (!Installer::inApplications() && !Installer::testing()) addMoveStep(this);
    addSaverStep(this);
    addScreenRecordingStep(this);
    addLoginStep(this);
    addChoiceStep(this);
    column->addWidget(textLabel(SetupText::cameraNote, ui::TextStyle::caption, ui::ColorRole::secondary, this));

    doneButton_ = new ui::ProminentButton(qt(SetupText::done), kProminentCornerRadius, this);
    doneButton_->setDefault(true);
    connect(doneButton_, &QPushButton::clicked, this, [this] {
        if (done_) done_();
    });
    auto* doneRow = new QHBoxLayout;
    doneRow->addStretch(1);
    doneRow->addWidget(doneButton_);
    column->addLayout(doneRow);

    connect(&model_, &SetupModel::saverInstalledChanged, this, &SetupView::showSaver);
    connect(&model_, &SetupModel::saverMessageChanged, this, &SetupView::showSaver);
    connect(&model_, &SetupModel::saverErrorChanged, this, &SetupView::showSaver);
    connect(&model_, &SetupModel::installingChanged, this, &SetupView::showSaver);
    connect(&model_, &SetupModel::screenRecordingChanged, this, &SetupView::showScreenRecording);
    connect(&model_, &SetupModel::openAtLoginChanged, this, &SetupView::showLogin);
    connect(&model_, &SetupModel::selectionChanged, this, &SetupView::showChoice);
    showSaver();
    showScreenRecording();
    showLogin();
    showChoice();
}

void SetupView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        doneButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* SetupView::makeHeader() {
    auto* header = new QWidget(this);
    auto* icon = new QLabel(header);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setPixmap(appIcon(devicePixelRatioF()));

    auto* welcome = new QLabel(qt(SetupText::welcome()), header);
    welcome->setTextFormat(Qt::PlainText);
    welcome->setFont(ui::systemFont(22, QFont::Bold));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    texts->addWidget(welcome);
    texts->addWidget(textLabel(SetupText::subtitle, ui::TextStyle::body, ui::ColorRole::secondary, header));
    texts->addStretch(1);

    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    return header;
}

void SetupView::addMoveStep(QWidget* column) {
    moveStep_ = new ui::StatusStepRow("folder", qt(SetupText::moveTitle()), column);
    moveStep_->setDetail(qt(SetupText::moveDetail(placeOf(platform::MainBundle::mainBundlePath()))));
    auto* move = new ui::ProminentButton(qt(SetupText::moveButton), kProminentCornerRadius, moveStep_);
    connect(move, &QPushButton::clicked, this, &SetupView::moveToApplications);
    moveErrorLabel_ = textLabel("", ui::TextStyle::caption, ui::ColorRole::red, moveStep_);
    moveErrorLabel_->hide();
    moveStep_->extraLayout()->addWidget(move, 0, Qt::AlignLeft);
    moveStep_->extraLayout()->addWidget(moveErrorLabel_);
    column->layout()->addWidget(moveStep_);
}

void SetupView::moveToApplications() {
    try {
        Installer::moveToApplicationsAndRelaunch();
        return;
    } catch (const Installer::Failure& failure) {
        moveError_ = failure.localizedDescription();
    } catch (const std::exception& error) {
        moveError_ = error.what();
    }
    moveErrorLabel_->setText(qt(*moveError_));
    moveErrorLabel_->show();
}

void SetupView::addSaverStep(QWidget* column) {
    saverStep_ = new ui::StatusStepRow("sparkles.tv", qt(SetupText::saverTitle), column);
    tryAgain_ = new QPushButton(qt(SetupText::tryAgain), saverStep_);
    connect(tryAgain_, &QPushButton::clicked, this, [this] { model_.install(); });
    saverStep_->extraLayout()->addWidget(tryAgain_, 0, Qt::AlignLeft);
    column->layout()->addWidget(saverStep_);
}

void SetupView::showSaver() {
    const auto& error = model_.saverError();
    saverStep_->setOk(model_.saverInstalled() && !error);
    saverStep_->setDetail(qt(model_.installing()               ? SetupText::installing
                             : error                            ? *error
                             : !model_.saverMessage().empty()   ? model_.saverMessage()
                                                                : SetupText::installing));
    tryAgain_->setVisible(error.has_value());
}

void SetupView::addScreenRecordingStep(QWidget* column) {
    screenRecordingStep_ = new ui::StatusStepRow("macwindow.on.rectangle", qt(SetupText::screenRecordingTitle), column);
    screenRecordingControls_ = new QWidget(screenRecordingStep_);
    auto* allow = new QPushButton(qt(SetupText::allowScreenRecording), screenRecordingControls_);
    connect(allow, &QPushButton::clicked, this, [this] { model_.allowScreenRecording(); });
    auto* privacy = new ui::LinkButton(qt(SetupText::openPrivacySettings), screenRecordingControls_);
    connect(privacy, &QPushButton::clicked, this, [] { Installer::openScreenRecordingSettings(); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(allow);
    buttons->addWidget(privacy);
    buttons->addStretch(1);
    auto* controls = new QVBoxLayout(screenRecordingControls_);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(6);
    controls->addLayout(buttons);
    controls->addWidget(
        textLabel(SetupText::reopenNote(), ui::TextStyle::caption, ui::ColorRole::secondary, screenRecordingControls_));
    screenRecordingStep_->extraLayout()->addWidget(screenRecordingControls_);
    column->layout()->addWidget(screenRecordingStep_);
}

void SetupView::showScreenRecording() {
    const bool allowed = model_.screenRecording();
    screenRecordingStep_->setOk(allowed);
    screenRecordingStep_->setDetail(qt(allowed ? SetupText::screenRecordingAllowed : SetupText::screenRecordingNeeded()));
    screenRecordingControls_->setVisible(!allowed);
}

void SetupView::addLoginStep(QWidget* column) {
    loginStep_ = new ui::StatusStepRow("power", qt(SetupText::loginTitle), column);
    loginStep_->setDetail(qt(SetupText::loginDetail));
    loginSwitch_ = new QCheckBox(qt(SetupText::loginSwitch()), loginStep_);
    connect(loginSwitch_, &QCheckBox::clicked, this, [this](bool on) { model_.setLogin(on); });
    loginStep_->extraLayout()->addWidget(loginSwitch_);
    column->layout()->addWidget(loginStep_);
}

void SetupView::showLogin() {
    const bool on = model_.openAtLogin();
    loginStep_->setOk(on);
    loginStep_->setNeutral(!on);
    const QSignalBlocker quiet(loginSwitch_);
    loginSwitch_->setChecked(on);
}

void SetupView::addChoiceStep(QWidget* column) {
    choiceStep_ = new ui::StatusStepRow("rectangle.on.rectangle", qt(SetupText::choiceTitle()), column);
    choiceStep_->setDetail(qt(SetupText::choiceDetail()));
    choiceStep_->extraLayout()->addWidget(new SaverChoiceView(choiceStep_));
    column->layout()->addWidget(choiceStep_);
}

void SetupView::showChoice() { choiceStep_->setOk(model_.selection().is(Installer::Selection::Case::ours)); }
