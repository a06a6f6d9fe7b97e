// The picture module's entry point: its one exported symbol.
#include "platform/gui/module/ModuleReaders.h"

namespace platform::Images::module {
namespace {

class Decoders final : public PictureDecoders {
public:
    bool recognisesHeif(std::string_view bytes) const override { return module::recognisesHeif(bytes); }
    std::vector<std::string> heifExtensions() const override { return module::heifExtensions(); }
    std::unique_ptr<HeifFile> openHeif(std::string_view bytes, int maxSide) const override {
        return module::openHeif(bytes, maxSide);
    }
    bool readsPdf() const override { return module::readsPdf(); }
    std::unique_ptr<PdfPage> openPdf(std::string_view bytes) const override { return module::openPdf(bytes); }
};

}  // namespace
}  // namespace platform::Images::module

extern "C" __attribute__((visibility("default"))) platform::Images::PictureDecoders* norva_picture_decoders() {
    static platform::Images::module::Decoders decoders;
    return &decoders;
}
