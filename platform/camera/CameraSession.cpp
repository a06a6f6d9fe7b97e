// The out-of-line destructors of the capture interfaces (Camera.h): the media module's sessions
// build on them without the rest of the camera code.
#include "platform/camera/Camera.h"

namespace platform {

CameraFrame::~CameraFrame() = default;
CameraQueue::~CameraQueue() = default;
CameraSession::~CameraSession() = default;

}  // namespace platform
