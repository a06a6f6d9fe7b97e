#include "platform/capture/x11/XImageConversion.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

namespace platform::x11 {

namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

// One colour channel of a pixel, widened or narrowed to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = (1ul << bits) - 1;
    return static_cast<std::uint32_t>((value * 255 + maximum / 2) / maximum);
}

}  // namespace

bool hasRgb32Layout(const _XImage& image) {
    const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.format == ZPixmap && image.bits_per_pixel == 32 && image.byte_order == hostOrder &&
           image.red_mask == 0xff0000 && image.green_mask == 0xff00 && image.blue_mask == 0xff &&
           image.bytes_per_line >= image.width * 4;
}

RawFrame wrapRaw(_XImage& image, QImageCleanupFunction release, void* cookie) {
    return RawFrame::wrap(reinterpret_cast<uchar*>(image.data), image.width, image.height, image.bytes_per_line,
                          release, cookie);
}

QImage copyToRgb32(const _XImage& image) {
    QImage out(image.width, image.height, QImage::Format_RGB32);
    if (out.isNull()) return out;
    auto& readable = const_cast<XImage&>(image);  // XGetPixel takes a non-const image
    for (int y = 0; y < image.height; ++y) {
        auto* target = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(&readable, x, y);
            target[x] = kOpaque | channel(pixel, image.red_mask) << 16 | channel(pixel, image.green_mask) << 8 |
                        channel(pixel, image.blue_mask);
        }
    }
    return out;
}

}  // namespace platform::x11
