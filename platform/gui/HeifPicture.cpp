#include "platform/gui/HeifPicture.h"

#include "platform/gui/Images.h"
#include "platform/gui/PictureModule.h"

namespace platform::Images {

namespace {

// Every HEIF file opens with its "ftyp" box; other bytes never load the module.
bool hasFileTypeBox(std::string_view bytes) { return bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp"; }

}  // namespace

bool HeifPicture::recognises(std::string_view bytes) {
    if (!hasFileTypeBox(bytes)) return false;
    const PictureDecoders* decoders = PictureModule::decoders();
    return decoders && decoders->recognisesHeif(bytes);
}

std::vector<std::string> HeifPicture::extensions() {
    const PictureDecoders* decoders = PictureModule::decoders();
    return decoders ? decoders->heifExtensions() : std::vector<std::string>{};
}

HeifPicture::HeifPicture(std::string_view bytes) {
    const PictureDecoders* decoders = hasFileTypeBox(bytes) ? PictureModule::decoders() : nullptr;
    if (decoders) file_ = decoders->openHeif(bytes, kMaxSide);
}

HeifPicture::~HeifPicture() = default;

QSize HeifPicture::size() const { return file_ ? file_->size() : QSize(); }

QImage HeifPicture::decode() const { return file_ ? file_->decode() : QImage(); }

}  // namespace platform::Images
