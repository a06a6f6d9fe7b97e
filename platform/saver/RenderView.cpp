#include "platform/saver/RenderView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

RenderView::RenderView(const QRectF& frame) : View(frame) { applyTicking(); }

RenderView::~RenderView() = default;

void RenderView::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    applyTicking();
}

void RenderView::setPreferredFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = std::max(1, framesPerSecond);
    applyTicking();
}

void RenderView::applyTicking() {
    ticker_.stop();
    if (!paused_) ticker_.start(1.0 / framesPerSecond_, this, [this] { update(); });
}

void RenderView::draw(QPainter& painter) { painter.fillRect(rect(), Qt::black); }

void RenderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter);
    ++framesDrawn_;
}

}  // namespace platform
