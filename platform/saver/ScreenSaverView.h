#pragma once
// The base class of screen savers and effects. The engine that shows a saver creates one per
// screen (or one with the preview flag for a small preview) and drives it: `startAnimation`,
// `animateOneFrame` at `animationTimeInterval`, `stopAnimation`. The view itself keeps no timer, so
// a saver that hosts another saver view forwards the ticks it receives and nothing else.
#include "platform/saver/View.h"

namespace platform {

class ScreenSaverView : public View {
    Q_OBJECT

public:
    static constexpr double kDefaultAnimationTimeInterval = 1.0 / 30.0;

    ScreenSaverView(const QRectF& frame, bool isPreview);
    ~ScreenSaverView() override;

    bool isPreview() const { return isPreview_; }

    virtual void startAnimation();
    virtual void stopAnimation();
    // One frame of animation; does nothing here.
    virtual void animateOneFrame();
    // Between `startAnimation` and `stopAnimation` of this class.
    virtual bool isAnimating() const { return animating_; }

    // Seconds between two `animateOneFrame` calls.
    double animationTimeInterval() const { return animationTimeInterval_; }
    void setAnimationTimeInterval(double seconds) { animationTimeInterval_ = seconds; }

    virtual bool hasConfigureSheet() const { return false; }
    // A top-level window with the saver's options; nullptr when there is none.
    virtual QWidget* configureSheet() { return nullptr; }

protected:
    // Fills the view with black.
    void paintEvent(QPaintEvent* event) override;

private:
    bool isPreview_;
    bool animating_ = false;
    double animationTimeInterval_ = kDefaultAnimationTimeInterval;
};

}  // namespace platform
