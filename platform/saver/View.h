#pragma once
// The base of every view in the saver, its overlays and its plug-ins: a widget with a frame in
// points, an autoresizing mask, an ordered list of subviews, a hook for moving into or out of a
// window and layout requests that run on the next main-queue turn.
//
// Views are flipped: the frame's origin is the top left corner in the superview, y grows downwards.
// A view is "in a window" when the top-level widget above it is not itself a View: a tree of views
// on its own (or a top-level View) has no window, as a view tree does before it is placed in one.
#include "platform/core/Clock.h"
#include "platform/saver/Autoresizing.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <vector>

namespace platform {

class View : public QWidget {
    Q_OBJECT

public:
    explicit View(const QRectF& frame = QRectF());
    ~View() override;

    // Position and size in the superview, in points.
    QRectF frame() const { return frame_; }
    // The view's own area: origin 0,0 and the frame's size.
    QRectF bounds() const { return {QPointF(0, 0), frame_.size()}; }
    void setFrame(const QRectF& frame);
    void setFrameOrigin(const QPointF& origin);
    // Every size change goes through here, also those that autoresizing or an outside resize of
    // the widget makes. Subviews then follow their autoresizing masks.
    virtual void setFrameSize(const QSizeF& size);

    // An opaque view paints every pixel of its bounds itself, so whatever lies under it there (its
    // superview, the views below it) is not painted. Views are not opaque until set.
    bool isOpaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    void setOpaque(bool opaque) { setAttribute(Qt::WA_OpaquePaintEvent, opaque); }

    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }

    // Adds `view` above all existing subviews, taking it out of its previous superview first. The
    // view is shown unless it was hidden on purpose. Adding an ancestor of this view does nothing.
    void addSubview(View* view);
    // Takes the view out of its superview (or window); the caller owns it afterwards.
    void removeFromSuperview();
    // The superview when the parent widget is a View.
    View* superview() const;
    // The direct subviews, bottom to top.
    std::vector<View*> subviews() const;

    // The window that holds this view; nullptr when there is none (see above).
    QWidget* enclosingWindow() const;
    // Runs on this view and on every view below it, parents before children, each time the window
    // that holds them changes (added to or taken out of a window, directly or with an ancestor).
    virtual void viewDidMoveToWindow() {}

    // true: `layout()` runs once on the next main-queue turn, however often this is asked before.
    // false: drops a pending request.
    void setNeedsLayout(bool needs);
    bool needsLayout() const { return pendingLayout_.isPending(); }
    virtual void layout() {}

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void applyFrameToWidget();
    void resizeSubviews(const QSizeF& oldSize);
    void noticeWindowChangesInSubtree();
    void noticeWindowChange();
    View* topmostView();
    bool isInSubtreeOf(const QWidget* widget) const;

    QRectF frame_;
    unsigned autoresizingMask_ = ViewNotSizable;
    QPointer<QWidget> knownWindow_;
    WorkHandle pendingLayout_;
};

}  // namespace platform
