#include "app/settings/views/LogoCard.h"

#include "app/settings/LogoImport.h"
#include "app/settings/views/KeyWatch.h"
#include "app/settings/views/LogoSample.h"
#include "app/settings/views/ScreenLook.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/Palette.h"
#include "app/ui/SegmentedControl.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/Typography.h"
#include "app/ui/ShowHide.h"
#include "app/ui/ValuePill.h"

#include "platform/core/Files.h"
#include "platform/gui/PictureFormats.h"
#include "platform/system/Dialogs.h"
#include "shared/SharedFolder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kModeKey = "logoMode";
constexpr const char* kCornerKey = "logoCorner";
constexpr const char* kSizeKey = "logoSize";
constexpr const char* kOpacityKey = "logoOpacity";
constexpr double kSizeDefault = 5;
constexpr double kOpacityDefault = 60;
constexpr int kSampleWidth = 210;

struct Corner {
    const char* label;
    const char* tag;
};
constexpr Corner kCorners[] = {
    {"↖ Top left", "tl"}, {"↗ Top right", "tr"}, {"↙ Bottom left", "bl"}, {"↘ Bottom right", "br"}};

// The stored string under `key`, or `fallback` when it is absent or not a string.
std::string storedText(const SettingsModel& model, const char* key, const char* fallback) {
    const auto found = model.values().find(key);
    if (found == model.values().end()) return fallback;
    return found->second.stringValue().value_or(fallback);
}

// "12%" for 12.7: the value cut toward zero, formatted from the floating value itself.
QString percentPill(double value) { return QString::number(std::trunc(value) + 0.0, 'f', 0) + QStringLiteral("%"); }

// Every picture type the import reads, the common ones first.
std::vector<std::string> pictureExtensions() {
    std::vector<std::string> offered;
    const std::vector<std::string> readable = platform::Images::readableExtensions();
    const auto reads = [&readable](const std::string& extension) {
        return std::find(readable.begin(), readable.end(), extension) != readable.end();
    };
    for (const char* first : {"png", "jpg", "jpeg", "heic", "tiff", "tif", "pdf", "svg"})
        if (reads(first)) offered.push_back(first);
    for (const std::string& extension : readable)
        if (std::find(offered.begin(), offered.end(), extension) == offered.end()) offered.push_back(extension);
    return offered;
}

QLabel* rowTitle(const QString& text) {
    auto* label = new QLabel(text);
    ui::setTextStyle(label, ui::TextStyle::body);
    return label;
}

QWidget* row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) layout->addWidget(widget, 0, Qt::AlignVCenter);
    if (stretchAtEnd) layout->addStretch(1);
    return holder;
}

}  // namespace

