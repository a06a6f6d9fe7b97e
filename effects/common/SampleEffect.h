#pragma once
// The base of the sample effects: counts the frames the host forwards and repaints, leaving the
// view's background transparent so that the desktop backdrop below shows through. A subclass
// draws one frame as a pure function of its size and the frame number.
#include "platform/saver/ScreenSaverView.h"

#include <QPainter>

class SampleEffect : public platform::ScreenSaverView {
public:
    SampleEffect(const QRectF& frame, bool isPreview);

    void startAnimation() override;
    void animateOneFrame() override;

protected:
    virtual void draw(QPainter& painter, const QSizeF& size, long frame) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    long frame_ = 0;
};
