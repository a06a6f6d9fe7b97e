#pragma once
// The first page of a PDF document, read by Poppler in the picture module (PictureModule.h), loaded
// only for bytes that begin as a PDF document, and drawn at the size asked for, on transparent
// pixels. A document that is encrypted (even one that opens without a password), has no page, or
// whose first page cannot be drawn whole within a few seconds is refused. Without the module or
// with one built without Poppler, no document is read and no extension is offered.
#include <QImage>
#include <QSize>

#include <memory>
#include <string_view>

namespace platform::Images {

class PdfPage;

class PdfPicture {
public:
    // Seconds one page may take to draw before the drawing is abandoned.
    static constexpr double kMaxDrawSeconds = 3;

    // Whether the bytes begin as a PDF document (its "%PDF-" header).
    static bool recognises(std::string_view bytes);
    // Whether this build reads PDF documents.
    static bool available();

    explicit PdfPicture(std::string_view bytes);  // the bytes must outlive the picture
    ~PdfPicture();
    PdfPicture(const PdfPicture&) = delete;
    PdfPicture& operator=(const PdfPicture&) = delete;

    // The first page's size in points (one pixel each at 72 dots per inch), its rotation applied,
    // cut to whole points; invalid when the document is refused.
    QSize size() const;
    // The first page drawn to fill exactly `pixels` (sane by Images::sizeIsSane); null when that
    // fails or takes too long.
    QImage draw(QSize pixels) const;

private:
    std::unique_ptr<PdfPage> firstPage_;
};

}  // namespace platform::Images
