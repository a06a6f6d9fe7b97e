#pragma once
// A MoviePlayer on Qt Multimedia: a QMediaPlayer with no audio output (muted), looping without end,
// its frames read through a QVideoSink and converted on the main thread.
#include "platform/media/MoviePlayer.h"

#include <QObject>

#include <memory>
#include <string>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace platform {

class QtMoviePlayer : public QObject, public MoviePlayer {
public:
    QtMoviePlayer(const std::string& path, FrameHandler onFrame);
    ~QtMoviePlayer() override;

    void play() override;
    void pause() override;
    qint64 position() const override;

private:
    void takeFrame(const QVideoFrame& frame);

    FrameHandler onFrame_;
    std::unique_ptr<QVideoSink> sink_;
    // Destroyed first: it stops its decoding threads before the sink they write to goes.
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace platform
