#include "platform/saver/View.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>

#include <algorithm>

namespace platform {

View::View(const QRectF& frame) : frame_(frame.topLeft(), frame.size().expandedTo(QSizeF(0, 0))) {
    applyFrameToWidget();
}

View::~View() = default;  // pending layout work dies with its owner

void View::setFrame(const QRectF& frame) {
    setFrameOrigin(frame.topLeft());
    setFrameSize(frame.size());
}

void View::setFrameOrigin(const QPointF& origin) {
    frame_.moveTopLeft(origin);
    applyFrameToWidget();
}

void View::setFrameSize(const QSizeF& size) {
    const QSizeF oldSize = frame_.size();
    frame_.setSize(size.expandedTo(QSizeF(0, 0)));
    applyFrameToWidget();
    if (frame_.size() != oldSize) resizeSubviews(oldSize);
}

void View::applyFrameToWidget() {
    const QRect rounded = frame_.toRect();
    if (geometry() != rounded) setGeometry(rounded);
}

void View::resizeSubviews(const QSizeF& oldSize) {
    for (View* subview : subviews()) {
        if (subview->autoresizingMask() == ViewNotSizable) continue;
        subview->setFrame(autoresizedFrame(subview->frame(), subview->autoresizingMask(), oldSize, frame_.size()));
    }
}

void View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize from outside (a layout or the window system): take the widget's size as the frame.
    if (event->size() != frame_.toRect().size()) setFrameSize(QSizeF(event->size()));
}

void View::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (event->pos() != frame_.toRect().topLeft()) frame_.moveTopLeft(QPointF(event->pos()));
}

bool View::isInSubtreeOf(const QWidget* widget) const {
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (w == widget) return true;
    return false;
}

void View::addSubview(View* view) {
    if (!view || isInSubtreeOf(view)) return;
    if (view->parentWidget() == this) {
        view->raise();
        return;
    }
    const bool hiddenOnPurpose = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
    view->setParent(this);
    view->applyFrameToWidget();
    view->raise();
    view->setVisible(!hiddenOnPurpose);
}

void View::removeFromSuperview() {
    if (parentWidget()) setParent(nullptr);
}

View* View::superview() const { return qobject_cast<View*>(parentWidget()); }

std::vector<View*> View::subviews() const {
    std::vector<View*> result;
    for (QObject* child : children())  // a widget's children are kept in stacking order
        if (auto* view = qobject_cast<View*>(child)) result.push_back(view);
    return result;
}

QWidget* View::enclosingWindow() const {
    QWidget* top = QWidget::window();
    return qobject_cast<View*>(top) ? nullptr : top;
}

bool View::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) {
        noticeWindowChangesInSubtree();
    } else if (event->type() == QEvent::Show) {
        // Shown after a widget above the views was moved into another window: notice it here,
        // from the top of the view tree so that parents hear of it before their children.
        topmostView()->noticeWindowChangesInSubtree();
    }
    return handled;
}

View* View::topmostView() {
    View* topmost = this;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* view = qobject_cast<View*>(w)) topmost = view;
    return topmost;
}

void View::noticeWindowChangesInSubtree() {
    std::vector<QPointer<View>> views{this};
    for (View* view : findChildren<View*>())  // depth first, parents before their children
        views.emplace_back(view);
    for (const QPointer<View>& view : views)
        if (view) view->noticeWindowChange();
}

void View::noticeWindowChange() {
    QWidget* window = enclosingWindow();
    if (window == knownWindow_.data()) return;
    knownWindow_ = window;
    viewDidMoveToWindow();
}

void View::setNeedsLayout(bool needs) {
    if (!needs) {
        pendingLayout_.cancel();
        return;
    }
    if (pendingLayout_.isPending()) return;
    pendingLayout_ = MainQueue::async(this, [this] { layout(); });
}

}  // namespace platform
