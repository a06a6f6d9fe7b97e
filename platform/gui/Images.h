#pragma once
// Pictures from files that other programs may write: read with a size cap, regular files only, and
// refused before decoding when the header promises more pixels than is sane. Every refusal gives a
// null image, so a bad file degrades to no picture.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::Images {

constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr int kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 100'000'000;

// The first picture of the file, with its stored orientation applied.
QImage decode(const std::string& path);

// The same for a file's bytes that the caller has already read (at most kMaxFileBytes of them):
// the same checks, the same picture.
QImage decodeBytes(const std::string& bytes);

// The first picture of the file, orientation applied, scaled down (never up) so that its longer
// side is at most `maxPixelSize`, aspect kept, at least 1 pixel each way. Scaled while decoding
// where the format allows it.
QImage thumbnail(const std::string& path, int maxPixelSize);

// `picture` drawn to fill a zero-filled `size` bitmap: sRGB, 8 bits per component in the order
// red, green, blue, alpha, premultiplied, 4 * width bytes per row, smooth (bilinear) scaling.
// Only the bitmap is colour-converted, never the full picture, so a small bitmap (the blank test's
// 48 x 30) stays cheap for any picture. Null for an empty size.
QImage rgbaBitmap(const QImage& picture, QSize size);

}  // namespace platform::Images
