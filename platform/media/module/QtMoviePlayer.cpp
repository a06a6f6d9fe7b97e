#include "platform/media/module/QtMoviePlayer.h"

#include "platform/media/module/VideoFrameImage.h"

#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

QtMoviePlayer::QtMoviePlayer(const std::string& path, FrameHandler onFrame, FailureHandler onFailure,
                             const Scheduler& scheduler)
    : onFrame_(std::move(onFrame)),
      onFailure_(std::move(onFailure)),
      sink_(std::make_unique<QVideoSink>()),
      player_(std::make_unique<QMediaPlayer>()) {
    player_->setVideoSink(sink_.get());
    player_->setLoops(QMediaPlayer::Infinite);
    // Frames and errors are taken on this object's (the main) thread; destroying it drops those not
    // yet taken.
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtMoviePlayer::takeFrame);
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& reason) { fail(reason); });
    // The backend may give up on a file by its status alone, without an error.
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail(player_->errorString().isEmpty() ? QStringLiteral("the file is not a movie that can be played")
                                                  : player_->errorString());
    });
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    scheduler(kLoadingDeadline, this, [this] {
        if (player_->mediaStatus() == QMediaPlayer::LoadingMedia)
            fail(QStringLiteral("it has not finished loading after %1 seconds").arg(kLoadingDeadline));
    });
}

QtMoviePlayer::~QtMoviePlayer() { player_->pause(); }

void QtMoviePlayer::play() {
    if (!failed_) player_->play();
}

void QtMoviePlayer::pause() { player_->pause(); }

qint64 QtMoviePlayer::position() const { return player_->position(); }

void QtMoviePlayer::takeFrame(const QVideoFrame& frame) {
    if (failed_ || !frame.isValid()) return;
    const QImage picture = VideoFrameImage::imageOf(frame);
    if (picture.isNull()) {
        fail(QStringLiteral("its frames (pixel format %1) cannot be converted to pictures").arg(frame.pixelFormat()));
        return;
    }
    onFrame_(picture);
}

void QtMoviePlayer::fail(const QString& reason) {
    if (failed_) return;
    failed_ = true;
    player_->pause();
    // Without its closing full stop, so that the words fit inside a sentence of the caller's.
    QString words = reason.trimmed();
    while (words.endsWith(QLatin1Char('.'))) words.chop(1);
    if (onFailure_) onFailure_(words.isEmpty() ? std::string("no reason given") : words.toStdString());
}

}  // namespace platform
