#include "platform/gui/PictureFormats.h"

#include "platform/gui/HeifPicture.h"
#include "platform/gui/PdfPicture.h"

#include <QImageReader>

#include <algorithm>
#include <string_view>

namespace platform::Images {

namespace {

// Formats Qt reads that the reader does not: a compressed SVG cannot be checked before it is
// parsed; Qt's readers of icons in the Apple format and of MNG animations tell no size before they
// decode, so they cannot be bounded first; and a TGA file has no signature to be known by, while
// the reader goes by the bytes alone, never by a file's name.
bool refused(std::string_view format) {
    return format == "svgz" || format == "icns" || format == "mng" || format == "tga";
}

}  // namespace

std::vector<std::string> readableExtensions() {
    std::vector<std::string> extensions = HeifPicture::extensions();
    if (PdfPicture::available()) extensions.push_back("pdf");
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const std::string name = format.toLower().toStdString();
        if (!refused(name)) extensions.push_back(name);
    }
    std::sort(extensions.begin(), extensions.end());
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    return extensions;
}

std::string formatBySignature(std::string_view bytes) {
    const auto startsWith = [&](std::string_view signature) { return bytes.substr(0, signature.size()) == signature; };
    if (startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (startsWith("\x89PNG\r\n\x1A\n")) return "png";
    if (startsWith("GIF87a") || startsWith("GIF89a")) return "gif";
    if (startsWith("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP") return "webp";
    if (startsWith("BM")) return "bmp";
    if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4))) return "tiff";
    return {};
}

void pinFormatBySignature(QImageReader& reader, std::string_view bytes) {
    const std::string format = formatBySignature(bytes);
    if (format.empty()) return;
    reader.setFormat(QByteArray::fromStdString(format));
    reader.setAutoDetectImageFormat(false);
}

}  // namespace platform::Images
