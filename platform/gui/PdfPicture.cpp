#include "platform/gui/PdfPicture.h"

#include "platform/core/Clock.h"
#include "platform/gui/Images.h"
#include "platform/gui/PictureModule.h"

namespace platform::Images {

bool PdfPicture::recognises(std::string_view bytes) { return bytes.substr(0, 5) == "%PDF-"; }

bool PdfPicture::available() {
    const PictureDecoders* decoders = PictureModule::decoders();
    return decoders && decoders->readsPdf();
}

PdfPicture::PdfPicture(std::string_view bytes) {
    if (!recognises(bytes)) return;
    if (const PictureDecoders* decoders = PictureModule::decoders()) firstPage_ = decoders->openPdf(bytes);
}

PdfPicture::~PdfPicture() = default;

QSize PdfPicture::size() const {
    if (!firstPage_) return {};
    const QSizeF points = firstPage_->size();
    if (!(points.width() >= 1 && points.height() >= 1 && points.width() <= kMaxSide && points.height() <= kMaxSide))
        return {};
    return {int(points.width()), int(points.height())};
}

QImage PdfPicture::draw(QSize pixels) const {
    if (!firstPage_ || !sizeIsSane(pixels)) return {};
    const double until = Clock::now() + kMaxDrawSeconds;
    bool passed = false;
    QImage image = firstPage_->draw(pixels, [until, &passed] { return passed = passed || Clock::now() > until; });
    if (passed || image.size() != pixels) return {};
    return image;
}

}  // namespace platform::Images
