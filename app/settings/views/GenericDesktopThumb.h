#pragma once
// A thumbnail of the generic desktop picture the installed saver carries.
#include <QImage>
#include <QSize>

#include <optional>

struct GenericThumb {
    QImage image;  // at most 640 pixels on the longer side
    QSize points;  // half the pixel size, each half rounded down
};

// The thumbnail of "Contents/Resources/generic-desktop.jpg" of the installed saver, decoded
// straight to its reduced size; nothing when no saver is installed or the picture cannot be read.
std::optional<GenericThumb> genericDesktopThumb();
