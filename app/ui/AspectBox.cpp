#include "app/ui/AspectBox.h"

#include <QResizeEvent>

#include <cmath>

namespace ui {

AspectBox::AspectBox(double ratio, QWidget* child, QWidget* parent) : QWidget(parent), ratio_(ratio) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setChild(child);
}

void AspectBox::setChild(QWidget* child) {
    if (child_ == child) return;
    delete child_;
    child_ = child;
    if (child_) {
        child_->setParent(this);
        child_->show();
        place();
    }
}

QRect AspectBox::fitted(const QRect& area, double ratio) {
    if (area.isEmpty() || ratio <= 0) return {area.topLeft(), QSize(0, 0)};
    int width = area.width();
    int height = static_cast<int>(std::lround(width / ratio));
    if (height > area.height()) {
        height = area.height();
        width = static_cast<int>(std::lround(height * ratio));
    }
    QRect result(0, 0, width, height);
    result.moveCenter(area.center());
    return result;
}

int AspectBox::heightForWidth(int width) const { return static_cast<int>(std::lround(width / ratio_)); }

QSize AspectBox::sizeHint() const { return {320, heightForWidth(320)}; }

void AspectBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AspectBox::place() {
    if (child_) child_->setGeometry(fitted(rect(), ratio_));
}

}  // namespace ui
