#pragma once
// The General page's box "Screen look": the dim and the tint laid over every screen saver, with a
// sample of the result beside them. The sliders store "dim" and "tintStrength" at every movement,
// the switch "tintEnabled", the colour well "tintColor"; "Reset to Neutral" removes the four keys.
// Main thread only.
#include "app/ui/IconGroupBox.h"

#include <QColor>
#include <QImage>

#include <optional>

class GradeSample;
class QPushButton;
class SettingsModel;

namespace ui {
class Switch;
class TenthsSlider;
class ValuePill;
}  // namespace ui

class ScreenLookBox : public ui::IconGroupBox {
    Q_OBJECT
public:
    explicit ScreenLookBox(SettingsModel& model, QWidget* parent = nullptr);

    // Sets every control from the stored values, writing nothing.
    void refresh();
    // The picture the sample is drawn on.
    void setSamplePicture(std::optional<QImage> picture);

    // Stores a colour the user picked in the colour well as "#RRGGBB".
    void pickTintColour(const QColor& colour);
    // "Reset to Neutral": removes "dim", "tintEnabled", "tintColor" and "tintStrength" in one write
    // and re-reads the values.
    void resetToNeutral();

    // A percentage pill: the value rounded half away from zero, then "%".
    static QString percentText(double value);

    GradeSample* sample() const { return sample_; }
    ui::TenthsSlider* dimSlider() const { return dimSlider_; }
    ui::ValuePill* dimPill() const { return dimPill_; }
    ui::Switch* tintSwitch() const { return tintSwitch_; }
    QWidget* tintColourRow() const { return colourRow_; }
    QPushButton* tintColourWell() const { return colourWell_; }
    QColor shownTintColour() const { return shownTint_; }
    ui::ValuePill* tintStrengthPill() const { return strengthPill_; }
    QWidget* tintStrengthRow() const { return strengthRow_; }
    ui::TenthsSlider* tintStrengthSlider() const { return strengthSlider_; }
    QPushButton* resetButton() const { return resetButton_; }

private:
    QLayout* dimControls();
    QWidget* tintRow();
    QWidget* colourRow();

    SettingsModel& model_;
    QColor shownTint_;
    GradeSample* sample_ = nullptr;
    ui::TenthsSlider* dimSlider_ = nullptr;
    ui::ValuePill* dimPill_ = nullptr;
    ui::Switch* tintSwitch_ = nullptr;
    QWidget* colourRow_ = nullptr;
    QPushButton* colourWell_ = nullptr;
    ui::ValuePill* strengthPill_ = nullptr;
    QWidget* strengthRow_ = nullptr;
    ui::TenthsSlider* strengthSlider_ = nullptr;
    QPushButton* resetButton_ = nullptr;
};
