#pragma once
// A player of one local movie file, muted and looping, made paused. Each decoded frame reaches the
// frame handler on the main thread, as a QImage. When the movie cannot be played (a missing or
// damaged file, no decoder for it, frames it cannot convert, a load that has not ended within ten
// seconds of the layer's Clock) the failure handler hears it once, on the main thread, in the media
// library's own words where it has some, without a closing full stop; the player then stays paused
// and no frame follows. Neither handler may destroy the player. Main thread only; destroying the
// player stops it and neither handler hears from it afterwards.
#include <QImage>
#include <QtGlobal>

#include <functional>
#include <string>

namespace platform {

class MoviePlayer {
public:
    using FrameHandler = std::function<void(const QImage& frame)>;
    using FailureHandler = std::function<void(const std::string& reason)>;
    virtual ~MoviePlayer() = default;

    virtual void play() = 0;
    // Holds the current frame and position.
    virtual void pause() = 0;
    // Milliseconds into the movie.
    virtual qint64 position() const = 0;
};

}  // namespace platform
