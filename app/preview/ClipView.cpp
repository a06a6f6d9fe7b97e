#include "app/preview/ClipView.h"

#include "app/foundation/HelperLog.h"
#include "app/preview/ClipPlayback.h"
#include "app/preview/MotionSetting.h"
#include "app/preview/SaverPreview.h"
#include "platform/gui/LayerPainter.h"
#include "platform/gui/WindowVisibility.h"
#include "platform/media/MediaModule.h"

#include <QEvent>
#include <QPainter>

namespace {

void drawFilling(QPainter& painter, const QImage& picture, const QRect& bounds) {
    if (picture.isNull()) return;
    painter.drawImage(platform::contentsRect(picture.size(), 1.0, bounds, platform::ContentsGravity::ResizeAspectFill),
                      picture);
}

}  // namespace

ClipView::ClipView(QWidget* parent) : ClipView(ClipPlayback::available(), parent) {}

ClipView::ClipView(bool canPlayClips, QWidget* parent) : QWidget(parent), canPlayClips_(canPlayClips) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    followWindow();
}

ClipView::~ClipView() {
    for (const auto& connection : observers_) disconnect(connection);
}

void ClipView::set(std::optional<std::string> clip, std::optional<QImage> poster) {
    poster_ = poster.value_or(QImage());
    QWidget::update();
    if (clip == current_) {
        applyPlayback();
        return;
    }
    current_ = std::move(clip);
    dropPlayer();
    platform::MediaServices* media = current_ && canPlayClips_ ? platform::MediaModule::services() : nullptr;
    if (media) {
        player_ = media->makeMoviePlayer(
            *current_, [this](const QImage& frame) { takeFrame(frame); },
            [this, path = *current_](const std::string& reason) { playbackFailed(path, reason); });
    }
    applyPlayback();
}

qint64 ClipView::position() const { return player_ ? player_->position() : 0; }

void ClipView::dropPlayer() {
    player_.reset();
    playing_ = false;
    clipShown_ = false;
    failed_ = false;
    frame_ = QImage();
    framesReceived_ = 0;
    QWidget::update();
}

bool ClipView::canPlayNow() const {
    const auto* visibility = observedWindow_ ? platform::WindowVisibility::of(observedWindow_) : nullptr;
    return visibility && visibility->isSeen() && !MotionSetting::shared().isReduced() &&
           !SaverPreview::shared().isRunning();
}

void ClipView::applyPlayback() {
    if (!player_ || failed_) {
        playing_ = false;
        clipShown_ = false;
        return;
    }
    if (canPlayNow()) {
        clipShown_ = true;
        playing_ = true;
        player_->play();
    } else {
        // Held: the paused frame stays once the clip has moved on; before that the poster shows.
        clipShown_ = player_->position() != 0 && !frame_.isNull();
        playing_ = false;
        player_->pause();
    }
    QWidget::update();
}

void ClipView::takeFrame(const QImage& frame) {
    if (frame.isNull() || failed_) return;
    frame_ = frame;
    ++framesReceived_;
    if (playing_) clipShown_ = true;
    QWidget::update();
}

void ClipView::playbackFailed(const std::string& path, const std::string& reason) {
    helperLog().error("The preview clip %{public}s cannot be played: %{public}s; its poster shows instead", path,
                      reason);
    failed_ = true;
    playing_ = false;
    clipShown_ = false;
    frame_ = QImage();
    QWidget::update();
}

void ClipView::followWindow() {
    QWidget* top = window();
    if (top == observedWindow_ && !observers_.empty()) return;
    for (const auto& connection : observers_) disconnect(connection);
    observers_.clear();
    observedWindow_ = top;
    if (auto* visibility = platform::WindowVisibility::of(top)) {
        const auto refresh = [this] { applyPlayback(); };
        observers_.push_back(connect(visibility, &platform::WindowVisibility::occlusionChanged, this, refresh));
        observers_.push_back(connect(visibility, &platform::WindowVisibility::miniaturized, this, refresh));
        observers_.push_back(connect(visibility, &platform::WindowVisibility::deminiaturized, this, refresh));
    }
    observers_.push_back(connect(&MotionSetting::shared(), &MotionSetting::changed, this, [this] { applyPlayback(); }));
    observers_.push_back(
        connect(&SaverPreview::shared(), &SaverPreview::runningChanged, this, [this] { applyPlayback(); }));
    applyPlayback();
}

bool ClipView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::Hide:
        followWindow();
        break;
    default:
        break;
    }
    return handled;
}

void ClipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    drawFilling(painter, poster_, rect());
    if (showsClip()) drawFilling(painter, frame_, rect());
}
