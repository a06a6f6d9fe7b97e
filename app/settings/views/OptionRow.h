#pragma once
// The control for one effect option: an icon badge (when the option's symbol exists), then the
// kind's controls and the help caption. The row shows the model's stored value and updates in
// place whenever the value under its key (or a font's sample key) changes; it writes only when
// the user changes a control:
//   toggle     a switch labelled with the title            setBool (which calls onChange)
//   text       the title; a one-line field, or a field     setText at every edit
//              growing to `lines` lines
//   font       the title; a menu of families; a sample     setText
// A text field holds at most NorvaSettingsFile::kTextMaxLength characters and shows at most
// OptionFormat::kShownTextLength of a stored text (the file keeps the rest until the user edits the
// field); a stored font family too long to be one shows as the option's default.
//   slider     the title and a value pill; a slider with   setDouble at every movement
//              bound labels 84 pixels wide
//   segmented  the title; joined buttons, or a menu for    setText
//              9 choices or more
// Main thread only.
#include "app/foundation/EffectInfo.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SettingsModel;

namespace ui {
class SegmentedControl;
class Switch;
class TenthsSlider;
class ValuePill;
}  // namespace ui

class OptionRow : public QWidget {
    Q_OBJECT
public:
    OptionRow(SettingsModel& model, EffectOption option, QWidget* parent = nullptr);

    const EffectOption& option() const { return option_; }

    // Sets every control from the model's values without writing anything. Runs on each change of
    // the values under the row's keys.
    void refresh();

    // The row's controls; null for those its kind does not have.
    QLabel* badge() const { return badge_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* helpLabel() const { return help_; }
    ui::Switch* toggle() const { return toggle_; }
    QLineEdit* lineField() const { return lineField_; }
    QPlainTextEdit* linesField() const { return linesField_; }
    QComboBox* fontMenu() const { return fontMenu_; }
    QLabel* fontSample() const { return fontSample_; }
    ui::ValuePill* pill() const { return pill_; }
    ui::TenthsSlider* slider() const { return slider_; }
    QLabel* lowLabel() const { return low_; }
    QLabel* highLabel() const { return high_; }
    ui::SegmentedControl* segments() const { return segments_; }
    QComboBox* choiceMenu() const { return choiceMenu_; }

private:
    void buildToggle();
    void buildText(const EffectOption::Kind::Text& text);
    void buildFont(const EffectOption::Kind::Font& font);
    void buildSlider(const EffectOption::Kind::Slider& slider);
    void buildSegmented(const EffectOption::Kind::Segmented& segmented);
    void addTitle();
    void fitLinesField();

    SettingsModel& model_;
    EffectOption option_;
    class QVBoxLayout* controls_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* help_ = nullptr;
    ui::Switch* toggle_ = nullptr;
    QLineEdit* lineField_ = nullptr;
    QPlainTextEdit* linesField_ = nullptr;
    QComboBox* fontMenu_ = nullptr;
    QLabel* fontSample_ = nullptr;
    ui::ValuePill* pill_ = nullptr;
    ui::TenthsSlider* slider_ = nullptr;
    QLabel* low_ = nullptr;
    QLabel* high_ = nullptr;
    ui::SegmentedControl* segments_ = nullptr;
    QComboBox* choiceMenu_ = nullptr;
    std::string fontMenuShows_;  // the family the font menu was last built around
};
