#include "platform/gui/module/ModuleReaders.h"

#if NORVA_HAS_LIBHEIF

#include <QColorSpace>

#include <libheif/heif.h>

#include <algorithm>

namespace platform::Images::module {

namespace {

// libheif's registry of decoders is filled once per process and kept.
void initialiseOnce() {
    static const bool initialised = [] {
        heif_init(nullptr);
        return true;
    }();
    (void)initialised;
}

QColorSpace iccColourSpace(const heif_image_handle* handle) {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
    QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
    if (profile.isEmpty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
        return {};
    return QColorSpace::fromIccProfile(profile);
}

class LibheifFile final : public HeifFile {
public:
    LibheifFile(std::string_view bytes, int maxSide) {
        heif_context* context = context_.get();
        if (!context) return;
        // libheif refuses on its own any image wider or higher than this while reading the structure.
        heif_context_set_maximum_image_size_limit(context, maxSide);
        if (heif_context_read_from_memory_without_copy(context, bytes.data(), bytes.size(), nullptr).code !=
            heif_error_Ok)
            return;
        heif_image_handle* primary = nullptr;
        if (heif_context_get_primary_image_handle(context, &primary).code == heif_error_Ok) primary_.reset(primary);
    }

    QSize size() const override {
        if (!primary_) return {};
        return {heif_image_handle_get_width(primary_.get()), heif_image_handle_get_height(primary_.get())};
    }

    QImage decode() const override {
        if (!primary_) return {};
        std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(
            heif_decoding_options_alloc(), heif_decoding_options_free);
        options->convert_hdr_to_8bit = 1;
        options->strict_decoding = 1;
        heif_image* decoded = nullptr;
        if (heif_decode_image(primary_.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                              options.get())
                .code != heif_error_Ok)
            return {};
        int stride = 0;
        const std::uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
        const QSize shown = size();
        if (!pixels || heif_image_get_width(decoded, heif_channel_interleaved) != shown.width() ||
            heif_image_get_height(decoded, heif_channel_interleaved) != shown.height()) {
            heif_image_release(decoded);
            return {};
        }
        // The pixels stay in libheif's image, released with the last copy of the QImage.
        QImage image(pixels, shown.width(), shown.height(), stride, QImage::Format_RGBA8888,
                     [](void* image) { heif_image_release(static_cast<heif_image*>(image)); }, decoded);
        image.setColorSpace(iccColourSpace(primary_.get()));
        return image;
    }

private:
    std::unique_ptr<heif_context, void (*)(heif_context*)> context_{heif_context_alloc(), heif_context_free};
    std::unique_ptr<const heif_image_handle, void (*)(const heif_image_handle*)> primary_{nullptr,
                                                                                          heif_image_handle_release};
};

}  // namespace

bool recognisesHeif(std::string_view bytes) {
    initialiseOnce();
    return bytes.size() >= 12 &&
           heif_check_filetype(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               int(std::min<std::size_t>(bytes.size(), 1 << 20))) == heif_filetype_yes_supported;
}

std::vector<std::string> heifExtensions() {
    initialiseOnce();
    std::vector<std::string> found;
    if (heif_have_decoder_for_format(heif_compression_HEVC)) found = {"heic", "heif"};
    if (heif_have_decoder_for_format(heif_compression_AV1)) found.push_back("avif");
    return found;
}

std::unique_ptr<HeifFile> openHeif(std::string_view bytes, int maxSide) {
    initialiseOnce();
    return std::make_unique<LibheifFile>(bytes, maxSide);
}

}  // namespace platform::Images::module

#else  // built without libheif: nothing is a HEIF picture here

namespace platform::Images::module {

bool recognisesHeif(std::string_view) { return false; }
std::vector<std::string> heifExtensions() { return {}; }
std::unique_ptr<HeifFile> openHeif(std::string_view, int) { return nullptr; }

}  // namespace platform::Images::module

#endif
