#include "platform/gui/Images.h"

#include "platform/core/Files.h"
#include "platform/gui/JpegStructure.h"
#include "platform/gui/SvgPaintCost.h"
#include "platform/gui/SvgSafety.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>

namespace platform::Images {

namespace {

// Whether the decoder brings the picture to a scaled size while decoding: JPEG decodes at 1/8, 1/4,
// 1/2 or the whole size, then scales; PNG scales its rows as it reads them when it decodes to 32
// bits. Every other decode holds the whole picture first.
bool scalesWhileDecoding(const QByteArray& format, QImage::Format decodedFormat) {
    return format == "jpeg" ||
           (format == "png" && (decodedFormat == QImage::Format_ARGB32 || decodedFormat == QImage::Format_RGB32));
}

// The largest image a decode of a `stored`-pixel picture scaled to `target` allocates: JPEG decodes
// at the smallest of 1/8, 1/4, 1/2 or the whole picture that still covers the target; a decode
// that holds the whole picture first holds it, then its scaled copy.
QSize largestAllocation(const QByteArray& format, QImage::Format decodedFormat, QSize stored, QSize target) {
    if (!target.isValid() || target == stored) return stored;
    if (format == "jpeg") {
        for (int step : {8, 4, 2}) {
            const QSize reduced((stored.width() + step - 1) / step, (stored.height() + step - 1) / step);
            if (reduced.width() >= target.width() && reduced.height() >= target.height())
                return reduced.expandedTo(target);
        }
    }
    if (scalesWhileDecoding(format, decodedFormat)) return target.expandedTo(QSize(1, 1));
    return stored.expandedTo(target);
}

// A whole decoded picture brought to `target`: sampled down to at most twice the target in its own
// format, then scaled smoothly in 32 bits. Smoothing the whole picture would first convert all of it
// to 32 bits (a palette or grey picture of 36 megapixels: a quarter of a second).
QImage scaledFromWhole(const QImage& whole, QSize target) {
    const QSize sampled = whole.size().boundedTo(target * 2);
    const QImage reduced = sampled == whole.size() ? whole : whole.scaled(sampled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage::Format wide = reduced.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return reduced.convertToFormat(wide).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Qt counts an image against its allocation limit at the decoded format's depth, and at no less
// than 32 bits per pixel (a palette or grey picture may be converted later).
std::int64_t bytesCounted(QSize size, QImage::Format decodedFormat) {
    const int bits = std::max(32, int(QImage::toPixelFormat(decodedFormat).bitsPerPixel()));
    return std::int64_t(size.width()) * size.height() * (bits / 8);
}

// Qt refuses on its own any image above its process-wide allocation limit. Raise that limit, never
// lower it, when this decode needs more; a limit of 0 means none.
void allowAllocationOf(std::int64_t bytes) {
    static std::mutex mutex;
    const int megabytes = int((bytes + (1 << 20) - 1) >> 20);
    std::lock_guard lock(mutex);
    const int limit = QImageReader::allocationLimit();
    if (limit != 0 && megabytes > limit) QImageReader::setAllocationLimit(megabytes);
}

// One picture's bytes opened for reading: the one gate through which every header read and every
// decode here passes, so each format's own checks live in one place. Before Qt's decoder sees the
// bytes, an SVG document must be self-contained and small (SvgSafety); compressed SVG, which cannot
// be checked, is refused; an SVG is drawn only when drawing it is cheap enough (SvgPaintCost). A
// decode also refuses what the decoder reports as damaged and a JPEG stream cut short
// (JpegStructure), which Qt would fill with grey.
class PictureReader {
public:
    explicit PictureReader(const std::string& bytes)
        : bytes_(bytes), data_(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))), buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        reader_.setAutoTransform(true);
        format_ = reader_.format();
        admitted_ = format_ == "svg" ? SvgSafety::isSelfContained(bytes_) : format_ != "svgz";
    }

    // The picture's size as stored, invalid when its header cannot be read or it is refused.
    QSize storedSize() { return admitted_ ? reader_.size() : QSize(); }
    bool sideways() const { return admitted_ && reader_.transformation().testFlag(QImageIOHandler::TransformationRotate90); }

