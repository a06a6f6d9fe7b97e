#pragma once
// Which picture files this build reads: what an open panel offers for a picture, so it offers
// exactly the kinds that platform::Images then decodes.
#include <string>
#include <string_view>
#include <vector>

class QImageReader;

namespace platform::Images {

// The file-name extensions, lower case without the dot, of every picture format the reader
// decodes: Qt's image plugins (less the formats the reader refuses), HEIF kinds through libheif
// and PDF through Poppler where the build has them. Sorted, each once.
std::vector<std::string> readableExtensions();

// The Qt format that the first bytes name beyond doubt: "jpeg", "png", "gif", "webp", "bmp" or
// "tiff" by their signatures; empty for anything else.
std::string formatBySignature(std::string_view bytes);

// Tells `reader` the format of `bytes` when their signature names it, and to try no other, so Qt
// loads that one format's reader (or none, for its built-in ones) instead of loading each of its
// image plugins in turn to ask whether it reads them. Bytes of any other kind are left to that
// probe, as before.
void pinFormatBySignature(QImageReader& reader, std::string_view bytes);

}  // namespace platform::Images
