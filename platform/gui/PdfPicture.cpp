#include "platform/gui/PdfPicture.h"

#include "platform/gui/Images.h"

namespace platform::Images {

bool PdfPicture::recognises(std::string_view bytes) { return bytes.substr(0, 5) == "%PDF-"; }

}  // namespace platform::Images

#if NORVA_HAS_POPPLER

#include "platform/core/Clock.h"

#include <poppler-qt6.h>

#include <cmath>
#include <mutex>

namespace platform::Images {

namespace {

// Poppler reports every problem it meets through one process-wide function; here they are counted
// for the thread that meets them, so a damaged document is told apart without any output.
thread_local int problemsMet = 0;

void countProblems() {
    static std::once_flag once;
    std::call_once(once, [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) { ++problemsMet; }, QVariant());
    });
}

struct DrawDeadline {
    double until;
    bool passed = false;
};

bool deadlinePassed(const QVariant& payload) {
    auto* deadline = reinterpret_cast<DrawDeadline*>(payload.value<quintptr>());
    if (Clock::now() > deadline->until) deadline->passed = true;
    return deadline->passed;
}

}  // namespace

struct PdfPicture::Document {
    std::unique_ptr<Poppler::Document> pdf;
    std::unique_ptr<Poppler::Page> firstPage;
};

bool PdfPicture::available() { return true; }

PdfPicture::PdfPicture(std::string_view bytes) : document_(std::make_unique<Document>()) {
    if (!recognises(bytes)) return;
    countProblems();
    const int problemsBefore = problemsMet;
    auto pdf = Poppler::Document::loadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    if (!pdf || pdf->isLocked() || pdf->isEncrypted() || pdf->numPages() < 1) return;
    auto page = pdf->page(0);
    if (!page || problemsMet != problemsBefore) return;
    document_->pdf = std::move(pdf);
    document_->firstPage = std::move(page);
}

PdfPicture::~PdfPicture() = default;

QSize PdfPicture::size() const {
    if (!document_->firstPage) return {};
    const QSizeF points = document_->firstPage->pageSizeF();
    if (!(points.width() >= 1 && points.height() >= 1 && points.width() <= kMaxSide && points.height() <= kMaxSide))
        return {};
    return {int(points.width()), int(points.height())};
}

QImage PdfPicture::draw(QSize pixels) const {
    if (!document_->firstPage || !sizeIsSane(pixels)) return {};
    const QSizeF points = document_->firstPage->pageSizeF();
    document_->pdf->setRenderHint(Poppler::Document::Antialiasing);
    document_->pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    document_->pdf->setRenderHint(Poppler::Document::IgnorePaperColor);
    DrawDeadline deadline{Clock::now() + kMaxDrawSeconds};
    const int problemsBefore = problemsMet;
    QImage image = document_->firstPage->renderToImage(
        72.0 * pixels.width() / points.width(), 72.0 * pixels.height() / points.height(), 0, 0, pixels.width(),
        pixels.height(), Poppler::Page::Rotate0, nullptr, nullptr, deadlinePassed,
        QVariant::fromValue(reinterpret_cast<quintptr>(&deadline)));
    if (deadline.passed || problemsMet != problemsBefore || image.size() != pixels) return {};
    return image;
}

}  // namespace platform::Images

#else  // built without Poppler: no PDF document reads here

namespace platform::Images {

struct PdfPicture::Document {};

bool PdfPicture::available() { return false; }
PdfPicture::PdfPicture(std::string_view) : document_(std::make_unique<Document>()) {}
PdfPicture::~PdfPicture() = default;
QSize PdfPicture::size() const { return {}; }
QImage PdfPicture::draw(QSize) const { return {}; }

}  // namespace platform::Images

#endif
