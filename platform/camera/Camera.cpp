#include "platform/camera/Camera.h"

#include "platform/camera/CameraKind.h"
#include "platform/media/MediaModule.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

enum class Openable { yes, noRights, other };

// Whether the device node can be opened for capture. A device whose name is not a path is taken
// as openable: nothing here can say otherwise.
Openable tryOpen(const std::string& node) {
    if (node.empty() || node.front() != '/') return Openable::yes;
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return Openable::yes;
    }
    if (errno == EACCES || errno == EPERM) return Openable::noRights;
    return errno == EBUSY ? Openable::yes : Openable::other;
}

CameraDevice describe(const VideoInput& input) {
    return {input.id, input.description, cameraKind(input.description, removableAttribute(input.id))};
}

// The system's video inputs; none without the media module.
std::vector<VideoInput> videoInputs() {
    MediaServices* media = MediaModule::services();
    return media ? media->videoInputs() : std::vector<VideoInput>{};
}

}  // namespace

Camera::~Camera() = default;

CameraAuthorization Camera::status() const {
    bool anyRefused = false;
    for (const VideoInput& input : videoInputs()) {
        switch (tryOpen(input.id)) {
        case Openable::yes:
            return CameraAuthorization::authorized;
        case Openable::noRights:
            anyRefused = true;
            break;
        case Openable::other:
            break;
        }
    }
    return anyRefused ? CameraAuthorization::denied : CameraAuthorization::authorized;
}

void Camera::requestAccess(std::function<void(bool granted)> answer) {
    answer(status() == CameraAuthorization::authorized);
}

std::vector<CameraDevice> Camera::devices() const {
    std::vector<CameraDevice> devices;
    for (const VideoInput& input : videoInputs()) devices.push_back(describe(input));
    return devices;
}

std::optional<CameraDevice> Camera::defaultDevice() const {
    MediaServices* media = MediaModule::services();
    const auto input = media ? media->defaultVideoInput() : std::nullopt;
    if (!input) return std::nullopt;
    return describe(*input);
}

CameraSessionResult Camera::makeSession(const CameraDevice& device) {
    MediaServices* media = MediaModule::services();
    if (!media || tryOpen(device.id) != Openable::yes) return CameraSessionFailure::input;
    auto session = media->makeCameraSession(device.id);
    if (!session) return CameraSessionFailure::input;
    return session;
}

}  // namespace platform