LogoCard::LogoCard(SettingsModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* box = new ui::IconGroupBox("seal", QStringLiteral("Corner logo"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    box->contentLayout()->setContentsMargins(8, 8, 8, 8);

    auto* controls = new QVBoxLayout;
    controls->setSpacing(12);
    controls->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    mode_ = new ui::SegmentedControl({{QStringLiteral("None"), {}, "none"},
                                      {QStringLiteral("Zindle"), {}, "zindle"},
                                      {QStringLiteral("My Logo"), {}, "custom"}});
    connect(mode_, &ui::SegmentedControl::activated, this,
            [this](const std::string& tag) { model_.setText(kModeKey, tag); });
    controls->addWidget(row({rowTitle(QStringLiteral("Logo")), mode_}, true));

    chooseButton_ = new QPushButton(QStringLiteral("Choose Image…"));
    connect(chooseButton_, &QPushButton::clicked, this, &LogoCard::choose);
    customStatus_ = new QLabel;
    ui::setTextStyle(customStatus_, ui::TextStyle::body);
    customRow_ = row({chooseButton_, customStatus_}, true);
    controls->addWidget(customRow_);

    corner_ = new QComboBox;
    for (const Corner& corner : kCorners) corner_->addItem(QString::fromUtf8(corner.label), QString(corner.tag));
    connect(corner_, &QComboBox::activated, this, [this](int index) {
        model_.setText(kCornerKey, corner_->itemData(index).toString().toStdString());
    });
    cornerRow_ = row({rowTitle(QStringLiteral("Corner")), corner_}, true);
    controls->addWidget(cornerRow_);

    sizeRow_ = buildSliderRow(QStringLiteral("Size"), kSizeKey, 2, 20, sizeSlider_, sizePill_);
    controls->addWidget(sizeRow_);
    opacityRow_ = buildSliderRow(QStringLiteral("Opacity"), kOpacityKey, 10, 100, opacitySlider_, opacityPill_);
    controls->addWidget(opacityRow_);

    sample_ = new LogoSample(std::nullopt, std::nullopt);
    sample_->setFixedWidth(kSampleWidth);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    columns->addLayout(controls, 1);
    columns->addWidget(sample_, 0, Qt::AlignTop);
    box->contentLayout()->addLayout(columns);

    new KeyWatch(model_, {kModeKey, kCornerKey, kSizeKey, kOpacityKey}, [this] { refresh(); }, this);
    refresh();
}

QWidget* LogoCard::buildSliderRow(const QString& title, const char* key, double min, double max,
                                  ui::TenthsSlider*& slider, ui::ValuePill*& pill) {
    slider = new ui::TenthsSlider;
    slider->setRange(min, max);
    pill = new ui::ValuePill;
    connect(slider, &ui::TenthsSlider::userValueChanged, this,
            [this, key](double value) { model_.setDouble(key, value); });
    auto* holder = row({rowTitle(title), slider, pill}, false);
    static_cast<QHBoxLayout*>(holder->layout())->setStretchFactor(slider, 1);
    return holder;
}

void LogoCard::refresh() {
    const std::string mode = storedText(model_, kModeKey, "none");
    mode_->setCurrentTag(mode);
    ui::setShown(*customRow_, mode == "custom");
    ui::setShown(*cornerRow_, mode != "none");
    ui::setShown(*sizeRow_, mode != "none");
    ui::setShown(*opacityRow_, mode != "none");

    const bool hasLogo = platform::Files::exists(SharedFolder::customLogo());
    customStatus_->setText(hasLogo ? QStringLiteral("PNG with transparency works best.")
                                   : QStringLiteral("No image yet"));
    ui::setTextColor(customStatus_, hasLogo ? ui::ColorRole::secondary : ui::ColorRole::orange);

    {
        const QSignalBlocker blocker(corner_);
        corner_->setCurrentIndex(corner_->findData(QString::fromStdString(storedText(model_, kCornerKey, "br"))));
    }
    const double size = model_.doubleValue(kSizeKey, kSizeDefault);
    sizeSlider_->setValue(size);
    sizePill_->setText(percentPill(size));
    const double opacity = model_.doubleValue(kOpacityKey, kOpacityDefault);
    opacitySlider_->setValue(opacity);
    opacityPill_->setText(percentPill(opacity));

    sample_->setSpec(NorvaWatermark::spec(model_.values()));
}

void LogoCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (deskLoaded_) return;
    deskLoaded_ = true;
    if (const std::optional<GenericThumb> desk = genericDesktopThumb()) sample_->setPicture(desk->image);
}

void LogoCard::choose() {
    if (importing_) return;
    platform::OpenPanelRequest panel;
    panel.message = "Choose a logo. A PNG with a transparent background looks best.";
    panel.allowedExtensions = pictureExtensions();
    const auto chosen = platform::Dialogs::shared().runOpenPanel(panel);
    if (!chosen || chosen->empty()) return;
    // A large picture takes a while to decode: that happens on the pool, the card showing it is busy
    // and the window answering meanwhile.
    importing_ = true;
    chooseButton_->setEnabled(false);
    customStatus_->setText(QStringLiteral("Reading the image…"));
    ui::setTextColor(customStatus_, ui::ColorRole::secondary);
    const QUrl from = QUrl::fromLocalFile(QString::fromStdString(chosen->front()));
    QThreadPool::globalInstance()->start([from, card = QPointer<LogoCard>(this)] {
        const bool imported = static_cast<bool>(importLogo(from));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [card, imported] { if (card) card->importFinished(imported); },
            Qt::QueuedConnection);
    });
}

void LogoCard::importFinished(bool imported) {
    importing_ = false;
    chooseButton_->setEnabled(true);
    if (imported) {
        model_.setText(kModeKey, "custom");
        refresh();
        sample_->area()->update();
        return;
    }
    refresh();
    platform::AlertRequest alert;
    alert.messageText = "That image couldn't be read.";
    platform::Dialogs::shared().runAlert(alert);
}
