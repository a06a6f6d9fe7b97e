#include "platform/gui/Images.h"

#include "platform/core/Files.h"
#include "platform/gui/PictureReader.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace platform::Images {

namespace {

// The smallest size of `picture`'s aspect whose sides both reach those of `cover`; the picture's
// own size when that would be larger, or when `cover` is empty.
QSize coveringSize(QSize picture, QSize cover) {
    if (cover.isEmpty() || cover.width() >= picture.width() || cover.height() >= picture.height()) return picture;
    const std::int64_t pw = picture.width(), ph = picture.height(), cw = cover.width(), ch = cover.height();
    const QSize scaled = cw * ph >= ch * pw ? QSize(int(cw), int((ph * cw + pw - 1) / pw))   // the width decides
                                            : QSize(int((pw * ch + ph - 1) / ph), int(ch));  // the height decides
    return scaled.boundedTo(picture).expandedTo(QSize(1, 1));
}

QSize asIs(bool, QSize) { return {}; }

QSize sizedAs(QSize size, bool sideways) { return sideways ? size.transposed() : size; }

template <typename ChooseSize>
QImage readPicture(const std::string& path, ChooseSize chooseSize) {
    std::optional<std::string> bytes = Files::readBounded(path, kMaxFileBytes);
    return bytes ? Picture(*bytes).decode(chooseSize) : QImage();
}

}  // namespace

bool sizeIsSane(QSize size) {
    return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide && size.height() <= kMaxSide &&
           std::int64_t(size.width()) * size.height() <= kMaxPixels;
}

Picture::Picture(const std::string& bytes) : reader_(std::make_unique<PictureReader>(bytes)), fits_(!bytes.empty() && bytes.size() <= kMaxFileBytes) {}

Picture::~Picture() = default;

Header Picture::header() { return {reader_->storedSize(), reader_->sideways()}; }

QImage Picture::decode(const std::function<QSize(bool sideways, QSize stored)>& chooseSize) {
    if (!fits_) return {};
    const QSize stored = reader_->storedSize();
    if (!sizeIsSane(stored)) return {};
    return reader_->decode(stored, chooseSize(reader_->sideways(), stored));
}

Decoded Picture::decodeToCover(QSize cover) {
    QSize pictureSize;
    QImage image = decode([&pictureSize, cover](bool sideways, QSize stored) {
        pictureSize = sizedAs(stored, sideways);
        return sizedAs(coveringSize(pictureSize, cover), sideways);
    });
    if (image.isNull()) return {};
    return {std::move(image), pictureSize};
}

QImage Picture::decodeAtSize(QSize size) {
    if (size.isEmpty()) return {};
    return decode([size](bool sideways, QSize) { return sizedAs(size, sideways); });
}

Header header(const std::string& bytes) { return Picture(bytes).header(); }

QImage decode(const std::string& path) { return readPicture(path, asIs); }

QImage decodeBytes(const std::string& bytes) { return Picture(bytes).decode(asIs); }

Decoded decodeToCover(const std::string& bytes, QSize cover) { return Picture(bytes).decodeToCover(cover); }

QImage decodeAtSize(const std::string& bytes, QSize size) { return Picture(bytes).decodeAtSize(size); }

QImage thumbnail(const std::string& path, int maxPixelSize) {
    if (maxPixelSize < 1) return {};
    return readPicture(path, [maxPixelSize](bool, QSize size) {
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
