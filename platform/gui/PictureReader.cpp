#include "platform/gui/PictureReader.h"

#include "platform/gui/HeifPicture.h"
#include "platform/gui/JpegStructure.h"
#include "platform/gui/PdfPicture.h"
#include "platform/gui/PictureFormats.h"
#include "platform/gui/SvgPaintCost.h"
#include "platform/gui/SvgSafety.h"

#include <QColorSpace>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdint>
#include <mutex>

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

}  // namespace

PictureReader::PictureReader(const std::string& bytes)
    : bytes_(bytes), data_(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))), buffer_(&data_) {
    if (HeifPicture::recognises(bytes_)) {
        heif_ = std::make_unique<HeifPicture>(bytes_);
        admitted_ = heif_->size().isValid();
        return;
    }
    if (PdfPicture::recognises(bytes_)) {
        pdf_ = std::make_unique<PdfPicture>(bytes_);
        admitted_ = pdf_->size().isValid();
        return;
    }
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    pinFormatBySignature(reader_, bytes_);
    reader_.setAutoTransform(true);
    format_ = reader_.format();
    if (format_ == "svg") {
        if (SvgSafety::isSelfContained(bytes_)) svg_ = std::make_unique<QSvgRenderer>(data_);
        admitted_ = svg_ && svg_->isValid();
    } else {
        admitted_ = format_ != "svgz";
    }
}

PictureReader::~PictureReader() = default;

QSize PictureReader::storedSize() {
    if (!admitted_) return {};
    if (heif_) return heif_->size();
    if (pdf_) return pdf_->size();
    return svg_ ? svg_->defaultSize() : reader_.size();
}

bool PictureReader::sideways() const {
    return admitted_ && !svg_ && !heif_ && !pdf_ && reader_.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

QImage PictureReader::decode(QSize stored, QSize target) {
    if (!admitted_ || (format_ == "jpeg" && !JpegStructure::isComplete(bytes_))) return {};
    if (svg_) return drawSvg(target.isValid() ? target : stored);
    if (pdf_) return pdf_->draw(target.isValid() ? target : stored);
    if (heif_) return decodeHeif(stored, target);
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

QImage PictureReader::decodeHeif(QSize stored, QSize target) {
    const QImage whole = heif_->decode();
    if (whole.isNull() || !target.isValid() || target == stored) return whole;
    QImage scaled = scaledFromWhole(whole, target);
    scaled.setColorSpace(whole.colorSpace());
    return scaled;
}

QImage PictureReader::drawSvg(QSize size) {
    if (!SvgPaintCost::isAffordable(*svg_, size)) return {};
    allowAllocationOf(bytesCounted(size, QImage::Format_ARGB32_Premultiplied));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg_->render(&painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}

}  // namespace platform::Images
