#include "platform/gui/module/ModuleReaders.h"

#if NORVA_HAS_POPPLER

#include <poppler-qt6.h>

#include <mutex>

namespace platform::Images::module {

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

// Poppler asks this between pieces of a page; `payload` carries the caller's question.
bool abortAsked(const QVariant& payload) {
    return (*reinterpret_cast<const std::function<bool()>*>(payload.value<quintptr>()))();
}

class PopplerPage final : public PdfPage {
public:
    PopplerPage(std::unique_ptr<Poppler::Document> pdf, std::unique_ptr<Poppler::Page> page)
        : pdf_(std::move(pdf)), page_(std::move(page)) {}

    QSizeF size() const override { return page_->pageSizeF(); }

    QImage draw(QSize pixels, const std::function<bool()>& tooLate) const override {
        const QSizeF points = page_->pageSizeF();
        pdf_->setRenderHint(Poppler::Document::Antialiasing);
        pdf_->setRenderHint(Poppler::Document::TextAntialiasing);
        pdf_->setRenderHint(Poppler::Document::IgnorePaperColor);
        const int problemsBefore = problemsMet;
        QImage image = page_->renderToImage(72.0 * pixels.width() / points.width(),
                                            72.0 * pixels.height() / points.height(), 0, 0, pixels.width(),
                                            pixels.height(), Poppler::Page::Rotate0, nullptr, nullptr, abortAsked,
                                            QVariant::fromValue(reinterpret_cast<quintptr>(&tooLate)));
        if (problemsMet != problemsBefore) return {};
        return image;
    }

private:
    std::unique_ptr<Poppler::Document> pdf_;
    std::unique_ptr<Poppler::Page> page_;
};

}  // namespace

bool readsPdf() { return true; }

std::unique_ptr<PdfPage> openPdf(std::string_view bytes) {
    countProblems();
    const int problemsBefore = problemsMet;
    auto pdf = Poppler::Document::loadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    if (!pdf || pdf->isLocked() || pdf->isEncrypted() || pdf->numPages() < 1) return nullptr;
    auto page = pdf->page(0);
    if (!page || problemsMet != problemsBefore) return nullptr;
    return std::make_unique<PopplerPage>(std::move(pdf), std::move(page));
}

}  // namespace platform::Images::module

#else  // built without Poppler: no PDF document reads here

namespace platform::Images::module {

bool readsPdf() { return false; }
std::unique_ptr<PdfPage> openPdf(std::string_view) { return nullptr; }

}  // namespace platform::Images::module

#endif
