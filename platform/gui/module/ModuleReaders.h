#pragma once
// The picture module's two readers, each empty when the module is built without its library.
#include "platform/gui/PictureDecoders.h"

namespace platform::Images::module {

bool recognisesHeif(std::string_view bytes);
std::vector<std::string> heifExtensions();
std::unique_ptr<HeifFile> openHeif(std::string_view bytes, int maxSide);

bool readsPdf();
std::unique_ptr<PdfPage> openPdf(std::string_view bytes);

}  // namespace platform::Images::module
