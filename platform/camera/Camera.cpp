#include "platform/camera/Camera.h"

#include "platform/camera/CameraKind.h"
#include "platform/camera/QtCameraSession.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

enum class Openable { yes, noRights, other };

// Whether the device node can be opened for capture. A device whose name is not a path is taken
// as openable: nothing here can say otherwise.
Openable tryOpen(const QCameraDevice& device) {
    const QByteArray node = device.id();
    if (!node.startsWith('/')) return Openable::yes;
    const int fd = ::open(node.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return Openable::yes;
    }
    if (errno == EACCES || errno == EPERM) return Openable::noRights;
    return errno == EBUSY ? Openable::yes : Openable::other;
}

CameraDevice describe(const QCameraDevice& device) {
    const std::string id = device.id().toStdString();
    const std::string description = device.description().toStdString();
    return {id, description, cameraKind(description, removableAttribute(id))};
}

std::optional<QCameraDevice> findInput(const std::string& id) {
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.id().toStdString() == id) return device;
    }
    return std::nullopt;
}

}  // namespace

CameraFrame::~CameraFrame() = default;
CameraQueue::~CameraQueue() = default;
CameraSession::~CameraSession() = default;
Camera::~Camera() = default;

CameraAuthorization Camera::status() const {
    bool anyRefused = false;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        switch (tryOpen(device)) {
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
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) devices.push_back(describe(device));
    return devices;
}

std::optional<CameraDevice> Camera::defaultDevice() const {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return std::nullopt;
    return describe(device);
}

CameraSessionResult Camera::makeSession(const CameraDevice& device) {
    const auto input = findInput(device.id);
    if (!input || tryOpen(*input) != Openable::yes) return CameraSessionFailure::input;
    return std::make_unique<QtCameraSession>(*input);
}

}  // namespace platform
