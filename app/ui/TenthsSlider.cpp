#include "app/ui/TenthsSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {
constexpr double kTenth = 0.1;
// More positions than a slider can show; keeps every position an int.
constexpr double kMaxPositions = 1'000'000;
constexpr double kLargestBound = std::numeric_limits<double>::max();

double finiteOr(double value, double fallback) {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, -kLargestBound, kLargestBound);
}
}  // namespace

TenthsSlider::TenthsSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    QSlider::setRange(0, 0);
    connect(this, &QSlider::actionTriggered, this, [this] {
        // The action's new position is already in sliderPosition(); the value follows it.
        if (sliderPosition() != QSlider::value()) emit userValueChanged(valueAt(sliderPosition()));
    });
}

void TenthsSlider::setRange(double min, double max, std::optional<double> step) {
    min = finiteOr(min, 0);
    max = finiteOr(max, min);
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    const double resolution = (step && std::isfinite(*step) && *step > 0) ? *step : kTenth;
    // Halved first, so bounds at opposite extremes give a finite span.
    const double halfSpan = max_ / 2 - min_ / 2;
    const double wanted = std::ceil(halfSpan / resolution * 2 - 1e-9);
    const double last = std::clamp(wanted, 0.0, kMaxPositions);
    unit_ = last == wanted ? resolution : halfSpan / last * 2;
    const QSignalBlocker blocker(this);
    QSlider::setRange(0, static_cast<int>(last));
    setSingleStep(1);
    setPageStep(std::max(1, static_cast<int>(last / 10)));
}

void TenthsSlider::setValue(double value) {
    const int last = QSlider::maximum();
    int position = 0;
    if (!std::isnan(value) && last > 0) {
        const double clamped = std::clamp(value, min_, max_);
        const double steps = (clamped / 2 - min_ / 2) / unit_ * 2;
        // The nearer of the two positions around the value; the last one may be closer than a unit.
        const int below = static_cast<int>(std::clamp(std::floor(steps), 0.0, static_cast<double>(last)));
        const int above = std::min(below + 1, last);
        position = std::abs(valueAt(above) - clamped) < std::abs(clamped - valueAt(below)) ? above : below;
    }
    if (position == sliderPosition() && position == QSlider::value()) return;
    const QSignalBlocker blocker(this);
    QSlider::setValue(position);
}

double TenthsSlider::value() const { return valueAt(QSlider::value()); }

double TenthsSlider::valueAt(int position) const {
    if (position >= QSlider::maximum()) return max_;
    if (position <= 0) return min_;
    return std::min(max_, min_ + unit_ * position);
}

}  // namespace ui