    // The whole picture decoded, scaled to `target` (as stored) when it is valid.
    QImage decode(QSize stored, QSize target) {
        if (!admitted_ || (format_ == "jpeg" && !JpegStructure::isComplete(bytes_))) return {};
        if (format_ == "svg") return drawSvg(target.isValid() ? target : stored);
        const QImage::Format decodedFormat = reader_.imageFormat();
        const bool scales = target.isValid() && target != stored;
        const bool whileDecoding = scalesWhileDecoding(format_, decodedFormat);
        if (scales && whileDecoding) reader_.setScaledSize(target);
        allowAllocationOf(bytesCounted(largestAllocation(format_, decodedFormat, stored, target), decodedFormat));
        QImage image;
        if (!reader_.read(&image)) return {};
        if (!scales || whileDecoding) return image;
        return scaledFromWhole(image, sideways() ? target.transposed() : target);  // the reader turned it
    }

private:
    // The document drawn into `size` pixels, as Qt's SVG image reader draws it (on transparent
    // pixels), unless it costs too much to draw.
    QImage drawSvg(QSize size) {
        QSvgRenderer renderer(data_);
        if (!renderer.isValid() || !SvgPaintCost::isAffordable(renderer, size)) return {};
        allowAllocationOf(bytesCounted(size, QImage::Format_ARGB32_Premultiplied));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return {};
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
        return image;
    }

    std::string_view bytes_;
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
    QByteArray format_;
    bool admitted_ = false;
};

// The smallest size of `picture`'s aspect whose sides both reach those of `cover`; the picture's
// own size when that would be larger, or when `cover` is empty.
QSize coveringSize(QSize picture, QSize cover) {
    if (cover.isEmpty() || cover.width() >= picture.width() || cover.height() >= picture.height()) return picture;
    const std::int64_t pw = picture.width(), ph = picture.height(), cw = cover.width(), ch = cover.height();
    const QSize scaled = cw * ph >= ch * pw ? QSize(int(cw), int((ph * cw + pw - 1) / pw))   // the width decides
                                            : QSize(int((pw * ch + ph - 1) / ph), int(ch));  // the height decides
    return scaled.boundedTo(picture).expandedTo(QSize(1, 1));
}

// Decodes the first picture of the bytes at the size `chooseSize` gives for whether the picture is
// stored sideways and the header's pixel size (both as stored, before orientation); an invalid size
// decodes it as it is.
template <typename ChooseSize>
QImage decodePicture(const std::string& bytes, ChooseSize chooseSize) {
    if (bytes.empty() || bytes.size() > kMaxFileBytes) return {};
    PictureReader reader(bytes);
    const QSize stored = reader.storedSize();
    if (!sizeIsSane(stored)) return {};
    return reader.decode(stored, chooseSize(reader.sideways(), stored));
}

template <typename ChooseSize>
QImage readPicture(const std::string& path, ChooseSize chooseSize) {
    std::optional<std::string> bytes = Files::readBounded(path, kMaxFileBytes);
    return bytes ? decodePicture(*bytes, chooseSize) : QImage();
}

QSize asIs(bool, QSize) { return {}; }

}  // namespace

bool sizeIsSane(QSize size) {
    return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide && size.height() <= kMaxSide &&
           std::int64_t(size.width()) * size.height() <= kMaxPixels;
}

Header header(const std::string& bytes) {
    PictureReader reader(bytes);
    return {reader.storedSize(), reader.sideways()};
}

QImage decode(const std::string& path) { return readPicture(path, asIs); }

QImage decodeBytes(const std::string& bytes) { return decodePicture(bytes, asIs); }

Decoded decodeToCover(const std::string& bytes, QSize cover) {
    QSize pictureSize;
    QImage image = decodePicture(bytes, [&pictureSize, cover](bool sideways, QSize stored) {
        pictureSize = sideways ? stored.transposed() : stored;
        const QSize shown = coveringSize(pictureSize, cover);
        return sideways ? shown.transposed() : shown;
    });
    if (image.isNull()) return {};
    return {std::move(image), pictureSize};
}

QImage decodeAtSize(const std::string& bytes, QSize size) {
    if (size.isEmpty()) return {};
    return decodePicture(bytes, [size](bool sideways, QSize) { return sideways ? size.transposed() : size; });
}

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
