#include "app/settings/views/ScreenLookBox.h"

#include "app/settings/views/GeneralBoxParts.h"
#include "app/settings/views/GradeSample.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"
#include "app/foundation/SettingsModel.h"
#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/ValuePill.h"
#include "shared/NorvaGrade.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace GeneralBoxParts;

constexpr double kDimDefault = 0;
constexpr double kStrengthDefault = 30;
constexpr int kLookSampleWidth = 190;

std::string key(std::string_view name) { return std::string(name); }

// The widest text a percentage pill shows: both sliders end at 100.
QString widestPercent() { return ScreenLookBox::percentText(100); }

}  // namespace

ScreenLookBox::ScreenLookBox(SettingsModel& model, QWidget* parent)
    : ui::IconGroupBox("circle.lefthalf.filled", QStringLiteral("Screen look"), parent), model_(model) {
    insetContent(*this);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    auto* left = new QVBoxLayout;
    left->setSpacing(14);

    left->addLayout(dimControls());
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    ui::setTextColor(divider, ui::ColorRole::secondary, 0.35);
    left->addWidget(divider);
    left->addWidget(tintRow());
    left->addWidget(colourRow());
    strengthRow_ = sliderWithEnds(strengthSlider_, QStringLiteral("Subtle"), QStringLiteral("Strong"));
    connect(strengthSlider_, &ui::TenthsSlider::userValueChanged, this,
            [this](double value) { model_.setDouble(key(SettingsKeys::tintStrength), value); });
    left->addWidget(strengthRow_);

    auto* resetRow = new QHBoxLayout;
    resetButton_ = new QPushButton(QStringLiteral("Reset to Neutral"));
    connect(resetButton_, &QPushButton::clicked, this, &ScreenLookBox::resetToNeutral);
    resetRow->addWidget(resetButton_);
    resetRow->addStretch(1);
    left->addLayout(resetRow);
    left->addWidget(
        textLabel(QStringLiteral("Applied on top of every screen saver. The defaults change nothing."),
                  ui::TextStyle::caption, true));

    sample_ = new GradeSample(model_, std::nullopt);
    sample_->setFixedWidth(kLookSampleWidth);
    columns->addLayout(left, 1);
    columns->addWidget(sample_, 0, Qt::AlignTop);
    contentLayout()->addLayout(columns);
}

QLayout* ScreenLookBox::dimControls() {
    auto* dim = new QVBoxLayout;
    dim->setSpacing(4);
    auto* dimTitle = new QHBoxLayout;
    dimTitle->addWidget(new ui::IconLabel("moon.fill", QStringLiteral("Dim")));
    dimTitle->addStretch(1);
    dimPill_ = new ui::ValuePill;
    dimPill_->fitWidestText(widestPercent());
    dimTitle->addWidget(dimPill_);
    dim->addLayout(dimTitle);
    dim->addWidget(sliderWithEnds(dimSlider_, QStringLiteral("None"), QStringLiteral("Dark")));
    connect(dimSlider_, &ui::TenthsSlider::userValueChanged, this,
            [this](double value) { model_.setDouble(key(SettingsKeys::dim), value); });
    return dim;
}

QWidget* ScreenLookBox::tintRow() {
    auto* row = new QWidget;
    auto* layout = bareRow(row, 8);
    layout->addWidget(new ui::IconLabel("paintpalette", QStringLiteral("Tint")), 1);
    tintSwitch_ = new ui::Switch;
    tintSwitch_->setAccessibleName(QStringLiteral("Tint"));
    tintSwitch_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(tintSwitch_, 0, Qt::AlignVCenter);
    connect(tintSwitch_, &ui::Switch::clicked, this,
            [this](bool on) { model_.setBool(key(SettingsKeys::tintEnabled), on); });
    return row;
}

QWidget* ScreenLookBox::colourRow() {
    colourRow_ = new QWidget;
    auto* layout = bareRow(colourRow_, 8);
    layout->addWidget(textLabel(QStringLiteral("Colour"), ui::TextStyle::body));
    colourWell_ = new QPushButton;
    colourWell_->setAccessibleName(QStringLiteral("Colour"));
    colourWell_->setFixedSize(44, 22);
    connect(colourWell_, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(shownTint_, this, QStringLiteral("Colour"));
        if (picked.isValid()) pickTintColour(picked);
    });
    layout->addWidget(colourWell_, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    strengthPill_ = new ui::ValuePill;
    strengthPill_->fitWidestText(widestPercent());
    layout->addWidget(strengthPill_, 0, Qt::AlignVCenter);
    return colourRow_;
}

void ScreenLookBox::refresh() {
    const double dim = model_.doubleValue(key(SettingsKeys::dim), kDimDefault);
    dimSlider_->setValue(dim);
    dimPill_->setText(percentText(dim));

    const bool tint = model_.boolValue(key(SettingsKeys::tintEnabled));
    {
        const QSignalBlocker blocker(tintSwitch_);
        tintSwitch_->setChecked(tint);
    }
    ui::setShown(*colourRow_, tint);
    ui::setShown(*strengthRow_, tint);
    const QColor tintColour =
        NorvaGrade::color(model_.text(key(SettingsKeys::tintColor))).value_or(NorvaGrade::defaultTint());
    if (tintColour != shownTint_) {
        shownTint_ = tintColour;
        colourWell_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                                  "rgba(0,0,0,40); border-radius: 4px; }")
                                       .arg(shownTint_.name()));
    }
    const double strength = model_.doubleValue(key(SettingsKeys::tintStrength), kStrengthDefault);
    strengthSlider_->setValue(strength);
    strengthPill_->setText(percentText(strength));
    resetButton_->setEnabled(dim != 0 || tint);
}

void ScreenLookBox::setSamplePicture(std::optional<QImage> picture) { sample_->setPicture(std::move(picture)); }

void ScreenLookBox::pickTintColour(const QColor& colour) {
    model_.setText(key(SettingsKeys::tintColor), NorvaGrade::hex(colour));
}

void ScreenLookBox::resetToNeutral() {
    NorvaSettingsFile::remove({key(SettingsKeys::dim), key(SettingsKeys::tintEnabled), key(SettingsKeys::tintColor),
                               key(SettingsKeys::tintStrength)});
    model_.refreshValues();
}

QString ScreenLookBox::percentText(double value) {
    return QString::number(std::round(value) + 0.0, 'f', 0) + QStringLiteral("%");
}
