#include "platform/saver/SceneView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

SceneView::SceneView(const QRectF& frame) : View(frame) {}

SceneView::~SceneView() = default;

void SceneView::setPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    applyTicking();
}

void SceneView::setRendersContinuously(bool continuously) {
    if (rendersContinuously_ == continuously) return;
    rendersContinuously_ = continuously;
    applyTicking();
}

void SceneView::setPreferredFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = std::max(1, framesPerSecond);
    applyTicking();
}

void SceneView::applyTicking() {
    ticker_.stop();
    if (playing_ || rendersContinuously_) ticker_.start(1.0 / framesPerSecond_, this, [this] { tick(); });
}

void SceneView::tick() {
    if (playing_) sceneTime_ += 1.0 / framesPerSecond_;
    update();
}

void SceneView::renderScene(QPainter& painter, double) { painter.fillRect(rect(), Qt::black); }

void SceneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderScene(painter, sceneTime_);
    ++framesDrawn_;
}

}  // namespace platform
