#pragma once
// What the media module (NorvaMedia.so, see MediaModule.h) offers: the system's video inputs, capture
// sessions on them and movie players. No media library type crosses this interface.
#include "platform/camera/Camera.h"
#include "platform/media/MoviePlayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace platform {

// A video capture device as the media library lists it.
struct VideoInput {
    std::string id;           // its device node here
    std::string description;  // the name the system shows
};

class MediaServices {
public:
    // The video capture devices in the order the system lists them.
    virtual std::vector<VideoInput> videoInputs() const = 0;
    // The system's default video device, if any.
    virtual std::optional<VideoInput> defaultVideoInput() const = 0;
    // A capture session, not yet started, on the input whose id is `inputId`; nullptr when no input
    // has it. Main thread.
    virtual std::unique_ptr<CameraSession> makeCameraSession(const std::string& inputId) = 0;
    // A player of the local file `path`, paused; `onFrame` receives its frames and `onFailure` why it
    // cannot play (MoviePlayer.h). Main thread.
    virtual std::unique_ptr<MoviePlayer> makeMoviePlayer(const std::string& path, MoviePlayer::FrameHandler onFrame,
                                                         MoviePlayer::FailureHandler onFailure) = 0;

protected:
    ~MediaServices() = default;  // the module owns its services for the life of the process
};

// How the module waits: runs `work` on the main thread once `seconds` have passed, unless `context`
// is destroyed before then. The module links no platform library, so its loader hands it the
// layer's MainQueue this way, and a test's FakeClock drives the module's waits as well.
using Scheduler = std::function<void(double seconds, const QObject* context, std::function<void()> work)>;

// The module's one exported entry point, by this name: returns its services, never null. They keep
// the `scheduler` of the first call, which must not be empty: the module never waits without one.
inline constexpr const char* kMediaServicesEntryPoint = "norva_media_services";
using MediaServicesEntryPoint = MediaServices* (*)(Scheduler scheduler);

}  // namespace platform
