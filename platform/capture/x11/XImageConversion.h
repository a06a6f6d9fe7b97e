#pragma once
// Turns X images of the root window into frames. On the usual true-colour visual (32 bits per
// pixel, 8 bits per channel in host order) the X pixels already are a raw frame (RGB32 words with
// the padding byte X leaves undefined) and are shared without a copy. Other visuals are converted
// into a new Format_RGB32 image.
#include "platform/capture/RawFrame.h"

#include <QImage>

struct _XImage;

namespace platform::x11 {

bool hasRgb32Layout(const _XImage& image);

// A frame over the X image's own pixels (RGB32 layout only), padding as X left it;
// `release(cookie)` runs when the last copy of the frame is gone, or at once when the frame is null.
RawFrame wrapRaw(_XImage& image, QImageCleanupFunction release, void* cookie);

// A new Format_RGB32 image with the pixels of any visual; null when it cannot be allocated.
QImage copyToRgb32(const _XImage& image);

}  // namespace platform::x11
