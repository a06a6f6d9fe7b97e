#include "app/settings/views/SnapshotSettings.h"

#include "app/settings/views/KeyWatch.h"

#include "app/capture/SaverSnapshot.h"
#include "app/foundation/SettingsModel.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/Palette.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Switch.h"
#include "app/ui/Typography.h"

#include "platform/gui/AppState.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSymbolSize = 12;

QLabel* wrappingLabel(const QString& text, ui::TextStyle style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    ui::setTextStyle(label, style);
    return label;
}

}  // namespace

SnapshotSettings::InputMonitoring SnapshotSettings::InputMonitoring::system() {
    return {SaverSnapshot::hasInputMonitoring, SaverSnapshot::requestInputMonitoring,
            SaverSnapshot::openInputMonitoringSettings};
}

SnapshotSettings::SnapshotSettings(SettingsModel& model, InputMonitoring access, QWidget* parent)
    : QWidget(parent), model_(model), access_(std::move(access)), permitted_(access_.has()) {
    auto* box = new ui::IconGroupBox("camera.viewfinder", QStringLiteral("Snapshot"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    rows_ = box->contentLayout();
    rows_->setContentsMargins(8, 8, 8, 8);
    rows_->setSpacing(10);

    picture_ = addSwitch(SaverSnapshot::settingKey.data(),
                         QStringLiteral("Press left Shift to save a snapshot to the Desktop"),
                         QStringLiteral("While the screen saver runs, the left Shift key saves what each display "
                                        "shows as a PNG on your Desktop. Like any key, it also ends the screen saver."));
    stl_ = addSwitch(SaverSnapshot::stlSettingKey.data(),
                     QStringLiteral("Left Shift saves Pottery as a 3D model (STL)"),
                     QStringLiteral("While Pottery runs, the left Shift key saves the vessel on the wheel as an STL "
                                    "file on your Desktop (a vase is about 15 cm tall, closed and ready for a 3D "
                                    "printer) instead of a picture. Other effects still save a picture if the "
                                    "switch above is on."));

    permissionRow_ = new QWidget;
    auto* permission = new QHBoxLayout(permissionRow_);
    permission->setContentsMargins(0, 0, 0, 0);
    permission->setSpacing(6);
    permissionSymbol_ = new QLabel;
    permissionSymbol_->setFixedSize(kSymbolSize, kSymbolSize);
    permissionText_ = wrappingLabel({}, ui::TextStyle::caption);
    ui::setTextColor(permissionText_, ui::ColorRole::secondary);
    openSettings_ = new QPushButton(QStringLiteral("Open Settings…"));
    ui::setTextStyle(openSettings_, ui::TextStyle::callout);
    connect(openSettings_, &QPushButton::clicked, this, [this] {
        access_.request();
        access_.openSettings();
    });
    permission->addWidget(permissionSymbol_, 0, Qt::AlignVCenter);
    permission->addWidget(permissionText_, 1, Qt::AlignVCenter);
    permission->addWidget(openSettings_, 0, Qt::AlignVCenter);
    rows_->addWidget(permissionRow_);

    new KeyWatch(model_, {std::string(SaverSnapshot::settingKey), std::string(SaverSnapshot::stlSettingKey)},
                 [this] { refresh(); }, this);
    connect(&platform::AppState::shared(), &platform::AppState::becameActive, this, [this] {
        permitted_ = access_.has();
        refresh();
    });
    refresh();
}

ui::Switch* SnapshotSettings::addSwitch(const char* key, const QString& title, const QString& detail) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappingLabel(title, ui::TextStyle::body));
    QLabel* detailLabel = wrappingLabel(detail, ui::TextStyle::caption);
    ui::setTextColor(detailLabel, ui::ColorRole::secondary);
    texts->addWidget(detailLabel);
    layout->addLayout(texts, 1);
    auto* toggle = new ui::Switch;
    toggle->setAccessibleName(title);
    toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(toggle, &ui::Switch::clicked, this, [this, key](bool on) { flip(key, on); });
    layout->addWidget(toggle, 0, Qt::AlignTop);
    rows_->addWidget(row);
    return toggle;
}

void SnapshotSettings::flip(const char* key, bool on) {
    model_.setBool(key, on);
    if (on && !access_.has()) access_.request();
    permitted_ = access_.has();
    refresh();
}

void SnapshotSettings::refresh() {
    const bool pictureOn = model_.boolValue(std::string(SaverSnapshot::settingKey));
    const bool stlOn = model_.boolValue(std::string(SaverSnapshot::stlSettingKey));
    picture_->setChecked(pictureOn);
    stl_->setChecked(stlOn);
    ui::setShown(*permissionRow_, pictureOn || stlOn);
    const QColor tint = ui::color(permitted_ ? ui::ColorRole::green : ui::ColorRole::orange);
    permissionSymbol_->setPixmap(QPixmap::fromImage(platform::Symbols::image(
        permitted_ ? "checkmark.seal.fill" : "exclamationmark.triangle.fill", QSize(kSymbolSize, kSymbolSize), tint)));
    permissionText_->setText(permitted_ ? QStringLiteral("Input Monitoring permission granted.")
                                        : QStringLiteral("Needs Input Monitoring: System Settings → Privacy & "
                                                         "Security → Input Monitoring → turn on Lumora."));
    ui::setShown(*openSettings_, !permitted_);
}
