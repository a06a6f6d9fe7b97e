#pragma once
// The system's video cameras: whether the app may use them, which there are, and one-shot capture
// sessions that deliver frames on a serial queue of their own.
//
// This system keeps no camera permission: access is granted when a video device can be opened and
// denied when devices are present but none can be opened for lack of rights. Not determined and
// restricted occur only in test doubles. The members are virtual so that tests can stand in a double.
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class CameraAuthorization { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

// What the system tells of a camera's place: built into the computer, plugged in, or unknown.
enum class CameraKind { builtIn, external, other };

struct CameraDevice {
    std::string id;           // the system's name for the device (its device node here)
    std::string description;  // the name the system shows
    CameraKind kind = CameraKind::other;
    bool operator==(const CameraDevice&) const = default;
};

// One frame as the camera delivered it.
class CameraFrame {
public:
    virtual ~CameraFrame();
    // Whether the frame carries a picture at all.
    virtual bool hasImage() const = 0;
    // The picture at the size and orientation the camera delivered it, as QImage::Format_RGB32;
    // a null image when it cannot be converted. Only called for the one frame that is kept.
    virtual QImage image() const = 0;
};

// Work run one piece at a time, in order, on one thread of its own.
class CameraQueue {
public:
    virtual ~CameraQueue();
    virtual void async(std::function<void()> work) = 0;
};

// The capture graph of one grab. start(), stop() and every frame run on queue(). While a frame
// is being handled, later frames are dropped except the newest.
class CameraSession {
public:
    using FrameHandler = std::function<void(const CameraFrame&)>;
    virtual ~CameraSession();
    virtual CameraQueue& queue() = 0;
    // On queue(): starts the camera; frames then reach `onFrame` on queue().
    virtual void start(FrameHandler onFrame) = 0;
    // On queue(): stops the camera when it runs.
    virtual void stop() = 0;
};

// Why a session could not be built: the device could not be opened, or its output not read.
enum class CameraSessionFailure { input, output };
using CameraSessionResult = std::variant<std::unique_ptr<CameraSession>, CameraSessionFailure>;

class Camera {
public:
    virtual ~Camera();

    virtual CameraAuthorization status() const;
    // Asks for access; `answer` may run on any thread. Here it answers whether status() is
    // authorized.
    virtual void requestAccess(std::function<void(bool granted)> answer);
    // The video capture devices in the order the system lists them.
    virtual std::vector<CameraDevice> devices() const;
    // The system's default video device, if any.
    virtual std::optional<CameraDevice> defaultDevice() const;
    // A session on the device, not yet started. Main thread.
    virtual CameraSessionResult makeSession(const CameraDevice& device);
};

}  // namespace platform
