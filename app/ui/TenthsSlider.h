#pragma once
// A horizontal slider over a range of floating numbers. The range is cut into positions one
// resolution apart (0.1, or the step when one is given), counted from the lower bound; the last
// position is the upper bound. Bounds given the wrong way round are put in order; bounds that are
// not finite or too far apart for whole positions are limited, so no position overflows.
//
// setRange() and setValue() move the knob without emitting anything; userValueChanged() is emitted
// only while the user moves the knob (mouse, wheel or keys).
#include <QSlider>

#include <optional>

namespace ui {

class TenthsSlider : public QSlider {
    Q_OBJECT
public:
    explicit TenthsSlider(QWidget* parent = nullptr);

    // `step` absent, not finite or not above 0: continuous in tenths.
    void setRange(double min, double max, std::optional<double> step = {});
    // Puts the knob at `value` limited to the range (the nearest position); a value that is not a
    // number puts it at the lower bound.
    void setValue(double value);

    double lowerBound() const { return min_; }
    double upperBound() const { return max_; }
    // The distance in value between neighbouring positions.
    double unit() const { return unit_; }
    // The knob's value: the lower bound plus its position times the resolution, the upper bound at
    // the last position.
    double value() const;

signals:
    void userValueChanged(double value);

private:
    double valueAt(int position) const;

    double min_ = 0;
    double max_ = 0;
    double unit_ = 0.1;
};

}  // namespace ui
