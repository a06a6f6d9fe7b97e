#include "platform/gui/Images.h"

#include "platform/core/Files.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <optional>

namespace platform::Images {

namespace {

// What a decode is allowed per pixel of the images it allocates (32-bit pixels).
constexpr std::int64_t kBytesPerPixel = 4;

// The largest image a decode of a `stored`-pixel picture at `target` allocates: JPEG decodes at the
// smallest of 1/8, 1/4, 1/2 or the whole picture that still covers the target, then scales to it;
// other formats allocate no more than that.
QSize largestAllocation(QSize stored, QSize target) {
    if (!target.isValid() || target == stored) return stored;
    for (int step : {8, 4, 2}) {
        const QSize reduced((stored.width() + step - 1) / step, (stored.height() + step - 1) / step);
        if (reduced.width() >= target.width() && reduced.height() >= target.height())
            return reduced.expandedTo(target);
    }
    return stored;
}

// Qt refuses on its own any image above its process-wide allocation limit. Raise that limit, never
// lower it, when this image needs more; a limit of 0 means none.
void allowAllocationOf(QSize size) {
    static std::mutex mutex;
    const std::int64_t bytes = std::int64_t(size.width()) * size.height() * kBytesPerPixel;
    const int megabytes = int((bytes + (1 << 20) - 1) >> 20);
    std::lock_guard lock(mutex);
    const int limit = QImageReader::allocationLimit();
    if (limit != 0 && megabytes > limit) QImageReader::setAllocationLimit(megabytes);
}

bool turnsSideways(const QImageReader& reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// The smallest size of `picture`'s aspect whose sides both reach those of `cover`; the picture's
// own size when that would be larger, or when `cover` is empty.
QSize coveringSize(QSize picture, QSize cover) {
    if (cover.isEmpty() || cover.width() >= picture.width() || cover.height() >= picture.height()) return picture;
    const std::int64_t pw = picture.width(), ph = picture.height(), cw = cover.width(), ch = cover.height();
    const QSize scaled = cw * ph >= ch * pw ? QSize(int(cw), int((ph * cw + pw - 1) / pw))   // the width decides
                                            : QSize(int((pw * ch + ph - 1) / ph), int(ch));  // the height decides
    return scaled.boundedTo(picture).expandedTo(QSize(1, 1));
}

// Decodes the first picture of the bytes at the size `chooseSize` gives for the reader and the
// header's pixel size (both as stored, before orientation); an invalid size decodes it as it is.
template <typename ChooseSize>
QImage decodePicture(const std::string& bytes, ChooseSize chooseSize) {
    if (bytes.empty() || bytes.size() > kMaxFileBytes) return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!sizeIsSane(stored)) return {};
    const QSize target = chooseSize(static_cast<const QImageReader&>(reader), stored);
    if (target.isValid() && target != stored) reader.setScaledSize(target);
    allowAllocationOf(largestAllocation(stored, target));
    return reader.read();
}

template <typename ChooseSize>
QImage readPicture(const std::string& path, ChooseSize chooseSize) {
    std::optional<std::string> bytes = Files::readBounded(path, kMaxFileBytes);
    return bytes ? decodePicture(*bytes, chooseSize) : QImage();
}

QSize asIs(const QImageReader&, QSize) { return {}; }

}  // namespace

bool sizeIsSane(QSize size) {
    return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide && size.height() <= kMaxSide &&
           std::int64_t(size.width()) * size.height() <= kMaxPixels;
}

Header header(const std::string& bytes) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return {reader.size(), reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)};
}

QImage decode(const std::string& path) { return readPicture(path, asIs); }

QImage decodeBytes(const std::string& bytes) { return decodePicture(bytes, asIs); }

Decoded decodeToCover(const std::string& bytes, QSize cover) {
    QSize pictureSize;
    QImage image = decodePicture(bytes, [&pictureSize, cover](const QImageReader& reader, QSize stored) {
        const bool sideways = turnsSideways(reader);
        pictureSize = sideways ? stored.transposed() : stored;
        const QSize shown = coveringSize(pictureSize, cover);
        return sideways ? shown.transposed() : shown;
    });
    if (image.isNull()) return {};
    return {std::move(image), pictureSize};
}

QImage thumbnail(const std::string& path, int maxPixelSize) {
    if (maxPixelSize < 1) return {};
    return readPicture(path, [maxPixelSize](const QImageReader&, QSize size) {
        if (std::max(size.width(), size.height()) <= maxPixelSize) return QSize();
        return size.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    });
}

QImage rgbaBitmap(const QImage& picture, QSize size) {
    if (size.isEmpty()) return {};
    QImage bitmap(size, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(0);
    if (!picture.isNull()) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(QPointF(), QSizeF(size)), picture);
    }
    const QColorSpace source = picture.colorSpace();
    if (source.isValid() && source != QColorSpace(QColorSpace::SRgb)) {
        bitmap.setColorSpace(source);
        bitmap.convertToColorSpace(QColorSpace::SRgb);
    }
    return bitmap;
}

}  // namespace platform::Images
