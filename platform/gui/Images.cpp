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

// Qt refuses on its own any decode whose buffer would exceed its allocation limit; make that limit
// fit the largest picture allowed here (4 bytes per pixel), so the header check is what decides.
void raiseAllocationLimitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const int megabytes = int(kMaxPixels * 4 / (1024 * 1024)) + 1;
        QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), megabytes));
    });
}

bool sizeIsSane(QSize size) {
    return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide && size.height() <= kMaxSide &&
           std::int64_t(size.width()) * size.height() <= kMaxPixels;
}

// Decodes the first picture of the bytes, after `prepare` has seen the reader and the header's
// pixel size.
template <typename Prepare>
QImage decodePicture(const std::string& bytes, Prepare prepare) {
    if (bytes.empty() || bytes.size() > kMaxFileBytes) return {};
    raiseAllocationLimitOnce();
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!sizeIsSane(size)) return {};
    prepare(reader, size);
    return reader.read();
}

template <typename Prepare>
QImage readPicture(const std::string& path, Prepare prepare) {
    std::optional<std::string> bytes = Files::readBounded(path, kMaxFileBytes);
    return bytes ? decodePicture(*bytes, prepare) : QImage();
}

void asIs(QImageReader&, QSize) {}

}  // namespace

QImage decode(const std::string& path) { return readPicture(path, asIs); }

QImage decodeBytes(const std::string& bytes) { return decodePicture(bytes, asIs); }

QImage thumbnail(const std::string& path, int maxPixelSize) {
    if (maxPixelSize < 1) return {};
    return readPicture(path, [maxPixelSize](QImageReader& reader, QSize size) {
        if (std::max(size.width(), size.height()) <= maxPixelSize) return;
        QSize scaled = size.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio);
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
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
