#include "app/settings/views/ScreenSaverBox.h"

#include "app/settings/views/GeneralBoxParts.h"

#include "app/foundation/SettingsModel.h"
#include "app/system/InstallerSettingsPanes.h"
#include "app/system/views/SaverChoiceView.h"
#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GeneralBoxParts;

ScreenSaverBox::ScreenSaverBox(SettingsModel& model, std::function<void()> startSaver, SystemReads reads,
                               QWidget* parent)
    : ui::IconGroupBox("display", QStringLiteral("Screen saver"), parent),
      model_(model),
      startSaver_(std::move(startSaver)),
      reads_(std::move(reads)) {
    insetContent(*this);
    auto* content = contentLayout();

    auto* effectRow = new QHBoxLayout;
    effectRow->setSpacing(4);
    effectRow->addWidget(textLabel(QStringLiteral("Effect:"), ui::TextStyle::body));
    effectName_ = new QLabel;
    effectName_->setTextFormat(Qt::PlainText);
    effectName_->setFont(ui::systemFont(13, QFont::Bold));
    effectRow->addWidget(effectName_);
    effectRow->addStretch(1);
    content->addLayout(effectRow);

    auto* buttons = new QHBoxLayout;
    startButton_ = symbolButton("play.fill", QStringLiteral("Start Screen Saver"));
    connect(startButton_, &QPushButton::clicked, this, [this] {
        if (startSaver_) startSaver_();
    });
    openSettingsButton_ = symbolButton("gear", QStringLiteral("Open Screen Saver Settings…"));
    connect(openSettingsButton_, &QPushButton::clicked, this, [] { Installer::openScreenSaverSettings(); });
    buttons->addWidget(startButton_);
    buttons->addWidget(openSettingsButton_);
    buttons->addStretch(1);
    content->addLayout(buttons);

    saverChoice_ = new SaverChoiceView;
    content->addWidget(saverChoice_);

    // The symbol carries the answer's colour; the text stays secondary.
    recordingStatus_ = new ui::IconLabel("checkmark.seal.fill", {});
    recordingStatus_->setTextStyle(ui::TextStyle::caption);
    recordingStatus_->setColor(ui::ColorRole::secondary);
    content->addWidget(recordingStatus_);
}

void ScreenSaverBox::refresh() {
    effectName_->setText(QString::fromStdString(model_.activeName()));

    const bool recording = reads_.mayCaptureScreen();
    recordingStatus_->setSymbol(recording ? "checkmark.seal.fill" : "exclamationmark.triangle.fill");
    recordingStatus_->setSymbolColor(recording ? ui::ColorRole::green : ui::ColorRole::orange);
    recordingStatus_->setText(
        recording ? QStringLiteral("Screen Recording permission granted: effects can use your real desktop.")
                  : QStringLiteral("No Screen Recording permission: effects fall back to your wallpaper."));
}
