// The tenths slider's mapping between values and positions, and which changes reach its signal;
// the switch's click.
#include "app/ui/SegmentedControl.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TenthsSliderTest, MapsRangesToWholePositions) {
    struct Case {
        const char* name;
        double min, max;
        std::optional<double> step;
        int positions;
        double unit;
    };
    const double huge = std::numeric_limits<double>::max();
    const std::vector<Case> cases{
        {"tenths", 0, 100, {}, 1000, 0.1},
        {"step", 0, 100, 5.0, 20, 5},
        {"step not dividing the span", 0, 10, 3.0, 4, 3},  // 0, 3, 6, 9, then the upper bound
        {"bounds in either order", 10, 0, {}, 100, 0.1},
        {"empty range", 4, 4, {}, 0, 0.1},
        {"zero step", 0, 1, 0.0, 10, 0.1},
        {"extreme bounds", -huge, huge, {}, 1'000'000, huge / 1'000'000 * 2},
        {"not a number", std::nan(""), 1, {}, 10, 0.1},
    };
    for (const Case& c : cases) {
        ui::TenthsSlider slider;
        slider.setRange(c.min, c.max, c.step);
        EXPECT_EQ(slider.QSlider::maximum(), c.positions) << c.name;
        EXPECT_DOUBLE_EQ(slider.unit(), c.unit) << c.name;
        EXPECT_LE(slider.lowerBound(), slider.upperBound()) << c.name;
    }
}

TEST(TenthsSliderTest, ValuesAreClampedToTheRangeAndTheLastPositionIsTheUpperBound) {
    ui::TenthsSlider slider;
    slider.setRange(0, 10, 3.0);
    const std::vector<std::pair<double, double>> cases{
        {-5, 0}, {4.4, 3}, {4.6, 6}, {9.4, 9}, {9.6, 10}, {1e300, 10}, {-std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& [given, shown] : cases) {
        slider.setValue(given);
        EXPECT_EQ(slider.value(), shown) << given;
    }
}

TEST(TenthsSliderTest, OnlyTheUsersMovesAreSignalled) {
    ui::TenthsSlider slider;
    std::vector<double> moves;
    QObject::connect(&slider, &ui::TenthsSlider::userValueChanged, [&](double value) { moves.push_back(value); });
    slider.setRange(0, 1);
    slider.setValue(0.5);
    EXPECT_EQ(moves.size(), 0u);
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves.at(0), 0.6);
    slider.setValue(1);
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // already at the end: no change
    EXPECT_EQ(moves.size(), 1u);
}

TEST(SwitchTest, SettingTheStateIsSilentAndAClickReportsTheNewState) {
    ui::Switch toggle("Glow");
    std::vector<bool> clicks;
    QObject::connect(&toggle, &ui::Switch::clicked, [&](bool on) { clicks.push_back(on); });
    toggle.setChecked(true);
    EXPECT_EQ(clicks.size(), 0u);
    toggle.click();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(clicks.at(0));
}

TEST(SegmentedControlTest, SelectingByTagIsSilentAndAnUnknownTagSelectsNone) {
    ui::SegmentedControl control({{"One", "", "1"}, {"Two", "sparkles", "2"}});
    std::vector<std::string> activated;
    QObject::connect(&control, &ui::SegmentedControl::activated, [&](const std::string& tag) { activated.push_back(tag); });
    control.setCurrentTag("2");
    EXPECT_EQ(control.currentTag(), "2");
    control.setCurrentTag("9");
    EXPECT_EQ(control.currentTag(), "");
    EXPECT_EQ(activated.size(), 0u);
    control.button(0)->click();
    EXPECT_EQ(control.currentTag(), "1");
    EXPECT_EQ(activated.size(), 1u);
}

}  // namespace
