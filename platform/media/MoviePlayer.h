#pragma once
// A player of one local movie file, muted and looping, made paused. Each decoded frame reaches the
// frame handler on the main thread, as a QImage. Main thread only; destroying the player stops it
// and no frame reaches the handler afterwards.
#include <QImage>
#include <QtGlobal>

#include <functional>

namespace platform {

class MoviePlayer {
public:
    using FrameHandler = std::function<void(const QImage& frame)>;
    virtual ~MoviePlayer() = default;

    virtual void play() = 0;
    // Holds the current frame and position.
    virtual void pause() = 0;
    // Milliseconds into the movie.
    virtual qint64 position() const = 0;
};

}  // namespace platform
