#include "platform/media/module/QtMoviePlayer.h"

#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

QtMoviePlayer::QtMoviePlayer(const std::string& path, FrameHandler onFrame)
    : onFrame_(std::move(onFrame)), sink_(std::make_unique<QVideoSink>()), player_(std::make_unique<QMediaPlayer>()) {
    player_->setVideoSink(sink_.get());
    player_->setLoops(QMediaPlayer::Infinite);
    // Frames are taken on this object's (the main) thread; destroying it drops those not yet taken.
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtMoviePlayer::takeFrame);
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
}

QtMoviePlayer::~QtMoviePlayer() { player_->pause(); }

void QtMoviePlayer::play() { player_->play(); }

void QtMoviePlayer::pause() { player_->pause(); }

qint64 QtMoviePlayer::position() const { return player_->position(); }

void QtMoviePlayer::takeFrame(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    onFrame_(frame.toImage());
}

}  // namespace platform
