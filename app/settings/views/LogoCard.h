#pragma once
// The "Corner logo" box of the General page: the logo (none, the maker's, or the user's own picture
// with "Choose Image…"), its corner, size and opacity, and a sample desktop showing the result.
// The controls follow the model's values in place and write only on a user's change: the logo and
// the corner with setText, size and opacity with setDouble at every movement of their sliders.
// Main thread only.
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class LogoSample;
class SettingsModel;

namespace ui {
class SegmentedControl;
class TenthsSlider;
class ValuePill;
}  // namespace ui

class LogoCard : public QWidget {
    Q_OBJECT
public:
    explicit LogoCard(SettingsModel& model, QWidget* parent = nullptr);

    // "Choose Image…": asks for a picture and imports it as the custom logo, off the main thread;
    // the button waits meanwhile. A picture that cannot be imported gets the alert "That image
    // couldn't be read." and changes nothing.
    void choose();
    // An import is under way.
    bool isImporting() const { return importing_; }

    // Sets every control from the model's values without writing anything.
    void refresh();

    ui::SegmentedControl* modePicker() const { return mode_; }
    QWidget* customRow() const { return customRow_; }
    QPushButton* chooseButton() const { return chooseButton_; }
    QLabel* customStatus() const { return customStatus_; }
    QWidget* cornerRow() const { return cornerRow_; }
    QComboBox* cornerPicker() const { return corner_; }
    QWidget* sizeRow() const { return sizeRow_; }
    ui::TenthsSlider* sizeSlider() const { return sizeSlider_; }
    ui::ValuePill* sizePill() const { return sizePill_; }
    QWidget* opacityRow() const { return opacityRow_; }
    ui::TenthsSlider* opacitySlider() const { return opacitySlider_; }
    ui::ValuePill* opacityPill() const { return opacityPill_; }
    LogoSample* sample() const { return sample_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void importFinished(bool imported);
    QWidget* buildSliderRow(const QString& title, const char* key, double min, double max,
                            ui::TenthsSlider*& slider, ui::ValuePill*& pill);

    SettingsModel& model_;
    bool deskLoaded_ = false;
    bool importing_ = false;
    ui::SegmentedControl* mode_;
    QWidget* customRow_;
    QPushButton* chooseButton_;
    QLabel* customStatus_;
    QWidget* cornerRow_;
    QComboBox* corner_;
    QWidget* sizeRow_;
    ui::TenthsSlider* sizeSlider_ = nullptr;
    ui::ValuePill* sizePill_ = nullptr;
    QWidget* opacityRow_;
    ui::TenthsSlider* opacitySlider_ = nullptr;
    ui::ValuePill* opacityPill_ = nullptr;
    LogoSample* sample_;
};
