#pragma once
// Which picture files this build reads: what an open panel offers for a picture, so it offers
// exactly the kinds that platform::Images then decodes.
#include <string>
#include <vector>

namespace platform::Images {

// The file-name extensions, lower case without the dot, of every picture format the reader
// decodes: Qt's image plugins (less the formats the reader refuses), HEIF kinds through libheif
// and PDF through Poppler where the build has them. Sorted, each once.
std::vector<std::string> readableExtensions();

}  // namespace platform::Images
