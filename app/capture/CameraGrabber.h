#pragma once
// One grab of one camera picture: builds a capture session on the chosen camera, drops the frames
// of the first 1.2 s while the camera settles, writes the first later frame that carries a picture
// as the camera picture, and gives up after 10 s without one. The completion runs once, on the
// main thread, with nothing on success or a sentence for the user.
//
// The grabber is shared: the session stop it queues holds it until that stop has run, and a frame
// arriving after the grab has ended is ignored.
#include "app/capture/CameraServices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CameraGrabber : public std::enable_shared_from_this<CameraGrabber> {
public:
    static constexpr double kWarmUpSeconds = 1.2;
    static constexpr double kTimeoutSeconds = 10.0;

    using Completion = std::function<void(std::optional<std::string> message)>;

    explicit CameraGrabber(std::shared_ptr<platform::Camera> camera);
    ~CameraGrabber();
    CameraGrabber(const CameraGrabber&) = delete;
    CameraGrabber& operator=(const CameraGrabber&) = delete;

    // Builds the session and starts it. Main thread; a stored completion is replaced unread.
    void capture(Completion completion);

private:
    void handleFrame(const platform::CameraFrame& frame);  // on the session's queue
    std::optional<std::string> keep(const platform::CameraFrame& frame) const;
    void finish(std::optional<std::string> message);        // main thread

    std::shared_ptr<platform::Camera> camera_;
    std::unique_ptr<platform::CameraSession> session_;
    std::atomic<bool> finished_{false};
    double started_ = 0;  // written before the session starts, read on its queue
    Completion completion_;
};
