#include "platform/gui/PictureModule.h"

#include "platform/core/LoadableModule.h"

namespace platform::Images::PictureModule {
namespace {

const Logger& pictureLog() {
    static const Logger logger("com.norvaworks.savers.platform", "pictures");
    return logger;
}

}  // namespace

std::vector<std::string> candidatePaths() {
    return LoadableModule::candidatePaths(kFileName, NORVA_PICTURE_MODULE_BUILD_PATH);
}

const PictureDecoders* load(const std::vector<std::string>& paths) {
    const auto entryPoint = reinterpret_cast<PictureDecodersEntryPoint>(LoadableModule::loadEntryPoint(
        paths, kPictureDecodersEntryPoint,
        {.kind = "picture", .without = "HEIF pictures and PDF documents are not read", .log = pictureLog()}));
    return entryPoint ? entryPoint() : nullptr;
}

const PictureDecoders* decoders() {
    static const PictureDecoders* const loaded = load(candidatePaths());
    return loaded;
}

}  // namespace platform::Images::PictureModule
