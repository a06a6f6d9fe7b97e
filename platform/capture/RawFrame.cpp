#include "platform/capture/RawFrame.h"

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

void fillPadding(std::uint32_t* pixels, std::size_t count) {
    std::size_t i = 0;
    // Fixed blocks of eight, so that the compiler turns them into vector instructions.
    for (; i + 8 <= count; i += 8)
        for (std::size_t k = 0; k < 8; ++k) pixels[i + k] |= kOpaque;
    for (; i < count; ++i) pixels[i] |= kOpaque;
}

}  // namespace

RawFrame RawFrame::fromOpaque(QImage image) {
    RawFrame frame;
    if (image.isNull()) return frame;
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    frame.pixels_ = std::move(image);
    frame.opaque_ = true;
    return frame;
}

RawFrame RawFrame::wrap(uchar* bits, int width, int height, qsizetype bytesPerLine, QImageCleanupFunction release,
                        void* cookie) {
    RawFrame frame;
    if (bits && width > 0 && height > 0 && bytesPerLine >= qsizetype(width) * 4)
        frame.pixels_ = QImage(bits, width, height, bytesPerLine, QImage::Format_RGB32, release, cookie);
    if (frame.pixels_.isNull() && release) release(cookie);
    return frame;
}

QImage RawFrame::opaqueImage() const {
    if (isNull() || opaque_) return pixels_;
    // Written through the shared memory on purpose: bits() would detach and copy the whole frame.
    auto* first = const_cast<uchar*>(pixels_.constBits());
    const auto width = static_cast<std::size_t>(pixels_.width());
    if (pixels_.bytesPerLine() == qsizetype(width) * 4) {
        fillPadding(reinterpret_cast<std::uint32_t*>(first), width * static_cast<std::size_t>(pixels_.height()));
    } else {
        for (int y = 0; y < pixels_.height(); ++y)
            fillPadding(reinterpret_cast<std::uint32_t*>(first + std::ptrdiff_t(y) * pixels_.bytesPerLine()), width);
    }
    return pixels_;
}

}  // namespace platform
