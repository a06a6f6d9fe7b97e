#include "app/preview/ClipView.h"

#include "app/preview/ClipPlayback.h"
#include "app/preview/MotionSetting.h"
#include "app/preview/SaverPreview.h"
#include "platform/gui/LayerPainter.h"
#include "platform/gui/WindowVisibility.h"

#include <QEvent>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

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
    if (player_) player_->pause();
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
    if (current_ && canPlayClips_) {
        // No audio output: the clip plays muted.
        player_ = new QMediaPlayer(this);
        sink_ = new QVideoSink(this);
        player_->setVideoSink(sink_);
        player_->setLoops(QMediaPlayer::Infinite);
        connect(sink_, &QVideoSink::videoFrameChanged, this, &ClipView::takeFrame);
        player_->setSource(QUrl::fromLocalFile(QString::fromStdString(*current_)));
    }
    applyPlayback();
}

qint64 ClipView::position() const { return player_ ? player_->position() : 0; }

void ClipView::dropPlayer() {
    if (player_) {
        player_->pause();
        player_->deleteLater();
        sink_->deleteLater();
    }
    player_ = nullptr;
    sink_ = nullptr;
    playing_ = false;
    clipShown_ = false;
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
    if (!player_) {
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

void ClipView::takeFrame(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    frame_ = frame.toImage();
    ++framesReceived_;
    if (playing_) clipShown_ = true;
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
