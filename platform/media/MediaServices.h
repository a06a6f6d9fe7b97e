#pragma once
// What the media module (NorvaMedia.so, see MediaModule.h) offers: the system's video inputs, capture
// sessions on them and movie players. No media library type crosses this interface.
#include "platform/camera/Camera.h"
#include "platform/media/MoviePlayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The module's one exported entry point, by this name: returns its services, never null.
inline constexpr const char* kMediaServicesEntryPoint = "norva_media_services";
using MediaServicesEntryPoint = MediaServices* (*)();

}  // namespace platform
