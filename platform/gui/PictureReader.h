#pragma once
// One picture's bytes opened for reading: the one gate through which every header read and every
// decode of platform::Images passes, so each format's own checks live here.
// - SVG: the document must be self-contained and small (SvgSafety) before Qt's SVG reader parses
//   it, once; it is drawn only when drawing it is cheap enough (SvgPaintCost), as Qt's SVG image
//   reader draws it (on transparent pixels). Compressed SVG, which cannot be checked, is refused.
// - JPEG: a stream cut short (JpegStructure) is refused; Qt would draw its missing rows grey.
// - HEIF (HeifPicture) is decoded whole by libheif, then scaled; PDF (PdfPicture) has its first
//   page drawn at the size asked for, as SVG. Neither passes through Qt's image reader.
// - Every format: a picture its decoder reports as damaged is refused. Qt's process-wide image
//   allocation limit is raised, never lowered, to what the decode allocates at its largest.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <memory>
#include <string>
#include <string_view>

class QSvgRenderer;

namespace platform::Images {
class HeifPicture;
class PdfPicture;
}  // namespace platform::Images

namespace platform::Images {

class PictureReader {
public:
    explicit PictureReader(const std::string& bytes);  // the bytes must outlive the reader
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // The picture's size as stored, invalid when its header cannot be read or it is refused.
    QSize storedSize();
    // Whether its stored orientation turns it by a quarter.
    bool sideways() const;
    // The whole picture, orientation applied, decoded once: scaled to `target` (given as stored)
    // when that is valid. `stored` is storedSize(). Null when refused or damaged.
    QImage decode(QSize stored, QSize target);

private:
    QImage drawSvg(QSize size);
    QImage decodeHeif(QSize stored, QSize target);

    std::string_view bytes_;
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
    QByteArray format_;
    std::unique_ptr<QSvgRenderer> svg_;  // an SVG document that passed its check, parsed
    std::unique_ptr<HeifPicture> heif_;  // a HEIF file, its structure read
    std::unique_ptr<PdfPicture> pdf_;    // a PDF document, its first page found
    bool admitted_ = false;
};

}  // namespace platform::Images
