#pragma once
// Writing the camera picture "Environment/camera.jpg" of the shared folder: JPEG at quality 0.9,
// the folder made where missing (mode 0755), the file written whole through a fresh temporary file
// and renamed into place, so the effect never reads a part. A link found at the folder or at the
// file is refused and never followed.
#include "platform/core/Result.h"

#include <QImage>

namespace CameraPictureFile {

inline constexpr double kJpegQuality = 0.9;

// Encodes and writes the picture; the failure names the path and the reason.
platform::Status write(const QImage& picture);

// Removes the picture; a link at its name is removed itself, never what it points to.
platform::Status remove();

}  // namespace CameraPictureFile
