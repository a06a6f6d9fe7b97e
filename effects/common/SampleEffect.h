#pragma once
// The base of the sample effects: counts the frames the host forwards and repaints, leaving the
// view's background transparent so that the desktop backdrop below shows through. A subclass
// draws one frame as a pure function of its size and the frame number, and tells where the parts
// of a frame lie; a new frame repaints only the parts that moved (old and new place), in runs of
// grid rows that cover them, so a frame in which nothing moved repaints nothing.
#include "effects/common/Footprint.h"

#include "platform/saver/ScreenSaverView.h"

#include <QPainter>

#include <vector>

class SampleEffect : public platform::ScreenSaverView {
public:
    SampleEffect(const QRectF& frame, bool isPreview);

    void startAnimation() override;
    void animateOneFrame() override;

    // The frames counted since the start.
    long frame() const { return frame_; }
    // The pixels that may differ between `frame` and the next one (see Footprint.h), as runs of
    // grid rows inside the view, or as their bounding box where they fill most of it.
    QRegion changedArea(long frame) const;

protected:
    virtual void draw(QPainter& painter, const QSizeF& size, long frame) const = 0;
    // The footprints of the parts that draw(painter, size, frame) draws, in the same order on
    // every frame; a part not drawn on a frame has an empty footprint there.
    virtual std::vector<Footprint> footprints(const QSizeF& size, long frame) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    long frame_ = 0;
};
