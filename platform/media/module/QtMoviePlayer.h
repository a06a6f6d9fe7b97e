#pragma once
// A MoviePlayer on Qt Multimedia: a QMediaPlayer with no audio output (muted), looping without end,
// its frames read through a plain QVideoSink (one with no graphics context, so the pipeline
// delivers frames in processor memory) and converted on the main thread by VideoFrameImage, never
// through a GL context. The player's first error is its failure; it is paused and stays silent.
// A movie still loading after kLoadingDeadline has failed as well: the media library can drop a
// demuxer's error (a damaged file's) that comes while it is still fitting the demuxer in, and then
// reports nothing at all, neither error nor status. That deadline waits through the services'
// scheduler (MediaServices.h), for work that dies with the player.
#include "platform/media/MediaServices.h"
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
    QtMoviePlayer(const std::string& path, FrameHandler onFrame, FailureHandler onFailure,
                  const Scheduler& scheduler);
    ~QtMoviePlayer() override;

    void play() override;
    void pause() override;
    qint64 position() const override;

    // A local movie loads in well under a second even on a loaded machine.
    static constexpr double kLoadingDeadline = 10;  // seconds

private:
    void takeFrame(const QVideoFrame& frame);
    void fail(const QString& reason);

    FrameHandler onFrame_;
    FailureHandler onFailure_;
    bool failed_ = false;
    std::unique_ptr<QVideoSink> sink_;
    // Destroyed first: it stops its decoding threads before the sink they write to goes.
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace platform
