#pragma once
// What the picture module (NorvaPictures.so, see PictureModule.h) offers: the readers of HEIF
// pictures (libheif) and PDF documents (Poppler). Those libraries are large and rarely needed, so
// a process maps them only once it reads a picture of those kinds. A reader the module was built
// without reads nothing.
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Images {

// A HEIF file's structure, read; the bytes it was opened on must outlive it.
class HeifFile {
public:
    virtual ~HeifFile() = default;
    // The primary image's size as shown; invalid when the structure could not be read.
    virtual QSize size() const = 0;
    // The primary image whole, 8-bit RGBA, tagged with the file's ICC colour space when it has
    // one; null when its coded data is damaged.
    virtual QImage decode() const = 0;
};

// A PDF document's first page; the bytes it was opened on must outlive it.
class PdfPage {
public:
    virtual ~PdfPage() = default;
    // Its size in points, its rotation applied.
    virtual QSizeF size() const = 0;
    // The page drawn to fill `pixels` on transparent pixels; null when the drawing fails or
    // `tooLate` answers true while it draws.
    virtual QImage draw(QSize pixels, const std::function<bool()>& tooLate) const = 0;
};

class PictureDecoders {
public:
    // Whether the bytes begin as a HEIF file that this module can read.
    virtual bool recognisesHeif(std::string_view bytes) const = 0;
    // The file-name extensions of the HEIF kinds it decodes ("heic", "heif", "avif").
    virtual std::vector<std::string> heifExtensions() const = 0;
    // The file's structure, refusing any image wider or higher than `maxSide`; null when the
    // module reads no HEIF.
    virtual std::unique_ptr<HeifFile> openHeif(std::string_view bytes, int maxSide) const = 0;

    virtual bool readsPdf() const = 0;
    // The first page of a document that is neither locked nor encrypted and reports no problem
    // while it opens; null otherwise.
    virtual std::unique_ptr<PdfPage> openPdf(std::string_view bytes) const = 0;

protected:
    ~PictureDecoders() = default;  // the module owns its decoders for the life of the process
};

inline constexpr const char* kPictureDecodersEntryPoint = "norva_picture_decoders";
using PictureDecodersEntryPoint = PictureDecoders* (*)();

}  // namespace platform::Images
