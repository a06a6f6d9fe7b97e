#pragma once
// Small pictures in every format the picture reader takes, made in the test: Qt writes what it
// can, libheif encodes HEIF kinds, QPdfWriter draws PDF pages, and GIF and SVG, which Qt only
// reads, are laid out byte by byte here.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#if NORVA_HAS_LIBHEIF
#include <libheif/heif.h>
#endif

namespace testsupport::samples {

// A square picture, its left half `left` and its right half `right`.
inline QImage halves(QColor left, QColor right, int side = 64) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, side / 2, side, left);
    return image;
}

// The picture as Qt writes `format`; empty when Qt cannot.
inline std::string written(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return {};
    return bytes.toStdString();
}

// A PDF document of `pages` pages of `points`, each drawn by `draw` (in points, from the top left).
inline std::string pdf(QSizeF points, const std::function<void(QPainter&)>& draw, int pages = 1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(points, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            draw(painter);
        }
    }
    return bytes.toStdString();
}

// The picture drawn on a PDF page of its own size in points.
inline std::string pdfOf(const QImage& image) {
    return pdf(QSizeF(image.size()), [&image](QPainter& painter) { painter.drawImage(QPointF(), image); });
}

#if NORVA_HAS_LIBHEIF
// The picture (opaque) encoded as HEIF with HEVC or AV1 at the best quality; empty when libheif
// has no encoder for it.
inline std::string heif(const QImage& picture, heif_compression_format compression) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    std::string bytes;
    if (heif_context_get_encoder_for_format(context, compression, &encoder).code == heif_error_Ok &&
        heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code ==
            heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code == heif_error_Ok) {
        int stride = 0;
        std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y) std::memcpy(plane + y * stride, rgb.constScanLine(y), rgb.width() * 3);
        heif_encoder_set_lossy_quality(encoder, 100);
        heif_writer writer{1, [](heif_context*, const void* data, size_t size, void* out) {
                               static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
                               return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
                           }};
        if (heif_context_encode_image(context, image, encoder, nullptr, nullptr).code != heif_error_Ok ||
            heif_context_write(context, &writer, &bytes).code != heif_error_Ok)
            bytes.clear();
    }
    if (image) heif_image_release(image);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}
#endif

// A GIF of the picture's size with a palette of `left` and `right` (its two halves), its codes
// written without compression: a clear code before the table would grow past 3 bits.
inline std::string gif(QColor left, QColor right, int side = 64) {
    std::string bytes = "GIF89a";
    bytes += {char(side), char(side >> 8), char(side), char(side >> 8), char(0x81), 0, 0};  // a table of 4
    for (QColor colour : {left, right, QColor(Qt::black), QColor(Qt::black)})
        bytes += {char(colour.red()), char(colour.green()), char(colour.blue())};
    bytes += {',', 0, 0, 0, 0, char(side), char(side >> 8), char(side), char(side >> 8), 0, 2};
    std::string data;
    std::uint32_t bits = 0;
    int count = 0, sinceClear = 0;
    const auto put = [&](std::uint32_t code) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8) data += char(bits & 0xFF);
    };
    put(4);  // clear
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (++sinceClear == 3) put(4), sinceClear = 1;
            put(x < side / 2 ? 0 : 1);
        }
    put(5);  // end
    if (count > 0) data += char(bits & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        bytes += char(block.size()) + block;
    }
    return bytes + std::string(1, '\0') + ";";
}

// An SVG document of the picture's two halves.
inline std::string svg(QColor left, QColor right, int side = 64) {
    const std::string half = std::to_string(side / 2), whole = std::to_string(side);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + whole + R"(" height=")" + whole + R"(">)" +
           R"(<rect width=")" + half + R"(" height=")" + whole + R"(" fill=")" + left.name().toStdString() + R"("/>)" +
           R"(<rect x=")" + half + R"(" width=")" + half + R"(" height=")" + whole + R"(" fill=")" +
           right.name().toStdString() + R"("/></svg>)";
}

// A file of the kind `extension` names showing `left` and `right` halves; empty when none can be
// made here.
inline std::string halvesAs(const std::string& extension, QColor left, QColor right) {
    const QImage picture = halves(left, right);
#if NORVA_HAS_LIBHEIF
    if (extension == "heic" || extension == "heif") return heif(picture, heif_compression_HEVC);
    if (extension == "avif") return heif(picture, heif_compression_AV1);
#endif
    if (extension == "pdf") return pdfOf(picture);
    if (extension == "gif") return gif(left, right);
    if (extension == "svg") return svg(left, right);
    return written(picture, extension.c_str(), 100);
}

}  // namespace testsupport::samples
