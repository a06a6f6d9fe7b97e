#pragma once
// JPEG encoding of captured frames on libturbojpeg (4:2:0 chroma, fast DCT), and decoding for checks.
#include "platform/capture/RawFrame.h"

#include <QImage>

#include <optional>
#include <string>
#include <string_view>

namespace platform::JpegWriter {

// The JPEG bytes of an image. `quality` runs from 0 to 1 and maps to the encoder's 1..100
// (0.9 gives 90). Images other than 32-bit RGB, RGB888 or 8-bit grey are converted first.
// Nothing for a null image or when the encoder fails.
std::optional<std::string> encode(const QImage& image, double quality);
// The same for a captured frame, read as it is (its padding byte is never looked at).
std::optional<std::string> encode(const RawFrame& frame, double quality);

// The first image of JPEG bytes as Format_RGB32; a null image when they do not decode.
QImage decode(std::string_view bytes);

}  // namespace platform::JpegWriter
