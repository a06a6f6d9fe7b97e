#pragma once
// How a camera's place is told from what the system reports: the USB device's sysfs "removable"
// attribute ("fixed" = wired inside the computer, "removable" = a port a user plugs into), else
// words in the device's description.
#include "platform/camera/Camera.h"

#include <string>

namespace platform {

// `removable` is the attribute's text, empty when there is none.
CameraKind cameraKind(const std::string& description, const std::string& removable);

// The "removable" attribute of the USB device behind a video device node ("/dev/video0"), read
// from /sys/class/video4linux/<node>/device and the devices above it; empty when none is found.
std::string removableAttribute(const std::string& deviceNode);

}  // namespace platform
