#include "platform/capture/JpegWriter.h"

#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace platform::JpegWriter {

namespace {

using Handle = std::unique_ptr<void, decltype(&tjDestroy)>;

// 32-bit QImage formats hold 0xAARRGGBB words, so their byte order follows the host's.
constexpr int kRgb32PixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

struct Source {
    QImage image;
    int pixelFormat;
    int subsampling;
};

Source sourceFor(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return {image, kRgb32PixelFormat, TJSAMP_420};
    case QImage::Format_RGB888:
        return {image, TJPF_RGB, TJSAMP_420};
    case QImage::Format_Grayscale8:
        return {image, TJPF_GRAY, TJSAMP_GRAY};
    default:
        return {image.convertToFormat(QImage::Format_RGB32), kRgb32PixelFormat, TJSAMP_420};
    }
}

int encoderQuality(double quality) {
    if (!std::isfinite(quality)) quality = 0;
    return std::clamp(static_cast<int>(std::lround(quality * 100.0)), 1, 100);
}

std::optional<std::string> compress(const uchar* bits, int width, qsizetype bytesPerLine, int height, int pixelFormat,
                                    int subsampling, double quality) {
    Handle encoder(tjInitCompress(), tjDestroy);
    if (!encoder) return std::nullopt;
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int status = tjCompress2(encoder.get(), bits, width, static_cast<int>(bytesPerLine), height, pixelFormat,
                                   &jpeg, &jpegSize, subsampling, encoderQuality(quality), TJFLAG_FASTDCT);
    std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, tjFree);
    if (status != 0 || !jpeg) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(jpeg), jpegSize);
}

}  // namespace

std::optional<std::string> encode(const QImage& image, double quality) {
    if (image.isNull()) return std::nullopt;
    const Source source = sourceFor(image);
    if (source.image.isNull()) return std::nullopt;
    return compress(source.image.constBits(), source.image.width(), source.image.bytesPerLine(),
                    source.image.height(), source.pixelFormat, source.subsampling, quality);
}

std::optional<std::string> encode(const RawFrame& frame, double quality) {
    if (frame.isNull()) return std::nullopt;
    // The X variant of the pixel format skips the padding byte, whatever it holds.
    return compress(frame.constBits(), frame.width(), frame.bytesPerLine(), frame.height(), kRgb32PixelFormat,
                    TJSAMP_420, quality);
}

QImage decode(std::string_view bytes) {
    if (bytes.empty()) return {};
    Handle decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) return {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), data, bytes.size(), &width, &height, &subsampling, &colorspace) != 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    if (tjDecompress2(decoder.get(), data, bytes.size(), image.bits(), width, static_cast<int>(image.bytesPerLine()),
                      height, kRgb32PixelFormat, TJFLAG_FASTDCT) != 0)
        return {};
    return image;  // the decoder sets the padding byte to 0xff

}

}  // namespace platform::JpegWriter
